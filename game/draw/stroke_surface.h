// StrokeSurface: the draw level's ear on its drawing area, keeping what the drawing finger did this frame.
#pragma once

#include "engine/core/component.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"

namespace DrawPuzzle3DGame {

/// Put by the level beside a TouchSurface on each of its drawing areas. It follows one finger at a time,
/// the first that crosses the area, from then until its release, and keeps that finger's latest touch (one
/// a frame while it is held). The level takes it in its own update, after the frame's physics and only
/// while it draws, so a paused level hears nothing and a release heard while it was paused still ends the
/// stroke. Main thread only.
class StrokeSurface : public engine::Component, public engine::TouchListener {
public:
    /// The followed finger in one frame: `held` while it is down, false in its release (or cancel) frame.
    struct Contact {
        engine::Touch touch;
        bool held = false;
    };

    void OnTouchDown(const engine::TouchInfo& info) override;
    void OnTouchDrag(const engine::TouchInfo& info) override;
    void OnTouchUp(const engine::TouchInfo& info) override;
    /// A disabled surface hears no release, so it lets go of its finger.
    void OnDisable() override { finger = -1; }

    /// The followed finger's latest touch, once: false when nothing was heard since the last call.
    bool Take(Contact& out);

private:
    void Keep(const engine::TouchInfo& info, bool held);

    int finger = -1;
    Contact last;
    bool unread = false;
};

}  // namespace DrawPuzzle3DGame
