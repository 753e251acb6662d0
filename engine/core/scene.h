// A loaded scene: a named set of top-level objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// Owns its top-level objects (and through them the whole tree). Created and destroyed by the SceneManager.
/// Main thread only.
class Scene {
public:
    explicit Scene(std::string name, std::string path = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    /// The resource the scene was loaded from ("scenes/demo.json"), or "" for a scene made at run time.
    const std::string& Path() const { return path; }
    bool IsLoaded() const { return loaded; }
    size_t RootCount() const { return roots.size(); }
    std::vector<GameObject*> RootObjects() const;
    /// Finds an object by a path from the top of this scene ("Level/Door" or "/Level/Door").
    GameObject* Find(std::string_view path) const;
    /// Destroys every object now, running their hooks.
    void DestroyAllNow();

private:
    friend class GameObject;
    friend class SceneManager;

    std::string name;
    std::string path;
    bool loaded = true;
    std::vector<std::unique_ptr<GameObject>> roots;
};

/// Splits "a/b/c" at "/", skipping empty parts.
std::vector<std::string_view> SplitPath(std::string_view path);

}  // namespace engine
