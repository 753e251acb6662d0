// The animator's frame step: transitions, time and events per layer, then blending layers into one pose.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/anim/animator.h"
#include "engine/anim/property_bindings.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_event.h"
#include "engine/math/mathf.h"

namespace engine {

// Moves one layer's state machine along, with LayerRun carrying its progress between calls.
// TakeTransition picks the first transition whose source, exit time and conditions fit, then
// either switches state or starts a blend into run.next. Advance moves the clock of the current
// state and of any incoming one, has FireEvents call the methods passed on the way, and makes the
// incoming state current when the blend ends. Conditions are joined by "and", so an empty list
// holds and leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const float v = values[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::IF:
                holds = v != 0;
                break;
            case ConditionMode::IF_NOT:
                holds = v == 0;
                break;
            case ConditionMode::GREATER:
                holds = v > c.threshold;
                break;
            case ConditionMode::LESS:
                holds = v < c.threshold;
                break;
            case ConditionMode::EQUALS:
                holds = v == c.threshold;
                break;
            case ConditionMode::NOT_EQUALS:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Called once a transition is certain, so a rejected one leaves its triggers set. The values are
// shared by all layers: a later test of the same trigger sees 0.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        if (controller->parameters[c.parameter].type == AnimatorParameterType::TRIGGER)
            values[c.parameter] = 0;
    }
}

void Animator::TakeTransition(const AnimatorLayer& layer, LayerRun& run) {
    if (run.next >= 0) return;  // a transition in progress is not interrupted
    const AnimationClip* clip = layer.states[run.state].clip.get();
    // A missing or zero-length clip counts as finished, so the default exit time of 1 passes at
    // once. The time is not wrapped, so an exit time of 2.5 waits for two and a half loops.
    const float normalized = clip && clip->length > 0 ? run.time / clip->length : 1.0f;
    for (const auto& t : layer.transitions) {
        if (t.from >= 0 && t.from != run.state) continue;
        // Without this a bool that stays true would restart the state again and again.
        if (t.from < 0 && t.to == run.state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && normalized < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        if (t.duration <= 0) {
            run.state = t.to;
            run.time = 0;
            run.fromStart = true;
        } else {
            // run.state stays the source for the whole blend; Advance replaces it at the end.
            run.next = t.to;
            run.nextTime = 0;
            run.nextFromStart = true;
            run.elapsed = 0;
            run.duration = t.duration;
        }
        return;
    }
}

void Animator::FireEvents(const AnimatorState& state, float from, float to, bool inclusiveFrom) {
    const std::shared_ptr<const AnimationClip> hold = state.clip;  // a called method may drop the controller
    const AnimationClip* clip = hold.get();
    // Time running backwards fires nothing.
    if (!clip || clip->events.empty() || to < from) return;
    auto fire = [&](const AnimationEvent& e) {
        if (!CallMethod(GetGameObject(), e.typeName, e.method, e.argument))
            Log::Warning("Anim", "no method \"" + e.method + "\" on " + GetGameObject().Path());
    };
    if (!clip->loop || clip->length <= 0) {
        // The range excludes its start and includes its end, so consecutive steps do not fire an
        // event twice. In a clip of 1 second, 0.9 to 1.2 clamps to 0.9 to 1 and fires an event at
        // 1; the next step spans 1 to 1 and does not.
        const float a = clip->WrapTime(from), b = clip->WrapTime(to);
        for (const auto& e : clip->events) {
            if ((e.time > a || (inclusiveFrom && e.time == a)) && e.time <= b) fire(e);
        }
        return;
    }
    // Looping: every pass of the clip between `from` and `to` fires each event once.
    const float length = clip->length;
    for (const auto& e : clip->events) {
        // Passes count from the clip's start: an event at the very end never fires at time 0.
        double k = std::max(0.0, std::floor(double(from - e.time) / length));
        // With length 2, an event at 0.5 and a step from 1.9 to 4.6, k is 0: 0.5 is skipped as
        // already past, then 2.5 and 4.5 fire.
        for (double at = k * length + e.time; at <= to; at += length) {
            if (at > from || (inclusiveFrom && at == from)) fire(e);
        }
    }
}

void Animator::Advance(const AnimatorLayer& layer, LayerRun& run, float step) {
    const AnimatorState& current = layer.states[run.state];
    const float before = run.time;
    run.time += step * current.speed;
    // fromStart includes the starting time itself in the first step after entering a state, which
    // is how events at time 0 fire.
    FireEvents(current, before, run.time, run.fromStart);
    run.fromStart = false;
    if (run.next < 0) return;
    const AnimatorState& next = layer.states[run.next];
    const float nextBefore = run.nextTime;
    run.nextTime += step * next.speed;
    FireEvents(next, nextBefore, run.nextTime, run.nextFromStart);
    run.nextFromStart = false;
    // The absolute value lets a blend finish under negative speed too; the states' own speeds do
    // not affect it.
    run.elapsed += std::fabs(step);
    if (run.elapsed >= run.duration) {
        run.state = run.next;
        // The incoming state carries on from where the blend brought it: with duration 0.25 and
        // steps of 0.1 the third step completes it, at time 0.3 for speed 1.
        run.time = run.nextTime;
        run.next = -1;
    }
}

}  // namespace engine
