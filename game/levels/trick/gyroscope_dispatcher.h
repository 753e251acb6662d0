// GyroscopeDispatcher: turning the phone upside down and shaking it, as scene events of a riddle.
#pragma once

#include "engine/core/scene_event.h"
#include "engine/math/vector3.h"
#include "game/levels/trick/trick_level.h"

namespace TrickyTest {

/// Reads the device's motion (engine::MotionSensors) each frame while the level runs: UpSidedownCallback
/// every frame the phone's top points down, ShakingEvent every frame the acceleration leaves its low-passed
/// value by shakeDetectionThreshold g or more. Does nothing on a device without a gyroscope. Main thread
/// only.
class GyroscopeDispatcher : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);

    void BeginLevel() override;
    void EndLevel() override;
    void UpdateLevel(float dt) override;

    engine::SceneEvent UpSidedownCallback;
    engine::SceneEvent ShakingEvent;
    float accelerometerUpdateInterval = 1.0f / 60.0f;
    float lowPassKernelWidthInSeconds = 1;
    float shakeDetectionThreshold = 2;

private:
    bool active = false;
    bool enabledHere = false;
    float thresholdSquared = 4;
    float lowPassFilterFactor = 0;
    engine::Vector3 lowPassValue;
    float clock = 0;
};

}  // namespace TrickyTest
