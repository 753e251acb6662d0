// Declaring component fields and methods for data files: include in the .cpp files that register components.
#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/json_numbers.h"
#include "engine/core/scene_event.h"
#include "engine/core/template_ref.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

using Json = nlohmann::json;

/// How a field type is read from JSON and re-pointed after a copy. Specialised below for every kind a data
/// file may hold; a field of any other type does not compile.
template <typename T, typename = void>
struct FieldTraits;

struct NoRemap {
    template <typename T>
    static void Remap(T&, const RemapTable&) {}
};

namespace detail {
/// Reads `min`..`max` numbers from a JSON array into out; the rest keep their values.
bool ReadNumbers(const Json& j, float* out, size_t min, size_t max, FieldReader& r, const std::string& path,
                 const char* expected);
bool ReadSceneEvent(const Json& j, SceneEvent& e, FieldReader& r, const std::string& path);
bool ReadMethodArg(const Json& j, MethodArg& arg);
void RemapSceneEvent(SceneEvent& e, const RemapTable& table);
Object* Lookup(const RemapTable& table, const Object* original);

/// Sizes of shapes: every number finite and above zero. `SizeExpected` says so for a load error.
inline bool IsSize(float v) {
    return std::isfinite(v) && v > 0;
}
inline bool IsSize(const Vector2& v) {
    return IsSize(v.x) && IsSize(v.y);
}
inline bool IsSize(const Vector3& v) {
    return IsSize(v.x) && IsSize(v.y) && IsSize(v.z);
}
inline const char* SizeExpected(float) {
    return "a number above zero";
}
inline const char* SizeExpected(const Vector2&) {
    return "an array of 2 numbers above zero";
}
inline const char* SizeExpected(const Vector3&) {
    return "an array of 3 numbers above zero";
}

template <typename A>
A ArgAs(const MethodArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        const std::string* s = std::get_if<std::string>(&arg);
        return s ? *s : std::string();
    } else {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b);
        return D{};
    }
}
}  // namespace detail

template <>
struct FieldTraits<float> : NoRemap {
    static bool Read(const Json& j, float& v, FieldReader& r, const std::string& p) {
        if (!j.is_number()) return r.Fail(p, "a number");
        if (!JsonNumber::ToFloat(j, v)) return r.Fail(p, "a number within the range of a float");
        return true;
    }
};

template <>
struct FieldTraits<double> : NoRemap {
    static bool Read(const Json& j, double& v, FieldReader& r, const std::string& p) {
        if (!j.is_number()) return r.Fail(p, "a number");
        v = j.get<double>();
        return true;
    }
};

template <>
struct FieldTraits<int> : NoRemap {
    static bool Read(const Json& j, int& v, FieldReader& r, const std::string& p) {
        if (!j.is_number_integer()) return r.Fail(p, "an integer");
        if (!JsonNumber::ToInt(j, v)) return r.Fail(p, "an integer within 32 bits");
        return true;
    }
};

template <>
struct FieldTraits<bool> : NoRemap {
    static bool Read(const Json& j, bool& v, FieldReader& r, const std::string& p) {
        if (!j.is_boolean()) return r.Fail(p, "true or false");
        v = j.get<bool>();
        return true;
    }
};

