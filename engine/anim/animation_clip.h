// Animation clips: keyframed curves on properties of an object and its children, and timed method events.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_value.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_reader.h"
#include "engine/math/easing.h"

namespace engine {

struct Keyframe {
    float time = 0;
    AnimValue value;
    /// The curve from this key to the next one.
    EaseType ease = EaseType::LINEAR;
};

/// One property of one object: `path` is relative to the animated object ("" for itself, "Panel/Icon").
struct AnimationCurve {
    std::string path;
    std::string property;        // "position", "Image.color", ...
    std::vector<Keyframe> keys;  // times non-decreasing, all values of one kind

    /// The value at `time`: the first key's before it, the last key's after it; numbers, vectors and
    /// colours blend along each segment's easing, flags and strings step.
    AnimValue Sample(float time) const;
};

/// At `time` into the clip, calls `method` ("Type.Method" or "Method") on the animated object.
struct AnimationEvent {
    float time = 0;
    std::string typeName;
    std::string method;
    MethodArg argument;
};

/// Shared by every animator that plays it; not changed once shared. Built by the parser or in code.
struct AnimationClip {
    /// Parses a clip file:
    ///   {"length": seconds (optional, default the last key's time), "loop": bool,
    ///    "curves": [{"path": "Child", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0],
    ///                "ease": "quadOut"}]}],
    ///    "events": [{"time": 1, "method": "Panel.OnShown", "argument": 3}]}
    /// Values: a number, [x, y] or [x, y, z], a colour ("#RRGGBBAA" or [r, g, b, a]), true/false, or a
    /// string. nullptr with `error` (file, JSON path, expectation) when malformed.
    static std::shared_ptr<const AnimationClip> Parse(std::string_view text, const std::string& file,
                                                      LoadError* error);
    /// As Parse, from an already parsed JSON value (inline clips of a controller); errors go to `reader`.
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& json, FieldReader& reader,
                                                         const std::string& path);
    /// A clip by resource path, parsed once and cached; nullptr with the reason logged.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);

    /// A time in the clip for a state's running time: wrapped for looping clips, clamped to [0, length]
    /// otherwise.
    float WrapTime(float time) const;

    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace engine
