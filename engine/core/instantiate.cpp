// Building object trees from JSON descriptions, templates, scene files and copies of live objects.
#include "engine/core/instantiate.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/json_numbers.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

// Turns JSON descriptions and live objects into new object trees in two phases. First
// ObjectBuilder or CloneTree makes a detached tree, so a failed build can simply be dropped
// without touching a scene. Then the tree is placed, its references are resolved and activation
// comes last, so hooks meet finished objects. A template keeps its parsed JSON and is built anew
// for each Instantiate, while one FieldReader carries the first error and the deferred references
// through all nested levels of a build.
struct Template::Data {
    Json root;
};

namespace {

constexpr int MAX_TEMPLATE_DEPTH = 16;  // guards against a template that includes itself

/// Builds detached (inactive) trees; every error stops the build with a file and JSON path.
class ObjectBuilder {
public:
    ObjectBuilder(FieldReader& reader, int depth) : reader(reader), depth(depth) {}

    // Starts from the named template or from a plain object, then applies the description's own
    // properties on top, so a key left out keeps the template's value. `path` is the JSON Pointer
    // of desc, empty for the root. A null result must come with an error recorded in the reader,
    // because callers dereference reader.Error() after it.
    std::unique_ptr<GameObject> Build(const Json& desc, const std::string& path) {
        if (!desc.is_object()) return Failed(path, "an object description {\"name\": ...}");
        std::unique_ptr<GameObject> object;
        if (auto t = desc.find("template"); t != desc.end()) {
            object = FromTemplate(*t, path + "/template");
        } else {
            object = GameObject::NewDetached("GameObject");
        }
        if (!object || !ApplyProperties(*object, desc, path)) return nullptr;
        return object;
    }

private:
    std::unique_ptr<GameObject> Failed(const std::string& path, const std::string& expected) {
        reader.Fail(path, expected);
        return nullptr;
    }

    std::unique_ptr<GameObject> FromTemplate(const Json& value, const std::string& path) {
        if (!value.is_string()) return Failed(path, "a template path string");
        // Depth grows only with templates, not with children. Builders at depth 0 to 15 may load
        // one, so 16 nested loads pass and the next is refused.
        if (depth >= MAX_TEMPLATE_DEPTH) return Failed(path, "templates nested at most 16 deep");
        auto nested = Resources::LoadTemplate(value.get<std::string>());
        if (!nested) return Failed(path, "a valid template (\"" + value.get<std::string>() + "\" is not)");
        ObjectBuilder inner(reader, depth + 1);
        // The shared reader keeps the outer file name, and paths continue below the reference: a
        // bad name inside the template is reported as, for example, /objects/0/template/name.
        return inner.Build(nested->GetData().root, path);
    }

    // Single values overwrite what a template has set, while components and children are added to
    // those it brought along. The first bad property stops the loop and the caller drops the
    // half-built object.
    bool ApplyProperties(GameObject& object, const Json& desc, const std::string& path) {
        Transform& t = object.GetTransform();
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            const std::string& key = it.key();
            const std::string at = path + "/" + key;
            const Json& v = it.value();
            // Build has already used this key; it is skipped here so that it is not refused as
            // unknown.
            if (key == "template") continue;
            if (key == "name") {
                if (!v.is_string()) return reader.Fail(at, "a string");
                object.SetName(v.get<std::string>());
            } else if (key == "active") {
                if (!v.is_boolean()) return reader.Fail(at, "true or false");
                // The object is still detached, so this stores the flag without running hooks.
                object.SetActive(v.get<bool>());
            } else if (key == "layer") {
                if (!ApplyLayer(object, v, at)) return false;
            } else if (key == "position") {
                Vector3 p = t.LocalPosition();
                if (!FieldTraits<Vector3>::Read(v, p, reader, at)) return false;
                t.SetLocalPosition(p);
            } else if (key == "rotation") {
                Quaternion q;
                if (!FieldTraits<Quaternion>::Read(v, q, reader, at)) return false;
                t.SetLocalRotation(q);
            } else if (key == "scale") {
                if (!ApplyScale(t, v, at)) return false;
            } else if (key == "components") {
                if (!AddComponents(object, v, at)) return false;
            } else if (key == "children") {
                if (!AddChildren(object, v, at)) return false;
            } else {
                return reader.Fail(at,
                                   "one of name, active, layer, position, rotation, scale, components, "
                                   "children, template");
            }
        }
        return true;
    }

