// Parsing and loading animator controllers, validated with the JSON path of each fault.
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/anim/internal/anim_json.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

using animjson::Json;
using animjson::Member;

// Turns controller JSON into an AnimatorController, replacing names by indices as it goes. The
// order of reading matters: parameters come before layers because conditions look them up, and a
// layer's states come before its default state and transitions for the same reason. The resulting
// indices are positions in the vectors, so parameters and states must not be reordered afterwards.
// Each reader returns false at the first fault, which the shared FieldReader records, and Parse
// then drops the partial controller. Load adds the clips named by path once parsing has succeeded.
struct ModeName {
    const char* name;
    ConditionMode mode;
};
// Spellings are matched exactly, including case. A new mode needs an entry here, a case in
// Animator::ConditionsHold and a place in the error text of ReadConditions.
constexpr ModeName MODES[] = {{"if", ConditionMode::IF},           {"ifNot", ConditionMode::IF_NOT},
                              {"greater", ConditionMode::GREATER}, {"less", ConditionMode::LESS},
                              {"equals", ConditionMode::EQUALS},   {"notEquals", ConditionMode::NOT_EQUALS}};

bool ReadParameters(const Json& list, AnimatorController& c, FieldReader& r, const std::string& path) {
    if (!list.is_array()) return r.Fail(path, "an array of parameters");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!list[i].is_object()) return r.Fail(at, "a parameter {\"name\", \"type\"}");
        AnimatorParameter p;
        std::string type;
        if (!animjson::ReadString(list[i], "name", p.name, r, at, true) ||
            !animjson::ReadString(list[i], "type", type, r, at, true))
            return false;
        // FindParameter returns the first match, so a second parameter of the same name could
        // never be reached. The new one is not in the list yet and cannot match itself.
        if (c.FindParameter(p.name) >= 0) return r.Fail(at + "/name", "a name not used by another parameter");
        static constexpr std::pair<const char*, AnimatorParameterType> TYPES[] = {
            {"trigger", AnimatorParameterType::TRIGGER},
            {"bool", AnimatorParameterType::BOOL},
            {"float", AnimatorParameterType::FLOAT},
            {"int", AnimatorParameterType::INT}};
        auto t = std::find_if(std::begin(TYPES), std::end(TYPES), [&](auto& e) { return type == e.first; });
        if (t == std::end(TYPES)) return r.Fail(at + "/type", "one of: trigger, bool, float, int");
        p.type = t->second;
        // true and false become 1 and 0 whatever the parameter's type, since values are held as
        // floats. Other defaults go through ReadNumber, and a missing one leaves 0.
        if (const Json* d = Member(list[i], "default"); d && d->is_boolean()) {
            p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        } else if (!animjson::ReadNumber(list[i], "default", p.defaultValue, r, at)) {
            return false;
        }
        c.parameters.push_back(std::move(p));
    }
    return true;
}

// At least one state is required because a layer starts in state 0 when it names no default.
bool ReadStates(const Json& list, AnimatorLayer& layer, FieldReader& r, const std::string& path) {
    if (!list.is_array() || list.empty()) return r.Fail(path, "a non-empty array of states");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!list[i].is_object()) return r.Fail(at, "a state {\"name\", \"clip\"}");
        AnimatorState s;
        if (!animjson::ReadString(list[i], "name", s.name, r, at, true) ||
            !animjson::ReadNumber(list[i], "speed", s.speed, r, at))
            return false;
        // "any" is reserved: ReadTransition takes it as a source meaning every state, so a state
        // of that name could not be addressed.
        if (s.name == "any" || AnimatorController::FindState(layer, s.name) >= 0)
            return r.Fail(at + "/name", "a state name other than \"any\" and unique in its layer");
        // A string is kept as a path for Load to resolve, and any other value must be an inline
        // clip, parsed here. With no "clip" the state is still valid and counts as finished when
        // exit times are tested.
        if (const Json* clip = Member(list[i], "clip"); clip && clip->is_string()) {
            s.clipPath = clip->get<std::string>();
        } else if (clip) {
            s.clip = AnimationClip::FromJson(*clip, r, at + "/clip");
            if (!s.clip) return false;
        }
        layer.states.push_back(std::move(s));
    }
    return true;
}

// Appends the conditions to `t`, all of which must hold for it to fire. The parameters must
// already be read.
bool ReadConditions(const Json& list, const AnimatorController& c, AnimatorTransition& t, FieldReader& r,
                    const std::string& path) {
    if (!list.is_array()) return r.Fail(path, "an array of conditions");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!list[i].is_object()) return r.Fail(at, "a condition {\"parameter\", \"mode\"}");
        AnimatorCondition cond;
        // "if" stands when the file gives no mode, so {"parameter": "Show"} tests that Show is not
        // 0.
        std::string name, mode = "if";
        if (!animjson::ReadString(list[i], "parameter", name, r, at, true) ||
            !animjson::ReadString(list[i], "mode", mode, r, at, false) ||
            !animjson::ReadNumber(list[i], "threshold", cond.threshold, r, at))
            return false;
        cond.parameter = c.FindParameter(name);
        // ConditionsHold indexes the values with this number without a range check, so an unknown
        // name has to be refused here.
        if (cond.parameter < 0) return r.Fail(at + "/parameter", "the name of a declared parameter");
        auto m = std::find_if(std::begin(MODES), std::end(MODES), [&](auto& e) { return mode == e.name; });
        if (m == std::end(MODES))
            return r.Fail(at + "/mode", "one of: if, ifNot, greater, less, equals, notEquals");
        cond.mode = m->mode;
        t.conditions.push_back(cond);
    }
    return true;
}

