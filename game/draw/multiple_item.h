// MultipleItem and Portal: items made of several parts placed one by one, and the linked portal pair.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/draw/level_item.h"

namespace DrawPuzzle3DGame {

/// An item whose parts (`multipleItems`) are placed and turned one by one; its level text record holds
/// every part's position, then every part's angles, and no size. Main thread only.
class MultipleItem : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);
    bool IsMultipleItems() const override { return ItemCount() > 0; }
    int RecordFieldCount() const override { return 1 + 6 * ItemCount(); }
    int ItemCount() const { return static_cast<int>(multipleItems.size()); }
    /// The part's transform, or nullptr for an index out of range or a part that is gone.
    engine::Transform* GetItemAt(int index) const;

    std::vector<engine::Handle<engine::GameObject>> multipleItems;
};

/// A pair of linked portals. Each part carries a trigger zone on a child object; the item's root holds
/// the kinematic body that owns those zones, so a body entering one is told which part it met (the
/// zone's parent). Main thread only.
class Portal : public MultipleItem {
public:
    /// The first part that is not `portal`, or nullptr (a portal with one part leads nowhere).
    engine::Transform* GetOtherPortal(const engine::Transform* portal) const;
};

}  // namespace DrawPuzzle3DGame
