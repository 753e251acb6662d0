// The size of the screen (the game's play area in the window's drawable, or the headless target) in pixels.
#pragma once

namespace engine {

/// Written by the window (or by headless set-up and tests); read by cameras, input and widgets.
/// Main thread only.
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    /// Dots per inch of the display; 160 headless.
    static float Dpi() { return dpi; }
    /// Sets the size; the screen then fills the whole drawable again (no play area offset).
    static void SetSize(int w, int h) {
        if (w > 0 && h > 0) {
            width = w;
            height = h;
            playX = playY = drawableWidth = drawableHeight = 0;
        }
    }
    /// Places the screen (already sized by SetSize) inside a larger drawable: its bottom-left corner at
    /// (x, y) pixels of a drawable of drawableW × drawableH (the window, with bars around the play area).
    static void SetPlayArea(int x, int y, int drawableW, int drawableH) {
        playX = x;
        playY = y;
        drawableWidth = drawableW;
        drawableHeight = drawableH;
    }
    /// The play area's bottom-left corner in the drawable, in pixels (0, 0 when it fills the drawable).
    static int PlayX() { return playX; }
    static int PlayY() { return playY; }
    /// The whole drawable's size in pixels (the screen's own when no play area was placed).
    static int DrawableWidth() { return drawableWidth > 0 ? drawableWidth : width; }
    static int DrawableHeight() { return drawableHeight > 0 ? drawableHeight : height; }
    static void SetDpi(float value) {
        if (value > 0) dpi = value;
    }

private:
    static inline int width = 720, height = 1280;
    static inline float dpi = 160;
    static inline int playX = 0, playY = 0, drawableWidth = 0, drawableHeight = 0;
};

}  // namespace engine
