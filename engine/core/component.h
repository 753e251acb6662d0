// The base of behaviour attached to an object, with the lifecycle hooks the frame loop calls.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/task.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;

/// Behaviour attached to a GameObject, owned by it. Hooks, in the order the engine calls them:
///   Awake        once, when the object is first active in the hierarchy (at creation or later);
///   OnEnable     each time the component becomes enabled and its object active in the hierarchy;
///   Start        once, before the first FixedUpdate or Update of the component;
///   FixedUpdate  each physics step (0.02 s of scaled time), before the physics worlds step;
///   Update       each frame;  LateUpdate  each frame, after the frame's tasks resumed;
///   OnDisable    when disabled, deactivated, or before destruction while enabled;
///   OnDestroy    once, when the component or its object is destroyed (only if Awake ran).
/// Main thread only.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// True when enabled and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// The registered type of this component, or nullptr for a type that was never registered.
    const ComponentType* Type() const { return type; }
    /// The registered type name ("Demo.Spinner"), or "" for an unregistered type.
    const std::string& TypeName() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Starts a coroutine task owned by this component: it runs at once until its first wait, and ends
    /// without resuming when the component or its object is destroyed.
    TaskHandle StartTask(Task task);
    /// Cancels every task this component owns.
    void StopAllTasks();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ComponentRegistry;

    GameObject* gameObject = nullptr;
    const ComponentType* type = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not run since
    bool destroyed = false;     // OnDestroy ran
    size_t updateIndex = SIZE_MAX;
};

}  // namespace engine
