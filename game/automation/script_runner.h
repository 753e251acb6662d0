// ScriptRunner: plays an automation script against the running game, step by step, on the main thread.
#pragma once

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "game/automation/script.h"
#include "game/automation/state_dump.h"

namespace engine {
class ScriptedInput;
}

namespace OstrilonGame::Automation {

/// Exit code of a run whose waitFor timed out (or whose press found no button).
inline constexpr int EXIT_STEP_FAILED = 3;

/// Owned by main; must outlive the engine's run. Starts on Start(), then quits the engine with 0 after
/// the last step (or at "quit"), or with EXIT_STEP_FAILED after writing a "failed" dump.
class ScriptRunner {
public:
    /// How the step openEditor opens the level editor on a draft (set by the editor, which sits above the
    /// automation): false when it cannot.
    static std::function<bool(const std::string& draftName, bool playMode)>& OpenEditorHook() {
        static std::function<bool(const std::string&, bool)> hook;
        return hook;
    }
    ScriptRunner(std::vector<ScriptStep> steps, std::optional<std::filesystem::path> dumpFile);
    void Start();
    bool Finished() const { return finished; }
    /// Whether the condition holds now.
    static bool Holds(const WaitCondition& condition);
    static bool LevelHolds(const WaitCondition& condition);
    StateDump* Dump() { return dump ? &*dump : nullptr; }

private:
    engine::Task Run();
    engine::Task RunStep(const ScriptStep& step, bool& failed);
    /// Key, controller button and stick steps through the focus navigator.
    engine::Task RunNavigationStep(const ScriptStep& step, bool& failed);
    void Fail(const std::string& why);
    static void QueuePointer(engine::ScriptedInput& input, const ScriptStep& step);

    std::vector<ScriptStep> steps;
    std::optional<StateDump> dump;
    bool finished = false;
};

}  // namespace OstrilonGame::Automation
