// AlienSuck: a flying saucer whose tractor beam carries off the first body it catches.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "engine/physics3d/collision.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

/// After the level's TriggerAction the alien waits two frames, then lowers its beam (`suckLight`, whose
/// local y scale is its length; it carries a trigger) over SUCK_TIMER seconds toward the ground below. A
/// body on the layers "Obstacle" or "Character" that the beam meets is frozen and hung in the holder
/// (`attachedSuckItem`); the beam waits WAIT_TIMER, then draws in with the holder shrinking into the
/// saucer, and the alien flies away (animation trigger "flyAway", whose end calls TriggerFinish). Taking
/// the character or the brain loses the level when it has gone; taking a bomb blows the alien up at once.
/// A beam that reaches the ground first draws in empty. Main thread only.
class AlienSuck : public ActionItem {
public:
    template <typename B>
    static void Reflect(B& b);
    enum class State { INACTION = 0, LIGHT_DOWN = 1, WAITING = 2, LIGHT_UP = 3, ACTION = 4, SKIP_FRAME = 5 };
    static constexpr float WAIT_TIMER = 0.25f;
    /// How far down the beam looks for the ground.
    static constexpr float GROUND_RAY = 10.0f;

    ItemType GetItemType() const override { return ItemType::ALIEN; }
    void TriggerAction() override;
    void TriggerFinish() override;
    void UpdateLevel(float dt) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void SetState(State s);

    State GetState() const { return state; }
    ActionItem* SuckItem() const { return suckItem.Get(); }
    bool HasCaught() const { return caught; }
    bool ShouldTriggerFailed() const { return shouldTriggerFailed; }
    float GroundPosition() const { return groundPosition; }

    engine::Handle<engine::GameObject> suckLight;
    engine::Handle<engine::GameObject> attachedSuckItem;
    float SUCK_TIMER = 1;
    engine::Vector3 lightScale{1, 0, 1};
    int frameSkip = 1;

private:
    engine::Transform* Beam() const { return suckLight ? &suckLight->GetTransform() : nullptr; }
    engine::Transform* Holder() const {
        return attachedSuckItem ? &attachedSuckItem->GetTransform() : nullptr;
    }

    engine::Handle<ActionItem> suckItem;
    /// Something was caught (a drawn body counts, though it has no ActionItem).
    bool caught = false;
    engine::Handle<engine::GameObject> caughtObject;
    State state = State::INACTION;
    float groundPosition = 1;
    bool shouldTriggerFailed = false;
    float ticker = 0;
    engine::Vector3 attachedPosition;
};

}  // namespace DrawPuzzle3DGame
