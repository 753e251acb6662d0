// Component hook sequencing: awake/enable/start lists, the update list and deferred destruction.
#include "engine/core/internal/lifecycle.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"

namespace engine {

namespace {
// Drives components through their hooks using one shared set of lists. Enabling a component
// awakens it once, which enters it in the update list, then calls OnEnable and queues its Start;
// the frame's update hooks reach it only after that Start has run. Destruction is queued and
// processed later in rounds. Deleted components leave null holes in the update list until it is
// compacted, and flags on each component keep hooks from running twice.
struct Lists {
    std::vector<Component*> running;  // every awoken component, creation order; nullptr for deleted ones
    size_t holes = 0;
    std::vector<Handle<Component>> pendingStart;
    std::vector<Handle<Object>> destroyQueue;
};
Lists& L() {
    static Lists lists;
    return lists;
}
}  // namespace

void Lifecycle::Awaken(Component& c) {
    if (c.awoken) return;
    // Set before the hook, so an Awake that leads back into Enable does not awaken the component
    // again.
    c.awoken = true;
    c.updateIndex = L().running.size();
    L().running.push_back(&c);
    c.Awake();
}

void Lifecycle::Enable(Component& c) {
    if (!c.gameObject || !c.gameObject->ActiveInHierarchy() || c.destroyed) return;
    Awaken(c);
    // Checked again because Awake may have disabled the component, deactivated its object or
    // already led to OnEnable.
    if (!c.enabled || c.enableCalled || !c.gameObject->ActiveInHierarchy()) return;
    c.enableCalled = true;
    c.OnEnable();
    if (!c.started) L().pendingStart.emplace_back(&c);
}

void Lifecycle::Disable(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    c.OnDisable();
}

void Lifecycle::QueueDestroy(Object& object) {
    if (object.IsDestroyRequested()) return;
    object.destroyRequested = true;
    L().destroyQueue.emplace_back(&object);
}

void Lifecycle::DestroyNow(Component& c) {
    // Comes first so that OnDisable precedes OnDestroy; a component that was never awoken gets
    // neither.
    Disable(c);
    if (c.awoken && !c.destroyed) {
        c.destroyed = true;
        c.OnDestroy();
    }
    if (auto* s = Scheduler::Current()) s->CancelOwnedBy(&c);
    GameObject* owner = c.gameObject;
    if (!owner) return;
    auto& list = owner->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            auto doomed = std::move(*it);  // erase first: hooks of the destructor must not see it listed
            list.erase(it);
            return;
        }
    }
}

void Lifecycle::DestroyNow(GameObject& object) {
    object.destroyRequested = true;
    Handle<GameObject> self(&object);
    if (object.ActiveInHierarchy()) object.UpdateActiveInHierarchy(false);
    object.ForEachInTree([](GameObject& o) {
        o.destroyRequested = true;
        // Indexed, with the size read on each pass, because OnDestroy may change the component
        // list.
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component& c = *o.components[i];
            if (c.awoken && !c.destroyed) {
                c.destroyed = true;
                c.OnDestroy();
            }
        }
    });
    if (!self) return;  // a hook already removed it
    auto owned = object.DetachFromOwner();
    owned.reset();
}

void Lifecycle::ProcessDestroyQueue() {
    // Hooks may destroy more; a bounded number of rounds keeps a runaway hook from hanging the frame.
    for (int round = 0; round < 16 && !L().destroyQueue.empty(); ++round) {
        // The batch is taken out first, so objects queued by hooks land in a fresh list for the
        // next round; what remains after 16 rounds waits for the next call.
        auto queue = std::move(L().destroyQueue);
        L().destroyQueue.clear();
        for (auto& h : queue) {
            Object* o = h.Get();
            // An earlier entry may have deleted this one, as when a parent and its child are both
            // queued.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyNow(*c);
            }
        }
    }
}

void Lifecycle::RunPendingStarts() {
    auto& pending = L().pendingStart;
    // Start may enable further components and grow this list, which would invalidate iterators;
    // the index also reaches those additions.
    for (size_t i = 0; i < pending.size(); ++i) {
        Component* c = pending[i].Get();
        // A component inactive by now loses its entry, but Enable queues it again because it is
        // still not started.
        if (!c || c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
    pending.clear();
}

void Lifecycle::ForEachRunning(HookCall hook) {
    auto& running = L().running;
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = running[i];
        if (c && c->started && c->enableCalled) hook(*c);
    }
}

size_t Lifecycle::RunningCount() {
    return L().running.size() - L().holes;
}

void Lifecycle::Unregister(Component& c) {
    if (c.updateIndex == SIZE_MAX) return;
    auto& running = L().running;
    if (c.updateIndex < running.size() && running[c.updateIndex] == &c) {
        // Nulled rather than erased, so the indices held by other components and by a running
        // ForEachRunning stay valid.
        running[c.updateIndex] = nullptr;
        ++L().holes;
    }
    c.updateIndex = SIZE_MAX;
}

void Lifecycle::Compact() {
    auto& lists = L();
    if (lists.holes == 0) return;
    size_t out = 0;
    // Survivors slide down in creation order: A, null, B becomes A, B, with B's index going from 2
    // to 1. This must not run inside ForEachRunning, which fixed its count beforehand.
    for (Component* c : lists.running) {
        if (!c) continue;
        c->updateIndex = out;
        lists.running[out++] = c;
    }
    lists.running.resize(out);
    lists.holes = 0;
}

void Lifecycle::Reset() {
    for (Component* c : L().running) {
        // A later Unregister then returns at once instead of looking in the new list.
        if (c) c->updateIndex = SIZE_MAX;
    }
    L() = Lists{};
}

}  // namespace engine
