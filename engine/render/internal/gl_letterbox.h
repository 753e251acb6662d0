// Shows the screen copy in the window: whole, or inside a larger window as the play area, framed.
#pragma once

#include <epoxy/gl.h>

#include <vector>

namespace engine::gl {

/// Presents the screen copy into the window's framebuffer. When the play area is smaller than the window
/// the frame is composed in a window-sized copy first: a soft, blurred and darkened picture of the play
/// area itself fills the bars, a dark edge rims the play area, and the play area sits unscaled in the
/// middle; that copy is what the screen reads back then. Needs the GL context current.
class GLLetterbox {
public:
    GLLetterbox() = default;
    GLLetterbox(const GLLetterbox&) = delete;
    GLLetterbox& operator=(const GLLetterbox&) = delete;
    ~GLLetterbox();

    /// Blits `copyFbo` (copyW × copyH) to the default framebuffer of windowW × windowH, at
    /// (playX, playY) with the copy's size, or stretched over the whole window when the play area is it.
    void Present(GLuint copyFbo, int copyW, int copyH, int windowW, int windowH, int playX, int playY);
    /// The composed window copy of the last Present, 0 when the play area filled the window.
    GLuint FrameFbo() const { return active ? frame.fbo : 0; }
    int FrameWidth() const { return frame.width; }
    int FrameHeight() const { return frame.height; }

private:
    struct Target {
        GLuint fbo = 0, color = 0;
        int width = 0, height = 0;
    };
    static void Resize(Target& target, int width, int height);
    static void Free(Target& target);

    /// Darkens what is drawn in the current viewport (a full-viewport triangle, blended).
    void Dim(float alpha);

    Target frame;
    GLuint dimProgram = 0, dimVao = 0;
    GLint dimAlpha = -1;
    std::vector<Target> blur;  // the play area halved step by step, for the bars' soft picture
    bool active = false;
};

}  // namespace engine::gl
