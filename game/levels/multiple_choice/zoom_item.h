// MultipleChoice::ZoomItem: the picture of a zoom level, first seen as a close-up, then zoomed out whole.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/multiple_choice/choice_level.h"

namespace engine {
class MeshRenderer;
}

namespace MultipleChoice {

/// Shows a sprite on `meshRenderer`'s material through a window of the sprite's own texture coordinates
/// (offset and scale, 0..1 across the sprite, inside its atlas region). TriggerZoom widens the window to
/// the whole picture over ZOOMOUT_TIMER seconds (eased in and out) and then wins the level. Main thread
/// only.
class ZoomItem : public LevelItem {
public:
    static constexpr float ZOOMOUT_TIMER = 0.5f;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("meshRenderer", &ZoomItem::meshRenderer);
    }

    /// Puts `picture` on the material, framed on the close-up.
    void Init(const engine::Sprite& picture, engine::Vector2 startOffset, engine::Vector2 startScale);
    /// Starts the zoom out (once).
    void TriggerZoom();
    void UpdateLevel(float dt) override;

    bool IsZooming() const { return ticker < ZOOMOUT_TIMER; }
    bool HasZoomed() const { return zoomed; }
    /// The window now shown, in the sprite's own coordinates.
    engine::Vector2 CurrentOffset() const { return currentOffset; }
    engine::Vector2 CurrentScale() const { return currentScale; }

    engine::Handle<engine::MeshRenderer> meshRenderer;
    float ticker = ZOOMOUT_TIMER;
    engine::Vector2 startOffset;
    engine::Vector2 startScale{1, 1};

private:
    void Apply(engine::Vector2 offset, engine::Vector2 scale);

    engine::Vector2 regionOrigin{0, 0};
    engine::Vector2 regionSize{1, 1};
    engine::Vector2 currentOffset;
    engine::Vector2 currentScale{1, 1};
    bool zoomed = false;
};

}  // namespace MultipleChoice
