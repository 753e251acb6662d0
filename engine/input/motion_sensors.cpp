// MotionSensors: the stand-in phone's pose, its shake, the keys that move it and a real accelerometer.
#include "engine/input/motion_sensors.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
// The one shared state behind the static methods. Keys, scripts and window moves set the tilt, the
// turn and the shake; Advance moves `pitch` and the shake timers; the getters compute from these
// until `real` is set, then read `realAcceleration`.
struct SensorState {
    bool hasGyroscope = true;
    bool enabled = false;
    Vector2 tilt;
    float pitch = 90;  // degrees about the screen's x axis; 90 is upright
    bool upsideDown = false;
    float shakeLeft = 0;
    // Time since the shake began; it picks the side of the current jerk.
    float shakeClock = 0;
    bool real = false;
    Vector3 realAcceleration{0, -1, 0};
    SDL_Sensor* sdlSensor = nullptr;
    bool keyLeft = false, keyRight = false, keyUp = false, keyDown = false;
    // The window's last place and the times (ms) it changed direction, for a shake of the window itself.
    bool windowKnown = false;
    int windowX = 0;
    int windowDirection = 0;
    std::deque<Uint32> reversals;
};

SensorState& State() {
    static SensorState state;
    return state;
}

// The pitch Advance heads for: upright with a full forward lean gives 90 + 35 = 125, upside down
// with half a lean gives -90 + 17.5 = -72.5.
float TargetPitch(const SensorState& s) {
    return (s.upsideDown ? -90.0f : 90.0f) + s.tilt.y * MotionSensors::TILT_DEGREES;
}

// Does nothing while a sensor is open or before SDL video runs. Only the first accelerometer is
// tried; if it fails to open, the pointer stays null and the next enable tries again.
void OpenSdlSensor(SensorState& s) {
    if (s.sdlSensor || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        s.sdlSensor = SDL_SensorOpen(i);
        if (s.sdlSensor) Log::Info("Input", "using the accelerometer for motion");
        return;
    }
}

void CloseSdlSensor(SensorState& s) {
    if (!s.sdlSensor) return;
    SDL_SensorClose(s.sdlSensor);
    s.sdlSensor = nullptr;
}

/// A window moved quickly back and forth (WINDOW_REVERSALS changes of direction of WINDOW_STEP pixels or
/// more within WINDOW_SHAKE_MS) shakes the phone.
constexpr int WINDOW_STEP = 12;
constexpr int WINDOW_REVERSALS = 3;
constexpr Uint32 WINDOW_SHAKE_MS = 700;

// The first move only sets the reference place. With x going 100, 120, 100, 120, 100 quickly, the
// last three moves each reverse the direction, and the third reversal starts a shake.
void WindowMoved(SensorState& s, int x, Uint32 when) {
    if (!s.windowKnown) {
        s.windowKnown = true;
        s.windowX = x;
        return;
    }
    const int dx = x - s.windowX;
    // `windowX` is kept on a small move, so slow steps add up: three moves of 5 pixels count as
    // one of 15.
    if (std::abs(dx) < WINDOW_STEP) return;
    s.windowX = x;
    const int direction = dx > 0 ? 1 : -1;
    if (s.windowDirection != 0 && direction != s.windowDirection) s.reversals.push_back(when);
    s.windowDirection = direction;
    // Unsigned subtraction keeps the age right even when the millisecond counter wraps.
    while (!s.reversals.empty() && when - s.reversals.front() > WINDOW_SHAKE_MS)
        s.reversals.pop_front();
    if (static_cast<int>(s.reversals.size()) < WINDOW_REVERSALS) return;
    // Emptied so the next shake needs three new reversals.
    s.reversals.clear();
    MotionSensors::Shake();
}

// Opposite keys held together cancel out. The result replaces whatever lean Tilt set before.
void KeysToTilt(SensorState& s) {
    s.tilt = {(s.keyRight ? 1.0f : 0.0f) - (s.keyLeft ? 1.0f : 0.0f),
              (s.keyUp ? 1.0f : 0.0f) - (s.keyDown ? 1.0f : 0.0f)};
}
}  // namespace

bool MotionSensors::HasGyroscope() {
    return State().hasGyroscope;
}

void MotionSensors::SetHasGyroscope(bool value) {
    State().hasGyroscope = value;
}

bool MotionSensors::GyroEnabled() {
    return State().enabled;
}

void MotionSensors::SetGyroEnabled(bool value) {
    SensorState& s = State();
    // Enabling without a gyroscope counts as disabling, and closes an open sensor.
    s.enabled = value && s.hasGyroscope;
    if (s.enabled)
        OpenSdlSensor(s);
    else
        CloseSdlSensor(s);
}

