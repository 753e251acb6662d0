// MeshItem: the drawn body's head-strike rule.
#include "game/draw/mesh_item.h"

#include "engine/core/random.h"
#include "engine/physics3d/collider.h"
#include "game/core/game_system.h"
#include "game/draw/character.h"
#include "game/draw/draw_level.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

void MeshItem::OnCreate() {
    PhysicItem::OnCreate();
    if (!meshRenderer)
        meshRenderer = engine::Handle<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
}

void MeshItem::OnCollisionEnter(const engine::Collision& collision) {
    Level* l = GetLevel();
    if (!l || l->HasResult()) return;
    const bool onHead = collision.rigidbody && collision.rigidbody->GetComponent<Character>() &&
                        collision.collider && collision.collider->GetGameObject().Name() == "head";
    if (!onHead) {
        if (!landed) OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_STROKE_LAND);
        landed = true;
        return;
    }
    const engine::Vector3 hit =
        collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
    const int impact = engine::Random::Default().Range(0, 3);
    OstrilonGame::SoundSystem::Play(
        static_cast<OstrilonGame::SoundIDs>(static_cast<int>(OstrilonGame::SoundIDs::SFX_IMPACT_1) + impact));
    OstrilonGame::GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::ImpactMedium);
    l->TriggerExplosionAt(hit);
    l->TriggerLose();
}

}  // namespace DrawPuzzle3DGame
