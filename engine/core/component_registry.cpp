// The component type table and the per-type create, clone and lookup operations.
#include "engine/core/component_registry.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

// Stores component types by name and uses their field lists to build, copy and search components.
// Add fills the table; Create stamps the new instance with its type, and Clone builds on Create.
// Lookups and copies walk from a type through its `base` links, so inherited members are covered
// without being repeated in the derived entry.
std::unordered_map<std::string, std::unique_ptr<ComponentType>>& ComponentRegistry::Table() {
    static std::unordered_map<std::string, std::unique_ptr<ComponentType>> table;
    return table;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    auto& table = Table();
    auto it = table.find(type->name);
    if (it != table.end()) {
        // Replace in place: components and derived types keep pointers to the entry.
        *it->second = std::move(*type);
        return *it->second;
    }
    // The slot is taken first because the name is read through `type`, which the next line
    // empties. Entries are held by pointer, so their addresses survive a rehash.
    auto& slot = table[type->name];
    slot = std::move(type);
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& table = Table();
    auto it = table.find(std::string(name));
    return it == table.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [n, t] : Table())
        names.push_back(n);
    // The table has no order of its own; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void ComponentRegistry::SetType(Component& component, const ComponentType* type) {
    component.type = type;
}

std::unique_ptr<Component> ComponentType::Create() const {
    if (!create) return nullptr;
    auto c = create();
    ComponentRegistry::SetType(*c, this);
    return c;
}

// Only registered fields are copied; the rest, such as the lifecycle flags, keeps the values of a
// new instance. References still point into the original tree until Remap runs.
std::unique_ptr<Component> ComponentType::Clone(const Component& original) const {
    auto copy = Create();
    if (!copy) return nullptr;
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& f : t->fields)
            f.copy(original, *copy);
    }
    return copy;
}

void ComponentType::Remap(Component& copy, const RemapTable& table) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& f : t->fields)
            f.remap(copy, table);
    }
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    // The search starts at the most derived type, so a field declared there hides a base field of
    // the same name. The pointer goes into the type's vector and is valid only while that is
    // unchanged.
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
    for (const ComponentType* t = this; t; t = t->base) {
        for (const auto& m : t->methods) {
            if (m.name == methodName) return &m;
        }
    }
    return nullptr;
}

bool ComponentType::Is(std::string_view typeName) const {
    // With C derived from B and B from A, C passes for all three names, while A passes only for
    // its own.
    for (const ComponentType* t = this; t; t = t->base) {
        if (t->name == typeName) return true;
    }
    return false;
}

}  // namespace engine
