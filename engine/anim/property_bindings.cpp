// The animatable property table and the built-in transform and activity properties.
#include "engine/anim/property_bindings.h"

#include <unordered_map>

#include "engine/math/mathf.h"

namespace engine {

namespace {
std::unordered_map<std::string, PropertyBinding>& Table() {
    static std::unordered_map<std::string, PropertyBinding> table;
    return table;
}

PropertyBinding VectorBinding(Vector3 (*get)(const Transform&), void (*set)(Transform&, const Vector3&)) {
    PropertyBinding b;
    b.kind = AnimValueKind::VECTOR3;
    b.get = [get](GameObject& o) -> std::optional<AnimValue> { return AnimValue(get(o.GetTransform())); };
    b.set = [set](GameObject& o, const AnimValue& v) {
        const Vector3* typed = std::get_if<Vector3>(&v);
        if (typed) set(o.GetTransform(), *typed);
        return typed != nullptr;
    };
    return b;
}
}  // namespace

AnimValue BlendValues(const AnimValue& a, const AnimValue& b, float t) {
    if (a.index() != b.index()) return b;
    if (auto* fa = std::get_if<float>(&a)) return Mathf::LerpUnclamped(*fa, std::get<float>(b), t);
    if (auto* va = std::get_if<Vector3>(&a)) return Vector3::LerpUnclamped(*va, std::get<Vector3>(b), t);
    if (auto* ca = std::get_if<Color>(&a)) return Color::LerpUnclamped(*ca, std::get<Color>(b), t);
    return t >= 1.0f ? b : a;
}

void PropertyBindings::Register(std::string property, PropertyBinding binding) {
    Table()[std::move(property)] = std::move(binding);
}

const PropertyBinding* PropertyBindings::Find(std::string_view property) {
    auto it = Table().find(std::string(property));
    return it == Table().end() ? nullptr : &it->second;
}

void PropertyBindings::RegisterBuiltIns() {
    Register("position", VectorBinding([](const Transform& t) { return t.LocalPosition(); },
                                       [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }));
    // Euler values are blended as numbers, so a clip from 350 to 10 degrees turns the long way, as written.
    Register("rotation", VectorBinding([](const Transform& t) { return t.LocalEulerAngles(); },
                                       [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }));
    Register("scale", VectorBinding([](const Transform& t) { return t.LocalScale(); },
                                    [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }));
    PropertyBinding active;
    active.kind = AnimValueKind::BOOL;
    active.get = [](GameObject& o) -> std::optional<AnimValue> { return AnimValue(o.ActiveSelf()); };
    active.set = [](GameObject& o, const AnimValue& v) {
        const bool* on = std::get_if<bool>(&v);
        if (on && o.ActiveSelf() != *on) o.SetActive(*on);
        return on != nullptr;
    };
    Register("active", std::move(active));
}

}  // namespace engine
