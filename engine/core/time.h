// Frame time: scaled and unscaled frame durations, the fixed step, the time scale and real time.
#pragma once

#include <cstdint>

namespace engine {

/// Read-only clock values for the current frame, written by the frame loop. During a physics step
/// DeltaTime() is the fixed step. All values in seconds. Main thread only.
class Time {
public:
    /// Scaled time at the start of this frame (0 on the first frame).
    static float TimeSinceStart() { return static_cast<float>(time); }
    static double TimeSinceStartD() { return time; }
    /// Scaled duration of the previous frame, or the fixed step inside a physics step.
    static float DeltaTime() { return static_cast<float>(inFixedStep ? fixedDeltaTime : deltaTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime); }
    static float UnscaledTime() { return static_cast<float>(unscaledTime); }
    /// Real seconds since the engine started, read from the engine's clock at the start of the frame.
    static float RealtimeSinceStartup() { return static_cast<float>(realtime); }
    static double RealtimeSinceStartupD() { return realtime; }
    /// The physics step (0.02 s of scaled time): steps run while the physics clock lags the scaled clock.
    static float FixedDeltaTime() { return static_cast<float>(fixedDeltaTime); }
    static float FixedTime() { return static_cast<float>(fixedTime); }
    static float TimeScale() { return static_cast<float>(timeScale); }
    /// Scales game time; 0 pauses scaled time, scaled waits and physics. Negative values are taken as 0.
    static void SetTimeScale(float value) { timeScale = value > 0 ? value : 0; }
    /// Frames started since the engine started; the first frame is frame 0.
    static uint64_t FrameCount() { return frameCount; }
    static bool InFixedStep() { return inFixedStep; }
    /// True while a frame runs (false between frames, where set-up and tests run).
    static bool InFrame() { return inFrame; }

private:
    friend class Engine;
    static inline double time = 0, deltaTime = 0, unscaledDeltaTime = 0, unscaledTime = 0, realtime = 0;
    static inline double fixedDeltaTime = 0.02, fixedTime = 0, timeScale = 1;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedStep = false;
    static inline bool inFrame = false;
};

}  // namespace engine
