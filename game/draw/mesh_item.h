// MeshItem: a drawn stroke turned into a solid body; it loses the level when it strikes the head.
#pragma once

#include "engine/core/handle.h"
#include "engine/physics3d/collision.h"
#include "engine/render/mesh_renderer.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

/// Made by the level from its body template for every finished stroke; its capsule colliders are
/// children named by the stroke point where their run starts. Main thread only.
class MeshItem : public PhysicItem {
public:
    template <typename B>
    static void Reflect(B& b);
    void OnCreate() override;
    /// Striking the character's collider "head" while the level has no result yet: impact sound,
    /// haptic, explosion at the hit point, and the loss. Its first other contact knocks (it landed).
    void OnCollisionEnter(const engine::Collision& collision) override;
    bool HasLanded() const { return landed; }

    engine::Handle<engine::MeshRenderer> meshRenderer;

private:
    bool landed = false;
};

}  // namespace DrawPuzzle3DGame
