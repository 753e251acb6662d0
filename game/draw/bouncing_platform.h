// BouncingPlatform: a spring pad that throws bodies off its face and dips under them.
#pragma once

#include "engine/math/vector3.h"
#include "engine/physics3d/collision.h"
#include "game/draw/platform_item.h"

namespace DrawPuzzle3DGame {

/// A pad on a kinematic body whose origin sits on its spring face. A body in contact that can be bounced
/// gets a force of boucingForce × its mass × FORCE_MULTIPLIER along the pad's up direction (away from the
/// side it touches), and the pad dips by mass × OFFSET (at most MAX_OFFSET) and eases back over
/// SPRING_TIMER seconds. Stretches horizontally only. Main thread only.
class BouncingPlatform : public PlatformItem, public engine::CollisionListener3D {
public:
    template <typename B>
    static void Reflect(B& b);
    static constexpr float FORCE_MULTIPLIER = 500;
    static constexpr float SPRING_TIMER = 0.25f;
    static constexpr float OFFSET = 0.1f;
    static constexpr float MAX_OFFSET = 0.25f;

    bool ResizeVertical() const override { return false; }
    void Start() override;
    void UpdateLevel(float dt) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    const engine::Vector3& DefaultPos() const { return defaultPos; }
    const engine::Vector3& SpringPos() const { return springPos; }

    float boucingForce = 0.5f;

private:
    engine::Vector3 defaultPos;
    engine::Vector3 springPos;
    float ticker = 0;
};

}  // namespace DrawPuzzle3DGame
