// Scene roots and lookup by path.
#include "engine/core/scene.h"

#include "engine/core/game_object.h"
#include "engine/core/internal/lifecycle.h"

namespace engine {

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

Scene::Scene(std::string n, std::string p) : name(std::move(n)), path(std::move(p)) {}

Scene::~Scene() {
    DestroyAllNow();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots)
        out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view path) const {
    auto parts = SplitPath(path);
    if (parts.empty()) return nullptr;
    for (const auto& r : roots) {
        if (r->Name() != parts[0]) continue;
        GameObject* at = r.get();
        for (size_t i = 1; at && i < parts.size(); ++i)
            at = at->Find(parts[i]);
        if (at) return at;
    }
    return nullptr;
}

void Scene::DestroyAllNow() {
    // Hooks may add or remove roots while we go; always take the last one left.
    while (!roots.empty()) {
        GameObject* last = roots.back().get();
        Lifecycle::DestroyNow(*last);
        if (!roots.empty() && roots.back().get() == last) roots.pop_back();
    }
}

}  // namespace engine
