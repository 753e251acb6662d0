// Builds the demo scene and the component that logs touch notices.
#include "engine/render/demo/demo_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/hit_area.h"
#include "engine/input/touch_listener.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace engine {

namespace {

/// Logs each touch notice its object receives.
class NoticeLogger : public Component, public TouchListener {
public:
    void OnTouchDown(const TouchInfo&) override { Note("down"); }
    void OnTouchUp(const TouchInfo&) override { Note("up"); }
    void OnTap(const TouchInfo&) override { Note("tap"); }
    void OnTouchDrag(const TouchInfo& info) override {
        // Drag notices in other phases, such as a finger held still, write nothing to the log.
        if (info.touch.phase == TouchPhase::MOVED) Note("drag");
    }

private:
    void Note(const char* what) { Log::Info("Demo", GetGameObject().Name() + ": " + what); }
};

/// A box of the given size with its two end faces left open, as the draw puzzles' bars are.
std::shared_ptr<Mesh> OpenBar(Vector3 size) {
    // Half extents, so the bar is centred on its object's origin and turns about its middle.
    Vector3 h = size * 0.5f;
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<uint32_t> t;
    // Adds one rectangle as triangles a-b-c and a-c-d, so the corners must be given in order
    // around the edge. Each face gets its own four vertices, because a corner shared with the next
    // face could hold only one normal and the edges would be shaded as if rounded. The second face
    // starts at base 4 and adds indices 4, 5, 6, 4, 6, 7.
    auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, c, d});
        n.insert(n.end(), {normal, normal, normal, normal});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Four faces run along x and the two x ends are left out, giving 16 vertices and 24 indices.
    // The top and bottom list their corners in the same x and z order although their normals are
    // opposite, so the winding does not tell front from back. That works because the GL backend
    // draws both sides of a triangle.
    face({-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, Vector3::Up());
    face({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, Vector3::Down());
    face({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, Vector3::Back());
    face({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, Vector3::Forward());
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(v));
    mesh->SetTriangles(std::move(t));
    mesh->SetNormals(std::move(n));
    return mesh;
}

/// A white square with a darker frame, for the sliced panel.
std::shared_ptr<Texture2D> PanelTexture() {
    auto texture = Texture2D::Create(32, 32, {250, 250, 245, 255});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The frame is six pixels thick: columns and rows 0 to 5 and 26 to 31. AddSprites
            // repeats this thickness as the sprite's border, so change both together.
            if (x < 6 || y < 6 || x >= 26 || y >= 26) texture->SetPixel(x, y, {70, 80, 110, 255});
        }
    }
    // Sharp edges: bilinear filtering would smear the frame into the stretched middle.
    texture->filter = FilterMode::POINT;
    // The GL backend hands the filter to the driver only while uploading a new version, so pixels
    // and filter are both settled before this call.
    texture->Apply();
    return texture;
}

// Returns the new object so that callers can chain AddComponent onto it.
GameObject* Place(Scene& scene, const char* name, Vector3 position) {
    GameObject* object = GameObject::CreateIn(scene, name);
    object->GetTransform().SetPosition(position);
    return object;
}

void AddSprites(Scene& scene) {
    // The panel is put in "Back", listed ahead of "Default", so that it lies under the squares,
    // which leave their layer unset.
    SortingLayers::Set({"Back", "Default", "Front"});
    auto* panel = Place(scene, "Panel", {0, -1, 1})->AddComponent<SpriteRenderer>();
    panel->sprite = Sprite::FromTexture(PanelTexture(), 32);
    // Matches the frame painted by PanelTexture, so slicing keeps the corners at their own size
    // while the plain middle stretches to fill the panel.
    panel->sprite.border = {6, 6, 6, 6};
    panel->drawMode = SpriteDrawMode::SLICED;
    panel->size = {4.6f, 2.6f};
    panel->sortingLayerName = "Back";
    // One texture serves all three squares and the sprite colour tints it, so the GPU holds a
    // single copy.
    auto white = Texture2D::Create(8, 8);
    // Blue is slightly transparent, which lets blending show what lies beneath it.
    const Color colors[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.4f, 1}, {0.3f, 0.5f, 0.95f, 0.85f}};
    const char* names[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        // The steps place the squares at (-0.9, -0.7), (-0.1, -1.0) and (0.7, -1.3). They share z
        // = 0, so it is sortingOrder that decides which one is on top where they overlap.
        GameObject* object = Place(scene, names[i], {-0.9f + 0.8f * i, -0.7f - 0.3f * i, 0});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::FromTexture(white, 8);
        sprite->color = colors[i];
        sprite->sortingOrder = i;
        object->AddComponent<HitArea>();
        object->AddComponent<NoticeLogger>();
    }
}

void AddText(Scene& scene) {
    auto* english = Place(scene, "English", {0, 4, 0})->AddComponent<TextLabel>();
    english->text = "Hello, Ostrilon";
    english->fontSize = 56;
    english->color = {0.1f, 0.1f, 0.15f, 1};
    auto* arabic = Place(scene, "Arabic", {0, 3.2f, 0})->AddComponent<TextLabel>();
    arabic->text = "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645";
    arabic->fontSize = 56;
    arabic->color = {0.6f, 0.15f, 0.3f, 1};
}

}  // namespace

void BuildRenderDemoScene(Scene& scene) {
    // The name is the one Camera::Main looks for first. From z = -10 the camera looks along +z,
    // which puts the objects near z = 0 well inside its default clip range of 0.3 to 1000. Its
    // default half height of 5 shows y from -5 to 5, enough for the labels at the top and the line
    // at the bottom.
    auto* camera = Place(scene, "Main Camera", {0, 0, -10})->AddComponent<Camera>();
    camera->backgroundColor = {0.93f, 0.9f, 0.82f, 1};
    GameObject* sun = Place(scene, "Sun", {});
    // Mesh drawing uses a light direction and no light position, so the sun is turned rather than
    // placed.
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    GameObject* bar = Place(scene, "Bar", {0, 1.6f, 0});
    bar->GetTransform().SetEulerAngles({25, 35, 10});
    auto* mesh = bar->AddComponent<MeshRenderer>();
    mesh->mesh = OpenBar({3, 0.6f, 0.6f});
    mesh->material.color = {0.95f, 0.6f, 0.2f, 1};
    auto* area = bar->AddComponent<HitArea>();
    // Repeats the bar's width and height from OpenBar; a change to the mesh size does not carry
    // over to the touch area.
    area->size = {3, 0.6f};
    bar->AddComponent<NoticeLogger>();

    AddSprites(scene);
    auto* line = Place(scene, "Line", {})->AddComponent<LineRenderer>();
    line->positions = {
        {-2.3f, -3.4f, 0}, {-1.2f, -2.8f, 0}, {0, -3.6f, 0}, {1.2f, -2.8f, 0}, {2.3f, -3.4f, 0}};
    line->width = 0.08f;
    line->color = {0.2f, 0.2f, 0.7f, 1};
    line->endColor = {0.9f, 0.2f, 0.6f, 1};
    AddText(scene);
}

}  // namespace engine
