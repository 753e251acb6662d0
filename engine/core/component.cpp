// Component state changes and the hooks they trigger.
#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/lifecycle.h"
#include "engine/core/scheduler.h"

namespace engine {

// Keeps a component's own flags and hands the consequences on: SetEnabled leaves the hooks to
// Lifecycle, and tasks go to the current Scheduler with the component as their owner, which is how
// StopAllTasks finds them.
Component::Component() = default;

Component::~Component() {
    Lifecycle::Unregister(*this);
}

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Changed before Lifecycle is called, so a hook reads the new state and a repeated call with
    // the same value returns at once.
    enabled = value;
    if (value) {
        Lifecycle::Enable(*this);
    } else {
        Lifecycle::Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy();
}

const std::string& Component::TypeName() const {
    // Static because the function returns a reference.
    static const std::string none;
    return type ? type->name : none;
}

TaskHandle Component::StartTask(Task task) {
    Scheduler* s = Scheduler::Current();
    if (!s) return TaskHandle();
    return s->Start(std::move(task), this);
}

void Component::StopAllTasks() {
    if (Scheduler* s = Scheduler::Current()) s->CancelOwnedBy(this);
}

}  // namespace engine
