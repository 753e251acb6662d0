// DecoItem: what touching a decoration does.
#include "game/draw/deco_item.h"

#include "engine/core/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "game/core/game_system.h"
#include "game/draw/bomb_item.h"
#include "game/draw/character.h"
#include "game/draw/draw_level.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

// Turns a touch on the decoration into a burst or a loss, depending on what the other body
// carries. The bomb is tested first and returns, bursting at its own position; a body with neither
// a bomb nor a Character is ignored.
void DecoItem::OnCollisionEnter(const engine::Collision& collision) {
    Level* l = GetLevel();
    if (!l || l->HasResult() || !collision.rigidbody) return;
    if (BombItem* bomb = collision.rigidbody->GetComponent<BombItem>()) {
        bomb->Explode(collision.rigidbody->GetTransform().Position());
        return;
    }
    if (!collision.rigidbody->GetComponent<Character>()) return;
    // A collision that names no collider cannot be matched to the feet, so it counts as a hit.
    if (collision.collider && collision.collider->GetGameObject().Name() == SAFE_COLLIDER) return;
    if (auto* sound = OstrilonGame::SoundSystem::Instance())
        sound->PlayRandomSFX(OstrilonGame::SoundIDs::SFX_IMPACT_1, OstrilonGame::SoundIDs::SFX_IMPACT_3);
    OstrilonGame::GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::ImpactMedium);
    // Without contact points the explosion falls back to the decoration's position.
    l->TriggerExplosionAt(collision.contacts.empty() ? GetTransform().Position()
                                                     : collision.contacts.front().point);
    l->TriggerLose();
}

}  // namespace DrawPuzzle3DGame
