// Registration of the trick puzzles' level and items, with their field lists.
#include "game/levels/trick/trick_components.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/input/hit_area.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/shape_colliders2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/item_loader.h"
#include "game/levels/trick/anim_slider.h"
#include "game/levels/trick/ball_item.h"
#include "game/levels/trick/ball_level.h"
#include "game/levels/trick/button_item.h"
#include "game/levels/trick/calendar_item.h"
#include "game/levels/trick/drag_item.h"
#include "game/levels/trick/drag_result.h"
#include "game/levels/trick/gesture_items.h"
#include "game/levels/trick/gyroscope_dispatcher.h"
#include "game/levels/trick/hint_listener.h"
#include "game/levels/trick/rotate_item.h"
#include "game/levels/trick/scene_items.h"
#include "game/levels/trick/shaking_item.h"
#include "game/levels/trick/slice_item.h"
#include "game/levels/trick/total_count.h"
#include "game/levels/trick/trick_level.h"
#include "game/levels/trick/vehicle_item.h"

namespace {
using OstrilonGame::SoundIDs;

std::vector<std::pair<std::string, SoundIDs>> SoundNames() {
    std::vector<std::pair<std::string, SoundIDs>> names;
    for (int i = -1; i <= OstrilonGame::SOUND_ID_LAST; ++i) {
        auto id = static_cast<SoundIDs>(i);
        names.emplace_back(std::string(OstrilonGame::SoundName(id)), id);
    }
    return names;
}
}  // namespace

