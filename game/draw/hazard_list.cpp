// Screen boxes around the draw level's dangers: their renderers' world bounds through the main camera.
#include "game/draw/hazard_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/draw/alien_suck.h"
#include "game/draw/bomb_item.h"
#include "game/draw/dead_zone.h"
#include "game/draw/deco_item.h"

namespace DrawPuzzle3DGame {

namespace {
struct Box {
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    void Add(const engine::Vector3& s) {
        xMin = std::min(xMin, s.x), yMin = std::min(yMin, s.y);
        xMax = std::max(xMax, s.x), yMax = std::max(yMax, s.y);
    }
    bool Empty() const { return xMax <= xMin || yMax <= yMin; }
};

/// The screen box around every active renderer at or below `root`.
Box ScreenBox(engine::GameObject& root, const engine::Camera& camera) {
    Box box;
    root.ForEachInTree([&](engine::GameObject& o) {
        if (!o.ActiveInHierarchy()) return;
        if (const auto* mesh = o.GetComponent<engine::MeshRenderer>(); mesh && mesh->Enabled()) {
            const engine::Bounds b = mesh->WorldBounds();
            for (int c = 0; c < 8; ++c) {
                const engine::Vector3 e{c & 1 ? b.extents.x : -b.extents.x,
                                        c & 2 ? b.extents.y : -b.extents.y,
                                        c & 4 ? b.extents.z : -b.extents.z};
                box.Add(camera.WorldToScreenPoint(b.center + e));
            }
        }
        if (const auto* sprite = o.GetComponent<engine::SpriteRenderer>(); sprite && sprite->Enabled()) {
            // A sprite is a unit quad scaled by its transform, centred on the object.
            const engine::Vector3 s = o.GetTransform().LossyScale() * 0.5f;
            const engine::Vector3 p = o.GetTransform().Position();
            box.Add(camera.WorldToScreenPoint(p - engine::Vector3(s.x, s.y, 0)));
            box.Add(camera.WorldToScreenPoint(p + engine::Vector3(s.x, s.y, 0)));
        }
    });
    return box;
}

template <typename T>
void Collect(const char* kind, const engine::Camera& camera, std::vector<HazardView>& out) {
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    for (T* item : engine::SceneManager::FindObjectsOfType<T>()) {
        Box b = ScreenBox(item->GetGameObject(), camera);
        b.xMin = std::max(b.xMin, 0.0f), b.yMin = std::max(b.yMin, 0.0f);
        b.xMax = std::min(b.xMax, w), b.yMax = std::min(b.yMax, h);
        if (b.Empty()) continue;
        out.push_back(
            {item->GetGameObject().Name(), kind, {b.xMin, b.yMin, b.xMax - b.xMin, b.yMax - b.yMin}});
    }
}
}  // namespace

std::vector<HazardView> VisibleHazards() {
    std::vector<HazardView> out;
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return out;
    Collect<DeadZone>("spikes", *camera, out);
    Collect<BombItem>("bomb", *camera, out);
    Collect<AlienSuck>("saucer", *camera, out);
    Collect<DecoItem>("cactus", *camera, out);
    return out;
}

}  // namespace DrawPuzzle3DGame
