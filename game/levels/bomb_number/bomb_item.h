// BombNumber::BombItem: one numbered bomb that pops up, drifts, and explodes when tapped in turn.
#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/input/touch_listener.h"
#include "engine/math/vector2.h"
#include "game/levels/bomb_number/bomb_level.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace BombNumber {

/// A bomb: its label in `content`, its tint on `bombSR`, its drift on `body`. It grows from nothing to
/// ITEM_SCALE at SCALE_SPEED per second; a touch going down on it sends its id through bombPressedEvent.
/// Pop hides it and pushes every 2D body within EXPLODE_RADIUS away. `drag` slows its drift (per second)
/// so the field settles; it never turns, so its label stays upright. Main thread only.
class BombItem : public LevelItem, public engine::TouchListener {
public:
    static constexpr float ITEM_SCALE = 1.25f;
    static constexpr float SCALE_SPEED = 2.0f;
    static constexpr float EXPLODE_RADIUS = 2.0f;
    static constexpr float EXPLODE_FORCE = 3.0f;
    // A shape of zero size has no mass: the bomb starts from this instead of nothing.
    static constexpr float MIN_SCALE = 0.05f;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("content", &BombItem::content)
            .Field("bombSR", &BombItem::bombSR)
            .Field("body", &BombItem::body)
            .Field("drag", &BombItem::drag);
    }

    void Setup(int bombId, const std::string& label, const engine::Color& color);
    void UpdateLevel(float dt) override;
    void FixedUpdateLevel(float dt) override;
    void OnTouchDown(const engine::TouchInfo& info) override;

    /// Explodes once: hidden, the explosion spawned, the bodies around pushed.
    void Pop();
    void AddForce(const engine::Vector2& force);
    bool IsPopped() const { return isPop; }
    int ID() const { return id; }

    engine::Handle<engine::TextLabel> content;
    engine::Handle<engine::SpriteRenderer> bombSR;
    engine::Handle<engine::Rigidbody2D> body;
    std::function<void(int)> bombPressedEvent;
    float scale = 0;
    float drag = 0.6f;

private:
    int id = -1;
    bool isPop = false;
};

}  // namespace BombNumber
