// Base::Level: what the play controller drives in every level scene, and the one way a level ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/levels/level_host.h"

namespace Base {

/// One per level scene, on the level object. The play controller calls Init, BeginLevel, the per-frame,
/// per-step and late hooks while it runs, and EndLevel; the level ends itself only through SetWin or
/// SetLose, reported to the LevelHost given to Init (the controller, the editor's test play); without one
/// it runs on its own and reports to no one. Main thread only.
class Level : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("SetWin", &Level::SetWin)
            .Method("SetLose", &Level::SetLose)
            .Method("PauseGame", &Level::PauseGame)
            .Method("ResumeGame", &Level::ResumeGame);
    }

    /// The on-creation hook of the framework; modes that need it override and call the base.
    void Awake() override { OnCreate(); }
    virtual void OnCreate() {}
    virtual void Init(LevelHost* owner) { host = owner; }
    virtual void TriggerTutorial() {}
    virtual bool HasTutorial() const { return false; }
    /// A short line saying what to do, which the HUD shows as the level starts; empty for none.
    virtual std::string GoalText() const { return {}; }
    /// True when the bottom of the screen belongs to the play (hazards lie there): the HUD then puts its
    /// hint and skip buttons in the top bar, beside the title.
    virtual bool WantsButtonsAtTop() const { return false; }
    virtual void BeginLevel(bool isRefresh) { (void)isRefresh; }
    virtual void EndLevel(bool isRefresh) { (void)isRefresh; }
    virtual void UpdateLevel(float dt) { (void)dt; }
    virtual void FixedUpdateLevel(float dt) { (void)dt; }
    virtual void LateUpdateLevel(float dt) { (void)dt; }
    /// Destroys what the level has marked for removal; the generic level fills it in.
    virtual void Cleanup() {}
    virtual void HomeCleanup() {}

    /// Forward to the host's pause counter; nothing without a host.
    void PauseGame();
    void ResumeGame();
    /// End the run: haptic, Cleanup, then the result to the host (the controller ignores results unless
    /// it is running this level). Safe to call more than once.
    void SetWin();
    void SetLose();

    LevelHost* Host() const { return host; }

    /// The level's data text, or none; written by the controller before Init.
    std::optional<std::string> data;

protected:
    LevelHost* host = nullptr;
};

/// Splits a level data text into tokens: every run of non-whitespace characters is one token; line breaks
/// only separate tokens. `tokens` is cleared first and reused, so parsing allocates only when it grows.
void TokenizeDataText(std::string_view text, std::vector<std::string>& tokens);

}  // namespace Base
