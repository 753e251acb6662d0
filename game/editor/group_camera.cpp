// The editor's camera group, the selected item's glow and the rotation handle.
#include "game/editor/group_camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/editor/movable_item.h"

namespace DrawPuzzle3DGame::Editor {

// Draws the editor through a scene camera, a highlight camera and a grid camera, and adds a glow
// around the selected item. Turning the highlight on only enables its camera; Highlight then hangs
// halo objects under the item's meshes, so they move along with it. LateUpdate drops the halos
// once the item is gone or hidden, and turning the highlight off removes them before the camera
// stops. Zoom is written to all three cameras, since their pictures are laid over each other. The
// rotation handle at the end only poses its knob and spoke.
void OutlineCamera::Awake() {
    if (engine::Camera* cam = HighlightCamera()) {
        const int ghost = engine::Layers::NameToLayer("Ghost");
        // A missing layer gives a negative number, which must not be used as a shift count; the
        // mask then stays as it was.
        if (ghost >= 0) cam->cullingMask = 1u << ghost;
        // Clearing depth alone keeps the picture already drawn but forgets its distances, so the
        // item is drawn over things that stand in front of it.
        cam->clearFlags = engine::CameraClear::DEPTH_ONLY;
    }
}

engine::Camera* OutlineCamera::HighlightCamera() const {
    return GetComponent<engine::Camera>();
}

// Switches only the camera; existing halos are untouched, which is why DeactiveHighlightCamera
// removes them itself.
void OutlineCamera::SetActive(bool value) {
    if (engine::Camera* cam = HighlightCamera()) cam->SetEnabled(value);
}

bool OutlineCamera::IsActive() const {
    const engine::Camera* cam = HighlightCamera();
    return cam && cam->Enabled();
}

void OutlineCamera::Highlight(MovableItem* item) {
    // Choosing the same item again does nothing while its halos exist, but builds them anew if
    // LateUpdate has removed them.
    if (item == target.Get() && (item == nullptr || !halos.empty())) return;
    ClearHalos();
    target = engine::Handle<MovableItem>(item);
    if (item) BuildHalos();
}

void OutlineCamera::ClearHalos() {
    for (const auto& h : halos)
        if (engine::GameObject* halo = h.Get()) {
            // Hidden first, so the old halo is not drawn even if its destruction takes effect
            // later.
            halo->SetActive(false);
            engine::Destroy(halo);
        }
    halos.clear();
}

// Two rings per mesh: a bright one close to the outline and a faint wider one, both flat and behind the
// mesh, so only the part outside its silhouette shows.
void OutlineCamera::BuildHalos() {
    MovableItem* item = target.Get();
    if (!item) return;
    const int ghost = engine::Layers::NameToLayer("Ghost");
    for (engine::Renderable* r : item->Renderers()) {
        auto* mesh = dynamic_cast<engine::MeshRenderer*>(r);
        // Renderers of other kinds and mesh renderers without a mesh get no halo, as there is no
        // shape to copy.
        if (!mesh || !mesh->mesh) continue;
        engine::Transform& at = mesh->GetTransform();
        const engine::Vector3 ls = at.LossyScale();
        // The scale is divided by below, so zero is ruled out, and mirrored meshes are skipped
        // with it.
        if (ls.x <= 0 || ls.y <= 0 || ls.z <= 0) continue;
        for (int ring = 0; ring < 2; ++ring) {
            // With the default glowWidth of 0.09 the rings reach 0.09 and 0.198 world units past
            // the outline.
            const float width = glowWidth * (ring == 0 ? 1.0f : 2.2f);
            engine::GameObject* halo = engine::GameObject::Create(ring == 0 ? "Glow" : "GlowSoft", &at);
            if (!halo) continue;
            if (ghost >= 0) halo->SetLayer(ghost);
            // The halo is a child and inherits the mesh's scale, so the growth is divided by it.
            // For a unit mesh at scale 2 and width 0.09, the local scale is 2.18 / 2 = 1.09,
            // giving 2.18 in the world: 0.09 more on each side. Depth comes out as 0.02 whatever
            // the scale.
            halo->GetTransform().SetLocalScale(
                {(ls.x + 2 * width) / ls.x, (ls.y + 2 * width) / ls.y, 0.02f / ls.z});
            // 0.5 is the back face of a unit mesh; the gap behind it is 0.05 world units for the
            // inner ring and 0.07 for the outer.
            halo->GetTransform().SetLocalPosition({0, 0, 0.5f + (0.05f + 0.02f * ring) / ls.z});
            auto* copy = halo->AddComponent<engine::MeshRenderer>();
            copy->mesh = mesh->mesh;
            copy->material.lit = false;
            copy->material.color = glowColor;
            // With the default glow colour this gives an alpha of 0.85 * 0.4 = 0.34.
            if (ring == 1) copy->material.color.a = glowColor.a * 0.4f;
            copy->material.renderQueue = engine::TRANSPARENT_QUEUE + ring;
            halos.emplace_back(halo);
        }
    }
}

// The target is kept, so an item that becomes visible again gets its glow back only through
// another Highlight call.
void OutlineCamera::LateUpdate() {
    // An item destroyed or hidden (deleted) while highlighted takes its halos with it.
    if (!halos.empty() && (!target.Get() || !target.Get()->GetGameObject().ActiveInHierarchy())) ClearHalos();
}

void GroupCamera::Awake() {
    const int grid = engine::Layers::NameToLayer(GRID_LAYER);
    // Without the layer the bit is 0: the scene camera's mask stays unchanged and the grid camera
    // draws nothing.
    const uint32_t gridBit = grid >= 0 ? 1u << grid : 0;
    // The scene camera keeps "Ghost": touches are hit-tested against what it sees, and the handles live
    // there. The highlight camera draws that layer once more over the scene, glow included.
    if (engine::Camera* cam = mainCamera.Get()) cam->cullingMask &= ~gridBit;
    if (engine::Camera* cam = gridCamera.Get()) {
        cam->cullingMask = gridBit;
        cam->clearFlags = engine::CameraClear::NOTHING;
    }
    if (OutlineCamera* o = outlineCamera.Get()) o->SetActive(false);
}

engine::Camera* GroupCamera::RenderCamera() const {
    if (OutlineCamera* o = outlineCamera.Get(); o && o->IsActive())
        if (engine::Camera* cam = o->HighlightCamera()) return cam;
    return mainCamera.Get();
}

float GroupCamera::ZoomSize() const {
    const engine::Camera* cam = mainCamera.Get();
    return cam ? cam->orthographicSize : 0.0f;
}

// All three sizes must stay equal, or the glow and the grid would no longer line up with the
// scene.
void GroupCamera::SetZoomSize(float size) {
    if (engine::Camera* cam = mainCamera.Get()) cam->orthographicSize = size;
    if (OutlineCamera* o = outlineCamera.Get())
        if (engine::Camera* cam = o->HighlightCamera()) cam->orthographicSize = size;
    if (engine::Camera* cam = gridCamera.Get()) cam->orthographicSize = size;
}

void GroupCamera::ActiveHighlightCamera() {
    if (OutlineCamera* o = outlineCamera.Get()) o->SetActive(true);
}

void GroupCamera::DeactiveHighlightCamera() {
    if (OutlineCamera* o = outlineCamera.Get()) {
        // The halos must go before the camera does: they lie on "Ghost", which the scene camera
        // draws as well, so they would stay visible.
        o->Highlight(nullptr);
        o->SetActive(false);
    }
}

// Toggles the camera's whole object rather than the component, and IsGridActive accordingly reads
// the object's activity.
void GroupCamera::ActiveGridView() {
    if (engine::Camera* cam = gridCamera.Get()) cam->GetGameObject().SetActive(true);
}

void GroupCamera::DeactiveGridView() {
    if (engine::Camera* cam = gridCamera.Get()) cam->GetGameObject().SetActive(false);
}

bool GroupCamera::IsGridActive() const {
    const engine::Camera* cam = gridCamera.Get();
    return cam && cam->GetGameObject().ActiveInHierarchy();
}

void RotateCircle::SetActive(bool value) {
    if (GetGameObject().ActiveSelf() != value) GetGameObject().SetActive(value);
}

// Expects a unit vector, since a longer one would push the knob off the ring. Up puts the knob at
// (0, 1.25, 0) with the spoke at 0 degrees; right puts it at (1.25, 0, 0) with the spoke at -90.
void RotateCircle::LookAtDirection(const engine::Vector3& direction) {
    if (engine::GameObject* d = dot.Get()) d->GetTransform().SetLocalPosition(direction * CIRCLE_RADIUS);
    if (engine::GameObject* l = line.Get()) {
        // The spoke turns about z only, so its up points along the direction in the handle's plane.
        const float angle =
            engine::Vector3::SignedAngle(engine::Vector3::Up(), {direction.x, direction.y, 0}, {0, 0, 1});
        l->GetTransform().SetLocalEulerAngles({0, 0, angle});
    }
}

}  // namespace DrawPuzzle3DGame::Editor