// Resolves both ends within `layer`, so a transition cannot lead into another layer.
bool ReadTransition(const Json& j, const AnimatorController& c, AnimatorLayer& layer, FieldReader& r,
                    const std::string& at) {
    if (!j.is_object()) return r.Fail(at, "a transition {\"from\", \"to\"}");
    AnimatorTransition t;
    std::string from, to;
    if (!animjson::ReadString(j, "from", from, r, at, true) ||
        !animjson::ReadString(j, "to", to, r, at, true) ||
        !animjson::ReadBool(j, "hasExitTime", t.hasExitTime, r, at) ||
        !animjson::ReadNumber(j, "exitTime", t.exitTime, r, at) ||
        !animjson::ReadNumber(j, "duration", t.duration, r, at) ||
        !animjson::ReadBool(j, "canTransitionToSelf", t.canTransitionToSelf, r, at))
        return false;
    t.from = from == "any" ? -1 : AnimatorController::FindState(layer, from);
    // -1 stands both for "any" and for a name that was not found, so the text is compared again to
    // tell them apart.
    if (from != "any" && t.from < 0) return r.Fail(at + "/from", "\"any\" or a state of this layer");
    t.to = AnimatorController::FindState(layer, to);
    if (t.to < 0) return r.Fail(at + "/to", "a state of this layer");
    // 0 is allowed and switches states at once, without a blend.
    if (t.duration < 0) return r.Fail(at + "/duration", "a duration of 0 or more");
    if (const Json* conds = Member(j, "conditions")) {
        if (!ReadConditions(*conds, c, t, r, at + "/conditions")) return false;
    }
    // Without conditions or an exit time a transition would fire every frame.
    if (t.conditions.empty() && !t.hasExitTime) return r.Fail(at, "conditions or \"hasExitTime\": true");
    layer.transitions.push_back(std::move(t));
    return true;
}

// Builds the layer locally and appends it to the controller only when every part has been read.
bool ReadLayer(const Json& j, AnimatorController& c, FieldReader& r, const std::string& at) {
    if (!j.is_object()) return r.Fail(at, "a layer {\"states\": [...]}");
    AnimatorLayer layer;
    std::string defaultState;
    if (!animjson::ReadString(j, "name", layer.name, r, at, false) ||
        !animjson::ReadNumber(j, "weight", layer.weight, r, at) ||
        !animjson::ReadString(j, "defaultState", defaultState, r, at, false))
        return false;
    const Json* states = Member(j, "states");
    if (!states) return r.Fail(at + "/states", "a non-empty array of states");
    if (!ReadStates(*states, layer, r, at + "/states")) return false;
    // Without a name the index keeps its initial 0, the first state in the file.
    if (!defaultState.empty()) {
        layer.defaultState = AnimatorController::FindState(layer, defaultState);
        if (layer.defaultState < 0) return r.Fail(at + "/defaultState", "a state of this layer");
    }
    if (const Json* list = Member(j, "transitions")) {
        if (!list->is_array()) return r.Fail(at + "/transitions", "an array of transitions");
        for (size_t i = 0; i < list->size(); ++i) {
            if (!ReadTransition((*list)[i], c, layer, r, at + "/transitions/" + std::to_string(i)))
                return false;
        }
    }
    // TakeTransition fires the first transition that qualifies, so this order is the priority: A
    // to B, any to C, B to A becomes any to C, A to B, B to A. The partition is stable to keep
    // file order within each group.
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                          [](const AnimatorTransition& t) { return t.from < 0; });
    c.layers.push_back(std::move(layer));
    return true;
}

// Parameters may be left out, but then a condition has no name it can refer to and fails to parse.
bool ReadController(const Json& json, AnimatorController& c, FieldReader& r) {
    if (!json.is_object()) return r.Fail("", "a controller object {\"layers\": [...]}");
    if (const Json* params = Member(json, "parameters")) {
        if (!ReadParameters(*params, c, r, "/parameters")) return false;
    }
    const Json* layers = Member(json, "layers");
    if (!layers || !layers->is_array() || layers->empty())
        return r.Fail("/layers", "a non-empty array of layers");
    for (size_t i = 0; i < layers->size(); ++i) {
        if (!ReadLayer((*layers)[i], c, r, "/layers/" + std::to_string(i))) return false;
    }
    return true;
}

}  // namespace

// A linear search by exact name. It also runs during parsing, when it sees just the parameters
// read so far.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Static so that it can search a layer still being built, before the controller owns it.
int AnimatorController::FindState(const AnimatorLayer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The result is not const so that Load can attach clips before sharing it.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& file,
                                                              LoadError* error) {
    FieldReader reader(file);
    auto controller = std::make_shared<AnimatorController>();
    Json json = Json::parse(text, nullptr, false);
    // Both branches give false on failure and leave the reason in the reader.
    bool ok =
        json.is_discarded() ? reader.Fail("", "well-formed JSON") : ReadController(json, *controller, reader);
    if (ok) return controller;
    if (error) *error = reader.Error().value_or(LoadError{file, "", "a controller"});
    return nullptr;
}

// Each call parses a new controller, while the clips it names come through AnimationClip::Load and
// its cache.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Warning("Anim", "no animator controller \"" + std::string(path) + "\"");
        return nullptr;
    }
    LoadError error;
    auto controller = Parse(*text, std::string(path), &error);
    if (!controller) {
        Log::Error("Anim", error.Message());
        return nullptr;
    }
    for (auto& layer : controller->layers) {
        for (auto& state : layer.states) {
            // Inline clips have an empty path and keep the clip set while parsing. A path that
            // fails to load leaves the state with a null clip, and the controller is still
            // returned.
            if (!state.clipPath.empty()) state.clip = AnimationClip::Load(state.clipPath);
        }
    }
    return controller;
}

}  // namespace engine
