// The editor's cameras (GroupCamera), the glow around the selected item (OutlineCamera) and the rotation
// handle (RotateCircle).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace DrawPuzzle3DGame::Editor {

class MovableItem;

/// Draws the layer "Ghost" (the selected item) over the scene with a glow: behind every renderer of the
/// highlighted item it places a halo, a flat unlit copy of its mesh grown by `glowWidth` world units on
/// each side, drawn in `glowColor`, with a fainter outer ring; this camera draws "Ghost" again over the
/// scene, so the item and its glow stay on top. Main thread only.
class OutlineCamera : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b);
    void Awake() override;
    void LateUpdate() override;

    /// The camera drawing the highlighted item (on this object).
    engine::Camera* HighlightCamera() const;
    void SetActive(bool value);
    bool IsActive() const;
    /// The item whose renderers get halos; nullptr removes them.
    void Highlight(MovableItem* item);
    /// The halo objects made for the highlighted item.
    size_t HaloCount() const { return halos.size(); }

    engine::Color glowColor{1.0f, 0.86f, 0.25f, 0.85f};
    float glowWidth = 0.09f;

private:
    void ClearHalos();
    void BuildHalos();

    engine::Handle<MovableItem> target;
    std::vector<engine::Handle<engine::GameObject>> halos;
};

/// The scene camera, the highlight camera and the grid camera, sized together. Main thread only.
class GroupCamera : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b);
    /// The layer the placement grid is drawn on (by the grid camera only).
    static constexpr const char* GRID_LAYER = "TransparentFX";

    /// Splits the layers: the scene camera leaves out the grid; the grid camera draws only the grid, over
    /// the scene's depth so items hide it; the highlight camera starts off.
    void Awake() override;

    /// The highlight camera while the highlight is on, else the scene camera: touch rays start here.
    engine::Camera* RenderCamera() const;
    float ZoomSize() const;
    void SetZoomSize(float size);
    void ActiveHighlightCamera();
    void DeactiveHighlightCamera();
    void ActiveGridView();
    void DeactiveGridView();
    bool IsGridActive() const;

    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<OutlineCamera> outlineCamera;
    engine::Handle<engine::Camera> gridCamera;
};

/// The rotation handle: a ring with a knob `dot` on a spoke `line`, turned to where the item points.
class RotateCircle : public engine::Component {
public:
    static constexpr float CIRCLE_RADIUS = 1.25f;
    template <typename B>
    static void Reflect(B& b);
    /// Changes the object's activity only when it differs.
    void SetActive(bool value);
    /// Knob at direction × CIRCLE_RADIUS; the spoke's up along `direction`.
    void LookAtDirection(const engine::Vector3& direction);

    engine::Handle<engine::GameObject> dot;
    engine::Handle<engine::GameObject> line;
};

}  // namespace DrawPuzzle3DGame::Editor
