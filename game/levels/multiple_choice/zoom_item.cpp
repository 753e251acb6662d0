// MultipleChoice::ZoomItem: framing the picture on its material and the eased zoom out.
#include "game/levels/multiple_choice/zoom_item.h"

#include <algorithm>

#include "engine/math/easing.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace MultipleChoice {

// Shows a picture through a movable window and widens that window to the whole picture. Init comes
// first, storing the close-up and the sprite's place in its texture; TriggerZoom then restarts the
// ticker, and UpdateLevel moves the window through Apply until the level is won. The ticker is
// also the state: below ZOOMOUT_TIMER means zooming, and it starts at the limit, so the item is
// idle.
void ZoomItem::Init(const engine::Sprite& picture, engine::Vector2 offset, engine::Vector2 scale) {
    startOffset = offset;
    startScale = scale;
    // A sprite 256 wide at x 512 on a 1024 page gets origin 0.5 and size 0.25; the size tests
    // prevent a division by zero.
    if (picture.texture && picture.texture->Width() > 0 && picture.texture->Height() > 0) {
        const float w = static_cast<float>(picture.texture->Width());
        const float h = static_cast<float>(picture.texture->Height());
        regionOrigin = engine::Vector2(picture.region.x / w, picture.region.y / h);
        regionSize = engine::Vector2(picture.region.width / w, picture.region.height / h);
    }
    if (engine::MeshRenderer* mr = meshRenderer.Get()) mr->material.texture = picture.texture;
    Apply(startOffset, startScale);
}

void ZoomItem::Apply(engine::Vector2 offset, engine::Vector2 scale) {
    currentOffset = offset;
    currentScale = scale;
    engine::MeshRenderer* mr = meshRenderer.Get();
    if (!mr) return;
    // The window is given across the sprite; the material's coordinates run across the whole atlas page.
    mr->material.textureScale = engine::Vector2(regionSize.x * scale.x, regionSize.y * scale.y);
    mr->material.textureOffset =
        engine::Vector2(regionOrigin.x + regionSize.x * offset.x, regionOrigin.y + regionSize.y * offset.y);
}

void ZoomItem::TriggerZoom() {
    if (zoomed || IsZooming()) return;
    ticker = 0;
}

void ZoomItem::UpdateLevel(float dt) {
    if (!IsZooming()) return;
    // Capped so that a long frame still ends exactly on offset 0 and scale 1.
    ticker = std::min(ZOOMOUT_TIMER, ticker + dt);
    const float a = engine::Easing::QuadInOut(ticker / ZOOMOUT_TIMER);
    Apply(startOffset + (engine::Vector2(0, 0) - startOffset) * a,
          startScale + (engine::Vector2(1, 1) - startScale) * a);
    if (ticker >= ZOOMOUT_TIMER) {
        zoomed = true;
        SetWin();
    }
}

}  // namespace MultipleChoice
