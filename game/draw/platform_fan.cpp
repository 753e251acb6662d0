// PlatformFan: the fan sound at the start, and the wind on bodies in the column.
#include "game/draw/platform_fan.h"

#include <algorithm>

#include "engine/physics3d/collider.h"
#include "game/draw/draw_level.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

void PlatformFan::BeginLevel() {
    PlatformItem::BeginLevel();
    if (Level* l = GetLevel()) l->TriggerFanSFX();
}

void PlatformFan::OnTriggerStay(engine::Collider& other) {
    Level* l = GetLevel();
    if (!l || l->HasResult()) return;
    engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    PhysicItem* item = body->GetComponent<PhysicItem>();
    if (!item) return;
    const float share = windForce / static_cast<float>(std::max(item->ColliderCount() - 1, 1));
    body->AddForce(GetTransform().Up() * share, mode);
}

}  // namespace DrawPuzzle3DGame
