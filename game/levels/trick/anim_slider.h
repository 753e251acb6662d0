// AnimSlider: a picture scrubbed through its animation by a horizontal swipe.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/input/touch_listener.h"
#include "game/levels/trick/trick_level.h"

namespace engine {
class Animator;
}

namespace TrickyTest {

/// Shows the animation `animationName` at a time that the finger's horizontal travel moves (SPEED of the
/// animation per world unit). Released past finishValue it glides to the end in TIMER seconds and wins;
/// released before, it glides back to the start; reaching the end while swiping wins at once. A tap on it
/// is a wrong tap. Main thread only.
class AnimSlider : public LevelItem, public engine::TouchListener {
public:
    static constexpr float TIMER = 0.5f;

    template <typename B>
    static void Reflect(B& b);

    void OnCreate() override;
    void UpdateLevel(float dt) override;
    void OnTap(const engine::TouchInfo& info) override;

    float Value() const { return normalizeValue; }
    bool IsPassed() const { return isPassed; }
    bool IsGliding() const { return autoProcess; }

    engine::Handle<engine::Animator> animator;
    std::string animationName;
    float finishValue = 0.5f;
    float SPEED = 0.25f;

private:
    void Show(float value);
    void Follow();
    void Glide(float dt);
    void Finish();

    bool isTouchDown = false;
    bool moved = false;
    bool isPassed = false;
    bool finished = false;
    float startX = 0;
    bool autoProcess = false;
    float normalizeValue = 0;
    float ticker = 0;
    float nextValue = 0, fromValue = 0;
};

}  // namespace TrickyTest
