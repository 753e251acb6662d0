// Bookkeeping behind the component hooks: which components run, which still need Start, what to destroy.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class Component;
class GameObject;
class Object;

/// Internal to the engine: the lists the frame loop walks, and the hook sequences of activation and
/// destruction. Main thread only.
class Lifecycle {
public:
    /// Runs Awake (once) and, when enabled and active, OnEnable; queues Start.
    static void Enable(Component& component);
    /// Runs OnDisable when OnEnable is in effect.
    static void Disable(Component& component);

    static void QueueDestroy(Object& object);
    /// Destroys what was marked, running OnDisable and OnDestroy; repeats while hooks mark more.
    static void ProcessDestroyQueue();
    /// Destroys an object tree now, with its hooks (scene unload, shutdown).
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);

    /// Runs Start for every enabled, active component that has not started yet.
    static void RunPendingStarts();
    using HookCall = void (*)(Component&);
    /// Calls `hook` on every started, active and enabled component, in creation order. Components added
    /// while it runs are not visited.
    static void ForEachRunning(HookCall hook);
    static size_t RunningCount();
    /// Drops the entries of deleted components from the update list.
    static void Compact();
    static void Unregister(Component& component);
    /// Forgets every list (engine shutdown, after the scenes are gone).
    static void Reset();

private:
    static void Awaken(Component& component);
};

}  // namespace engine
