// DragItem: following the finger within its locks, the quick-tap rule, the glide and the drag layer.
#include "game/levels/trick/drag_item.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/renderable.h"
#include "game/levels/trick/feedback.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

namespace {
// Moves an item with the finger and, on release, shakes it for a quick tap or glides it to its
// destination. OnCreate records the starting pose and sorting; OnTouchDown stores where the item
// was gripped, FollowTouch keeps that grip, and OnTouchUp saves the release pose as the start of
// the glide. UpdateLevel blends from there to the destination pose, and OnReachDestination fires
// the events and restores the sorting. Glide poses are local to the parent, while the drag limits
// are measured in world space from defaultWorldPos.
engine::Vector3 LerpEuler(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return {engine::Mathf::LerpAngle(a.x, b.x, t), engine::Mathf::LerpAngle(a.y, b.y, t),
            engine::Mathf::LerpAngle(a.z, b.z, t)};
}
}  // namespace

void DragItem::OnCreate() {
    FailItem::OnCreate();
    engine::Transform& t = GetTransform();
    defaultWorldPos = t.Position();
    createdPos = destinationPos = startPos = t.LocalPosition();
    createdSize = startSize = destSize = t.LocalScale();
    createdEuler = defaultEuler = destinationEuler = t.LocalEulerAngles();
    GetGameObject().GetComponentsInChildren(contentSR, true);
    // defaultLayers and defaultOrders run parallel to contentSR, and the layer methods index all
    // three together, so their sizes and order must stay equal.
    for (engine::Renderable* r : contentSR) {
        defaultLayers.push_back(r->sortingLayerName);
        defaultOrders.push_back(r->sortingOrder);
    }
    const auto& names = engine::SortingLayers::Names();
    dragLayerKnown = std::find(names.begin(), names.end(), DRAG_LAYER) != names.end();
}

void DragItem::TriggerDragLayer() {
    // The flag makes repeated calls harmless and lets ResumeDefaultLayer skip items that were not
    // raised.
    if (onDragLayer) return;
    onDragLayer = true;
    for (size_t i = 0; i < contentSR.size(); ++i) {
        if (dragLayerKnown)
            contentSR[i]->sortingLayerName = DRAG_LAYER;
        else
            contentSR[i]->sortingOrder = defaultOrders[i] + DRAG_ORDER;
    }
}

void DragItem::ResumeDefaultLayer() {
    if (!onDragLayer) return;
    onDragLayer = false;
    for (size_t i = 0; i < contentSR.size(); ++i) {
        contentSR[i]->sortingLayerName = defaultLayers[i];
        contentSR[i]->sortingOrder = defaultOrders[i];
    }
}

void DragItem::OnTouchDown(const engine::TouchInfo& info) {
    if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    FailItem::OnTouchDown(info);
    isHolding = isTouchDown = true;
    isDragging = false;
    engine::Vector3 touch;
    if (Feedback::TouchWorld(touch)) {
        // The grip offset keeps the item from jumping to the finger: gripped at x 1.5 while
        // standing at 1, it moves to 2.5 when the finger reaches 3.
        touchOffset = touch - GetTransform().Position();
    } else {
        engine::Log::Error("[Corvane]", "catch touch exception on some devices. Message: no touch position");
        // With no grip known, FollowTouch takes the offset from the first position it can read.
        isTouchDown = false;
    }
    if (isShaking) OnDoneShaking();
}

bool DragItem::FollowTouch() {
    engine::Vector3 touch;
    if (!Feedback::TouchWorld(touch)) {
        engine::Log::Error("[Corvane]", "catch touch exception on some devices. Message: no touch position");
        return false;
    }
    // This call only takes the grip; the item starts to move with a later one.
    if (!isTouchDown) {
        touchOffset = touch - GetTransform().Position();
        isTouchDown = true;
        return false;
    }
    // While the touch still counts as a tap the item stays put, so a short press does not drag it.
    if (IsTapping()) return false;
    // Runs once per drag, because isDragging is cleared by the next press or release.
    if (!isDragging) {
        isDragging = true;
        startDragEvent.Invoke();
        if (enableDragLayer) TriggerDragLayer();
        if (isShaking) OnDoneShaking();
    }
    GetTransform().SetPosition(Constrain(touch - touchOffset));
    return true;
}

