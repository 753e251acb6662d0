// Typed reads for the animation data parsers.
#include "engine/anim/internal/anim_json.h"

#include <cmath>

namespace engine::animjson {

// A missing key counts as success and leaves `out` alone, so the caller's default stands. A bad
// value is reported under `path/key` and doesn't touch `out` either.
bool ReadNumber(const Json& object, const char* key, float& out, FieldReader& r, const std::string& path) {
    const Json* v = Member(object, key);
    if (!v) return true;
    // The value is checked as a double before it is narrowed. The 1e30 bound keeps it well inside
    // float range, which ends near 3.4e38, so the conversion can't overflow to infinity.
    if (!v->is_number() || !std::isfinite(v->get<double>()) || std::fabs(v->get<double>()) > 1e30)
        return r.Fail(path + "/" + key, "a finite number");
    out = v->get<float>();
    return true;
}

bool ReadBool(const Json& object, const char* key, bool& out, FieldReader& r, const std::string& path) {
    const Json* v = Member(object, key);
    if (!v) return true;
    if (!v->is_boolean()) return r.Fail(path + "/" + key, "true or false");
    out = v->get<bool>();
    return true;
}

bool ReadString(const Json& object, const char* key, std::string& out, FieldReader& r,
                const std::string& path, bool required) {
    const Json* v = Member(object, key);
    // Here absence is an error if `required` is set; otherwise `out` keeps its value.
    if (!v) return required ? r.Fail(path + "/" + key, "a string") : true;
    if (!v->is_string()) return r.Fail(path + "/" + key, "a string");
    out = v->get<std::string>();
    return true;
}

// The JSON type picks the kind of value. Failures are reported to `r` and give nullopt.
std::optional<AnimValue> ReadValue(const Json& v, FieldReader& r, const std::string& path) {
    constexpr const char* EXPECTED =
        "a number, [x, y] or [x, y, z], a colour (\"#RRGGBBAA\" or [r, g, b, a]), true/false or a string";
    if (v.is_boolean()) return AnimValue(v.get<bool>());
    if (v.is_number()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e30) return r.Fail(path, EXPECTED), std::nullopt;
        return AnimValue(static_cast<float>(d));
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // A leading '#' commits the string to being a colour: "#zz" is an error, not text. Other
        // strings, the empty one included, stay text.
        if (!s.empty() && s[0] == '#') {
            auto c = Color::FromHex(s);
            if (!c) return r.Fail(path, "a colour \"#RRGGBB\" or \"#RRGGBBAA\""), std::nullopt;
            return AnimValue(*c);
        }
        return AnimValue(s);
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 4) return r.Fail(path, EXPECTED), std::nullopt;
    // Missing components keep these defaults, so [3, 4] becomes Vector3(3, 4, 0). Four numbers
    // make a colour instead.
    float n[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>()) || std::fabs(v[i].get<double>()) > 1e30)
            return r.Fail(path + "/" + std::to_string(i), "a finite number"), std::nullopt;
        n[i] = v[i].get<float>();
    }
    if (v.size() == 4) return AnimValue(Color(n[0], n[1], n[2], n[3]));
    return AnimValue(Vector3(n[0], n[1], n[2]));
}

std::optional<EaseType> ReadEase(const Json& object, FieldReader& r, const std::string& path) {
    const Json* v = Member(object, "ease");
    // No "ease" key means linear; nullopt is kept for errors. A value that isn't a string and an
    // unknown name both reach the one report below.
    if (!v) return EaseType::LINEAR;
    if (v->is_string()) {
        if (auto e = Easing::FromName(v->get<std::string>())) return e;
    }
    r.Fail(path + "/ease", "an easing name (\"linear\", \"quadOut\", ...)");
    return std::nullopt;
}

}  // namespace engine::animjson
