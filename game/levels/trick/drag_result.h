// DragResult: the drop target of one DragItem; the right picture released over it glides onto it.
#pragma once

#include <string>

#include "engine/core/scene_event.h"
#include "engine/physics2d/collision2d.h"
#include "game/levels/trick/trick_level.h"

namespace TrickyTest {

class DragItem;

/// Needs a 2D trigger collider. While the DragItem whose object is named resultItemName is held over the
/// trigger, its destination is this target's world position, local Euler angles and local scale; when it
/// arrives there, ReachDestinationCallbackEvent fires once and the target switches itself off. Moved out
/// again while held, the item's destination goes back home. Main thread only.
class DragResult : public LevelItem, public engine::CollisionListener2D {
public:
    template <typename B>
    static void Reflect(B& b);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnReachDestinationCallback();

    std::string resultItemName;
    engine::SceneEvent ReachDestinationCallbackEvent;

private:
    /// The held drag item that belongs here, or null.
    DragItem* HeldItem(engine::Collider2D& other) const;
};

}  // namespace TrickyTest
