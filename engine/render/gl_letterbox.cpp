// The window's frame around a play area smaller than the window: a blurred, darkened copy of the play
// area fills the bars, so the frame keeps the game's own colours and follows the scene.
#include "engine/render/internal/gl_letterbox.h"

#include <algorithm>
#include <string>

#include "engine/render/internal/gl_shaders.h"

namespace engine::gl {

namespace {
const char* const DIM_VERTEX = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* const DIM_FRAGMENT = R"(
uniform float uAlpha;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.02, 0.03, 0.08, uAlpha);
}
)";
/// The blur stops halving below this many pixels on the longer side.
constexpr int BLUR_SMALLEST = 16;
/// How dark the bars' picture is made, and the rim around the play area.
constexpr float BARS_DIM = 0.4f;
constexpr float RIM_DIM = 0.5f;
}  // namespace

GLLetterbox::~GLLetterbox() {
    Free(frame);
    for (Target& target : blur)
        Free(target);
    if (dimProgram) glDeleteProgram(dimProgram);
    if (dimVao) glDeleteVertexArrays(1, &dimVao);
}

void GLLetterbox::Free(Target& target) {
    if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
    if (target.color) glDeleteTextures(1, &target.color);
    target = {};
}

void GLLetterbox::Resize(Target& target, int width, int height) {
    if (target.fbo && target.width == width && target.height == height) return;
    Free(target);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    target.width = width;
    target.height = height;
}

void GLLetterbox::Dim(float alpha) {
    if (!dimProgram) {
        dimProgram = BuildProgram(ShaderHeader(), DIM_VERTEX, DIM_FRAGMENT);
        dimAlpha = dimProgram ? glGetUniformLocation(dimProgram, "uAlpha") : -1;
        glGenVertexArrays(1, &dimVao);
    }
    if (!dimProgram) return;  // logged: the bars stay undimmed
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glUseProgram(dimProgram);
    glUniform1f(dimAlpha, alpha);
    glBindVertexArray(dimVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
}

void GLLetterbox::Present(GLuint copyFbo, int copyW, int copyH, int windowW, int windowH, int playX,
                          int playY) {
    active = copyW < windowW || copyH < windowH;
    glDisable(GL_SCISSOR_TEST);
    if (!active) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, copyW, copyH, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Halve the play area until it is small: each step averages 2×2 pixels, so the end is a true blur.
    size_t steps = 0;
    GLuint source = copyFbo;
    int w = copyW, h = copyH;
    while (std::max(w, h) > BLUR_SMALLEST) {
        const int halfW = std::max(1, w / 2), halfH = std::max(1, h / 2);
        if (blur.size() <= steps) blur.emplace_back();
        Resize(blur[steps], halfW, halfH);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blur[steps].fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, halfW, halfH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        source = blur[steps].fbo;
        w = halfW;
        h = halfH;
        ++steps;
    }
    // The small picture, stretched to cover the window (cut to the window's shape, centred), darkened.
    Resize(frame, windowW, windowH);
    const double scale = std::max(static_cast<double>(windowW) / w, static_cast<double>(windowH) / h);
    const double cutW = windowW / scale, cutH = windowH / scale;
    const double cutX = (w - cutW) / 2, cutY = (h - cutH) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.fbo);
    glBlitFramebuffer(static_cast<GLint>(cutX), static_cast<GLint>(cutY),
                      static_cast<GLint>(cutX + cutW + 0.5), static_cast<GLint>(cutY + cutH + 0.5), 0, 0,
                      windowW, windowH, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    glViewport(0, 0, windowW, windowH);
    Dim(BARS_DIM);
    // A soft rim: two darker bands just outside the play area.
    glEnable(GL_SCISSOR_TEST);
    const int rim = std::max(2, std::min(windowW, windowH) / 160);
    for (int band = 2; band >= 1; --band) {
        glScissor(playX - band * rim, playY - band * rim, copyW + 2 * band * rim, copyH + 2 * band * rim);
        Dim(RIM_DIM * 0.5f);
    }
    glDisable(GL_SCISSOR_TEST);
    // The play area itself, pixel for pixel.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame.fbo);
    glBlitFramebuffer(0, 0, copyW, copyH, playX, playY, playX + copyW, playY + copyH, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Then the whole frame to the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, windowW, windowH, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
