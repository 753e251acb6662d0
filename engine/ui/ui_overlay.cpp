// The overlay pass: widget quads as meshes under a pixel-exact orthographic camera drawn after the scene.
#include "engine/ui/ui_overlay.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/internal/ui_draw_list.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

UiOverlay& UiOverlay::Install(Engine& engine) {
    if (UiOverlay* existing = engine.FindModule<UiOverlay>()) return *existing;
    // Sprites not registered in code come from images in the assets folder, sliced as their settings file
    // beside the image says (see engine/render/sprite_metadata.h).
    UiSprites::SetLoader([](std::string_view path) -> std::optional<UiSprite> {
        const Sprite sprite = Sprite::Load(path);
        if (!sprite.Valid()) return std::nullopt;
        const float w = static_cast<float>(sprite.texture->Width()),
                    h = static_cast<float>(sprite.texture->Height());
        const Rect& r = sprite.region;
        return UiSprite{Sprite::TexturePath(path), Rect(r.x / w, r.y / h, r.width / w, r.height / h),
                        r.Size(), sprite.border};
    });
    return engine.AddOwnedModule(std::make_unique<UiOverlay>());
}

UiOverlay::UiOverlay() {
    order = Renderer::ORDER - 1;
}

UiOverlay::~UiOverlay() = default;

bool UiOverlay::EnsureObjects() {
    if (root) return true;
    runs.clear();
    meshes.clear();
    GameObject* made = GameObject::Create("UiOverlay");
    if (!made) return false;  // no scene to hold the objects yet
    made->SetLayer(UI_LAYER);
    made->GetTransform().SetPosition({0, 0, OVERLAY_Z});
    GameObject* eye = GameObject::Create("UiOverlayCamera", &made->GetTransform());
    eye->SetLayer(UI_LAYER);
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->depth = OVERLAY_DEPTH;
    camera->cullingMask = 1u << UI_LAYER;
    camera->clearFlags = CameraClear::DEPTH_ONLY;
    root = Handle<GameObject>(made);
    return true;
}

void UiOverlay::SyncGlyphAtlas() {
    const GlyphAtlas& atlas = FontLibrary::Atlas();
    if (glyphs && glyphVersion == atlas.Version()) return;
    // Coverage becomes alpha over white; rows stay top first, as an image's.
    Image image(atlas.Width(), atlas.Height());
    const std::vector<uint8_t>& coverage = atlas.Pixels();
    for (size_t i = 0; i < image.pixels.size() && i < coverage.size(); ++i)
        image.pixels[i] = {255, 255, 255, coverage[i]};
    if (glyphs && glyphs->Width() == image.width && glyphs->Height() == image.height) {
        glyphs->SetPixels(image);
        glyphs->Apply();
    } else {
        glyphs = Texture2D::FromImage(std::move(image));
        // Replaced as a whole on every change, so the GPU copy is the only one it needs.
        glyphs->SetKeepsPixels(false);
    }
    glyphVersion = atlas.Version();
}

std::shared_ptr<Texture2D> UiOverlay::TextureFor(const std::string& name) {
    if (name.empty()) return Texture2D::White();
    if (name == Text::GLYPH_ATLAS) {
        SyncGlyphAtlas();
        return glyphs;
    }
    auto it = textures.find(name);
    if (it == textures.end()) {
        std::shared_ptr<Texture2D> loaded = Texture2D::Load(name);
        if (!loaded && name.find('.') == std::string::npos) loaded = Texture2D::Load(name + ".png");
        it = textures.emplace(name, std::move(loaded)).first;
    }
    return it->second ? it->second : Texture2D::White();
}

MeshRenderer* UiOverlay::RunRenderer(size_t index) {
    if (index == runs.size()) {
        GameObject* run = GameObject::Create("UiRun", &root->GetTransform());
        run->SetLayer(UI_LAYER);
        auto* renderer = run->AddComponent<MeshRenderer>();
        renderer->mesh = std::make_shared<Mesh>();
        renderer->material.lit = false;
        renderer->material.renderQueue = TRANSPARENT_QUEUE;
        runs.emplace_back(run);
    }
    GameObject* run = runs[index].Get();
    if (!run) return nullptr;
    run->SetActive(true);
    return run->GetComponent<MeshRenderer>();
}

void UiOverlay::FillRun(MeshRenderer& renderer, const std::vector<UiQuad>& quads, size_t start, size_t end) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    for (size_t i = start; i < end; ++i) {
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const UiVertex& v : quads[i].corners) {
            vertices.emplace_back(v.position.x, v.position.y, 0);
            uv.push_back(v.uv);
            colors.push_back(quads[i].color);
        }
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    renderer.mesh->SetVertices(std::move(vertices));
    renderer.mesh->SetUV(std::move(uv));
    renderer.mesh->SetColors(std::move(colors));
    renderer.mesh->SetTriangles(std::move(triangles));
    renderer.material.texture = TextureFor(quads[start].texture);
}

void UiOverlay::OnRender() {
    runsUsed = 0;
    // With no renderer that draws (headless), the canvases are still laid out for hit tests and dumps,
    // but no quads, meshes or textures are made for them.
    if (const Renderer* renderer = Renderer::Current(); !renderer || renderer->IsNull()) {
        UiDrawList::LayOut();
        for (Handle<GameObject>& run : runs) {
            if (GameObject* unused = run.Get()) unused->SetActive(false);
        }
        return;
    }
    const std::vector<UiQuad> quads = UiDrawList::Collect();
    if (!EnsureObjects()) return;
    Transform* eye = root->GetTransform().GetChild(0);
    if (Camera* camera = eye ? eye->GetGameObject().GetComponent<Camera>() : nullptr) {
        camera->orthographicSize = Screen::Height() * 0.5f;
        eye->SetLocalPosition({Screen::Width() * 0.5f, Screen::Height() * 0.5f, -10});
    }
    // One mesh per run of quads sharing a texture, drawn in order.
    for (size_t start = 0; start < quads.size();) {
        size_t end = start;
        while (end < quads.size() && quads[end].texture == quads[start].texture)
            ++end;
        MeshRenderer* renderer = RunRenderer(runsUsed);
        if (!renderer) break;
        FillRun(*renderer, quads, start, end);
        renderer->sortingOrder = static_cast<int>(runsUsed);
        ++runsUsed;
        start = end;
    }
    for (size_t i = runsUsed; i < runs.size(); ++i) {
        if (GameObject* unused = runs[i].Get()) unused->SetActive(false);
    }
}

}  // namespace engine
