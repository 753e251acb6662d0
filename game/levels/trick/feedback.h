// The riddles' shared answers to a move: right and wrong feedback, the quadratic easing and the touch point.
#pragma once

#include "engine/math/vector3.h"
#include "game/services/ui_feedback_type.h"

namespace TrickyTest {

class Level;

/// Small helpers the moving items share. Main thread only.
struct Feedback {
    /// The failure sound, the error haptic and the cross mark at `position` (a counted wrong answer).
    static void Wrong(Level* level, const engine::Vector3& position);
    /// The success sound and haptic; with `mark`, the tick at `position` too.
    static void Right(Level* level, const engine::Vector3& position, bool mark);
    static void Haptic(Corvane::UIFeedbackType type);
    /// start + (end - start)(1 - (1 - t)^2), t clamped to [0, 1].
    static float EaseOut(float start, float end, float t);
    /// start + (end - start)t^2, t clamped to [0, 1].
    static float EaseIn(float start, float end, float t);
    /// Touch 0 on the plane z = 0 through the main camera; false when there is no touch or no camera.
    static bool TouchWorld(engine::Vector3& out);
};

}  // namespace TrickyTest
