// TrickyTest::Monkeys::Monkey: the wait, the jump, the landing and the climb back after a miss.
#include "game/levels/monkeys/monkey.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "game/sound/sound_system.h"

namespace TrickyTest::Monkeys {

void Monkey::OnCreate() {
    perch = GetTransform().Position();
}

void Monkey::BeginLevel() {
    LevelItemGeneric::BeginLevel();
    Perch();
    ticker = 0;
}

void Monkey::Perch() {
    state = State::WAITING;
    SetJump(false);
    if (engine::Rigidbody* b = body.Get()) {
        b->SetKinematic(true);
        b->SetVelocity(engine::Vector3::Zero());
    }
    GetTransform().SetPosition(perch);
}

void Monkey::SetJump(bool value) {
    if (engine::Animator* a = animator.Get()) a->SetBool("jump", value);
}

void Monkey::Jump() {
    state = State::JUMPING;
    SetJump(true);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_WHOOSH_1);
    if (engine::Rigidbody* b = body.Get()) {
        b->SetKinematic(false);
        b->WakeUp();
    }
}

void Monkey::UpdateLevel(float dt) {
    if (state == State::WAITING) {
        ticker += dt;
        if (ticker >= waitingTime) Jump();
    } else if (state == State::MISSED) {
        ticker += dt;
        if (ticker >= RETRY_TIMER) {
            Perch();
            // Straight back into the jump once it sits on the branch again.
            ticker = waitingTime;
        }
    }
}

void Monkey::OnTriggerEnter(engine::Collider& other) {
    if (state != State::JUMPING || other.GetGameObject().Name() != "hole") return;
    state = State::IN_HOLE;
    SetJump(false);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_POP_BUBBLE);
    if (engine::SpriteRenderer* r = meshRenderer.Get()) r->SetEnabled(false);
    if (engine::Rigidbody* b = body.Get()) b->SetKinematic(true);
    // Gone into the hole: it must not be a floor for the next monkey.
    std::vector<engine::Collider*> colliders;
    GetGameObject().GetComponents(colliders);
    for (engine::Collider* c : colliders)
        c->SetEnabled(false);
    if (Level* l = GetLevel()) l->TriggerHitHole();
}

void Monkey::OnCollisionEnter(const engine::Collision& collision) {
    (void)collision;
    if (state != State::JUMPING) return;
    state = State::MISSED;
    ticker = 0;
    SetJump(false);
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SPRING_BOUNCE);
    missEvent.Invoke();
}

void Monkey::SetRenderOrder(int orderID) {
    if (engine::SpriteRenderer* r = meshRenderer.Get()) r->sortingOrder = orderID;
}

}  // namespace TrickyTest::Monkeys
