// Registration of the trick puzzles' level and items, with their field lists.
#include "game/levels/trick/trick_components.h"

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
#include "game/levels/trick/button_item.h"
#include "game/levels/trick/calendar_item.h"
#include "game/levels/trick/hint_listener.h"
#include "game/levels/trick/shaking_item.h"
#include "game/levels/trick/slice_item.h"
#include "game/levels/trick/trick_level.h"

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
}

}  // namespace TrickyTest
