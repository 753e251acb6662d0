// FootballPlayer and FootballItem: the throw and the ball's hit.
#include "game/draw/football_player.h"

#include "game/draw/character.h"
#include "game/draw/draw_level.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

void FootballPlayer::TriggerAction() {
    isInAction = true;
    SetTrigger("throw");
}

void FootballPlayer::ThrowBall() {
    if (auto* sound = OstrilonGame::SoundSystem::Instance())
        sound->PlayRandomSFX(OstrilonGame::SoundIDs::SFX_WHOOSH_1, OstrilonGame::SoundIDs::SFX_WHOOSH_4);
    Level* l = GetLevel();
    if (!l) return;
    const engine::GameObject* point = BallPoint.Get();
    const engine::Vector3 from = point ? point->GetTransform().Position() : GetTransform().Position();
    l->ThrowBallWithForce(from, GetTransform().Forward() * (throwForce * FORCE_MULTIPLIER));
}

void FootballItem::OnCreate() {
    if (!body) body = engine::Handle<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void FootballItem::ApplyForce(const engine::Vector3& force) {
    if (engine::Rigidbody* b = body.Get()) b->AddForce(force, engine::ForceMode::FORCE);
}

void FootballItem::OnCollisionEnter(const engine::Collision& collision) {
    Level* l = GetLevel();
    if (!l || !collision.rigidbody) return;
    Character* character = collision.rigidbody->GetComponent<Character>();
    if (!character || l->IsFinished()) return;
    character->SetTrigger("lose");
    l->SetLoseOnce();
}

}  // namespace DrawPuzzle3DGame
