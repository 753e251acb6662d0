// SwingItem: a plank hung on a hinge, which tips under what lands on it.
#pragma once

#include "engine/core/handle.h"
#include "engine/physics3d/hinge_joint.h"
#include "game/draw/platform_item.h"

namespace DrawPuzzle3DGame {

/// The plank (`platform`) sits on a dynamic body held by `joint`, a hinge about the drawing plane's axis
/// at the item's origin; the template sets how far it may tip. Stretches horizontally only, 0.5 to 4.
/// Main thread only.
class SwingItem : public PlatformItem {
public:
    template <typename B>
    static void Reflect(B& b);
    float MAX_SCALE() const override { return 4; }
    bool ResizeVertical() const override { return false; }

    engine::Handle<engine::HingeJoint> joint;
};

}  // namespace DrawPuzzle3DGame
