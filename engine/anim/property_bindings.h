// The registry of properties that animation clips and tweens may drive, by name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/anim_value.h"
#include "engine/core/game_object.h"

namespace engine {

/// How to read and write one animatable property of an object. `get` gives nullopt and `set` false when
/// the object lacks what the property needs (a component of the type).
struct PropertyBinding {
    AnimValueKind kind = AnimValueKind::FLOAT;
    std::function<std::optional<AnimValue>(GameObject&)> get;
    std::function<bool(GameObject&, const AnimValue&)> set;
};

/// Process-wide table, keyed by property name. Built in: "position", "rotation" (local Euler degrees),
/// "scale" (local values) and "active". Component properties are named "Type.property" ("Image.color",
/// "SpriteRenderer.sprite") and registered by the module that owns the type, from its registration
/// function. Registering a name again replaces it. Main thread only.
class PropertyBindings {
public:
    static void Register(std::string property, PropertyBinding binding);
    /// nullptr for a name never registered.
    static const PropertyBinding* Find(std::string_view property);

    /// Registers "Type.property" for the first component of class T on the animated object. V is one of
    /// float, Vector3, Color, bool, std::string.
    template <typename T, typename V>
    static void RegisterComponent(std::string property, std::function<V(const T&)> getter,
                                  std::function<void(T&, const V&)> setter) {
        PropertyBinding b;
        b.kind = KindOf(AnimValue(V{}));
        b.get = [getter](GameObject& o) -> std::optional<AnimValue> {
            const T* c = o.GetComponent<T>();
            if (!c) return std::nullopt;
            return AnimValue(getter(*c));
        };
        b.set = [setter](GameObject& o, const AnimValue& v) {
            T* c = o.GetComponent<T>();
            const V* typed = std::get_if<V>(&v);
            if (!c || !typed) return false;
            setter(*c, *typed);
            return true;
        };
        Register(std::move(property), std::move(b));
    }

    /// Adds the built-in transform and activity properties; called by RegisterAnimComponents.
    static void RegisterBuiltIns();
};

}  // namespace engine
