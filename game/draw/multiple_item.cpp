// MultipleItem and Portal: part lookup.
#include "game/draw/multiple_item.h"

namespace DrawPuzzle3DGame {

engine::Transform* MultipleItem::GetItemAt(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    engine::GameObject* part = multipleItems[static_cast<size_t>(index)].Get();
    return part ? &part->GetTransform() : nullptr;
}

engine::Transform* Portal::GetOtherPortal(const engine::Transform* portal) const {
    for (int i = 0; i < ItemCount(); ++i) {
        engine::Transform* part = GetItemAt(i);
        if (part && part != portal) return part;
    }
    return nullptr;
}

}  // namespace DrawPuzzle3DGame
