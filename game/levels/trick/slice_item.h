// SliceItem: a stretchable sprite whose height the player pulls; pulling it far enough is the answer.
#pragma once

#include "engine/core/handle.h"
#include "game/levels/trick/shaking_item.h"

namespace engine {
class SpriteRenderer;
class BoxCollider2D;
class HitArea;
}  // namespace engine

namespace TrickyTest {

/// The sprite is drawn in the sliced mode; dragging changes its height by the touch's vertical travel
/// (never below minSlice). Past maxSlice, or released at acceptableSize or more, the level wins at once.
/// A shorter release grows the collider (a 2D box or a HitArea) over the stretched part; a quick tap shakes
/// it. A sprite on a child object grows upward from its bottom edge (the child moves up by half of each
/// change), as the colliders grow. Main thread only.
class SliceItem : public ShakingItem {
public:
    template <typename B>
    static void Reflect(B& b);

    void UpdateLevel(float dt) override;
    void OnTouchDrag(const engine::TouchInfo& info) override;
    void OnTouchUp(const engine::TouchInfo& info) override;
    void OnTap(const engine::TouchInfo& info) override { (void)info; }

    bool IsPulling() const { return pulling; }
    float Height() const;

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::BoxCollider2D> boxCollider;
    engine::Handle<engine::HitArea> hitArea;
    float minSlice = 1;
    float acceptableSize = 1;
    float maxSlice = 1;

private:
    /// World y of touch 0 through the main camera; false when there is no touch or no camera.
    static bool TouchWorldY(float& y);
    void SetHeight(float height);

    bool pulling = false;
    float startY = 0;
    float startHeight = 0;
};

}  // namespace TrickyTest
