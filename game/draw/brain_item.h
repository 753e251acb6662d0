// BrainItem: the brain to bring to the character on brain levels.
#pragma once

#include "engine/physics3d/collision.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

/// Kinematic until the level's TriggerAction. Touching the character delivers it (sound, haptic, the
/// character's sparkle and win) and it is gone; once it has touched anything, lying still (speed under
/// 0.05) for FAIL_TIMER seconds loses the level. Main thread only.
class BrainItem : public ActionItem {
public:
    template <typename B>
    static void Reflect(B& b);
    static constexpr float FAIL_TIMER = 2.0f;
    static constexpr float STILL_SPEED = 0.05f;

    ItemType GetItemType() const override { return ItemType::BRAIN; }
    void OnCreate() override;
    void TriggerAction() override;
    void TriggerFloating() override;
    void UpdateLevel(float dt) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    float Ticker() const { return ticker; }

private:
    float ticker = 0;
    bool isFirstContact = false;
};

}  // namespace DrawPuzzle3DGame