namespace TrickyTest {

template <typename B>
void ShakingItem::Reflect(B& b) {
    b.Field("shakingPower", &ShakingItem::shakingPower)
        .Enum("tapID", &ShakingItem::tapID, SoundNames())
        .Field("doneShakingAction", &ShakingItem::doneShakingAction);
    b.Method("TriggerShaking", static_cast<void (ShakingItem::*)()>(&ShakingItem::TriggerShaking));
}

template <typename B>
void FailItem::Reflect(B& b) {
    b.template Base<ShakingItem>();
}

template <typename B>
void WinItem::Reflect(B& b) {
    b.template Base<ShakingItem>();
}

template <typename B>
void CorrectItem::Reflect(B& b) {
    b.template Base<ShakingItem>();
    b.Field("finishShakingEvent", &CorrectItem::finishShakingEvent);
}

template <typename B>
void ShakeCountItem::Reflect(B& b) {
    b.template Base<ShakingItem>();
    b.Field("shakeCount", &ShakeCountItem::shakeCount)
        .Field("finishActionEvent", &ShakeCountItem::finishActionEvent);
}

template <typename B>
void CalendarItem::Reflect(B& b) {
    b.template Base<ShakingItem>();
    b.Field("touchCount", &CalendarItem::touchCount)
        .Field("animator", &CalendarItem::animator)
        .Field("year", &CalendarItem::year)
        .Field("speed", &CalendarItem::speed)
        .Field("startYear", &CalendarItem::startYear)
        .Field("endYear", &CalendarItem::endYear);
    b.Method("OnAnimationEnd", &CalendarItem::OnAnimationEnd);
}

template <typename B>
void SliceItem::Reflect(B& b) {
    b.template Base<ShakingItem>();
    b.Field("spriteRenderer", &SliceItem::spriteRenderer)
        .Field("boxCollider", &SliceItem::boxCollider)
        .Field("hitArea", &SliceItem::hitArea)
        .Field("minSlice", &SliceItem::minSlice)
        .Field("acceptableSize", &SliceItem::acceptableSize)
        .Field("maxSlice", &SliceItem::maxSlice);
}

template <typename B>
void ButtonItem::Reflect(B& b) {
    b.Enum("pressedID", &ButtonItem::pressedID, SoundNames())
        .Field("buttonDownEvent", &ButtonItem::buttonDownEvent)
        .Field("buttonUpEvent", &ButtonItem::buttonUpEvent);
}

template <typename B>
void DragItem::Reflect(B& b) {
    b.template Base<FailItem>();
    b.Field("lockedLeft", &DragItem::lockedLeft)
        .Field("lockedRight", &DragItem::lockedRight)
        .Field("lockedUp", &DragItem::lockedUp)
        .Field("lockedDown", &DragItem::lockedDown)
        .Field("isLimitRange", &DragItem::isLimitRange)
        .Field("horizontalRange", &DragItem::horizontalRange)
        .Field("verticalRange", &DragItem::verticalRange)
        .Field("enableDragLayer", &DragItem::enableDragLayer)
        .Field("enableResumeLayerReachResult", &DragItem::enableResumeLayerReachResult)
        .Field("startDragEvent", &DragItem::startDragEvent)
        .Field("defaultReachDestinationEvent", &DragItem::defaultReachDestinationEvent)
        .Field("BackToDestination", &DragItem::BackToDestination);
    b.Method("TriggerDragLayer", &DragItem::TriggerDragLayer)
        .Method("ResumeDefaultLayer", &DragItem::ResumeDefaultLayer)
        .Method("ResetDefaultPos", &DragItem::ResetDefaultPos);
}

template <typename B>
void DragResult::Reflect(B& b) {
    b.Field("resultItemName", &DragResult::resultItemName)
        .Field("ReachDestinationCallbackEvent", &DragResult::ReachDestinationCallbackEvent);
}

template <typename B>
void HoleItem::Reflect(B& b) {
    (void)b;
}

template <typename B>
void BallItem::Reflect(B& b) {
    b.Field("body", &BallItem::body).Field("FRICTION", &BallItem::FRICTION);
    b.Method("ActiveGravity", &BallItem::ActiveGravity);
}

template <typename B>
void BallLevel::Reflect(B& b) {
    b.template Base<Level>();
    b.Field("ballItem", &BallLevel::ballItem)
        .Field("holeItem", &BallLevel::holeItem)
        .Field("forceFactor", &BallLevel::forceFactor)
        .Field("path", &BallLevel::path);
}

template <typename B>
void AnimSlider::Reflect(B& b) {
    b.Field("animator", &AnimSlider::animator)
        .Field("animationName", &AnimSlider::animationName)
        .Field("finishValue", &AnimSlider::finishValue)
        .Field("SPEED", &AnimSlider::SPEED);
}

template <typename B>
void RotateItem::Reflect(B& b) {
    b.Field("rotateObj", &RotateItem::rotateObj)
        .Field("winAngle", &RotateItem::winAngle)
        .Field("finishValue", &RotateItem::finishValue)
        .Field("Speed", &RotateItem::Speed)
        .Field("finishEvent", &RotateItem::finishEvent)
        .Field("EndTimer", &RotateItem::EndTimer);
    b.Method("TriggerFinish", &RotateItem::TriggerFinish);
}

template <typename B>
void VehicleItem::Reflect(B& b) {
    b.Field("delaySpawn", &VehicleItem::delaySpawn)
        .Field("delayRetry", &VehicleItem::delayRetry)
        .Field("RunTimer", &VehicleItem::RunTimer)
        .Field("Distance", &VehicleItem::Distance)
        .Enum("direction", &VehicleItem::direction,
              {{"LEFT", VehicleItem::DIRECTION::LEFT}, {"RIGHT", VehicleItem::DIRECTION::RIGHT}})
        .Field("display", &VehicleItem::display);
    b.Method("StopTraffic", &VehicleItem::StopTraffic);
}

template <typename B>
void RunnerItem::Reflect(B& b) {
    b.Field("animator", &RunnerItem::animator)
        .Field("goalName", &RunnerItem::goalName)
        .Field("winEvent", &RunnerItem::winEvent)
        .Field("loseEvent", &RunnerItem::loseEvent);
    b.Method("TriggerRun", &RunnerItem::TriggerRun)
        .Method("TriggerWin", &RunnerItem::TriggerWin)
        .Method("TriggerLose", &RunnerItem::TriggerLose)
        .Method("OnWinEnd", &RunnerItem::OnWinEnd)
        .Method("OnLoseEnd", &RunnerItem::OnLoseEnd);
}

template <typename B>
void RunToItem::Reflect(B& b) {
    b.Method("GotoTransform", &RunToItem::GotoPath);
}

template <typename B>
void IncreasementItem::Reflect(B& b) {
    b.Field("maximumNumber", &IncreasementItem::maximumNumber)
        .Field("maxZoom", &IncreasementItem::maxZoom)
        .Field("startNumber", &IncreasementItem::startNumber)
        .Field("jumpingStep", &IncreasementItem::jumpingStep)
        .Field("content", &IncreasementItem::content)
        .Enum("tapSFX", &IncreasementItem::tapSFX, SoundNames());
}

template <typename B>
void TotalCount::Reflect(B& b) {
    b.Field("totalResult", &TotalCount::totalResult)
        .Field("maxScale", &TotalCount::maxScale)
        .Field("CustomPoint", &TotalCount::CustomPoint)
        .Field("ReachTotalEvent", &TotalCount::ReachTotalEvent);
    b.Method("TriggerSumAllEvent", &TotalCount::TriggerSumAllEvent);
}

template <typename B>
void HoldItem::Reflect(B& b) {
    b.Field("holdTimer", &HoldItem::holdTimer).Field("EndTimerEvent", &HoldItem::EndTimerEvent);
}

template <typename B>
void PinScaleItem::Reflect(B& b) {
    b.Field("maxScale", &PinScaleItem::maxScale)
        .Field("minScale", &PinScaleItem::minScale)
        .Field("maxScaleWin", &PinScaleItem::maxScaleWin)
        .Field("minScaleWin", &PinScaleItem::minScaleWin)
        .Field("scaleSpeed", &PinScaleItem::scaleSpeed)
        .Field("finishEvent", &PinScaleItem::finishEvent);
}

template <typename B>
void PositionChangeItem::Reflect(B& b) {
    b.Field("positionChangedCallback", &PositionChangeItem::positionChangedCallback)
        .Field("finishAllCallback", &PositionChangeItem::finishAllCallback)
        .Field("positionList", &PositionChangeItem::positionList)
        .Field("eulerList", &PositionChangeItem::eulerList)
        .Field("scaleList", &PositionChangeItem::scaleList);
}

template <typename B>
void StretchyDuck::Reflect(B& b) {
    b.Field("animator", &StretchyDuck::animator)
        .Field("audioSource", &StretchyDuck::audioSource)
        .Field("releaseDuckNeckEvent", &StretchyDuck::releaseDuckNeckEvent);
}

template <typename B>
void GyroscopeDispatcher::Reflect(B& b) {
    b.Field("UpSidedownCallback", &GyroscopeDispatcher::UpSidedownCallback)
        .Field("ShakingEvent", &GyroscopeDispatcher::ShakingEvent)
        .Field("accelerometerUpdateInterval", &GyroscopeDispatcher::accelerometerUpdateInterval)
        .Field("lowPassKernelWidthInSeconds", &GyroscopeDispatcher::lowPassKernelWidthInSeconds)
        .Field("shakeDetectionThreshold", &GyroscopeDispatcher::shakeDetectionThreshold);
}

template <typename B>
void ColorSwitchItem::Reflect(B& b) {
    b.Field("mainSR", &ColorSwitchItem::mainSR)
        .Field("desinationColor", &ColorSwitchItem::desinationColor)
        .Field("switchColorTimer", &ColorSwitchItem::switchColorTimer)
        .Field("doneSwitchingEvent", &ColorSwitchItem::doneSwitchingEvent);
    b.Method("TriggerSwitch", &ColorSwitchItem::TriggerSwitch);
}

template <typename B>
void CharacterItem::Reflect(B& b) {
    b.Field("loader", &CharacterItem::loader).Field("animator", &CharacterItem::animator);
    b.Method("TriggerWin", &CharacterItem::TriggerWin);
}

void RegisterTrickComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("TrickyTest.Level");
    ComponentRegistry::Register<HintListener>("TrickyTest.HintListener");
    ComponentRegistry::Register<ShakingItem>("TrickyTest.ShakingItem");
    ComponentRegistry::Register<FailItem>("TrickyTest.FailItem");
    ComponentRegistry::Register<CorrectItem>("TrickyTest.CorrectItem");
    ComponentRegistry::Register<WinItem>("TrickyTest.WinItem");
    ComponentRegistry::Register<ShakeCountItem>("TrickyTest.ShakeCountItem");
    ComponentRegistry::Register<CalendarItem>("TrickyTest.CalendarItem");
    ComponentRegistry::Register<SliceItem>("TrickyTest.SliceItem");
    ComponentRegistry::Register<ButtonItem>("TrickyTest.ButtonItem");
    ComponentRegistry::Register<DragItem>("TrickyTest.DragItem");
    ComponentRegistry::Register<DragResult>("TrickyTest.DragResult");
    ComponentRegistry::Register<HoleItem>("TrickyTest.HoleItem");
    ComponentRegistry::Register<BallItem>("TrickyTest.BallItem");
    ComponentRegistry::Register<BallLevel>("TrickyTest.BallLevel");
    ComponentRegistry::Register<AnimSlider>("TrickyTest.AnimSlider");
    ComponentRegistry::Register<RotateItem>("TrickyTest.RotateItem");
    ComponentRegistry::Register<VehicleItem>("TrickyTest.VehicleItem");
    ComponentRegistry::Register<RunnerItem>("TrickyTest.RunnerItem");
    ComponentRegistry::Register<RunToItem>("TrickyTest.RunToItem");
    ComponentRegistry::Register<IncreasementItem>("TrickyTest.IncreasementItem");
    ComponentRegistry::Register<TotalCount>("TrickyTest.TotalCount");
    ComponentRegistry::Register<HoldItem>("TrickyTest.HoldItem");
    ComponentRegistry::Register<PinScaleItem>("TrickyTest.PinScaleItem");
    ComponentRegistry::Register<PositionChangeItem>("TrickyTest.PositionChangeItem");
    ComponentRegistry::Register<StretchyDuck>("TrickyTest.StretchyDuck");
    ComponentRegistry::Register<GyroscopeDispatcher>("TrickyTest.GyroscopeDispatcher");
    ComponentRegistry::Register<ColorSwitchItem>("TrickyTest.ColorSwitchItem");
    ComponentRegistry::Register<CharacterItem>("TrickyTest.CharacterItem");
}

}  // namespace TrickyTest
