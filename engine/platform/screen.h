// The size of the screen (the window's drawable area, or the headless target) in pixels.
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
    static void SetSize(int w, int h) {
        if (w > 0 && h > 0) {
            width = w;
            height = h;
        }
    }
    static void SetDpi(float value) {
        if (value > 0) dpi = value;
    }

private:
    static inline int width = 720, height = 1280;
    static inline float dpi = 160;
};

}  // namespace engine
