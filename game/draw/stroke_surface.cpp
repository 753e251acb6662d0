// StrokeSurface: follows the drawing finger's notices and keeps its latest touch for the level.
#include "game/draw/stroke_surface.h"

namespace DrawPuzzle3DGame {

void StrokeSurface::OnTouchDown(const engine::TouchInfo& info) {
    if (finger >= 0) return;  // another finger draws
    finger = info.touch.fingerId;
    Keep(info, true);
}

void StrokeSurface::OnTouchDrag(const engine::TouchInfo& info) {
    if (info.touch.fingerId == finger) Keep(info, true);
}

void StrokeSurface::OnTouchUp(const engine::TouchInfo& info) {
    if (info.touch.fingerId != finger) return;
    Keep(info, false);
    finger = -1;
}

void StrokeSurface::Keep(const engine::TouchInfo& info, bool held) {
    last.touch = info.touch;
    last.held = held;
    unread = true;
}

bool StrokeSurface::Take(Contact& out) {
    if (!unread) return false;
    unread = false;
    out = last;
    return true;
}

}  // namespace DrawPuzzle3DGame