// Applies the sideways locks, then the range, then the vertical locks, each measured from the
// item's first world position. With home x at 1 and horizontalRange 2, a target x of 5 becomes 3.
// The range step also resets z to its home value. Both ranges must be zero or more, since
// std::clamp needs its lower bound not to exceed the upper one.
engine::Vector3 DragItem::Constrain(engine::Vector3 target) const {
    const engine::Vector3& home = defaultWorldPos;
    if ((lockedLeft && target.x < home.x) || (lockedRight && target.x > home.x)) target.x = home.x;
    if (isLimitRange) {
        float dx = std::clamp(target.x - home.x, -horizontalRange, horizontalRange);
        float dy = std::clamp(target.y - home.y, -verticalRange, verticalRange);
        target = {home.x + dx, home.y + dy, home.z};
    }
    if ((lockedDown && target.y < home.y) || (lockedUp && target.y > home.y)) target.y = home.y;
    return target;
}

void DragItem::OnTouchDrag(const engine::TouchInfo& info) {
    (void)info;
    if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    const Level* l = GetLevel();
    if (!l || !l->EnableTouch() || OstrilonGame::InputWrapper::TouchCount() < 1) return;
    FollowTouch();
}

void DragItem::OnTouchUp(const engine::TouchInfo& info) {
    if (OstrilonGame::InputWrapper::IsPointerOverUI(0)) return;
    isHolding = isDragging = false;
    isTouchDown = false;
    Level* l = GetLevel();
    // A quick tap shakes the item only if it is neither shaking nor on its way to the destination,
    // and it returns before a new glide is set up.
    if (IsTapping()) {
        isTapping = false;
        if (!isShaking && !shouldGoToDestination && l && l->EnableTouch())
            TriggerShaking(TapWorldPosition(info, "[DragItem]", ""));
        return;
    }
    engine::Transform& t = GetTransform();
    // The glide starts from the pose at release, in the same local space as the destination.
    startPos = t.LocalPosition();
    startSize = t.LocalScale();
    startEuler = t.LocalEulerAngles();
    // An item already at its destination position skips the glide and counts as arrived at once.
    if (BackToDestination && startPos != destinationPos) {
        shouldGoToDestination = true;
        glideTicker = 0;
        // Range leaves out its upper bound, so this adds 0 to 3; the four sound ids from
        // SFX_WHOOSH_1 on must stay consecutive.
        int whoosh =
            static_cast<int>(OstrilonGame::SoundIDs::SFX_WHOOSH_1) + engine::Random::Default().Range(0, 4);
        OstrilonGame::SoundSystem::Play(static_cast<OstrilonGame::SoundIDs>(whoosh));
    } else {
        OnReachDestination();
    }
    if (l) l->TriggerFail();
}

void DragItem::UpdateLevel(float dt) {
    FailItem::UpdateLevel(dt);
    // Holding or shaking pauses the glide; glideTicker keeps its value, so the glide can go on
    // from the same point.
    if (!shouldGoToDestination || isHolding || isShaking) return;
    glideTicker = std::min(glideTicker + dt, MOVING_TIMER);
    // The easing argument reaches 1 after 0.25 seconds of gliding.
    float t = Feedback::EaseOut(0, 1, 4 * glideTicker);
    engine::Transform& tr = GetTransform();
    tr.SetLocalPosition(engine::Vector3::Lerp(startPos, destinationPos, t));
    if (startSize != destSize) tr.SetLocalScale(engine::Vector3::Lerp(startSize, destSize, t));
    if (startEuler != destinationEuler) tr.SetLocalEulerAngles(LerpEuler(startEuler, destinationEuler, t));
    if (glideTicker >= MOVING_TIMER) OnReachDestination();
}

void DragItem::OnReachDestination() {
    shouldGoToDestination = false;
    if (ReachDestinationEvent) {
        // The one-time event is taken out and cleared before it runs, so a new event set by the
        // callback itself is not wiped afterwards.
        auto event = std::move(ReachDestinationEvent);
        ReachDestinationEvent = nullptr;
        event();
        // After a one-time event the item stays raised unless this flag is set; the default path
        // below restores the sorting without asking.
        if (enableResumeLayerReachResult) ResumeDefaultLayer();
        return;
    }
    defaultReachDestinationEvent.Invoke();
    ResumeDefaultLayer();
}

// Changes only the target, not the item's present pose. UpdateLevel reads the target on each step,
// so a glide already under way turns towards it.
void DragItem::ResetDefaultPos() {
    destinationPos = createdPos;
    destSize = createdSize;
    destinationEuler = createdEuler;
}

void DragItem::SetNewDestination(const engine::Vector3& newDestination, const engine::Vector3& euler,
                                 const engine::Vector3& scale) {
    engine::Transform* parent = GetTransform().Parent();
    // newDestination is a world position and is converted for the local glide; euler and scale are
    // stored unchanged and applied as local values.
    destinationPos = parent ? parent->InverseTransformPoint(newDestination) : newDestination;
    destinationEuler = euler;
    destSize = scale;
}

}  // namespace TrickyTest
