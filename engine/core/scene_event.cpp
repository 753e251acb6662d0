// Calling named methods of components, as scene events do.
#include "engine/core/scene_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

bool CallMethod(GameObject& target, std::string_view typeName, std::string_view method,
                const MethodArg& arg) {
    if (typeName == "GameObject" && method == "SetActive") {
        if (const bool* on = std::get_if<bool>(&arg)) {
            target.SetActive(*on);
            return true;
        }
        return false;
    }
    // Index loop: a called method may add or remove components.
    for (size_t i = 0; i < target.Components().size(); ++i) {
        Component& c = *target.Components()[i];
        const ComponentType* type = c.Type();
        if (!type || (!typeName.empty() && !type->Is(typeName))) continue;
        if (const MethodInfo* m = type->FindMethod(method)) {
            m->call(c, arg);
            return true;
        }
    }
    return false;
}

void SceneEvent::Invoke() const {
    auto snapshot = calls;  // a called method may change this event
    for (const auto& call : snapshot) {
        GameObject* target = call.target.Get();
        if (!target) continue;
        if (!CallMethod(*target, call.typeName, call.method, call.argument)) {
            Log::Warning("SceneEvent", "no method \"" + call.method + "\" on " + target->Path());
        }
    }
    listeners.Invoke();
}

}  // namespace engine
