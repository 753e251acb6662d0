// Animator controllers in data: parameters, layers of states with clips, transitions and their conditions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/field_reader.h"

namespace engine {

enum class AnimatorParameterType { TRIGGER, BOOL, FLOAT, INT };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::TRIGGER;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

/// "if" and "ifNot" test triggers and bools; the comparisons test floats and ints against `threshold`.
enum class ConditionMode { IF, IF_NOT, GREATER, LESS, EQUALS, NOT_EQUALS };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::IF;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state (1 = its clip's end) from which the transition may fire.
    float exitTime = 1;
    /// Seconds over which the source's pose blends into the destination's.
    float duration = 0;
    /// Any-state transitions only: whether it may restart the state already playing.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::string clipPath;  // resource path, or "" for an inline clip or none
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    /// Any-state transitions first, then the others, each in file order.
    std::vector<AnimatorTransition> transitions;
};

/// Shared by the animators that use it; not changed once shared.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    /// Parses a controller file:
    ///   {"parameters": [{"name": "Show", "type": "trigger"|"bool"|"float"|"int", "default": ...}],
    ///    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
    ///      "states": [{"name": "Idle", "clip": "Anim/idle" or {inline clip}, "speed": 1}],
    ///      "transitions": [{"from": "Idle" or "any", "to": "Shown", "hasExitTime": false, "exitTime": 1,
    ///        "duration": 0.1, "canTransitionToSelf": false,
    ///        "conditions": [{"parameter": "Show", "mode": "if", "threshold": 0}]}]}]}
    /// Clip paths are kept, not loaded (see Load). nullptr with `error` filled when malformed.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& file,
                                                     LoadError* error);
    /// Parses the file at a resource path and loads the clips its states name; nullptr, logged, on failure
    /// (a missing clip is a warning and leaves its state without a clip).
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    /// Index of a parameter or state by name, or -1.
    int FindParameter(std::string_view name) const;
    static int FindState(const AnimatorLayer& layer, std::string_view name);
};

}  // namespace engine
