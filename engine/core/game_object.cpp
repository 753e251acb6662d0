// Object ownership, the hierarchy, activation and components.
#include "engine/core/game_object.h"

#include "engine/core/component_registry.h"
#include "engine/core/internal/lifecycle.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

// Keeps each object in at most one owning list, its parent's children or its scene's roots, with
// the scene pointer and active state in step. A new object starts detached and inactive; AttachTo
// puts it in a list, passes the scene down its subtree and, unless told not to, activates it.
// Loaders split those steps: PlaceDetached or AdoptDetached first, ActivateAfterPlacing once
// references are set. Activity flows from parent to child through UpdateActiveInHierarchy, which
// enables or disables components on the way.
GameObject::GameObject(std::string objectName) : transform(*this) {
    name = std::move(objectName);
    activeInHierarchy = false;  // becomes active when attached to a scene or an active parent
}

GameObject::~GameObject() {
    // Children and components go before the object itself, so their destructors still see a valid owner.
    children.clear();
    components.clear();
}

std::unique_ptr<GameObject> GameObject::NewDetached(std::string objectName) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GameObject>(new GameObject(std::move(objectName)));
}

GameObject* GameObject::Create(std::string objectName, Transform* parentTransform) {
    if (parentTransform) {
        GameObject& p = parentTransform->GetGameObject();
        GameObject* created = new GameObject(std::move(objectName));
        created->AttachTo(p.scene, &p, std::unique_ptr<GameObject>(created));
        return created;
    }
    Scene* active = SceneManager::GetActiveScene();
    if (!active) {
        Log::Error("GameObject", "cannot create \"" + objectName + "\": no scene is loaded");
        return nullptr;
    }
    return CreateIn(*active, std::move(objectName));
}

GameObject* GameObject::CreateIn(Scene& target, std::string objectName) {
    GameObject* created = new GameObject(std::move(objectName));
    created->AttachTo(&target, nullptr, std::unique_ptr<GameObject>(created));
    return created;
}

// Goes down one level per path part and takes the first child with that name, without
// backtracking: if two children are called "Arm" and only the second has a "Hand", "Arm/Hand"
// gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    auto parts = SplitPath(path);
    const GameObject* at = this;
    for (auto part : parts) {
        const GameObject* next = nullptr;
        for (const auto& c : at->children) {
            if (c->Name() == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    // A path without parts gives nullptr, not this object.
    return parts.empty() ? nullptr : const_cast<GameObject*>(at);
}

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + name : "/" + name;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    bool attached = parent != nullptr || scene != nullptr;
    // A detached object only stores the flag; it takes effect when the object is attached and
    // activated.
    if (attached) UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf;
    // Children derive their state from this one, so an unchanged object ends the walk. An object
    // switched off itself keeps its subtree untouched when its parent turns on.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Hooks may add components or children, or flip activity again: index loops and re-read the state.
    for (size_t i = 0; i < components.size(); ++i) {
        if (activeInHierarchy) {
            Lifecycle::Enable(*components[i]);
        } else {
            Lifecycle::Disable(*components[i]);
        }
    }
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->UpdateActiveInHierarchy(activeInHierarchy);
}

void GameObject::SetLayer(int value) {
    // A number out of range is ignored and the old layer stays.
    if (value >= 0 && value < Layers::COUNT) layer = value;
}

bool GameObject::SetLayerByName(std::string_view layerName) {
    int l = Layers::NameToLayer(layerName);
    if (l < 0) return false;
    layer = l;
    return true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    // The owner is set and the component stored before Enable, so its hooks can already reach the
    // object and its other components.
    c->gameObject = this;
    components.push_back(std::move(component));
    if (activeInHierarchy) Lifecycle::Enable(*c);
    return c;
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    const ComponentType* t = ComponentRegistry::Find(typeName);
    if (!t) {
        Log::Error("GameObject", "unknown component type \"" + std::string(typeName) + "\"");
        return nullptr;
    }
    return AddComponent(t->Create());
}

std::vector<std::unique_ptr<GameObject>>* GameObject::OwnerList() {
    // The parent is checked first: a child also has its scene set, but is not in the scene's
    // roots.
    if (parent) return &parent->children;
    if (scene) return &scene->roots;
    return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto* list = OwnerList();
    if (!list) return nullptr;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->get() == this) {
            // Ownership is moved out before the erase, which would otherwise destroy this object.
            auto self = std::move(*it);
            list->erase(it);
            parent = nullptr;
            return self;
        }
    }
    return nullptr;
}

void GameObject::AttachTo(Scene* targetScene, GameObject* targetParent, std::unique_ptr<GameObject> self,
                          bool activate) {
    // Links, scene and transform are updated before activation, so hooks see the object in its
    // final place. A parent takes precedence over targetScene.
    parent = targetParent;
    if (targetParent) {
        targetParent->children.push_back(std::move(self));
        SetSceneRecursive(targetParent->scene);
    } else if (targetScene) {
        targetScene->roots.push_back(std::move(self));
        SetSceneRecursive(targetScene);
    }
    transform.Invalidate();
    if (activate) UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : scene != nullptr);
}

void GameObject::SetSceneRecursive(Scene* value) {
    ForEachInTree([value](GameObject& o) { o.scene = value; });
}

}  // namespace engine

namespace engine {

GameObject* GameObject::PlaceDetached(std::unique_ptr<GameObject> detached, Scene* targetScene,
                                      GameObject* targetParent) {
    // On this path the tree is destroyed together with the parameter.
    if (!detached || (!targetScene && !targetParent)) return nullptr;
    GameObject* o = detached.get();
    o->AttachTo(targetScene, targetParent, std::move(detached), false);
    return o;
}

void GameObject::ActivateAfterPlacing() {
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy : scene != nullptr);
}

// Needs a non-null child. The child stays inactive even under an active parent, and its scene
// stays null while this object is detached.
void GameObject::AdoptDetached(std::unique_ptr<GameObject> child) {
    child->parent = this;
    child->SetSceneRecursive(scene);
    child->transform.Invalidate();
    children.push_back(std::move(child));
}

}  // namespace engine
