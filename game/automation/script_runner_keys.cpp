// The script runner's key, controller button and stick steps, fed to the focus navigator as a device would.
#include <map>
#include <string>

#include "engine/core/scheduler.h"
#include "engine/ui/focus_navigator.h"
#include "game/automation/script_runner.h"

namespace OstrilonGame::Automation {

namespace {
// Turns key, controller button and stick steps into input for the focus navigator. NavKeyFor maps
// the step's name to a navigation key, and RunNavigationStep feeds that key, or the stick's
// position, and waits for frames in between so that a press and its release are separate inputs.
// An unknown name or a missing navigator fails the step.
bool NavKeyFor(const ScriptStep& step, engine::NavKey& out) {
    using engine::NavKey;
    static const std::map<std::string, NavKey> KEYS = {
        {"Up", NavKey::UP},    {"Down", NavKey::DOWN},   {"Left", NavKey::LEFT},  {"Right", NavKey::RIGHT},
        {"Tab", NavKey::NEXT}, {"Enter", NavKey::PRESS}, {"Space", NavKey::PRESS}};
    static const std::map<std::string, NavKey> BUTTONS = {{"DpadUp", NavKey::UP},
                                                          {"DpadDown", NavKey::DOWN},
                                                          {"DpadLeft", NavKey::LEFT},
                                                          {"DpadRight", NavKey::RIGHT},
                                                          {"A", NavKey::PRESS},
                                                          {"B", NavKey::BACK},
                                                          {"LeftShoulder", NavKey::PREVIOUS},
                                                          {"RightShoulder", NavKey::NEXT}};
    // The tables are kept apart, so "A" is a button but not a key.
    const auto& table = step.kind == StepKind::KEY ? KEYS : BUTTONS;
    auto it = table.find(step.text);
    if (it == table.end()) return false;
    out = it->second;
    // Shift turns Tab into PREVIOUS; Enter with shift stays PRESS.
    if (out == NavKey::NEXT && step.shift) out = NavKey::PREVIOUS;
    return true;
}
}  // namespace

engine::Task ScriptRunner::RunNavigationStep(const ScriptStep& step, bool& failed) {
    engine::FocusNavigator* navigator = engine::FocusNavigator::Current();
    engine::NavKey key{};
    // A stick step has no key to look up, so its key stays at the default and is not used.
    if (!navigator || (step.kind != StepKind::STICK && !NavKeyFor(step, key))) {
        failed = true;
        Fail(std::string("no navigation for ") + StepName(step.kind) + " \"" + step.text + "\"");
        co_return;
    }
    if (step.kind == StepKind::STICK) {
        navigator->FeedStick(step.points[0]);
        co_await engine::WaitRealSeconds(step.seconds);
        // Centres the stick again; otherwise it would stay deflected during the following steps.
        navigator->FeedStick({0, 0});
        co_await engine::NextFrame();
        co_return;
    }
    // UP skips the press, and TAP adds a release below. Any other action leaves the key down until
    // a later step releases it.
    if (step.keyAction != KeyAction::UP) navigator->FeedKey(key, true, step.shift);
    if (step.keyAction == KeyAction::TAP) {
        // The press is applied at the next frame's input; a hold keeps it down for its seconds after that.
        co_await engine::NextFrame();
        if (step.seconds > 0) co_await engine::WaitRealSeconds(step.seconds);
        navigator->FeedKey(key, false, step.shift);
    } else if (step.keyAction == KeyAction::UP) {
        navigator->FeedKey(key, false, step.shift);
    }
    // Gives the navigator a frame with the last change before the next step feeds more.
    co_await engine::NextFrame();
}

}  // namespace OstrilonGame::Automation