    bool ApplyLayer(GameObject& object, const Json& v, const std::string& at) {
        // Integers are taken as layer numbers. A fraction such as 3.5 falls through to the string
        // test below and is refused.
        if (v.is_number_integer()) {
            int l = 0;
            if (!JsonNumber::ToInt(v, l, 0, Layers::COUNT - 1))
                return reader.Fail(at, "a layer number from 0 to 31");
            object.SetLayer(l);
            return true;
        }
        // The type test must come first, because get<std::string> throws on a value that is not a
        // string.
        if (!v.is_string() || !object.SetLayerByName(v.get<std::string>())) {
            return reader.Fail(at, "a defined layer name or number");
        }
        return true;
    }

    bool ApplyScale(Transform& t, const Json& v, const std::string& at) {
        if (v.is_number()) {
            float s = 1;
            // JSON numbers are held as doubles, so 1e300 parses well but cannot be stored as a
            // float.
            if (!JsonNumber::ToFloat(v, s)) return reader.Fail(at, "a number within the range of a float");
            t.SetLocalScale(Vector3(s, s, s));
            return true;
        }
        // Starting at 1 lets an array of two numbers leave z alone: [2, 3] gives (2, 3, 1).
        // Reading through &s.x relies on x, y and z lying next to each other.
        Vector3 s(1, 1, 1);
        if (!detail::ReadNumbers(v, &s.x, 2, 3, reader, at, "a number or an array of 2 or 3 numbers"))
            return false;
        t.SetLocalScale(s);
        return true;
    }

    bool AddComponents(GameObject& object, const Json& list, const std::string& path) {
        if (!list.is_array()) return reader.Fail(path, "an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            if (!AddComponent(object, list[i], path + "/" + std::to_string(i))) return false;
        }
        return true;
    }

    // Creates the component and attaches it first, then fills its fields, so field readers work on
    // a component that already has its owner. No hook runs in between, since the object is
    // inactive.
    bool AddComponent(GameObject& object, const Json& desc, const std::string& path) {
        if (!desc.is_object()) return reader.Fail(path, "a component {\"type\": ...}");
        auto typeName = desc.find("type");
        if (typeName == desc.end() || !typeName->is_string())
            return reader.Fail(path + "/type", "a type name");
        const ComponentType* type = ComponentRegistry::Find(typeName->get<std::string>());
        // A type can be registered without a create function; such a type cannot be built from
        // data.
        if (!type || !type->create) {
            return reader.Fail(path + "/type", "a registered component type (\"" +
                                                   typeName->get<std::string>() + "\" is not one)");
        }
        Component* c = object.AddComponent(type->Create());
        // Must be set before the fields are read, because a deferred reference copies it as the
        // start of its relative path.
        reader.from = &object;
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            const std::string at = path + "/" + it.key();
            // "type" and "enabled" are reserved keys: a component field with either name cannot be
            // set from data.
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) return reader.Fail(at, "true or false");
                c->SetEnabled(it.value().get<bool>());
                continue;
            }
            // Unknown names are refused, so a misspelled field fails the load instead of leaving a
            // default unnoticed.
            const FieldInfo* field = type->FindField(it.key());
            if (!field)
                return reader.Fail(at, "a field of " + type->name + " (\"" + it.key() + "\" is not one)");
            if (!field->read(*c, it.value(), reader, at)) return false;
        }
        return true;
    }

    bool AddChildren(GameObject& object, const Json& list, const std::string& path) {
        if (!list.is_array()) return reader.Fail(path, "an array of object descriptions");
        for (size_t i = 0; i < list.size(); ++i) {
            // The child's whole subtree is built before it is adopted. If any part of it fails,
            // the null travels up and the entire tree is released.
            auto child = Build(list[i], path + "/" + std::to_string(i));
            if (!child) return false;
            object.AdoptDetached(std::move(child));
        }
        return true;
    }

    FieldReader& reader;
    int depth;
};

