// Automation scripts: a JSON array of timed steps (wait, waitFor, tap, drag, hold, press, key,
// background, dump, quit), parsed and checked before anything runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"

namespace OstrilonGame::Automation {

enum class StepKind { WAIT, WAIT_FOR, TAP, DRAG, HOLD, PRESS, KEY, BACKGROUND, DUMP, QUIT, OPEN_EDITOR };
enum class PointSpace { WORLD, VIEWPORT, SCREEN };

/// What a waitFor waits for: every condition given must hold at once.
struct WaitCondition {
    std::optional<std::string> state;  // the play controller's state by name ("RUN")
    std::optional<std::string> view;   // a view path open on `layer`
    std::string layer = "FOREGROUND";
    std::optional<std::string> scene;       // a loaded scene's name
    std::optional<std::string> emptyLayer;  // a layer with no view left, its last pop finished
    // The running level ("level": {"name", "failCount", "hintActive", "won"}).
    std::optional<std::string> levelName;
    std::optional<int> failCount;
    std::optional<bool> hintActive;
    std::optional<bool> won;
    bool HasLevel() const { return levelName || failCount || hintActive || won; }
    std::string Describe() const;
};

struct ScriptStep {
    StepKind kind = StepKind::WAIT;
    double seconds = 0;  // wait, background, the duration of drag and hold, the timeout of waitFor
    WaitCondition condition;
    std::vector<engine::Vector2> points;  // tap and hold: one; drag: two or more
    PointSpace space = PointSpace::WORLD;
    // press and a tap on an object: object path; key: key name; dump: label; openEditor: draft name
    std::string text;
    bool playMode = false;  // openEditor: open the draft in test play instead of editing
};

/// Parses a script. nullopt with `error` ("step 3: \"tap\" needs [x, y]") for anything malformed: the
/// whole script or nothing. Pure.
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string* error);

const char* StepName(StepKind kind);

}  // namespace OstrilonGame::Automation
