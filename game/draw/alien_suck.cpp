// AlienSuck: the beam's states, the catch, and what the catch costs.
#include "game/draw/alien_suck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/layers.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/rigidbody.h"
#include "game/draw/draw_level.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

using engine::Vector3;

void AlienSuck::TriggerAction() {
    isInAction = true;
    state = State::SKIP_FRAME;
}

void AlienSuck::TriggerFinish() {
    isInAction = false;
    if (!shouldTriggerFailed) return;
    if (Level* l = GetLevel()) l->SetLoseOnce();
}

void AlienSuck::UpdateLevel(float dt) {
    ActionItem::UpdateLevel(dt);
    engine::Transform* beam = Beam();
    switch (state) {
        case State::SKIP_FRAME: {
            const int n = frameSkip;
            frameSkip = n - 1;
            if (n < 0) SetState(State::LIGHT_DOWN);
            break;
        }
        case State::LIGHT_DOWN:
            if (ticker <= SUCK_TIMER) {
                ticker = std::min(ticker + dt, SUCK_TIMER);
                const float a = std::pow(ticker / SUCK_TIMER, 2.0f);
                if (beam)
                    beam->SetLocalScale(
                        Vector3::LerpUnclamped(lightScale, lightScale + Vector3::Up() * groundPosition, a));
                if (a >= 1) SetState(State::WAITING);
            }
            break;
        case State::WAITING:
            if (ticker <= WAIT_TIMER) {
                ticker += dt;
                if (ticker >= WAIT_TIMER) SetState(State::LIGHT_UP);
            }
            break;
        case State::LIGHT_UP:
            if (ticker <= SUCK_TIMER) {
                ticker = std::min(ticker + dt, SUCK_TIMER);
                const float u = ticker / SUCK_TIMER;
                const float q = u * (2 - u);
                if (beam)
                    beam->SetLocalScale(
                        Vector3::LerpUnclamped(lightScale + Vector3::Up() * groundPosition, lightScale, q));
                if (engine::Transform* holder = Holder()) {
                    holder->SetLocalScale(Vector3::LerpUnclamped(Vector3::One(), Vector3::Zero(), q));
                    holder->SetLocalPosition(Vector3::LerpUnclamped(attachedPosition, Vector3::Zero(), q));
                }
                if (q >= 1) SetState(State::ACTION);
            }
            break;
        default:
            break;
    }
}

void AlienSuck::SetState(State s) {
    if (s == state) return;
    state = s;
    Level* l = GetLevel();
    switch (s) {
        case State::LIGHT_DOWN: {
            if (engine::GameObject* b = suckLight.Get(); b && !b->ActiveSelf()) b->SetActive(true);
            if (engine::Transform* beam = Beam(); beam && l) {
                // The beam reaches down to the ground or the pit below, whichever comes first.
                engine::RaycastHit hit;
                const uint32_t mask = engine::Layers::GetMask({"Default", "Result"});
                if (engine::Physics3D::Raycast({beam->Position(), Vector3::Down()}, hit, GROUND_RAY, mask,
                                               true))
                    groundPosition = std::abs(GetTransform().InverseTransformPoint(hit.point).y);
            }
            if (engine::Animator* a = animator.Get()) a->SetLayerWeight(1, 0);
            ticker = 0;
            break;
        }
        case State::WAITING:
            ticker = 0;
            if (engine::GameObject* held = caughtObject.Get()) {
                if (ActionItem* item = suckItem.Get()) item->TriggerFloating();
                if (engine::Transform* holder = Holder()) held->GetTransform().SetParent(holder, true);
            }
            break;
        case State::LIGHT_UP:
            ticker = 0;
            if (engine::Transform* holder = Holder()) attachedPosition = holder->LocalPosition();
            if (engine::Transform* beam = Beam()) groundPosition = beam->LocalScale().y;
            break;
        case State::ACTION:
            if (engine::GameObject* b = suckLight.Get()) b->SetActive(false);
            if (caught) {
                const ActionItem* item = suckItem.Get();
                const ItemType type = item ? item->GetItemType() : ItemType::DEFAULT_ITEM;
                shouldTriggerFailed = type == ItemType::CHARACTER || type == ItemType::BRAIN;
                if (type == ItemType::BOMB) {
                    if (l) l->TriggerExplosionAt(GetTransform().Position());
                    Delete();
                    GetGameObject().SetActive(false);
                    return;
                }
            }
            if (engine::Animator* a = animator.Get()) {
                a->SetLayerWeight(1, 1);
                a->SetTrigger("flyAway");
            } else {
                // Without a fly-away animation the alien is gone at once.
                TriggerFinish();
            }
            break;
        default:
            break;
    }
}

void AlienSuck::OnTriggerEnter(engine::Collider& other) {
    Level* l = GetLevel();
    if (!l || state != State::LIGHT_DOWN) return;
    const int layer = other.GetGameObject().Layer();
    if (layer == l->DefaultLayer()) {
        // The beam touched the ground: it draws in with nothing.
        caught = false;
        suckItem = {};
        caughtObject = {};
        SetState(State::LIGHT_UP);
        return;
    }
    if (layer != l->ObstacleLayer() && layer != l->PlayerLayer()) return;
    engine::Rigidbody* b = other.AttachedRigidbody();
    engine::Transform* holder = Holder();
    engine::Transform* beam = Beam();
    if (!b || b == body.Get() || !holder || !beam) return;
    if (auto* sound = OstrilonGame::SoundSystem::Instance())
        sound->PlaySFX(OstrilonGame::SoundIDs::SFX_POP_BUBBLE);
    b->SetKinematic(true);
    holder->SetLocalPosition(Vector3::Down() * beam->LocalScale().y);
    // The catch hangs where the beam met it: a stroke's origin is its first point, often far from the
    // beam, so snapping that origin to the holder would throw the stroke sideways.
    b->GetTransform().SetParent(holder, true);
    suckItem = engine::Handle<ActionItem>(b->GetComponent<ActionItem>());
    caughtObject = engine::Handle<engine::GameObject>(&b->GetGameObject());
    caught = true;
    other.SetEnabled(false);
    SetState(State::WAITING);
}

}  // namespace DrawPuzzle3DGame
