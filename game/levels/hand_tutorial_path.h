// HandTutorialPath: the pointing hand that shows a draw puzzle's path: fade in, follow the points, fade
// out, wait, again.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Base {

/// The path's points are the local positions of pointsRoot's children, in child order, read on creation.
/// Hidden until TriggerTutorial; Dismiss hides it. Main thread only.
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
    /// Back to the path's start.
    void Reset();
    void SetState(STATE s);
    /// One frame of the hand, as Update runs it (tests drive it with their own step).
    void Tick(float dt);

    STATE State() const { return state; }
    float Alpha() const;
    float Scale() const;
    engine::Vector3 HandPosition() const;
    bool IsShown() const;

    engine::Handle<engine::GameObject> displayTransform;
    engine::Handle<engine::SpriteRenderer> handDisplay;
    engine::Handle<engine::GameObject> pointsRoot;
    float waitTime = 0.5f;
    float baseSpeed = 1;
    bool IsLoop = false;
    float handSize = 1;
    std::vector<engine::Vector3> points;

private:
    bool NextSegment();
    engine::Vector3 GetPosition(float dt, const engine::Vector3& current);
    void StartFade(float fromAlpha, float toAlpha, float fromScale, float toScale, STATE then);
    void Apply(float alpha, float scale);
    void SetHandPosition(const engine::Vector3& p);
    engine::GameObject* Display() const;

    int pointCount = 0;
    float ticker = 0;
    STATE state = STATE::NONE, nextState = STATE::NONE;
    engine::Vector3 startPos, nextPos;
    int currentIndex = 0;
    float deltaTicker = 0, segmentTicker = 0, delta = 0, oldDelta = 0;
    float speed = 1;
    engine::Color displayColor = engine::Color::White();
    float startScale = 1, nextScale = 1, startAlpha = 1, nextAlpha = 1;
};

}  // namespace Base
