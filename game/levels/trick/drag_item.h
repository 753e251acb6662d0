// DragItem: a picture the player drags; on release it glides to its destination (home, or a drop target).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_event.h"
#include "engine/math/vector3.h"
#include "game/levels/trick/shaking_item.h"

namespace engine {
class Renderable;
}

namespace TrickyTest {

/// A FailItem that moves: a quick tap is a wrong tap; a drag moves it with the finger (held to its locks and
/// range around its starting world position) and, on release, it glides to its destination in MOVING_TIMER
/// seconds: where it started unless a DragResult set another. Every drag that ends counts as an attempt
/// towards the hint. While dragged it draws on the sorting layer "Drag" (or, where no such layer is
/// defined, DRAG_ORDER above its own order). Main thread only.
class DragItem : public FailItem {
public:
    static constexpr float MOVING_TIMER = 0.25f;
    static constexpr int DRAG_ORDER = 100;
    static constexpr const char* DRAG_LAYER = "Drag";

    template <typename B>
    static void Reflect(B& b);

    void OnCreate() override;
    void UpdateLevel(float dt) override;
    void OnTouchDown(const engine::TouchInfo& info) override;
    void OnTouchDrag(const engine::TouchInfo& info) override;
    void OnTouchUp(const engine::TouchInfo& info) override;
    /// The release decides (see OnTouchUp); the tap notice after it does nothing more.
    void OnTap(const engine::TouchInfo& info) override { (void)info; }

    void TriggerDragLayer();
    void ResumeDefaultLayer();
    /// Destination back to the position, rotation and scale the item had on creation.
    void ResetDefaultPos();
    /// A new destination: a world position, local Euler angles (degrees) and a local scale.
    void SetNewDestination(const engine::Vector3& newDestination, const engine::Vector3& euler,
                           const engine::Vector3& scale);
    void OnReachDestination();

    bool IsHolding() const { return isHolding; }
    bool IsDragging() const { return isDragging; }
    bool IsGliding() const { return shouldGoToDestination; }

    bool lockedLeft = false, lockedRight = false, lockedUp = false, lockedDown = false;
    bool isLimitRange = false;
    float horizontalRange = 2, verticalRange = 2;
    bool enableDragLayer = true;
    bool enableResumeLayerReachResult = false;
    engine::SceneEvent startDragEvent;
    engine::SceneEvent defaultReachDestinationEvent;
    /// Set by a drop target; invoked once on arrival.
    std::function<void()> ReachDestinationEvent;
    bool BackToDestination = true;

private:
    engine::Vector3 Constrain(engine::Vector3 target) const;
    bool FollowTouch();

    engine::Vector3 startSize, destSize;
    engine::Vector3 destinationPos;
    engine::Vector3 defaultWorldPos;
    engine::Vector3 startPos;
    engine::Vector3 defaultEuler, destinationEuler, startEuler;
    engine::Vector3 createdPos, createdSize, createdEuler;
    bool isHolding = false;
    bool shouldGoToDestination = false;
    float glideTicker = 0;
    std::vector<engine::Renderable*> contentSR;
    std::vector<std::string> defaultLayers;
    std::vector<int> defaultOrders;
    bool dragLayerKnown = false;
    bool onDragLayer = false;
    engine::Vector3 touchOffset;
    bool isTouchDown = false;
    bool isDragging = false;
};

}  // namespace TrickyTest
