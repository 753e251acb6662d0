// Loading and unloading scenes by name, additively and asynchronously; the active scene; finding objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/task.h"

namespace engine {

class Scene;

enum class LoadSceneMode { SINGLE, ADDITIVE };

/// A scene load or unload in progress. Completes no earlier than the frame after it was asked for, in that
/// frame's task phase. `co_await` one inside a task to wait for it. Main thread only.
class SceneOperation {
public:
    bool IsDone() const { return done; }
    bool Succeeded() const { return succeeded; }
    /// The loaded scene (loads only, after success); nullptr otherwise.
    Scene* GetScene() const { return scene; }
    /// Why it failed ("" on success).
    const std::string& Error() const { return error; }
    /// Called once when the operation completes, with its success.
    Event<bool> completed;

    struct Awaiter {
        SceneOperation* op;
        bool await_ready() const noexcept { return op->done; }
        void await_suspend(Task::Handle waiter) noexcept { op->waiters.Add(waiter); }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{this}; }

private:
    friend class SceneManager;
    enum class Kind { LOAD, UNLOAD };
    Kind kind = Kind::LOAD;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::ADDITIVE;
    uint64_t askedOnFrame = 0;
    bool askedInsideFrame = false;  // asked between frames: the next frame to run is already a later one
    bool done = false;
    bool succeeded = false;
    Scene* scene = nullptr;
    std::string error;
    detail::WaitList waiters;
};

inline SceneOperation::Awaiter operator co_await(const std::shared_ptr<SceneOperation>& op) {
    return SceneOperation::Awaiter{op.get()};
}

/// The loaded scenes. A scene name resolves to the file "scenes/NAME.json" under assets (a name with "/" is
/// taken as a resource path). Main thread only.
class SceneManager {
public:
    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::ADDITIVE);
    /// Unloads the first loaded scene of that name; fails (when it completes) if there is none.
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    /// An empty scene, loaded at once (made at run time, or for tests). The first scene becomes active.
    static Scene* CreateScene(std::string name);

    static Scene* GetActiveScene();
    /// Objects created without a parent go to the active scene. False for a scene that is not loaded.
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static size_t SceneCount();
    static Scene* GetSceneAt(size_t index);
    /// Finds "/Root/Child" (or "Root/Child") in the loaded scenes, in load order; a bare name matches a
    /// top-level object.
    static GameObject* FindInLoadedScenes(std::string_view path);

    /// Every component of type T on objects in loaded scenes; active objects and enabled components only
    /// unless `includeInactive`.
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// The frame loop's step: completes operations asked for on earlier frames.
    static void ProcessOperations();
    /// Destroys every scene now (engine shutdown).
    static void UnloadAllNow();

private:
    static void Complete(SceneOperation& op);
    static void RunLoad(SceneOperation& op);
    static void RunUnload(SceneOperation& op);
};

template <typename T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (size_t s = 0; s < SceneCount(); ++s) {
        for (GameObject* root : GetSceneAt(s)->RootObjects()) {
            root->ForEachInTree([&](GameObject& o) {
                if (!includeInactive && !o.ActiveInHierarchy()) return;
                for (const auto& c : o.Components()) {
                    auto* typed = dynamic_cast<T*>(c.get());
                    if (typed && (includeInactive || c->Enabled())) out.push_back(typed);
                }
            });
        }
    }
    return out;
}

}  // namespace engine
