// Draws the canvases over the scene through the renderer: their quads become meshes seen by an overlay
// camera.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace engine {

class GameObject;
class Mesh;
class MeshRenderer;
class Texture2D;

/// An engine module that runs just before the renderer: it collects UiDrawList's quads and hands them to the
/// renderer as unlit, blended meshes (one per run of quads sharing a texture, in draw order) on layer
/// UI_LAYER, seen only by its own orthographic overlay camera. That camera maps screen pixels one to one,
/// draws after every scene camera (depth OVERLAY_DEPTH) and clears depth only, so widgets cover the scene.
/// The objects live at z = OVERLAY_Z, behind every scene camera. Install with UiOverlay::Install. Main
/// thread only. Without a renderer that draws (none, or the null renderer) it only lays the canvases out.
class UiOverlay : public EngineModule {
public:
    static constexpr int UI_LAYER = 31;
    static constexpr float OVERLAY_DEPTH = 1e6f;
    static constexpr float OVERLAY_Z = -1e5f;

    /// Adds the overlay to `engine` (owned by it) unless one is there, and lets UiSprites load sprites it
    /// was not given from textures in the assets folder.
    static UiOverlay& Install(Engine& engine);
    UiOverlay();
    ~UiOverlay() override;

    void OnRender() override;
    /// Mesh runs submitted by the last frame.
    size_t RunCount() const { return runsUsed; }

private:
    bool EnsureObjects();
    std::shared_ptr<Texture2D> TextureFor(const std::string& name);
    void SyncGlyphAtlas();
    MeshRenderer* RunRenderer(size_t index);
    void FillRun(MeshRenderer& renderer, const std::vector<UiQuad>& quads, size_t start, size_t end);

    Handle<GameObject> root;
    std::vector<Handle<GameObject>> runs;
    std::vector<std::shared_ptr<Mesh>> meshes;
    size_t runsUsed = 0;
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> textures;
    std::shared_ptr<Texture2D> glyphs;
    uint64_t glyphVersion = 0;
};

}  // namespace engine
