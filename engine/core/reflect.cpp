// Non-template parts of field reading: number arrays, scene events and reference re-pointing.
#include "engine/core/reflect.h"

namespace engine::detail {

bool ReadNumbers(const Json& j, float* out, size_t min, size_t max, FieldReader& r, const std::string& path,
                 const char* expected) {
    if (!j.is_array() || j.size() < min || j.size() > max) return r.Fail(path, expected);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return r.Fail(path + "/" + std::to_string(i), "a number");
        if (!JsonNumber::ToFloat(j[i], out[i]))
            return r.Fail(path + "/" + std::to_string(i), "a number within the range of a float");
    }
    return true;
}

bool ReadMethodArg(const Json& j, MethodArg& arg) {
    if (j.is_null()) {
        arg = std::monostate{};
    } else if (j.is_boolean()) {
        arg = j.get<bool>();
    } else if (j.is_number_integer()) {
        int number = 0;
        if (!JsonNumber::ToInt(j, number)) return false;
        arg = number;
    } else if (j.is_number()) {
        float number = 0;
        if (!JsonNumber::ToFloat(j, number)) return false;
        arg = number;
    } else if (j.is_string()) {
        arg = j.get<std::string>();
    } else {
        return false;
    }
    return true;
}

bool ReadSceneEvent(const Json& j, SceneEvent& e, FieldReader& r, const std::string& path) {
    if (!j.is_array()) return r.Fail(path, "an array of calls {\"target\", \"method\", \"argument\"}");
    e.calls.clear();
    e.calls.resize(j.size());  // sized once: deferred references point into the calls
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const Json& call = j[i];
        if (!call.is_object()) return r.Fail(at, "a call {\"target\", \"method\", \"argument\"}");
        for (auto it = call.begin(); it != call.end(); ++it) {
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument") {
                return r.Fail(at + "/" + it.key(), "only \"target\", \"method\" and \"argument\"");
            }
        }
        auto method = call.find("method");
        if (method == call.end() || !method->is_string() || method->get<std::string>().empty()) {
            return r.Fail(at + "/method", "a method name string");
        }
        std::string full = method->get<std::string>();
        SceneEventCall& out = e.calls[i];
        size_t dot = full.rfind('.');
        out.typeName = dot == std::string::npos ? "" : full.substr(0, dot);
        out.method = dot == std::string::npos ? full : full.substr(dot + 1);
        if (auto arg = call.find("argument"); arg != call.end() && !ReadMethodArg(*arg, out.argument)) {
            return r.Fail(at + "/argument", "null, a bool, a number or a string");
        }
        auto target = call.find("target");
        if (target == call.end() || !target->is_string())
            return r.Fail(at + "/target", "an object path string");
        Handle<GameObject>* slot = &out.target;
        r.DeferReference(target->get<std::string>(), at + "/target",
                         [slot](GameObject* found) { *slot = Handle<GameObject>(found); });
    }
    return true;
}

Object* Lookup(const RemapTable& table, const Object* original) {
    if (!original) return nullptr;
    auto it = table.find(original);
    return it == table.end() ? nullptr : it->second;
}

void RemapSceneEvent(SceneEvent& e, const RemapTable& table) {
    for (auto& call : e.calls) {
        if (Object* copy = Lookup(table, call.target.Get())) {
            call.target = Handle<GameObject>(dynamic_cast<GameObject*>(copy));
        }
    }
}

}  // namespace engine::detail
