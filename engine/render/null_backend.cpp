// The null backend: keeps the passes for queries and draws nothing, for headless runs.
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
class NullBackend : public RenderBackend {
public:
    bool IsNull() const override { return true; }
    void BeginFrame() override {}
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
