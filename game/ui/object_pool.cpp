// ObjectPool: making, lending, taking back and destroying pooled objects.
#include "game/ui/object_pool.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"

namespace OstrilonGame {

ObjectPool::ObjectPool(std::shared_ptr<const engine::Template> source, int size, engine::Transform* parent)
    : tpl(std::move(source)), parent(parent), maxSize(size) {
    for (int i = 0; i < size; ++i) {
        if (engine::GameObject* o = Make()) inactive.emplace_back(o);
    }
}

ObjectPool::ObjectPool(const engine::GameObject& source, int size, engine::Transform* parent)
    : original(const_cast<engine::GameObject*>(&source)), parent(parent), maxSize(size) {
    for (int i = 0; i < size; ++i) {
        if (engine::GameObject* o = Make()) inactive.emplace_back(o);
    }
}

engine::GameObject* ObjectPool::Make() {
    engine::GameObject* made = nullptr;
    if (tpl)
        made = engine::Instantiate(*tpl, engine::Vector3(), engine::Quaternion::Identity());
    else if (engine::GameObject* from = original.Get())
        made = engine::Instantiate(*from, engine::Vector3(), engine::Quaternion::Identity());
    if (!made) return nullptr;
    made->GetTransform().SetParent(parent, false);
    made->SetActive(false);
    return made;
}

engine::GameObject* ObjectPool::Get() {
    if (!inactive.empty()) {
        engine::Handle<engine::GameObject> top = inactive.back();
        inactive.pop_back();
        if (engine::GameObject* o = top.Get()) {
            active.push_back(top);
            return o;
        }
    }
    engine::GameObject* made = Make();
    if (made) active.emplace_back(made);
    return made;
}

void ObjectPool::Deactive(engine::GameObject* obj) {
    if (!obj) return;
    auto it = std::find_if(active.begin(), active.end(), [obj](const auto& h) { return h.Get() == obj; });
    if (it != active.end()) active.erase(it);
    obj->SetActive(false);
    inactive.emplace_back(obj);
}

void ObjectPool::CleanUpObjects(bool keepMaxSize) {
    while (!active.empty()) {
        engine::Handle<engine::GameObject> h = active.back();
        active.pop_back();
        if (engine::GameObject* o = h.Get()) {
            o->SetActive(false);
            inactive.push_back(h);
        }
    }
    if (!keepMaxSize) return;
    while (static_cast<int>(inactive.size()) > maxSize) {
        if (engine::GameObject* o = inactive.back().Get()) engine::Destroy(o);
        inactive.pop_back();
    }
}

void ObjectPool::ClearAll() {
    for (size_t i = active.size(); i-- > 0;) {
        if (engine::GameObject* o = active[i].Get()) engine::Destroy(o);
    }
    active.clear();
    while (!inactive.empty()) {
        if (engine::GameObject* o = inactive.back().Get()) engine::Destroy(o);
        inactive.pop_back();
    }
}

}  // namespace OstrilonGame
