// HandTutorialPath: the pointing hand that draws the solution path of a hint, fading in and out in a loop.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class GameObject;
}

namespace Base {

/// Hidden until TriggerTutorial; then fades in at the path's first point, moves along the children of
/// `pointsRoot` (in child order, local positions of the hand's parent frame), fades out, waits `waitTime`
/// and starts again until Dismiss. Frame time is scaled time. Main thread only.
class HandTutorialPath : public engine::Component {
public:
    enum class STATE { NONE = 0, HIDE = 1, SHOW = 2, FADE_IN = 3, FADE_OUT = 4, PLAYING = 5, WAIT = 6 };
    static constexpr float FADE_TIMER = 0.25f;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("displayTransform", &HandTutorialPath::displayTransform)
            .Field("handDisplay", &HandTutorialPath::handDisplay)
            .Field("pointsRoot", &HandTutorialPath::pointsRoot)
            .Field("waitTime", &HandTutorialPath::waitTime)
            .Field("baseSpeed", &HandTutorialPath::baseSpeed)
            .Field("IsLoop", &HandTutorialPath::IsLoop)
            .Field("handSize", &HandTutorialPath::handSize);
        b.Method("TriggerTutorial", &HandTutorialPath::TriggerTutorial)
            .Method("Resume", &HandTutorialPath::Resume)
            .Method("Dismiss", &HandTutorialPath::Dismiss)
            .Method("Reset", &HandTutorialPath::Reset);
    }

    void Awake() override;
    void Update() override;

    void TriggerTutorial() { SetState(STATE::SHOW); }
    void Resume() { SetState(STATE::SHOW); }
    void Dismiss() { SetState(STATE::HIDE); }
    /// The path back to its start.
    void Reset();
    void SetState(STATE s);
    STATE State() const { return state; }

    engine::Handle<engine::GameObject> displayTransform;
    engine::Handle<engine::SpriteRenderer> handDisplay;
    engine::Handle<engine::GameObject> pointsRoot;
    float waitTime = 0.5f;
    float baseSpeed = 1;
    bool IsLoop = false;
    float handSize = 1;

private:
    bool NextSegment();
    engine::Vector3 GetPosition(float dt, const engine::Vector3& current);
    void SetLook(float alpha, float scale);
    engine::Transform* Hand();

    std::vector<engine::Vector3> points;
    float ticker = 0;
    STATE state = STATE::NONE;
    STATE nextState = STATE::NONE;
    engine::Vector3 startPos, nextPos;
    int currentIndex = 0;
    float deltaTicker = 0, segmentTicker = 0, delta = 0, oldDelta = 0;
    float speed = 1;
    engine::Color displayColor = engine::Color::White();
    float startScale = 1, nextScale = 1, startAlpha = 1, nextAlpha = 1;
};

}  // namespace Base
