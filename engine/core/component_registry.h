// The registry of component types: how each is created, its serialised fields and its callable methods.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class Object;
class FieldReader;

/// Maps objects of an original tree to their copies, for re-pointing references after Instantiate.
using RemapTable = std::unordered_map<const Object*, Object*>;
/// The optional argument of a method called from a scene event.
using MethodArg = std::variant<std::monostate, float, int, bool, std::string>;

/// One serialised field: read from a data file, copied by Instantiate, re-pointed after a copy.
struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldReader&, const std::string& jsonPath)> read;
    std::function<void(const Component& from, Component& to)> copy;
    std::function<void(Component&, const RemapTable&)> remap;
};

/// A method that scene events may call by name.
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const MethodArg&)> call;
};

/// A registered component type. Fields and methods of a registered base type are inherited.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    const ComponentType* base = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// A new, unattached instance with its default field values.
    std::unique_ptr<Component> Create() const;
    /// A new instance with every serialised field copied from `original` (which must be of this type).
    std::unique_ptr<Component> Clone(const Component& original) const;
    void Remap(Component& copy, const RemapTable& table) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(std::string_view methodName) const;
    /// True for this type or one derived from it.
    bool Is(std::string_view typeName) const;
};

namespace detail {
/// The registered type of T, set by ComponentRegistry::Register<T>; nullptr while T is unregistered.
template <typename T>
inline const ComponentType* registeredType = nullptr;
}  // namespace detail

/// Process-wide table of component types, filled at start-up by each module's registration function
/// (explicit calls, so no type is lost to the linker). Main thread only.
class ComponentRegistry {
public:
    /// Registers T under `name`; T::Reflect(TypeBuilder<T>&) declares its fields and methods when present.
    /// Defined in reflect.h. Registering a name twice replaces the earlier entry.
    template <typename T>
    static ComponentType& Register(std::string name);
    static const ComponentType* Find(std::string_view name);
    static std::vector<std::string> Names();

    static ComponentType& Add(std::unique_ptr<ComponentType> type);
    static void SetType(Component& component, const ComponentType* type);

private:
    static std::unordered_map<std::string, std::unique_ptr<ComponentType>>& Table();
};

}  // namespace engine
