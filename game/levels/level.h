// Base::Level: what the play controller drives in every level scene.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"

namespace OstrilonGame {
class Game;
}

namespace Base {

/// One per level scene, on the level object. The play controller calls Init, BeginLevel, the per-frame
/// hooks while it runs, and EndLevel; the level ends itself only through SetWin or SetLose. The mode
/// classes derive from it. Main thread only.
class Level : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("TriggerWin", &Level::TriggerWin).Method("TriggerLose", &Level::TriggerLose);
    }

    virtual void Init(OstrilonGame::Game* owner) { game = owner; }
    virtual void BeginLevel(bool isRefresh) { (void)isRefresh; }
    virtual void EndLevel(bool isRefresh) { (void)isRefresh; }
    virtual void UpdateLevel(float dt) { (void)dt; }
    virtual void FixedUpdateLevel(float dt) { (void)dt; }
    virtual void LateUpdateLevel(float dt) { (void)dt; }
    virtual void TriggerTutorial() {}
    virtual bool HasTutorial() const { return false; }

    /// Ends the level through the play controller (ignored unless it is running).
    void TriggerWin();
    void TriggerLose();

    /// The level's data text, or none; written by the controller before Init.
    std::optional<std::string> data;

protected:
    OstrilonGame::Game* game = nullptr;
};

}  // namespace Base