/// Walks a text that failed to parse and keeps where and why it broke. The library hands the error over
/// instead of throwing it, whatever its kind: a syntax error, or a number too large for a double.
class JsonErrorLocator : public nlohmann::json_sax<Json> {
public:
    // These handlers accept every value and keep nothing; returning true lets the parse run on to
    // the error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) override {
        byte = position;
        // The pointer form of dynamic_cast gives null for other error kinds instead of throwing.
        outOfRange = dynamic_cast<const Json::out_of_range*>(&e) != nullptr;
        return false;
    }

    std::size_t byte = 0;
    bool outOfRange = false;
};

std::optional<Json> ParseJson(std::string_view text, const std::string& file, LoadError* error) {
    // With exceptions turned off, invalid text yields a discarded value, which is tested next.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        // Walk it again only to learn where it broke; the text is known to be invalid.
        JsonErrorLocator locator;
        std::string where = "well-formed JSON";
        try {
            Json::sax_parse(text, &locator);
            where += locator.outOfRange
                         ? " (a number out of range at byte " + std::to_string(locator.byte) + ")"
                         : " (syntax error at byte " + std::to_string(locator.byte) + ")";
        } catch (const Json::exception&) {
            // Nothing the library reports may escape a loader: the file is refused without a position.
        }
        // Broken text has no JSON Pointer, so the path stays empty and the position is part of the
        // message. Callers may pass a null error.
        if (error) *error = LoadError{file, "", where};
        return std::nullopt;
    }
    return parsed;
}

// Picks the parent's scene, then the scene of the object being copied, then the active one. The
// result can be null, for instance with a detached parent; placing still works then, because the
// parent alone is enough.
Scene* TargetScene(Transform* parent, const GameObject* original) {
    if (parent) return parent->GetGameObject().GetScene();
    if (original && original->GetScene()) return original->GetScene();
    return SceneManager::GetActiveScene();
}

// Finishes a detached tree; the order matters. Copies pass a null reader, since their references
// are remapped beforehand rather than looked up by path.
GameObject* Place(std::unique_ptr<GameObject> root, Scene* scene, Transform* parent, FieldReader* reader,
                  const Vector3* position, const Quaternion* rotation) {
    GameObject* p = parent ? &parent->GetGameObject() : nullptr;
    GameObject* placed = GameObject::PlaceDetached(std::move(root), scene, p);
    if (!placed) {
        Log::Error("Instantiate", "no parent and no loaded scene to put the new object in");
        return nullptr;
    }
    // Set after placing, because SetPosition and SetRotation work against the new parent, and
    // before activation, so that Awake sees the final values.
    if (position) placed->GetTransform().SetPosition(*position);
    if (rotation) placed->GetTransform().SetRotation(*rotation);
    // Absolute paths are searched in the object's scene, so this has to wait until the tree is
    // placed.
    if (reader) reader->ResolveReferences();
    placed->ActivateAfterPlacing();
    return placed;
}

GameObject* InstantiateTemplate(const Template& source, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    // Each call gets its own reader, as the queued references point into the one tree being built.
    FieldReader reader(source.File());
    auto root = ObjectBuilder(reader, 0).Build(source.GetData().root, "");
    if (!root) {
        Log::Error("Instantiate", reader.Error() ? reader.Error()->Message() : source.File());
        return nullptr;
    }
    return Place(std::move(root), TargetScene(parent, nullptr), parent, &reader, position, rotation);
}

