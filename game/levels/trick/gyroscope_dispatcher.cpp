// GyroscopeDispatcher: the upside-down test on the attitude and the low-pass shake test on acceleration.
#include "game/levels/trick/gyroscope_dispatcher.h"

#include <string>

#include "engine/core/log.h"
#include "engine/input/motion_sensors.h"

namespace TrickyTest {

void GyroscopeDispatcher::BeginLevel() {
    LevelItem::BeginLevel();
    active = engine::MotionSensors::HasGyroscope();
    if (!active) return;
    engine::MotionSensors::SettleStandIn();
    // Remembers whether this item switched the gyroscope on, so that EndLevel leaves it running if
    // it was already on.
    if (!engine::MotionSensors::GyroEnabled()) {
        engine::MotionSensors::SetGyroEnabled(true);
        enabledHere = true;
    }
    // Squared once here, so the per-frame test can use SqrMagnitude without a root: a threshold of
    // 2 becomes 4.
    thresholdSquared = shakeDetectionThreshold * shakeDetectionThreshold;
    // By default (1/60) / 1, so the filter moves about 1.7% of the way to the new reading per
    // frame.
    lowPassFilterFactor =
        lowPassKernelWidthInSeconds > 0 ? accelerometerUpdateInterval / lowPassKernelWidthInSeconds : 1.0f;
    // Starting from the current reading keeps the first frame from seeing a false jump.
    lowPassValue = engine::MotionSensors::Acceleration();
}

void GyroscopeDispatcher::EndLevel() {
    LevelItem::EndLevel();
    if (enabledHere) engine::MotionSensors::SetGyroEnabled(false);
    enabledHere = false;
    active = false;
}

void GyroscopeDispatcher::UpdateLevel(float dt) {
    if (!active) return;
    clock += dt;
    engine::Quaternion attitude = engine::MotionSensors::Attitude();
    // A quaternion and its negation are the same rotation; the product has the same sign for both.
    if (attitude.x * attitude.w < 0) UpSidedownCallback.Invoke();
    engine::Vector3 acceleration = engine::MotionSensors::Acceleration();
    // The filter moves before the comparison, so a jump of 2 from rest leaves about 1.97, just
    // short of the default threshold.
    lowPassValue = engine::Vector3::Lerp(lowPassValue, acceleration, lowPassFilterFactor);
    if ((acceleration - lowPassValue).SqrMagnitude() >= thresholdSquared) {
        engine::Log::Info("[Corvane]", "Shake event detected at time " + std::to_string(clock));
        ShakingEvent.Invoke();
    }
}

}  // namespace TrickyTest
