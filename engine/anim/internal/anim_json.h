// Helpers the clip and controller parsers share: typed reads that report the JSON path on failure.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/anim/anim_value.h"
#include "engine/core/field_reader.h"
#include "engine/math/easing.h"

namespace engine::animjson {

using Json = nlohmann::json;

/// The member `key` of `object`, or nullptr when absent.
inline const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

/// Reads an optional finite number; fails when present and not a number.
bool ReadNumber(const Json& object, const char* key, float& out, FieldReader& r, const std::string& path);
bool ReadBool(const Json& object, const char* key, bool& out, FieldReader& r, const std::string& path);
/// Reads a required (or, with `required` false, optional) string.
bool ReadString(const Json& object, const char* key, std::string& out, FieldReader& r,
                const std::string& path, bool required);
/// An animation value: number, 2 or 3 numbers, 4 numbers or "#hex" (a colour), bool or string.
std::optional<AnimValue> ReadValue(const Json& value, FieldReader& r, const std::string& path);
std::optional<EaseType> ReadEase(const Json& object, FieldReader& r, const std::string& path);

}  // namespace engine::animjson
