// Collecting and sorting what each camera draws; the module's frame, read-back and capture.
#include "engine/render/renderer.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/frame_signature.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
Renderer*& CurrentRenderer() {
    static Renderer* current = nullptr;
    return current;
}

bool Drawable(const Renderable& r) {
    if (r.Kind() == RenderKind::MESH) return static_cast<const MeshRenderer&>(r).mesh != nullptr;
    if (r.Kind() == RenderKind::SPRITE) return static_cast<const SpriteRenderer&>(r).sprite.Valid();
    return true;
}

bool IsOpaque(const DrawItem& item) {
    return item.kind == RenderKind::MESH && item.queue < TRANSPARENT_QUEUE;
}

CameraPass CollectFor(Camera& camera) {
    CameraPass pass{&camera, {}, 0};
    Matrix4x4 view = camera.WorldToCameraMatrix();
    for (Renderable* r : Renderable::All()) {
        int layer = r->GetGameObject().Layer();
        if (layer < 0 || layer >= 32 || !(camera.cullingMask & (1u << layer)) || !Drawable(*r)) continue;
        float distance = view.MultiplyPoint3x4(r->GetTransform().Position()).z;
        pass.items.push_back({r, r->Kind(), r->RenderQueue(), SortingLayers::Rank(r->sortingLayerName),
                              r->sortingOrder, distance});
    }
    auto blendedBegin = std::stable_partition(pass.items.begin(), pass.items.end(), IsOpaque);
    pass.opaqueCount = static_cast<size_t>(blendedBegin - pass.items.begin());
    std::stable_sort(pass.items.begin(), blendedBegin, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance < b.distance;
    });
    std::stable_sort(blendedBegin, pass.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    return pass;
}
}  // namespace

Renderer::Renderer(std::unique_ptr<RenderBackend> b) : backend(std::move(b)) {
    order = ORDER;
    CurrentRenderer() = this;
}

Renderer::~Renderer() {
    if (CurrentRenderer() == this) CurrentRenderer() = nullptr;
}

Renderer* Renderer::Current() {
    return CurrentRenderer();
}

std::vector<CameraPass> Renderer::Collect(const Camera* only) {
    std::vector<Camera*> cameras = Camera::AllCameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<CameraPass> passes;
    for (Camera* camera : cameras) {
        if (only && camera != only) continue;
        if (camera->PixelWidth() <= 0 || camera->PixelHeight() <= 0) continue;
        passes.push_back(CollectFor(*camera));
    }
    return passes;
}

void Renderer::Render() {
    lastFrame = Collect();
    // A windowed run on the real clock draws only frames that differ from the one on screen; headless
    // and --fixed-step runs (a manual clock) draw every frame, as their screenshots expect.
    const Engine* engine = Engine::Current();
    if (!backend->IsNull() && engine && !engine->Settings().headless) {
        FrameSignature signature = FrameSignature::Of(lastFrame);
        const uint64_t redraws = engine->RedrawRequests();
        if (shownSignature && signature.LooksLike(*shownSignature) && redraws == shownRedraws) {
            ++unchangedFrames;
            skippedLast = true;
            return;
        }
        shownSignature = std::move(signature);
        shownRedraws = redraws;
    }
    skippedLast = false;
    stats = {};
    stats.cameras = static_cast<int>(lastFrame.size());
    backend->BeginFrame();
    for (const CameraPass& pass : lastFrame) {
        stats.items += static_cast<int>(pass.items.size());
        backend->DrawPass(pass, stats);
    }
    backend->EndFrame();
}

bool Renderer::ReadPixels(const RenderTexture* target, Image& out) {
    return backend->ReadPixels(target, out);
}

std::optional<Image> Renderer::CaptureCamera(Camera& camera, int width, int height) {
    if (backend->IsNull()) {
        Log::Warning("Renderer", "capture needs the GL renderer");
        return std::nullopt;
    }
    auto target = RenderTexture::Create(width, height);
    std::shared_ptr<RenderTexture> saved = std::exchange(camera.targetTexture, target);
    std::vector<CameraPass> passes = Collect(&camera);
    FrameStats unused;  // a capture is not part of the frame's counts, and leaves the screen as it was
    for (const CameraPass& pass : passes)
        backend->DrawPass(pass, unused);
    camera.targetTexture = saved;
    Image image;
    if (passes.empty() || !backend->ReadPixels(target.get(), image)) return std::nullopt;
    return image;
}

std::optional<Image> Renderer::CaptureScreen() {
    // After frames that were not drawn the back buffer need not hold the picture: draw it there again.
    if (skippedLast) {
        backend->BeginFrame();
        FrameStats unused;
        for (const CameraPass& pass : lastFrame)
            backend->DrawPass(pass, unused);
    }
    Image image;
    if (!backend->ReadPixels(nullptr, image)) return std::nullopt;
    return image;
}

}  // namespace engine
