// PlatformItem and the plain platforms: static scenery whose inner shape stretches to the sizes given.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "game/draw/level_item.h"

namespace DrawPuzzle3DGame {

/// Scales `platform` (the inner shape, with its collider and mesh): x by the horizontal size and y by
/// the vertical one, each clamped into [MIN_SCALE, MAX_SCALE]. Main thread only.
class PlatformItem : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);
    bool ResizeHorizontal() const override { return true; }
    bool ResizeVertical() const override { return true; }
    float HorizontalScale() const override;
    void SetHorizontalScale(float value) override;
    float VerticalScale() const override;
    void SetVerticalScale(float value) override;

    engine::Handle<engine::GameObject> platform;
};

/// A plank of any width and height.
class RectanglePlatform : public PlatformItem {};
/// A block, square as placed by the editor but stretchable like the plank.
class SquarePlatform : public PlatformItem {};
/// A solid wall area that strokes cannot cross.
class BlockArea : public PlatformItem {};

}  // namespace DrawPuzzle3DGame