Vector3 MotionSensors::Acceleration() {
    const SensorState& s = State();
    if (s.real) return s.realAcceleration;
    float pitch = s.pitch * Mathf::DEG2RAD;
    float roll = s.tilt.x * TILT_DEGREES * Mathf::DEG2RAD;
    // A unit vector before any shake: pitch 90 with no roll gives (0, -1, 0), pitch 0 gives (0, 0,
    // -1).
    Vector3 g(std::sin(roll), -std::sin(pitch) * std::cos(roll), -std::cos(pitch) * std::cos(roll));
    if (s.shakeLeft > 0) {
        // Even periods push right, odd ones left: a clock of 0.07 s is in period 1, so left.
        bool right = static_cast<int>(s.shakeClock / SHAKE_PERIOD) % 2 == 0;
        g.x += right ? SHAKE_G : -SHAKE_G;
    }
    return g;
}

Quaternion MotionSensors::Attitude() {
    const SensorState& s = State();
    float pitch = s.pitch;
    if (s.real) {
        const Vector3& g = s.realAcceleration;
        // Undoes the pitch part of Acceleration: (0, -1, 0) gives 90. Sideways roll scales y and z
        // alike, so it drops out of the angle.
        pitch = std::atan2(-g.y, -g.z) * Mathf::RAD2DEG;
    }
    return Quaternion::AngleAxis(pitch, Vector3::Right());
}

void MotionSensors::Tilt(Vector2 lean) {
    State().tilt = {std::clamp(lean.x, -1.0f, 1.0f), std::clamp(lean.y, -1.0f, 1.0f)};
}

Vector2 MotionSensors::CurrentTilt() {
    return State().tilt;
}

void MotionSensors::TurnOver(bool upsideDown) {
    State().upsideDown = upsideDown;
}

bool MotionSensors::IsUpsideDown() {
    const SensorState& s = State();
    if (s.real) return s.realAcceleration.y > 0.5f;
    // True from just past the middle of a turn, not from the call to TurnOver.
    return s.pitch < 0;
}

// Replaces a running shake; zero or a negative time stops it.
void MotionSensors::Shake(float seconds) {
    SensorState& s = State();
    s.shakeLeft = std::max(seconds, 0.0f);
    s.shakeClock = 0;
}

bool MotionSensors::IsShaking() {
    return State().shakeLeft > 0;
}

void MotionSensors::FeedAcceleration(const Vector3& g) {
    SensorState& s = State();
    // Stays set until Reset, even when the SDL sensor is closed.
    s.real = true;
    s.realAcceleration = g;
}

void MotionSensors::Advance(float dt) {
    SensorState& s = State();
    // 360 degrees a second, so 6 degrees in a frame of 1/60 s. Forward lean is eased at this rate
    // too, while sideways lean applies at once.
    float step = 180.0f / TURN_SECONDS * dt;
    s.pitch = Mathf::MoveTowards(s.pitch, TargetPitch(s), step);
    if (s.shakeLeft > 0) {
        s.shakeLeft -= dt;
        s.shakeClock += dt;
    }
}

void MotionSensors::SettleStandIn() {
    SensorState& s = State();
    s.tilt = {};
    s.upsideDown = false;
    // Must follow the two resets above, so that the target is the upright 90.
    s.pitch = TargetPitch(s);
    s.shakeLeft = 0;
    // Otherwise the next arrow event would bring back the lean of a key pressed earlier.
    s.keyLeft = s.keyRight = s.keyUp = s.keyDown = false;
}

void MotionSensors::Reset() {
    SensorState& s = State();
    // Closed first, because the assignment below overwrites the only pointer to the sensor.
    CloseSdlSensor(s);
    s = SensorState();
}

bool MotionSensors::HandleSdlEvent(const SDL_Event& event) {
    SensorState& s = State();
    if (event.type == SDL_SENSORUPDATE) {
        if (!s.sdlSensor || event.sensor.which != SDL_SensorGetInstanceID(s.sdlSensor)) return false;
        // SDL reports m/s² with +y up the screen when upright; the game reads g pulling down.
        const float* d = event.sensor.data;
        // At rest upright SDL gives about (0, 9.8, 0), which becomes (0, -1, 0).
        FeedAcceleration(Vector3(-d[0], -d[1], -d[2]) / SDL_STANDARD_GRAVITY);
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MOVED) {
        WindowMoved(s, event.window.data1, event.window.timestamp);
        return false;  // the window's own handling goes on
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.key.keysym.sym) {
        case SDLK_LEFT:
            s.keyLeft = down;
            break;
        case SDLK_RIGHT:
            s.keyRight = down;
            break;
        case SDLK_UP:
            s.keyUp = down;
            break;
        case SDLK_DOWN:
            s.keyDown = down;
            break;
        case SDLK_f:
            // Key repeats are ignored, or holding the key would keep flipping the phone; they
            // still count as handled.
            if (down && !event.key.repeat) s.upsideDown = !s.upsideDown;
            return true;
        case SDLK_s:
            if (down && !event.key.repeat) Shake();
            return true;
        default:
            return false;
    }
    // Only the arrow keys get here.
    KeysToTilt(s);
    return true;
}

}  // namespace engine
