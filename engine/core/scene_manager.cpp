// The list of loaded scenes and the asynchronous load and unload operations.
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Requests are queued as shared operations and carried out later, when the frame loop calls
// ProcessOperations: RunLoad or RunUnload does the work, then Complete reports the outcome. One
// static State, reached through S(), holds the scenes, the active one and the queue. The scene
// list owns its scenes, so active is a bare pointer that must be moved when its scene leaves the
// list. Lookups scan in load order and hand out bare pointers that end with the scene.
struct State {
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    std::vector<std::shared_ptr<SceneOperation>> pending;
};
State& S() {
    static State state;
    return state;
}

std::string ScenePath(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return "scenes/" + std::string(name);
}
}  // namespace

// Nothing is read here, so a bad name shows up later as a failed operation rather than at the
// call. The queue holds its own reference, so the caller may drop the returned pointer.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->kind = SceneOperation::Kind::LOAD;
    op->name = std::string(name);
    op->mode = mode;
    op->askedOnFrame = Time::FrameCount();
    op->askedInsideFrame = Time::InFrame();
    S().pending.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneOperation>();
    op->kind = SceneOperation::Kind::UNLOAD;
    op->name = std::string(name);
    op->askedOnFrame = Time::FrameCount();
    op->askedInsideFrame = Time::InFrame();
    S().pending.push_back(op);
    return op;
}

Scene* SceneManager::CreateScene(std::string name) {
    auto& s = S();
    s.scenes.push_back(std::make_unique<Scene>(std::move(name)));
    Scene* created = s.scenes.back().get();
    if (!s.active) s.active = created;
    return created;
}

Scene* SceneManager::GetActiveScene() {
    return S().active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    for (auto& s : S().scenes) {
        if (s.get() == scene) {
            S().active = scene;
            return true;
        }
    }
    return false;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : S().scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

size_t SceneManager::SceneCount() {
    return S().scenes.size();
}

Scene* SceneManager::GetSceneAt(size_t index) {
    return index < S().scenes.size() ? S().scenes[index].get() : nullptr;
}

GameObject* SceneManager::FindInLoadedScenes(std::string_view path) {
    for (auto& s : S().scenes) {
        if (GameObject* found = s->Find(path)) return found;
    }
    return nullptr;
}

void SceneManager::ProcessOperations() {
    const uint64_t frame = Time::FrameCount();
    auto& pending = S().pending;
    // Operations finish in the order they were asked for; one asked for by a hook runs next frame.
    std::vector<std::shared_ptr<SceneOperation>> due;
    for (auto it = pending.begin(); it != pending.end();) {
        // Asked for during frame 7, an operation waits for frame 8; asked for between frames, it
        // is due at once even if the count has not moved.
        if ((*it)->askedOnFrame < frame || !(*it)->askedInsideFrame) {
            due.push_back(*it);
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Due operations have left the queue before the first one runs, since a hook may add to
    // pending and invalidate its iterators.
    for (auto& op : due) {
        if (op->kind == SceneOperation::Kind::LOAD) {
            RunLoad(*op);
        } else {
            RunUnload(*op);
        }
        Complete(*op);
    }
}

void SceneManager::RunLoad(SceneOperation& op) {
    const std::string path = ScenePath(op.name);
    auto file = Resources::Locate(path, {".json", ""});
    auto text = file ? Resources::LoadText(path) : nullptr;
    if (!text) {
        op.error = "no scene \"" + op.name + "\" (looked for " + path + ".json)";
        return;
    }
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept;
    // "levels/cave" gives "cave".
    std::string sceneName = op.name.substr(op.name.rfind('/') + 1);
    auto scene = std::make_unique<Scene>(sceneName, path);
    Scene* raw = scene.get();
    auto& s = S();
    // The scene joins the list before its objects wake, so their Awake can find it.
    s.scenes.push_back(std::move(scene));
    if (!s.active) s.active = raw;
    LoadError error;
    if (!LoadSceneObjects(*raw, *text, path, &error)) {
        op.error = error.Message();
        // The partly built scene is taken out again, and active falls back to the oldest remaining
        // scene if it pointed here.
        std::erase_if(s.scenes, [raw](const auto& p) { return p.get() == raw; });
        if (s.active == raw) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
        return;
    }
    if (op.mode == LoadSceneMode::SINGLE) {
        // The others are collected first because the loop below erases from the scene list. They
        // go after the new scene has loaded, so a failed load leaves them in place.
        std::vector<Scene*> others;
        for (auto& other : s.scenes) {
            if (other.get() != raw) others.push_back(other.get());
        }
        for (Scene* other : others) {
            other->DestroyAllNow();
            std::erase_if(s.scenes, [other](const auto& p) { return p.get() == other; });
        }
        s.active = raw;
    }
    op.scene = raw;
    op.succeeded = true;
}

void SceneManager::RunUnload(SceneOperation& op) {
    Scene* target = GetSceneByName(op.name);
    if (!target) {
        op.error = "no loaded scene \"" + op.name + "\"";
        return;
    }
    target->loaded = false;
    target->DestroyAllNow();
    auto& s = S();
    // Keeps the Scene object alive until the function returns, after active has been pointed
    // elsewhere.
    std::unique_ptr<Scene> doomed;
    for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it) {
        if (it->get() == target) {
            doomed = std::move(*it);
            s.scenes.erase(it);
            break;
        }
    }
    if (s.active == target) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    op.succeeded = true;
}

void SceneManager::Complete(SceneOperation& op) {
    // Set before the listeners run, so they see a finished operation. Waiting tasks move to the
    // scheduler's ready queue and resume from there, not inside this call.
    op.done = true;
    if (!op.succeeded) Log::Error("SceneManager", op.error);
    op.completed.Invoke(op.succeeded);
    op.waiters.WakeAll();
}

void SceneManager::UnloadAllNow() {
    auto& s = S();
    // Goes from the newest scene back. Operations still queued are then discarded without
    // Complete, so their listeners are not called.
    while (!s.scenes.empty()) {
        s.scenes.back()->DestroyAllNow();
        s.scenes.pop_back();
    }
    s.active = nullptr;
    s.pending.clear();
}

}  // namespace engine
