// BombItem: hanging, falling, and the burst with its push on the bodies around.
#include "game/draw/bomb_item.h"

#include <set>

#include "engine/core/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/rigidbody.h"
#include "game/core/game_system.h"
#include "game/draw/draw_level.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

void BombItem::SetKinematic(bool value) {
    if (engine::Rigidbody* b = body.Get()) b->SetKinematic(value);
}

void BombItem::OnCreate() {
    ActionItem::OnCreate();
    SetKinematic(true);
}

void BombItem::TriggerAction() {
    isInAction = true;
    SetKinematic(false);
}

void BombItem::TriggerFloating() {
    isFloating = true;
    SetKinematic(true);
}

void BombItem::OnCollisionEnter(const engine::Collision& collision) {
    Level* l = GetLevel();
    if (!l || !collision.rigidbody || !GetGameObject().ActiveSelf()) return;
    ActionItem* other = collision.rigidbody->GetComponent<ActionItem>();
    if (!other) return;
    const ItemType type = other->GetItemType();
    if (type == ItemType::BRAIN) other->Delete();
    Explode(collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point);
    if (type == ItemType::BRAIN || type == ItemType::CHARACTER) l->TriggerLose();
}

void BombItem::Explode(const engine::Vector3& explodePos) {
    Level* l = GetLevel();
    if (!l) return;
    if (auto* sound = OstrilonGame::SoundSystem::Instance())
        sound->PlayRandomSFX(OstrilonGame::SoundIDs::SFX_IMPACT_1, OstrilonGame::SoundIDs::SFX_IMPACT_3);
    OstrilonGame::GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::ImpactMedium);
    l->TriggerExplosionAt(explodePos);
    // Each collider in reach pushes its body once, so a body of several colliders is pushed harder.
    for (engine::Collider* c : engine::Physics3D::OverlapSphere(explodePos, radius)) {
        engine::Rigidbody* b = c->AttachedRigidbody();
        if (!b || b == body.Get()) continue;
        const ActionItem* item = b->GetComponent<ActionItem>();
        if (item && item->GetItemType() == ItemType::CHARACTER) continue;
        b->AddExplosionForce(explodePower, explodePos, radius, 1);
    }
    GetGameObject().SetActive(false);
}

}  // namespace DrawPuzzle3DGame
