// The null backend: keeps the passes for queries and draws nothing, for headless runs.
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
class NullBackend : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    /// There are no GPU copies to free; the ids are dropped so the queue does not grow in long runs.
    void BeginFrame() override { detail::TakeReleasedGpuIds(); }
    void DrawPass(const CameraPass&, FrameStats&) override {}
    void EndFrame() override {}
    bool ReadPixels(const RenderTexture*, Image&) override {
        Log::Warning("Renderer", "the null renderer has no pixels to read");
        return false;
    }
};
}  // namespace

std::unique_ptr<Renderer> Renderer::CreateNull() {
    return std::make_unique<Renderer>(std::make_unique<NullBackend>());
}

}  // namespace engine
