// ColorSwitchItem and CharacterItem: a sprite that fades to another colour, and the dressed home character.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "game/levels/trick/trick_level.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace OstrilonGame {
class ItemLoader;
}

namespace TrickyTest {

/// TriggerSwitch fades mainSR from the colour it had on the first frame to desinationColor in
/// switchColorTimer seconds, then invokes doneSwitchingEvent once. Main thread only.
class ColorSwitchItem : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);

    void BeginLevel() override;
    void UpdateLevel(float dt) override;
    void TriggerSwitch();
    bool IsSwitching() const { return isSwitching; }

    engine::Handle<engine::SpriteRenderer> mainSR;
    engine::Color desinationColor = engine::Color::White();
    float switchColorTimer = 0.5f;
    engine::SceneEvent doneSwitchingEvent;

private:
    bool isSwitching = false;
    bool remembered = false;
    engine::Color beginColor;
    float ticker = 0;
};

/// The player's character in a riddle: once the game data is ready it is dressed in the chosen outfit at
/// once, and TriggerWin plays its "win". Main thread only.
class CharacterItem : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);

    void Start() override;
    void TriggerWin();
    bool IsDressed() const { return dressed; }

    engine::Handle<OstrilonGame::ItemLoader> loader;
    engine::Handle<engine::Animator> animator;

private:
    engine::Task Dress();
    bool dressed = false;
};

}  // namespace TrickyTest
