// Tweens as coroutine tasks stepping once per frame.
#include "engine/anim/tween.h"

#include <algorithm>

#include "engine/anim/property_bindings.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
Task RunTween(float seconds, EaseType ease, std::function<void(float)> apply, bool unscaled) {
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await NextFrame{};
        // A running tween is drawn at the full frame rate.
        if (Engine* engine = Engine::Current()) engine->KeepFullRate();
        elapsed += unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        apply(Easing::Evaluate(ease, std::min(elapsed / seconds, 1.0f)));
    }
    if (seconds <= 0) apply(1.0f);
}
}  // namespace

TaskHandle Tween::Run(Component& owner, float seconds, EaseType ease, std::function<void(float)> apply,
                      bool unscaled) {
    return owner.StartTask(RunTween(seconds, ease, std::move(apply), unscaled));
}

TaskHandle Tween::MoveLocal(Component& owner, GameObject& target, const Vector3& to, float seconds,
                            EaseType ease) {
    return Property(owner, target, "position", to, seconds, ease);
}

TaskHandle Tween::ScaleTo(Component& owner, GameObject& target, const Vector3& to, float seconds,
                          EaseType ease) {
    return Property(owner, target, "scale", to, seconds, ease);
}

TaskHandle Tween::Property(Component& owner, GameObject& target, const std::string& property,
                           const AnimValue& to, float seconds, EaseType ease) {
    const PropertyBinding* binding = PropertyBindings::Find(property);
    std::optional<AnimValue> from = binding ? binding->get(target) : std::nullopt;
    if (!from || from->index() != to.index()) {
        Log::Warning("Anim", "cannot tween \"" + property + "\" of " + target.Path());
        return {};
    }
    Handle<GameObject> handle(&target);
    return Run(owner, seconds, ease, [handle, binding, start = *from, to](float t) {
        if (GameObject* o = handle.Get()) binding->set(*o, BlendValues(start, to, t));
    });
}

}  // namespace engine