// Copies an object, its components and its children, depth first, into a detached tree. `table`
// maps every copied original to its copy, and `copies` lists the new components so that
// InstantiateCopy can remap their references afterwards.
std::unique_ptr<GameObject> CloneTree(const GameObject& original, RemapTable& table,
                                      std::vector<std::pair<const ComponentType*, Component*>>& copies) {
    auto copy = GameObject::NewDetached(original.Name());
    table[&original] = copy.get();
    copy->SetActive(original.ActiveSelf());
    copy->SetLayer(original.Layer());
    const Transform& from = original.GetTransform();
    copy->GetTransform().SetLocalPositionAndRotation(from.LocalPosition(), from.LocalRotation());
    copy->GetTransform().SetLocalScale(from.LocalScale());
    for (const auto& c : original.Components()) {
        const ComponentType* type = c->Type();
        auto cloned = type ? type->Clone(*c) : nullptr;
        // A component that cannot be cloned is left out with a warning, and the rest of the tree
        // is still copied. This also keeps null types out of `copies`.
        if (!cloned) {
            Log::Warning("Instantiate", "skipped a component of an unregistered type on " + original.Path());
            continue;
        }
        // Set before the component joins the copy, so it already has its original's enabled state
        // when the tree is activated.
        cloned->SetEnabled(c->Enabled());
        Component* added = copy->AddComponent(std::move(cloned));
        table[c.get()] = added;
        copies.emplace_back(type, added);
    }
    for (size_t i = 0; i < original.ChildCount(); ++i) {
        copy->AdoptDetached(CloneTree(*original.Child(i), table, copies));
    }
    return copy;
}

GameObject* InstantiateCopy(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
    RemapTable table;
    std::vector<std::pair<const ComponentType*, Component*>> copies;
    auto root = CloneTree(original, table, copies);
    // Remapping waits for the complete table: a component on the root may refer to a child that is
    // cloned after it.
    for (auto& [type, c] : copies)
        type->Remap(*c, table);
    return Place(std::move(root), TargetScene(parent, &original), parent, nullptr, position, rotation);
}

}  // namespace

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string file, LoadError* error) {
    auto parsed = ParseJson(text, file, error);
    if (!parsed) return nullptr;
    // Build once, detached, to refuse a malformed template at load rather than at every Instantiate.
    FieldReader reader(file);
    // The trial tree is released at once and its deferred references are never resolved, so a path
    // to an object that does not exist does not refuse the template.
    if (!ObjectBuilder(reader, 0).Build(*parsed, "")) {
        if (error) *error = *reader.Error();
        return nullptr;
    }
    auto data = std::make_shared<Data>();
    // The JSON is moved only after the trial build, which still reads it.
    data->root = std::move(*parsed);
    return std::make_shared<const Template>(std::move(file), std::move(data));
}

GameObject* Instantiate(const Template& source, Transform* parent) {
    return InstantiateTemplate(source, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateTemplate(source, parent, &position, &rotation);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateCopy(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateCopy(original, parent, &position, &rotation);
}

// Loads all or nothing: every root is built detached before the first is placed, so a failure
// leaves the scene as it was. Returns false with the reason in `error` when one is given.
bool LoadSceneObjects(Scene& scene, std::string_view text, const std::string& file, LoadError* error) {
    auto parsed = ParseJson(text, file, error);
    if (!parsed) return false;
    FieldReader reader(file);
    if (!parsed->is_object()) {
        if (error) *error = LoadError{file, "", "a scene object {\"objects\": [...]}"};
        return false;
    }
    auto objects = parsed->find("objects");
    if (objects == parsed->end() || !objects->is_array()) {
        if (error) *error = LoadError{file, "/objects", "an array of object descriptions"};
        return false;
    }
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        // Any other key at the top is refused, so a misspelled one is reported instead of being
        // ignored.
        if (it.key() != "objects" && it.key() != "name") {
            if (error) *error = LoadError{file, "/" + it.key(), "only \"name\" and \"objects\""};
            return false;
        }
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    for (size_t i = 0; i < objects->size(); ++i) {
        // The index becomes part of the error path: the third object reports below /objects/2.
        auto root = ObjectBuilder(reader, 0).Build((*objects)[i], "/objects/" + std::to_string(i));
        if (!root) {
            if (error) *error = *reader.Error();
            return false;
        }
        roots.push_back(std::move(root));
    }
    std::vector<GameObject*> placed;
    // All roots enter the scene before references are resolved, so an object may refer to a root
    // that comes later in the file.
    for (auto& r : roots)
        placed.push_back(GameObject::PlaceDetached(std::move(r), &scene, nullptr));
    reader.ResolveReferences();
    // A loop of its own, so that hooks of the first root run when every root is placed and every
    // reference has been handled.
    for (GameObject* o : placed)
        o->ActivateAfterPlacing();
    return true;
}

}  // namespace engine
