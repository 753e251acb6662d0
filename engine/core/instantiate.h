// Templates and Instantiate: building object trees from data, and deep copies of live objects.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/field_reader.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

/// A parsed and validated object description (one root object with components and children), immutable and
/// shared. Load one with Resources::LoadTemplate. Object description keys: "name", "active", "layer" (name
/// or number), "position", "rotation" (Euler degrees), "scale", "components" (each {"type": ..., "enabled":
/// ..., fields...}), "children", and "template" (start from another template, then apply the other keys).
class Template {
public:
    /// Parses and validates `text`; nullptr with `error` filled when it is malformed.
    static std::shared_ptr<const Template> Parse(std::string_view text, std::string file, LoadError* error);
    const std::string& File() const { return file; }
    struct Data;
    const Data& GetData() const { return *data; }

    Template(std::string file, std::shared_ptr<const Data> data)
        : file(std::move(file)), data(std::move(data)) {}

private:
    std::string file;
    std::shared_ptr<const Data> data;
};

/// Builds a new object tree from a template under `parent` (keeping the template's local placement), or at
/// the top of the active scene. Its Awake and OnEnable hooks run before this returns. nullptr on failure.
GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
/// As above, then places the root at a world position and rotation.
GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Deep-copies a live object with its registered components' serialised fields and its children. References
/// that point inside the copied tree are re-pointed to the copy; others are kept. The copy goes under
/// `parent`, or at the top of the original's scene (the active scene for an object outside any scene).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// Builds the objects of a scene file ({"objects": [object descriptions]}) at the top of `scene`, all or
/// nothing: false with `error` filled when the file is malformed, leaving the scene untouched.
bool LoadSceneObjects(Scene& scene, std::string_view text, const std::string& file, LoadError* error);

}  // namespace engine
