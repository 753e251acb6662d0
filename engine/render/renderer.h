// The renderer module: collects what each camera sees in draw order and hands it to a GL or null backend.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/frame_signature.h"
#include "engine/render/image.h"
#include "engine/render/renderable.h"

namespace engine {

class Camera;
class RenderTexture;
class Window;

/// One renderable as a camera draws it, with the keys it was sorted by.
struct DrawItem {
    Renderable* renderable = nullptr;
    RenderKind kind = RenderKind::MESH;
    int queue = 0;
    int layerRank = 0;
    int order = 0;
    /// Along the camera's forward, from the camera to the object's position.
    float distance = 0;
};

/// What one camera draws: opaque meshes first (`opaqueCount` of them), then the blended items.
struct CameraPass {
    Camera* camera = nullptr;
    std::vector<DrawItem> items;
    size_t opaqueCount = 0;
};

struct FrameStats {
    int cameras = 0;
    int items = 0;
    /// GL draw calls issued (0 for the null backend).
    int drawCalls = 0;
    /// Runs of sprites, lines and text drawn with one call each.
    int spriteBatches = 0;
};

/// Where passes are carried out. Main thread only, with the GL context current for the GL backend.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;
    /// Starts a frame: frees the GPU copies of destroyed textures and meshes, clears the screen to black.
    virtual void BeginFrame() = 0;
    virtual void DrawPass(const CameraPass& pass, FrameStats& stats) = 0;
    /// Shows the frame (swaps the window's buffers, when there is one).
    virtual void EndFrame() = 0;
    /// Reads the target's pixels (nullptr: the screen); false when the backend cannot.
    virtual bool ReadPixels(const RenderTexture* target, Image& out) = 0;
    /// Blocks until the GPU finished the work asked for so far.
    virtual void Finish() {}
};

/// The render module, run last in each frame. Cameras draw in increasing depth; within a camera opaque
/// meshes come first (by render queue, then nearest first), then meshes of blended queues, sprites, lines
/// and text by render queue, sorting layer, sorting order and distance (farthest first), then the order
/// they were enabled. In a windowed run on the real clock a frame that looks like the one on screen
/// (FrameSignature::LooksLike: the same state, no shape moved by a pixel) is not drawn (nor swapped),
/// unless the engine was asked for a redraw. Main thread only.
class Renderer : public EngineModule {
public:
    static constexpr int ORDER = 1000;

    /// A GL renderer drawing into `window`'s context (current on this thread); nullptr (and logged) when
    /// the context lacks what the renderer needs. The window must outlive the renderer.
    static std::unique_ptr<Renderer> CreateGL(Window* window);
    /// A renderer that collects the passes and draws nothing, for headless runs.
    static std::unique_ptr<Renderer> CreateNull();
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    /// The most recently created renderer still alive, or nullptr.
    static Renderer* Current();

    void OnRender() override { Render(); }
    /// Draws every enabled camera to its target, then shows the frame.
    void Render();
    /// The passes for the enabled cameras in drawing order, without drawing (`only`: that camera alone).
    static std::vector<CameraPass> Collect(const Camera* only = nullptr);

    /// The passes and counts of the last Render.
    const std::vector<CameraPass>& LastFrame() const { return lastFrame; }
    const FrameStats& Stats() const { return stats; }
    bool IsNull() const { return backend->IsNull(); }

    /// Reads a render texture (nullptr: the screen) as drawn by the last frame.
    bool ReadPixels(const RenderTexture* target, Image& out);
    /// Draws `camera` alone into a new width x height target and reads it back; nullopt on the null
    /// backend or failure. The camera's own target is left as it was.
    std::optional<Image> CaptureCamera(Camera& camera, int width, int height);
    /// The screen as drawn by the last frame.
    std::optional<Image> CaptureScreen();
    /// Waits until the GPU finished drawing (for timing).
    void Finish() { backend->Finish(); }
    /// Frames of a windowed run not drawn because they would have shown what was on screen already.
    uint64_t UnchangedFrames() const { return unchangedFrames; }

private:
    std::unique_ptr<RenderBackend> backend;
    std::vector<CameraPass> lastFrame;
    FrameStats stats;
    std::optional<FrameSignature> shownSignature;
    uint64_t shownRedraws = 0;
    uint64_t unchangedFrames = 0;
    bool skippedLast = false;
};

/// Registers Camera, Light, MeshRenderer, SpriteRenderer, LineRenderer and TextLabel for data files.
void RegisterRenderComponents();

}  // namespace engine
