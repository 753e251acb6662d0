// Pieces::ActivePiece: a loose piece that, tapped, flies to a free slot of its number.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/input/touch_listener.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/levels/pieces/pieces_level.h"

namespace Pieces {

/// A touch down (not over a widget, while the level takes touches) on a piece that has not flown asks the
/// level for a slot: none loses the level; otherwise the piece flies there in TIMER seconds, easing out,
/// turning to the slot's rotation and growing to its scale, and stays (its HitArea off, so it hides no other
/// piece from taps); `landedEvent` fires as it lands. Main thread only.
class ActivePiece : public PieceItem, public engine::TouchListener {
public:
    static constexpr float TIMER = 0.25f;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<PieceItem>();
        b.Field("landedEvent", &ActivePiece::landedEvent);
    }

    void OnTouchDown(const engine::TouchInfo& info) override;
    void UpdateLevel(float dt) override;

    bool IsFlying() const { return isFlying; }
    /// The slot it flies to or sits in; null while loose.
    engine::Transform* Target() const { return target ? &target->GetTransform() : nullptr; }

    /// Called when the piece has landed in its slot (the scene hides its number tag).
    engine::SceneEvent landedEvent;

private:
    bool isFlying = false;
    engine::Handle<engine::GameObject> target;
    float ticker = 0;
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;
    engine::Vector3 startScale;
};

}  // namespace Pieces
