// Scene objects: a name, an active flag, a layer, a transform, components and child objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

/// An object in a scene. Owned by its parent object, or by its scene when it has no parent; create one with
/// Create and remove it with Object destruction (Destroy), which takes effect at the end of the frame.
/// Main thread only.
class GameObject : public Object {
public:
    ~GameObject() override;

    /// Creates an empty, active object under `parent`, or at the top of the active scene when `parent` is
    /// nullptr. Returns nullptr when there is no parent and no scene is loaded.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// Creates an object at the top of `scene`.
    static GameObject* CreateIn(Scene& scene, std::string name);
    /// For loaders: an object outside any scene, inactive until attached with Attach. Components added to it
    /// get no hooks until then.
    static std::unique_ptr<GameObject> NewDetached(std::string name);
    /// For loaders: gives a detached object to `parent` (or the top of `scene`) without activating it yet,
    /// so references can be resolved in place first; then call ActivateAfterPlacing.
    static GameObject* PlaceDetached(std::unique_ptr<GameObject> detached, Scene* scene, GameObject* parent);
    /// For loaders: takes the activity of the new parent, running Awake and OnEnable down the tree.
    void ActivateAfterPlacing();
    /// For loaders: adds a detached child under a detached or live parent without activating it.
    void AdoptDetached(std::unique_ptr<GameObject> child);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    GameObject* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    /// Finds a descendant by a relative path of names ("Arm/Hand"); nullptr if none.
    GameObject* Find(std::string_view path) const;
    /// "/Root/Child/Name": the names from the top of the scene down to this object.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Activating runs Awake (first time) and OnEnable down the tree; deactivating runs OnDisable.
    void SetActive(bool value);

    int Layer() const { return layer; }
    void SetLayer(int value);
    /// Sets the layer by its name; false (layer unchanged) for an unknown name.
    bool SetLayerByName(std::string_view layerName);

    /// Adds a component; Awake and OnEnable run at once when the object is active in the hierarchy. A
    /// registered T gets its registered type, so its methods can be called by name.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto created = std::make_unique<T>(std::forward<Args>(args)...);
        if (!created->Type()) ComponentRegistry::SetType(*created, detail::registeredType<T>);
        return static_cast<T*>(AddComponent(std::move(created)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    /// Adds a component of a registered type by name ("Demo.Spinner"); nullptr for an unknown name.
    Component* AddComponentByName(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// Visits this object and every descendant, parents before children, in sibling order.
    template <typename F>
    void ForEachInTree(F&& visit);

private:
    friend class Transform;
    friend class Scene;
    friend class Lifecycle;
    explicit GameObject(std::string name);

    void UpdateActiveInHierarchy(bool parentActive);
    std::vector<std::unique_ptr<GameObject>>* OwnerList();
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(Scene* targetScene, GameObject* targetParent, std::unique_ptr<GameObject> self,
                  bool activate = true);
    void SetSceneRecursive(Scene* value);

    Transform transform;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    int layer = 0;
};

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components) {
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    GetComponents(out);
    for (const auto& child : children)
        child->GetComponentsInChildren(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* at = this; at; at = at->parent) {
        if (!includeInactive && !at->activeInHierarchy) continue;
        if (T* found = at->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename F>
void GameObject::ForEachInTree(F&& visit) {
    visit(*this);
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->ForEachInTree(visit);
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
