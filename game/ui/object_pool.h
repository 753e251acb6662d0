// ObjectPool: objects made in advance from a template and switched off and on instead of destroyed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Template;
}

namespace OstrilonGame {

/// One pool per kind of pooled object (reward flyers, touch markers, effects). The pool does not own the
/// objects' lifetime beyond ClearAll and CleanUpObjects: they live under `parent` in its scene, and one
/// destroyed behind the pool's back is replaced on demand. Main thread only.
class ObjectPool {
public:
    /// Makes `size` objects from a loaded template (or by copying a live object), each at the origin with
    /// no rotation, under `parent`, switched off.
    ObjectPool(std::shared_ptr<const engine::Template> source, int size, engine::Transform* parent);
    ObjectPool(const engine::GameObject& original, int size, engine::Transform* parent);

    /// An inactive object, or a new one when none is left; still switched off (the caller switches it on).
    engine::GameObject* Get();
    /// Get(), then its component T; an object without one goes back and the result is null.
    template <typename T>
    T* Get() {
        engine::GameObject* o = Get();
        if (!o) return nullptr;
        if (T* c = o->GetComponent<T>()) return c;
        Deactive(o);
        return nullptr;
    }
    /// Gives an object back: off the active list, switched off, on the inactive stack.
    void Deactive(engine::GameObject* obj);
    /// Gives back every active object; with `keepMaxSize` destroys inactive ones beyond the pool's size.
    void CleanUpObjects(bool keepMaxSize);
    /// Destroys every object of the pool.
    void ClearAll();

    int MaxSize() const { return maxSize; }
    size_t ActiveCount() const { return active.size(); }
    size_t InactiveCount() const { return inactive.size(); }

private:
    engine::GameObject* Make();

    std::shared_ptr<const engine::Template> tpl;
    engine::Handle<engine::GameObject> original;
    engine::Transform* parent = nullptr;
    int maxSize = 0;
    std::vector<engine::Handle<engine::GameObject>> inactive;  // a stack: the back is the top
    std::vector<engine::Handle<engine::GameObject>> active;
};

}  // namespace OstrilonGame
