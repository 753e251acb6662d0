// PhysicItem and ActionItem: draw-puzzle items with a rigid body, and those the first stroke sets going.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "engine/physics3d/collision.h"
#include "engine/physics3d/rigidbody.h"
#include "game/draw/level_item.h"

namespace DrawPuzzle3DGame {

/// Kinds of actors, reported by GetItemType.
enum class ItemType { DEFAULT_ITEM = 0, BOMB = 1, CHARACTER = 2, ALIEN = 3, BRAIN = 4, ENEMY = 5 };

/// An item with a rigid body (`body`, its own when not set in the scene). Bounces are spaced by at least
/// EFFECT_TIMER seconds, and so are trips through portals: a body touching a portal's zone comes out of
/// the other portal of the pair. Subclasses that hear triggers themselves call OnTriggerStay of this
/// class. Main thread only.
class PhysicItem : public LevelItem, public engine::CollisionListener3D {
public:
    template <typename B>
    static void Reflect(B& b);
    static constexpr float EFFECT_TIMER = 0.25f;

    void OnCreate() override;
    void UpdateLevel(float dt) override;

    bool CanBounce() const { return bouncingTicker <= 0; }
    /// Colliders on the body's object and below; counted on first use.
    int ColliderCount();
    /// A force (not an impulse) at a world point; no bounce again for EFFECT_TIMER.
    void TriggerBouncingForce(const engine::Vector3& force, const engine::Vector3& hitPoint);
    engine::Rigidbody* Body() const { return body.Get(); }
    bool CanTeleport() const { return teleportTicker <= 0; }
    /// Portal travel: staying in a portal part's zone moves the item to the pair's other part.
    void OnTriggerStay(engine::Collider& other) override;
    /// Speed at which a body leaves a portal, along the exit's up direction.
    static constexpr float PORTAL_EXIT_SPEED = 5;

    engine::Handle<engine::Rigidbody> body;

protected:
    float bouncingTicker = 0;
    float teleportTicker = 0;
    int colliderCount = -1;
};

/// An actor that waits, frozen, until the level's TriggerAction. Main thread only.
class ActionItem : public PhysicItem {
public:
    template <typename B>
    static void Reflect(B& b);
    virtual ItemType GetItemType() const { return ItemType::DEFAULT_ITEM; }
    virtual void TriggerAction() { isInAction = true; }
    virtual void TriggerFloating() { isFloating = true; }
    virtual void TriggerFinish() { isInAction = false; }
    /// Fires an animation trigger when the item has an animator, and tells OnTrigger.
    void SetTrigger(const std::string& trigger);
    bool IsInAction() const { return isInAction; }
    bool IsFloating() const { return isFloating; }

    engine::Handle<engine::Animator> animator;

protected:
    /// What an item shows for a trigger besides its animator (the character's face).
    virtual void OnTrigger(const std::string& trigger) { (void)trigger; }

    bool isInAction = false;
    bool isFloating = false;
};

}  // namespace DrawPuzzle3DGame
