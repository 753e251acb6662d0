// InputWrapper: the game's touch questions over the engine's current touch list.
#pragma once

#include "engine/math/vector3.h"

namespace OstrilonGame {

/// Static; `index` is a position in this frame's touch list (not a finger id). Main thread only.
class InputWrapper {
public:
    static int TouchCount();
    /// Any touch exists (the index is not used).
    static bool IsTouchOnScreen(int index = 0);
    /// The touch at `index` exists and began this frame.
    static bool GetTouchDown(int index = 0);
    /// Touches exist and the one at `index` ended or was cancelled this frame.
    static bool GetTouchUp(int index = 0);
    /// The touch's screen position in pixels, z = 0 (zero when there is none).
    static engine::Vector3 GetTouchPosition(int index = 0);
    /// Touches exist and the finger of the one at `index` is over a widget.
    static bool IsPointerOverUI(int index = 0);
    static engine::Vector3 GetWorldTouchPosition(int index = 0);
    /// The main camera's screen-to-world conversion at depth -camera z: the point on the plane z = 0 for a
    /// camera looking along +z.
    static engine::Vector3 ConvertToWorldPoint(const engine::Vector3& screen);
};

}  // namespace OstrilonGame
