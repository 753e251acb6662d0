// DeadZone: what entering a pit does.
#include "game/draw/dead_zone.h"

#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "game/draw/draw_level.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

// Chooses a pit's effect from the ActionItem on the entering collider's rigidbody: the character
// starts the level's fall, the brain sets the loss, and other items or colliders without a body do
// nothing.
void DeadZone::OnTriggerEnter(engine::Collider& other) {
    Level* l = GetLevel();
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (!l || !body) return;
    ActionItem* item = body->GetComponent<ActionItem>();
    if (!item) return;
    if (item->GetItemType() == ItemType::CHARACTER) {
        l->TriggerFall();
    } else if (item->GetItemType() == ItemType::BRAIN) {
        l->SetLoseOnce();
    }
}

}  // namespace DrawPuzzle3DGame
