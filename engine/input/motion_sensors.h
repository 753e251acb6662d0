// Device motion for the game: acceleration, attitude, turning over and shaking, from a real sensor or a
// desktop stand-in driven by keys and scripted input.
#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

union SDL_Event;

namespace engine {

/// Static, process-wide, main thread only. Acceleration is in g in the device's frame (x right, y up the
/// screen, z out of its back): a phone held upright reads (0, -1, 0), one lying face up (0, 0, -1), one held
/// upside down (0, 1, 0). The attitude is the rotation from lying face up to the current pose about the
/// screen's x axis (upright: +90°, upside down: -90°, so x × w < 0 exactly while the top points down).
///
/// Without a real sensor the stand-in is used: Tilt leans the phone (arrow keys), TurnOver turns it top down
/// or back over half a second (the F key), Shake jerks it sideways for a moment (the S key, or the window
/// moved quickly back and forth). The mouse wheel and Ctrl+drag pinch (see Input::HandleSdlEvent). A real
/// accelerometer (SDL's sensor API, or the platform bridge through FeedAcceleration) replaces the stand-in's
/// readings once it reports.
class MotionSensors {
public:
    /// Whether the game may use the gyroscope (the stand-in counts; a test or a device may say no).
    static bool HasGyroscope();
    static void SetHasGyroscope(bool value);
    static bool GyroEnabled();
    /// Also opens the first SDL accelerometer when the window's SDL is running and one exists.
    static void SetGyroEnabled(bool value);

    static Vector3 Acceleration();
    static Quaternion Attitude();

    /// Lean: x sideways, y forwards, each clamped to [-1, 1] (1 is 35°).
    static void Tilt(Vector2 lean);
    static Vector2 CurrentTilt();
    /// Turn the top of the phone down (true) or back up; the stand-in rotates there in TURN_SECONDS.
    static void TurnOver(bool upsideDown);
    static bool IsUpsideDown();
    /// Jerk sideways by SHAKE_G, changing direction every SHAKE_PERIOD seconds, for `seconds`.
    static void Shake(float seconds = 0.6f);
    static bool IsShaking();

    /// A real accelerometer reading in g (the device frame above); from then on it is used.
    static void FeedAcceleration(const Vector3& g);
    /// Runs the stand-in by `dt` unscaled seconds; the input module calls it each frame.
    static void Advance(float dt);
    /// The stand-in upright and still at once (a real sensor is kept): a level that reads the motion starts
    /// from a phone held normally, not from where the keys left it in an earlier level.
    static void SettleStandIn();
    /// Back to an upright, still phone with no real sensor (tests).
    static void Reset();
    /// Keys (arrows, F, S), sensor updates and the window's moves; false for other events and for window
    /// moves, which the window handles too.
    static bool HandleSdlEvent(const SDL_Event& event);

    static constexpr float TURN_SECONDS = 0.5f;
    static constexpr float SHAKE_G = 2.5f;
    static constexpr float SHAKE_PERIOD = 0.05f;
    static constexpr float TILT_DEGREES = 35.0f;
};

}  // namespace engine
