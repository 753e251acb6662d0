// The small scene behaviours of level scenes.
#include "game/levels/scene_utilities.h"

#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Base {

void TapMe::OnTap(const engine::TouchInfo&) {
    tapMeEvent.Invoke();
    if (tapMeListener) tapMeListener(&GetTransform());
}

void SequenceEventsTrigger::TriggerEvent() {
    if (eventID < 0 || eventID >= static_cast<int>(events.size())) return;
    const engine::SceneEvent& e = events[static_cast<size_t>(eventID)];
    // Advanced before the invoke, so a handler that calls TriggerEvent again gets the following
    // event instead of firing this one twice.
    ++eventID;
    e.Invoke();
}

void AnimationEventTrigger::TriggerEvent() {
    actionEvent.Invoke();
    if (sysActionEvent) sysActionEvent(&GetGameObject());
}

void ActiveSequencely::TriggerActiveNext() {
    // With three items, two calls activate items 0 and 1 and later calls do nothing, so the last
    // item is never activated here. An empty handle still uses up its turn.
    if (currentID < 0 || currentID + 1 >= static_cast<int>(items.size())) return;
    if (auto* item = items[static_cast<size_t>(currentID)].Get()) item->SetActive(true);
    ++currentID;
}

void ParticleSystemLifeCheck::Awake() {
    if (!pSystem) pSystem = GetComponent<engine::ParticleSystem>();
}

void ParticleSystemLifeCheck::Play() {
    if (auto* p = pSystem.Get()) p->Play(true);
    shouldCheckAlive = true;
}

void ParticleSystemLifeCheck::Stop() {
    if (auto* p = pSystem.Get()) p->Stop(true);
    // Stopping arms the check too, so the callback waits until IsAlive turns false.
    shouldCheckAlive = true;
}

bool ParticleSystemLifeCheck::IsPlaying() const {
    auto* p = pSystem.Get();
    return p && p->IsPlaying();
}

void ParticleSystemLifeCheck::Update() {
    if (!shouldCheckAlive) return;
    auto* p = pSystem.Get();
    // A missing system counts as died out, so the callback still comes at the next Update.
    if (p && p->IsAlive(true)) return;
    shouldCheckAlive = false;
    if (ItemStoppedCallback) {
        // Moved out and cleared before the call, so the callback may set a new one or call Play; a
        // callback set once runs at most once.
        auto callback = std::move(ItemStoppedCallback);
        ItemStoppedCallback = nullptr;
        callback(&GetGameObject());
    }
}

namespace {
/// One locked angle in [0, 360) moved towards 0 along the shorter way by at most `step` degrees.
float TowardsZero(float angle, float step) {
    if (angle == 0) return 0;
    // 350 becomes -10 and, within a step of 15, snaps to 0; 200 becomes -160 and moves to -145.
    float signedAngle = angle > 180 ? angle - 360 : angle;
    if (std::fabs(signedAngle) <= step) return 0;
    return signedAngle > 0 ? signedAngle - step : signedAngle + step;
}
}  // namespace

void LockRotation::Update() {
    engine::Transform& t = GetTransform();
    engine::Vector3 e = t.LocalEulerAngles();
    engine::Vector3 next = e;
    if (LockX) next.x = TowardsZero(e.x, ROTATE_SPEED);
    if (LockY) next.y = TowardsZero(e.y, ROTATE_SPEED);
    if (LockZ) next.z = TowardsZero(e.z, ROTATE_SPEED);
    if (next.x != e.x || next.y != e.y || next.z != e.z) t.SetLocalEulerAngles(next);
}

}  // namespace Base
