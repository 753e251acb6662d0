// Parsing clip files: curves of keyframes and timed events, validated with the JSON path of each fault.
#include <algorithm>

#include "engine/anim/animation_clip.h"
#include "engine/anim/internal/anim_json.h"
#include "engine/core/reflect.h"

namespace engine {

namespace {

using animjson::Json;
using animjson::Member;

// Turns clip JSON into an AnimationClip in one pass: Parse reads the text into a JSON value, and
// FromJson reads its curves, then length and loop, then events. Each reader extends the JSON path
// by its own key or index and hands it to a shared FieldReader, whose failure result is passed
// straight up, so the first fault ends the parse and the half-built clip is dropped. The curves
// come before the length because the last key's time is the default length.
bool ReadKeys(const Json& list, AnimationCurve& curve, FieldReader& r, const std::string& path) {
    if (!list.is_array() || list.empty()) return r.Fail(path, "a non-empty array of keys");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const Json& k = list[i];
        if (!k.is_object()) return r.Fail(at, "a key {\"time\", \"value\"}");
        Keyframe key;
        // ReadNumber also serves optional fields, so presence is tested separately to make a key's
        // time mandatory.
        if (!Member(k, "time")) return r.Fail(at + "/time", "a number");
        if (!animjson::ReadNumber(k, "time", key.time, r, at)) return false;
        // Equal times are accepted, which lets a curve jump: times 0, 1, 1 pass, while 0, 1, 0.5
        // fail at "/curves/0/keys/2/time".
        if (!curve.keys.empty() && key.time < curve.keys.back().time)
            return r.Fail(at + "/time", "a time no earlier than the previous key's");
        const Json* value = Member(k, "value");
        if (!value) return r.Fail(at + "/value", "a value");
        auto parsed = animjson::ReadValue(*value, r, at + "/value");
        if (!parsed) return false;
        // Comparing with the first key is enough, since each later key was accepted by the same
        // test.
        if (!curve.keys.empty() && parsed->index() != curve.keys.front().value.index())
            return r.Fail(at + "/value", "a value of the same kind as the first key's");
        key.value = std::move(*parsed);
        auto ease = animjson::ReadEase(k, r, at);
        if (!ease) return false;
        key.ease = *ease;
        curve.keys.push_back(std::move(key));
    }
    return true;
}

bool ReadCurves(const Json& list, AnimationClip& clip, FieldReader& r, const std::string& path) {
    if (!list.is_array()) return r.Fail(path, "an array of curves");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!list[i].is_object()) return r.Fail(at, "a curve {\"property\", \"keys\"}");
        AnimationCurve curve;
        // Without a "path" the curve keeps "", the animated object itself; "property" is required.
        if (!animjson::ReadString(list[i], "path", curve.path, r, at, false) ||
            !animjson::ReadString(list[i], "property", curve.property, r, at, true))
            return false;
        const Json* keys = Member(list[i], "keys");
        if (!keys) return r.Fail(at + "/keys", "a non-empty array of keys");
        if (!ReadKeys(*keys, curve, r, at + "/keys")) return false;
        clip.curves.push_back(std::move(curve));
    }
    return true;
}

bool ReadEvents(const Json& list, AnimationClip& clip, FieldReader& r, const std::string& path) {
    if (!list.is_array()) return r.Fail(path, "an array of events");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!list[i].is_object()) return r.Fail(at, "an event {\"time\", \"method\"}");
        AnimationEvent e;
        std::string full;
        if (!animjson::ReadNumber(list[i], "time", e.time, r, at) ||
            !animjson::ReadString(list[i], "method", full, r, at, true))
            return false;
        if (full.empty()) return r.Fail(at + "/method", "a method name");
        // The last dot separates type from method: "Panel.OnShown" gives "Panel" and "OnShown",
        // "A.B.C" gives "A.B" and "C", and a plain "OnShown" leaves the type name empty.
        const size_t dot = full.rfind('.');
        e.typeName = dot == std::string::npos ? "" : full.substr(0, dot);
        e.method = dot == std::string::npos ? full : full.substr(dot + 1);
        if (const Json* arg = Member(list[i], "argument"); arg && !detail::ReadMethodArg(*arg, e.argument))
            return r.Fail(at + "/argument", "a number, a bool or a string");
        clip.events.push_back(std::move(e));
    }
    // A stable sort keeps events with equal times in file order, and so the order in which their
    // methods are called.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
}

}  // namespace

// Also reads the inline clips of a controller, whose reader and path prefix make a fault show up
// under the state that holds the clip.
std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const Json& json, FieldReader& r,
                                                             const std::string& path) {
    if (!json.is_object()) return r.Fail(path, "a clip object {\"curves\": [...]}"), nullptr;
    auto clip = std::make_shared<AnimationClip>();
    float lastKey = 0;
    if (const Json* curves = Member(json, "curves")) {
        if (!ReadCurves(*curves, *clip, r, path + "/curves")) return nullptr;
    }
    // keys.back() relies on ReadKeys refusing an empty array. With no curves the length stays 0.
    for (const auto& c : clip->curves)
        lastKey = std::max(lastKey, c.keys.back().time);
    // Set before reading "length", which overwrites it when present: curves ending at 1.5 and 2
    // give 2, and an explicit 3 holds the last keys for one more second.
    clip->length = lastKey;
    if (!animjson::ReadNumber(json, "length", clip->length, r, path) ||
        !animjson::ReadBool(json, "loop", clip->loop, r, path))
        return nullptr;
    if (clip->length < 0) return r.Fail(path + "/length", "a length of 0 or more"), nullptr;
    if (const Json* events = Member(json, "events")) {
        if (!ReadEvents(*events, *clip, r, path + "/events")) return nullptr;
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& file,
                                                          LoadError* error) {
    FieldReader reader(file);
    // With exceptions turned off, malformed text yields a discarded value instead of a throw.
    Json json = Json::parse(text, nullptr, false);
    std::shared_ptr<const AnimationClip> clip;
    if (json.is_discarded()) {
        reader.Fail("", "well-formed JSON");
    } else {
        clip = FromJson(json, reader, "");
    }
    // The caller may pass a null `error`; the clip result alone tells success from failure.
    if (!clip && error) *error = reader.Error().value_or(LoadError{file, "", "a clip"});
    return clip;
}

}  // namespace engine
