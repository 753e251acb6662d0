// Scene events: a field that calls named methods on other objects, plus listeners added at run time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace engine {

class GameObject;

/// One call of a scene event, set in data: the target object, an optional component type name, the method
/// and its argument.
struct SceneEventCall {
    Handle<GameObject> target;
    std::string typeName;  // "" calls the first component of the target that has the method
    std::string method;
    MethodArg argument;
};

/// A list of calls set in data plus callbacks added in code. Copying copies the data calls only, as a copy of
/// an object should not call the listeners of the original. Main thread only.
class SceneEvent {
public:
    SceneEvent() = default;
    SceneEvent(const SceneEvent& other) : calls(other.calls) {}
    SceneEvent& operator=(const SceneEvent& other) {
        calls = other.calls;
        return *this;
    }

    /// Calls the data calls in order (skipping targets that no longer exist), then the listeners.
    void Invoke() const;
    Event<>::Id AddListener(std::function<void()> callback) { return listeners.Add(std::move(callback)); }
    void RemoveListener(Event<>::Id id) { listeners.Remove(id); }
    void RemoveAllListeners() { listeners.Clear(); }

    std::vector<SceneEventCall> calls;

private:
    Event<> listeners;
};

/// Calls `method` ("Type.Name.Method" or "Method") on `target` as a scene event would; false when no
/// component of the target has it. "GameObject.SetActive" with a bool switches the object itself.
bool CallMethod(GameObject& target, std::string_view typeName, std::string_view method, const MethodArg& arg);

}  // namespace engine
