// The OpenGL 3.3 backend: GPU copies of textures, meshes and targets, and the drawing of camera passes.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "engine/math/matrix4x4.h"
#include "engine/render/internal/gl_letterbox.h"
#include "engine/render/internal/gl_shaders.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_batcher.h"

namespace engine {

class Mesh;
class MeshRenderer;
class Texture2D;
class Window;

namespace gl {

/// Draws into an offscreen copy of the screen, blitted to the window on EndFrame (into the window's play
/// area, framed, when that is smaller than the window), so the screen can be read back after the frame:
/// the whole window's picture then. Needs the GL context current on the calling thread for its whole life.
class GLBackend : public RenderBackend {
public:
    explicit GLBackend(Window* window) : window(window) {}
    ~GLBackend() override;
    /// Builds the programs and buffers; false (and logged) when the context cannot.
    bool Initialise();

    bool IsNull() const override { return false; }
    void BeginFrame() override;
    void DrawPass(const CameraPass& pass, FrameStats& stats) override;
    void EndFrame() override;
    bool ReadPixels(const RenderTexture* target, Image& out) override;
    void Finish() override { glFinish(); }

private:
    struct GpuTexture {
        GLuint name = 0;
        uint64_t version = 0;
    };
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
    };
    struct GpuTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    GLuint TextureFor(const Texture2D& texture);
    const GpuMesh& MeshFor(const Mesh& mesh);
    /// The framebuffer of a render texture (nullptr: the screen copy), created or resized as needed.
    const GpuTarget& TargetFor(const RenderTexture* target);
    void ReleaseGpuObjects();
    void BindPassTarget(const Camera& camera);
    void DrawMesh(const MeshRenderer& renderer, const Camera& camera, const Matrix4x4& viewProjection,
                  FrameStats& stats);
    void FlushSprites(const Matrix4x4& viewProjection, FrameStats& stats);
    void SetBlending(bool blended);

    Window* window;
    MeshProgram meshProgram;
    SpriteProgram spriteProgram;
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    size_t spriteVertexCapacity = 0, spriteIndexCapacity = 0;
    SpriteBatcher batcher;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTarget> targets;
    GpuTarget screen;
    GLLetterbox letterbox;  // the window's frame around a smaller play area
};

}  // namespace gl
}  // namespace engine
