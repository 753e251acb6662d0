// DragResult: taking over the destination of the right drag item while it is held over the target.
#include "game/levels/trick/drag_result.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "game/levels/trick/drag_item.h"

namespace TrickyTest {

// Returns null while this target is disabled, so once it has switched itself off, enter and exit
// both do nothing.
DragItem* DragResult::HeldItem(engine::Collider2D& other) const {
    if (!Enabled() || other.GetGameObject().Name() != resultItemName) return nullptr;
    auto* item = other.GetGameObject().GetComponent<DragItem>();
    return item && item->IsHolding() ? item : nullptr;
}

void DragResult::OnTriggerEnter2D(engine::Collider2D& other) {
    DragItem* item = HeldItem(other);
    if (!item) return;
    const engine::Transform& t = GetTransform();
    item->SetNewDestination(t.Position(), t.LocalEulerAngles(), t.LocalScale());
    // The callback keeps a handle and resolves it on arrival, so a target that no longer exists by
    // then is skipped.
    item->ReachDestinationEvent = [target = engine::Handle<DragResult>(this)] {
        if (DragResult* self = target.Get()) self->OnReachDestinationCallback();
    };
}

// An item that is not held gets null here, so crossing the trigger edge while unheld leaves its
// destination and arrival callback in place.
void DragResult::OnTriggerExit2D(engine::Collider2D& other) {
    DragItem* item = HeldItem(other);
    if (!item) return;
    item->ResetDefaultPos();
    item->ReachDestinationEvent = nullptr;
}

// The event runs first, while the target is still enabled; disabling it afterwards makes HeldItem
// refuse later items.
void DragResult::OnReachDestinationCallback() {
    ReachDestinationCallbackEvent.Invoke();
    SetEnabled(false);
}

}  // namespace TrickyTest
