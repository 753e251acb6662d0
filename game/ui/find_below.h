// FindBelow and SetShown: the handles a view takes on the widgets of its own subtree.
#pragma once

#include <type_traits>

#include "engine/core/game_object.h"

namespace OstrilonGame {

/// The object at `path` below `root` (T = engine::GameObject) or its component T; an empty handle when the
/// object or the component is missing, so a view built from an older layout keeps working without it.
template <typename T>
engine::Handle<T> FindBelow(engine::GameObject& root, const char* path) {
    engine::GameObject* found = root.Find(path);
    if (!found) return {};
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return engine::Handle<engine::GameObject>(found);
    else
        return engine::Handle<T>(found->GetComponent<T>());
}

/// Shows or hides the object behind `object`; nothing when it is gone.
inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace OstrilonGame