template <>
struct FieldTraits<std::string> : NoRemap {
    static bool Read(const Json& j, std::string& v, FieldReader& r, const std::string& p) {
        if (!j.is_string()) return r.Fail(p, "a string");
        v = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldTraits<Vector2> : NoRemap {
    static bool Read(const Json& j, Vector2& v, FieldReader& r, const std::string& p) {
        return detail::ReadNumbers(j, &v.x, 2, 2, r, p, "an array of 2 numbers");
    }
};

template <>
struct FieldTraits<Vector3> : NoRemap {
    static bool Read(const Json& j, Vector3& v, FieldReader& r, const std::string& p) {
        v.z = 0;
        return detail::ReadNumbers(j, &v.x, 2, 3, r, p, "an array of 2 or 3 numbers");
    }
};

template <>
struct FieldTraits<Vector4> : NoRemap {
    static bool Read(const Json& j, Vector4& v, FieldReader& r, const std::string& p) {
        return detail::ReadNumbers(j, &v.x, 4, 4, r, p, "an array of 4 numbers");
    }
};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldTraits<Quaternion> : NoRemap {
    static bool Read(const Json& j, Quaternion& v, FieldReader& r, const std::string& p) {
        float e[3] = {0, 0, 0};
        if (!detail::ReadNumbers(j, e, 3, 3, r, p, "Euler angles: an array of 3 numbers")) return false;
        v = Quaternion::Euler(e[0], e[1], e[2]);
        return true;
    }
};

/// Colours are "#RRGGBB", "#RRGGBBAA" or an array of 3 or 4 numbers in 0..1.
template <>
struct FieldTraits<Color> : NoRemap {
    static bool Read(const Json& j, Color& v, FieldReader& r, const std::string& p) {
        if (j.is_string()) {
            auto c = Color::FromHex(j.get<std::string>());
            if (!c) return r.Fail(p, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            v = *c;
            return true;
        }
        v.a = 1;
        return detail::ReadNumbers(j, &v.r, 3, 4, r, p,
                                   "a colour: \"#RRGGBB\" or an array of 3 or 4 numbers");
    }
};

template <>
struct FieldTraits<TemplateRef> : NoRemap {
    static bool Read(const Json& j, TemplateRef& v, FieldReader& r, const std::string& p) {
        if (j.is_null()) {
            v.path.clear();
            return true;
        }
        if (!j.is_string()) return r.Fail(p, "a template path string");
        v.path = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldTraits<SceneEvent> {
    static bool Read(const Json& j, SceneEvent& v, FieldReader& r, const std::string& p) {
        return detail::ReadSceneEvent(j, v, r, p);
    }
    static void Remap(SceneEvent& v, const RemapTable& t) { detail::RemapSceneEvent(v, t); }
};

/// References to objects and components are written as object paths (see FieldReader::DeferReference);
/// a component reference takes the first component of the field's type on that object.
template <typename T>
struct FieldTraits<Handle<T>> {
    static bool Read(const Json& j, Handle<T>& v, FieldReader& r, const std::string& p) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) return r.Fail(p, "an object path string or null");
        Handle<T>* target = &v;
        r.DeferReference(j.get<std::string>(), p, [target](GameObject* found) {
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = Handle<T>(found);
            } else {
                *target = Handle<T>(found ? found->GetComponent<T>() : nullptr);
            }
        });
        return true;
    }
    static void Remap(Handle<T>& v, const RemapTable& t) {
        if (Object* copy = detail::Lookup(t, v.Get())) v = Handle<T>(dynamic_cast<T*>(copy));
    }
};

template <typename E>
struct FieldTraits<std::vector<E>> {
    static bool Read(const Json& j, std::vector<E>& v, FieldReader& r, const std::string& p) {
        if (!j.is_array()) return r.Fail(p, "an array");
        v.clear();
        v.resize(j.size());  // sized once: deferred references point into the elements
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<E>::Read(j[i], v[i], r, p + "/" + std::to_string(i))) return false;
        }
        return true;
    }
    static void Remap(std::vector<E>& v, const RemapTable& t) {
        for (auto& e : v)
            FieldTraits<E>::Remap(e, t);
    }
};

/// Declares the fields and methods of T for the registry; T::Reflect receives one.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type(type) {}

    /// Inherits the fields and methods of an already registered base type.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        type.base = detail::registeredType<B>;
        return *this;
    }

    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const Json& j, FieldReader& r, const std::string& p) {
            return FieldTraits<M>::Read(j, static_cast<T&>(c).*member, r, p);
        };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.remap = [member](Component& c, const RemapTable& t) {
            FieldTraits<M>::Remap(static_cast<T&>(c).*member, t);
        };
        type.fields.push_back(std::move(f));
        return *this;
    }

    /// A measure of a shape (a radius, a length, the sides of a box: a float, Vector2 or Vector3), read like
    /// Field and then refused unless every number is finite and above zero, so a shape the physics engines
    /// cannot give a mass never leaves the data file.
    template <typename M, typename C>
    TypeBuilder& SizeField(std::string name, M C::*member) {
        Field(std::move(name), member);
        FieldInfo& f = type.fields.back();
        f.read = [member, read = std::move(f.read)](Component& c, const Json& j, FieldReader& r,
                                                    const std::string& p) {
            if (!read(c, j, r, p)) return false;
            const M& value = static_cast<const T&>(c).*member;
            return detail::IsSize(value) || r.Fail(p, detail::SizeExpected(value));
        };
        return *this;
    }

    /// An enumeration written in data by the names given (or by its number).
    template <typename E, typename C>
    TypeBuilder& Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member, names](Component& c, const Json& j, FieldReader& r, const std::string& p) {
            E& out = static_cast<T&>(c).*member;
            // A number must be one of the listed values: code indexes tables and switches on these.
            int number = 0;
            if (JsonNumber::ToInt(j, number)) {
                for (const auto& entry : names) {
                    if (static_cast<long long>(entry.second) == number) {
                        out = entry.second;
                        return true;
                    }
                }
            }
            if (j.is_string()) {
                for (const auto& [n, value] : names) {
                    if (n == j.get<std::string>()) {
                        out = value;
                        return true;
                    }
                }
            }
            std::string list;
            for (const auto& entry : names)
                list += (list.empty() ? "" : ", ") + entry.first;
            return r.Fail(p, "one of: " + list);
        };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.remap = [](Component&, const RemapTable&) {};
        type.fields.push_back(std::move(f));
        return *this;
    }

    template <typename C>
    TypeBuilder& Method(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        type.methods.push_back(
            {std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <typename C, typename A>
    TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        type.methods.push_back({std::move(name), [fn](Component& c, const MethodArg& a) {
                                    (static_cast<T&>(c).*fn)(detail::ArgAs<A>(a));
                                }});
        return *this;
    }

private:
    ComponentType& type;
};

template <typename T>
ComponentType& ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto created = std::make_unique<ComponentType>();
    created->name = std::move(name);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        created->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    ComponentType& type = Add(std::move(created));
    detail::registeredType<T> = &type;
    TypeBuilder<T> builder(type);
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return type;
}

}  // namespace engine
