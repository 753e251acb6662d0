// IncreasementItem and TotalCount: numbered tiles that count up when tapped and merge at a target sum.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"
#include "engine/math/vector3.h"
#include "game/levels/trick/trick_level.h"
#include "game/sound/sound_ids.h"

namespace engine {
class TextLabel;
class Transform;
}  // namespace engine

namespace TrickyTest {

/// A tile showing startNumber; a tap adds jumpingStep (a wrong tap when that would pass maximumNumber),
/// reports the step through IncreaseEvent and pops the tile to maxZoom and back in ZoomTimer seconds.
/// Main thread only.
class IncreasementItem : public LevelItem, public engine::TouchListener {
public:
    static constexpr float ZoomTimer = 0.25f;

    template <typename B>
    static void Reflect(B& b);

    void OnCreate() override;
    void UpdateLevel(float dt) override;
    void OnTap(const engine::TouchInfo& info) override;

    /// One step up; false (with the wrong feedback) when it would pass maximumNumber.
    bool Increase();
    void UpdateText();
    /// Local position = unclamped lerp(creation position, destination, t).
    void LerpTo(const engine::Vector3& destination, float t);

    int maximumNumber = 15;
    float maxZoom = 2;
    int startNumber = 1;
    int jumpingStep = 1;
    engine::Handle<engine::TextLabel> content;
    OstrilonGame::SoundIDs tapSFX = OstrilonGame::SoundIDs::EMPTY;
    std::function<void(int)> IncreaseEvent;

private:
    engine::Vector3 startPosition;
    float ticker = 0;
};

/// The sum of the IncreasementItems below it. When taps bring it to totalResult (or past it), touches stop,
/// the tiles slide together in 0.5 s, the first shows totalResult and grows to maxScale with an elastic
/// ease in 0.5 s, and the level wins. Main thread only.
class TotalCount : public LevelItem {
public:
    enum class State { NONE = 0, SUM = 1, ZOOM = 2 };
    static constexpr float sumInTimer = 0.5f;

    template <typename B>
    static void Reflect(B& b);

    void BeginLevel() override;
    void UpdateLevel(float dt) override;

    void Init();
    void OnIncreaseNumber(int increasement);
    void TriggerSumAllEvent();

    const std::vector<IncreasementItem*>& Items();
    int CurrentPoints() const { return currentPoints; }
    State GetState() const { return state; }

    int totalResult = 25;
    float maxScale = 4;
    engine::Handle<engine::GameObject> CustomPoint;
    engine::SceneEvent ReachTotalEvent;

private:
    void Sum(float dt);
    void Zoom(float dt);

    std::vector<IncreasementItem*> items;
    engine::Vector3 middlePoint;
    int currentPoints = 0;
    State state = State::NONE;
    bool summed = false;
    float ticker = 0;
    engine::Handle<engine::GameObject> activeItem;
};

}  // namespace TrickyTest
