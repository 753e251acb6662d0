// Shadow::ImageItem and Shadow::ShadowItem: a tappable picture, and a silhouette that sways to and fro.
#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/input/touch_listener.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/shadow/shadow_level.h"

namespace Shadow {

/// A picture in its slot. The first touch down on it (not over a widget, while the level takes touches)
/// chooses it once and asks the level whether it was right; a right one takes `activeColor` on its
/// background. Main thread only.
class ImageItem : public LevelItem, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("ID", &ImageItem::ID)
            .Field("img", &ImageItem::img)
            .Field("background", &ImageItem::background)
            .Field("activeColor", &ImageItem::activeColor);
    }

    /// Shows the picture of `id` and answers to it.
    void Setup(const std::string& id);
    void OnTouchDown(const engine::TouchInfo& info) override;
    bool IsActive() const { return isActive; }

    std::string ID;
    engine::Handle<engine::SpriteRenderer> img;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Color activeColor{0.49f, 0.84f, 0.45f, 1.0f};

private:
    bool isActive = false;
};

/// A silhouette: the picture drawn black, swinging between two local positions once every 2 s; it turns
/// to the picture's own colours when its picture is found. Main thread only.
class ShadowItem : public LevelItem {
public:
    static constexpr float TIMER = 1.0f;
    static constexpr float HORIZONTAL_RANGE = 2.0f;
    static constexpr float VERTICAL_RANGE = 1.0f;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("content", &ShadowItem::content);
    }

    /// Shows the picture of `id` in black (none when `id` names no picture).
    void Setup(const std::string& id);
    /// The swing of the j-th shadow: one of eight directions by j modulo 8, starting halfway.
    void SetSway(int j);
    /// The picture was found: drawn white (its own colours), above earlier finds by `order`.
    void Reveal(int order);
    void UpdateLevel(float dt) override;

    engine::Handle<engine::SpriteRenderer> content;
    engine::Vector3 startPos;
    engine::Vector3 destPos;
    float ticker = 0;
};

}  // namespace Shadow
