// Parsing automation scripts.
#include "game/automation/script.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/play/game.h"

namespace OstrilonGame::Automation {

namespace {

using Json = nlohmann::json;
// Seconds a "waitFor" step gets when it names no "timeout".
constexpr double DEFAULT_TIMEOUT = 10;

// Reads exactly two numbers. The finiteness test comes after narrowing to float because a valid
// JSON double can be too big for one: [1e300, 0] parses, turns infinite here and is refused. `out`
// may already be overwritten when this returns false.
bool Point(const Json& j, engine::Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = engine::Vector2(j[0].get<float>(), j[1].get<float>());
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Reads a duration of 0 to 86400 seconds, both ends included. A missing key takes `fallback`, and
// a negative fallback makes the key compulsory: with -1 a missing key fails, with 0.5 it succeeds
// and gives 0.5.
bool Seconds(const Json& step, const char* key, double fallback, double& out) {
    auto it = step.find(key);
    if (it == step.end()) {
        out = fallback;
        return fallback >= 0;
    }
    if (!it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= 0 && out <= 86400;
}

bool Space(const Json& step, PointSpace& out) {
    auto it = step.find("space");
    // "space" is optional: without it `out` keeps the value the caller's step started with.
    if (it == step.end()) return true;
    if (!it->is_string()) return false;
    const auto& s = it->get_ref<const std::string&>();
    if (s == "world")
        out = PointSpace::WORLD;
    else if (s == "viewport")
        out = PointSpace::VIEWPORT;
    else if (s == "screen")
        out = PointSpace::SCREEN;
    else
        return false;
    return true;
}

// Each key is matched together with its value's type, so a known key of the wrong type ends in the
// same refusal as an unknown one: "failCount": 2 is taken, "failCount": "2" and 2.0 are not. An
// empty object is refused because it would name nothing to wait for.
bool LevelCondition(const Json& j, WaitCondition& c) {
    if (!j.is_object() || j.empty()) return false;
    for (const auto& [key, value] : j.items()) {
        if (key == "name" && value.is_string())
            c.levelName = value.get<std::string>();
        else if (key == "failCount" && value.is_number_integer())
            c.failCount = value.get<int>();
        else if (key == "hintActive" && value.is_boolean())
            c.hintActive = value.get<bool>();
        else if (key == "won" && value.is_boolean())
            c.won = value.get<bool>();
        else
            return false;
    }
    return true;
}

// The play controller's state names a condition may wait for.
constexpr Game::State STATES[] = {Game::State::IDLE, Game::State::LOADING, Game::State::RUN,
                                  Game::State::RESULT, Game::State::SHOP};

// The comparison is exact, so a name in the wrong case counts as unknown.
bool KnownState(const std::string& name) {
    for (Game::State s : STATES) {
        if (name == Game::StateName(s)) return true;
    }
    return false;
}

std::string StateNames() {
    std::string out;
    for (Game::State s : STATES)
        out += (out.empty() ? "" : ", ") + std::string(Game::StateName(s));
    return out;
}

// Gathers every key of the object into one condition, so "state" and "level" can stand side by
// side. One unknown or mistyped key refuses the whole object; fields read before it stay set,
// which does no harm as the caller then drops the step.
bool Condition(const Json& j, WaitCondition& c) {
    if (!j.is_object() || j.empty()) return false;
    for (const auto& [key, value] : j.items()) {
        if (key == "level") {
            if (!LevelCondition(value, c)) return false;
            continue;
        }
        if (!value.is_string()) return false;
        const auto& v = value.get_ref<const std::string&>();
        if (key == "state")
            c.state = v;
        else if (key == "view")
            c.view = v;
        else if (key == "layer")
            c.layer = v;
        else if (key == "scene")
            c.scene = v;
        else if (key == "emptyLayer")
            c.emptyLayer = v;
        else
            return false;
    }
    // A "layer" only qualifies "view", so {"layer": "x"} alone gets this far and is still refused.
    return c.state || c.view || c.scene || c.emptyLayer || c.HasLevel();
}

// Fills `s` from one step object; returns what was wrong, or "" when it is well formed.
std::string ReadStep(const Json& j, ScriptStep& s) {
    // The first key matched in the order below decides the kind, and other keys are ignored: a
    // step with both "wait" and "tap" is a wait. Each lookup with [] follows a contains() test,
    // because a const Json must not be indexed with a missing key.
    if (!j.is_object()) return "expected an object";
    if (j.contains("wait")) {
        s.kind = StepKind::WAIT;
        return Seconds(j, "wait", -1, s.seconds) ? "" : "\"wait\" needs seconds (0 to 86400)";
    }
    if (j.contains("waitFor")) {
        s.kind = StepKind::WAIT_FOR;
        if (!Condition(j["waitFor"], s.condition))
            return "\"waitFor\" needs an object with \"state\", \"view\" (and \"layer\"), \"level\", "
                   "\"scene\" or \"emptyLayer\"";
        // A misspelt state would only show as a time-out at run time.
        if (s.condition.state && !KnownState(*s.condition.state))
            return "\"state\" \"" + *s.condition.state + "\" is not one of " + StateNames();
        // The time-out shares `seconds` with the durations of the other kinds, so its meaning
        // depends on `kind`.
        return Seconds(j, "timeout", DEFAULT_TIMEOUT, s.seconds) ? "" : "\"timeout\" needs seconds";
    }
    // This has to come before the point form below, which would refuse a string. "space" is not
    // read here, since an object path has no coordinates to interpret.
    if (j.contains("tap") && j["tap"].is_string()) {
        // A tap on a scene object, wherever it is when the step runs (pictures laid out at random).
        s.kind = StepKind::TAP;
        s.text = j["tap"].get<std::string>();
        return s.text.empty() ? "\"tap\" needs a point [x, y] or an object path" : "";
    }
    if (j.contains("tap") || j.contains("hold")) {
        s.kind = j.contains("tap") ? StepKind::TAP : StepKind::HOLD;
        engine::Vector2 p;
        if (!Point(j.contains("tap") ? j["tap"] : j["hold"], p)) return "needs a point [x, y]";
        s.points.push_back(p);
        if (!Space(j, s.space)) return "\"space\" is \"world\", \"viewport\" or \"screen\"";
        // The || binds tighter than the ?:, so a tap succeeds without its "duration" being looked
        // at, while a hold reads one and defaults to 1 second.
        return s.kind == StepKind::TAP || Seconds(j, "duration", 1, s.seconds) ? ""
                                                                               : "\"duration\" needs seconds";
    }
    if (j.contains("drag")) {
        s.kind = StepKind::DRAG;
        const Json& path = j["drag"];
        if (!path.is_array() || path.size() < 2) return "\"drag\" needs at least two points";
        // Points are kept in the order written; a single bad one refuses the whole drag.
        for (const Json& p : path) {
            engine::Vector2 v;
            if (!Point(p, v)) return "\"drag\" needs points [x, y]";
            s.points.push_back(v);
        }
        if (!Space(j, s.space)) return "\"space\" is \"world\", \"viewport\" or \"screen\"";
        return Seconds(j, "duration", 0.5, s.seconds) ? "" : "\"duration\" needs seconds";
    }
    if (j.contains("press") || j.contains("dump")) {
        // "press" wins when both keys are present; the line below must choose in the same way.
        s.kind = j.contains("press") ? StepKind::PRESS : StepKind::DUMP;
        const Json& v = j.contains("press") ? j["press"] : j["dump"];
        if (!v.is_string() || v.get<std::string>().empty()) return "needs a non-empty string";
        s.text = v.get<std::string>();
        return "";
    }
    if (j.contains("openEditor")) {
        s.kind = StepKind::OPEN_EDITOR;
        const Json& v = j["openEditor"];
        if (!v.is_string() || v.get<std::string>().empty()) return "\"openEditor\" needs a draft name";
        s.text = v.get<std::string>();
        // "mode" may be left out, and `playMode` then keeps its initial value.
        if (j.contains("mode")) {
            const Json& m = j["mode"];
            if (!m.is_string() || (m != "edit" && m != "play")) return "\"mode\" is \"edit\" or \"play\"";
            s.playMode = m == "play";
        }
        return "";
    }
    if (j.contains("key")) {
        s.kind = StepKind::KEY;
        const Json& v = j["key"];
        // Escape is the one key the game answers (the phone's back button).
        if (!v.is_string() || v.get<std::string>() != "Escape") return "\"key\" needs \"Escape\"";
        s.text = v.get<std::string>();
        return "";
    }
    if (j.contains("background")) {
        s.kind = StepKind::BACKGROUND;
        return Seconds(j, "background", -1, s.seconds) ? "" : "\"background\" needs seconds";
    }
    if (j.contains("quit")) {
        s.kind = StepKind::QUIT;
        // Both values are well formed here; ParseScript drops the step when it is false.
        return j["quit"].is_boolean() ? "" : "\"quit\" needs true or false";
    }
    return "unknown step (expected wait, waitFor, tap, drag, hold, press, key, openEditor, background, dump "
           "or quit)";
}

}  // namespace

// Joins the parts that are set with commas, so scene "boot" with `won` false gives "scene boot,
// level not won". The layer shows only along with a view.
std::string WaitCondition::Describe() const {
    std::string out;
    if (state) out += "state " + *state;
    if (view) out += (out.empty() ? "" : ", ") + ("view " + *view + " on " + layer);
    if (scene) out += (out.empty() ? "" : ", ") + ("scene " + *scene);
    if (emptyLayer) out += (out.empty() ? "" : ", ") + ("empty layer " + *emptyLayer);
    if (levelName) out += (out.empty() ? "" : ", ") + ("level " + *levelName);
    if (failCount) out += (out.empty() ? "" : ", ") + ("failCount " + std::to_string(*failCount));
    // The std::string wrapper is needed: both sides of the + would otherwise be plain character
    // pointers, which cannot be added.
    if (hintActive)
        out += (out.empty() ? "" : ", ") + std::string(*hintActive ? "hints shown" : "hints hidden");
    if (won) out += (out.empty() ? "" : ", ") + std::string(*won ? "level won" : "level not won");
    return out;
}

// All or nothing: the first bad step discards the steps read so far. `error` may be null and is
// written only on failure. An empty array is valid and gives an empty list, which differs from
// nullopt.
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string* error) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        // A parse error or a number too large for a double. The library's text names the line, column and
        // what it expected; its "[json.exception...]" tag means nothing to a script author.
        std::string what = e.what();
        if (auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos)
            what.erase(0, tag + 2);
        if (error) *error = "not valid JSON: " + what;
        return std::nullopt;
    }
    if (!j.is_array()) {
        if (error) *error = "a script is a JSON array of steps";
        return std::nullopt;
    }
    std::vector<ScriptStep> steps;
    for (size_t i = 0; i < j.size(); ++i) {
        ScriptStep s;
        std::string why = ReadStep(j[i], s);
        if (!why.empty()) {
            // Counted from 1 by position in the array, so dropped "quit" steps still count and the
            // number matches the script's text.
            if (error) *error = "step " + std::to_string(i + 1) + ": " + why;
            return std::nullopt;
        }
        // ReadStep has already checked that the value is a boolean, so get<bool> cannot throw
        // here.
        if (s.kind == StepKind::QUIT && !j[i]["quit"].get<bool>()) continue;
        steps.push_back(std::move(s));
    }
    return steps;
}

// Gives back the key that ReadStep recognises for each kind, so the two must change together. With
// no default case, a compiler can warn about a kind left out; "?" covers a value outside the
// enumerators.
const char* StepName(StepKind kind) {
    switch (kind) {
        case StepKind::WAIT:
            return "wait";
        case StepKind::WAIT_FOR:
            return "waitFor";
        case StepKind::TAP:
            return "tap";
        case StepKind::DRAG:
            return "drag";
        case StepKind::HOLD:
            return "hold";
        case StepKind::PRESS:
            return "press";
        case StepKind::KEY:
            return "key";
        case StepKind::BACKGROUND:
            return "background";
        case StepKind::DUMP:
            return "dump";
        case StepKind::QUIT:
            return "quit";
        case StepKind::OPEN_EDITOR:
            return "openEditor";
    }
    return "?";
}

}  // namespace OstrilonGame::Automation
