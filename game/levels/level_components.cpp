// Registration of the level components, with the field lists of the trick-puzzle items.
#include "game/levels/level_components.h"

#include "game/levels/hand_tutorial_path.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/reflect.h"
#include "engine/input/hit_area.h"
#include "engine/physics2d/shape_colliders2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/hand_tutorial_path.h"
#include "game/levels/hint_view.h"
#include "game/levels/hud_view.h"
#include "game/levels/result_icon.h"
#include "game/levels/scene_utilities.h"
#include "game/levels/trick/button_item.h"
#include "game/levels/trick/calendar_item.h"
#include "game/levels/trick/hint_listener.h"
#include "game/levels/trick/shaking_item.h"
#include "game/levels/trick/slice_item.h"
#include "game/levels/trick/trick_level.h"
#include "game/localisation/auto_load_localization.h"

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

}  // namespace TrickyTest

namespace Base {

void RegisterLevelComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TouchActionItem>("Base.TouchActionItem");
    ComponentRegistry::Register<TapMe>("Base.TapMe");
    ComponentRegistry::Register<SequenceEventsTrigger>("Base.SequenceEventsTrigger");
    ComponentRegistry::Register<AnimationEventTrigger>("Base.AnimationEventTrigger");
    ComponentRegistry::Register<ActiveSequencely>("Base.ActiveSequencely");
    ComponentRegistry::Register<ParticleSystemLifeCheck>("Base.ParticleSystemLifeCheck");
    ComponentRegistry::Register<LockRotation>("Base.LockRotation");
    ComponentRegistry::Register<HandTutorialPath>("Base.HandTutorialPath");
    OstrilonGame::RegisterLocalizationComponents();  // the text and font components of labels
    ComponentRegistry::Register<OstrilonGame::HUDView>("OstrilonGame.HUDView");
    ComponentRegistry::Register<OstrilonGame::HintView>("OstrilonGame.HintView");
    ComponentRegistry::Register<OstrilonGame::ResultIcon>("OstrilonGame.ResultIcon");

    ComponentRegistry::Register<TrickyTest::Level>("TrickyTest.Level");
    ComponentRegistry::Register<TrickyTest::HintListener>("TrickyTest.HintListener");
    ComponentRegistry::Register<TrickyTest::ShakingItem>("TrickyTest.ShakingItem");
    ComponentRegistry::Register<TrickyTest::FailItem>("TrickyTest.FailItem");
    ComponentRegistry::Register<TrickyTest::CorrectItem>("TrickyTest.CorrectItem");
    ComponentRegistry::Register<TrickyTest::WinItem>("TrickyTest.WinItem");
    ComponentRegistry::Register<TrickyTest::ShakeCountItem>("TrickyTest.ShakeCountItem");
    ComponentRegistry::Register<TrickyTest::CalendarItem>("TrickyTest.CalendarItem");
    ComponentRegistry::Register<TrickyTest::SliceItem>("TrickyTest.SliceItem");
    ComponentRegistry::Register<TrickyTest::ButtonItem>("TrickyTest.ButtonItem");
}

}  // namespace Base
