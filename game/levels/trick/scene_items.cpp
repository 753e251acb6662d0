// ColorSwitchItem's fade and CharacterItem's dressing and win.
#include "game/levels/trick/scene_items.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_system.h"
#include "game/core/item_loader.h"

namespace TrickyTest {

void ColorSwitchItem::BeginLevel() {
    LevelItem::BeginLevel();
    // The start colour is taken once; a later BeginLevel after a fade would otherwise record the
    // faded colour as the start.
    if (remembered) return;
    remembered = true;
    if (engine::SpriteRenderer* sr = mainSR.Get()) beginColor = sr->color;
}

// Called during a fade, this starts it over from beginColor, not from the colour now showing.
void ColorSwitchItem::TriggerSwitch() {
    isSwitching = true;
    ticker = 0;
}

void ColorSwitchItem::UpdateLevel(float dt) {
    if (!isSwitching) return;
    ticker = std::min(ticker + dt, switchColorTimer);
    // With a timer of 0.5 s and frames of 0.2 s, t goes 0.4, 0.8, 1; a timer of 0 finishes on the
    // first update.
    float t = switchColorTimer > 0 ? ticker / switchColorTimer : 1.0f;
    if (engine::SpriteRenderer* sr = mainSR.Get())
        sr->color = engine::Color::Lerp(beginColor, desinationColor, t);
    if (t < 1) return;
    // Cleared before the event, so a listener may call TriggerSwitch again and the new fade is
    // kept.
    isSwitching = false;
    doneSwitchingEvent.Invoke();
}

void CharacterItem::Start() {
    StartTask(Dress());
}

engine::Task CharacterItem::Dress() {
    while (!OstrilonGame::GameSystem::Instance().IsInitialize())
        co_await engine::NextFrame();
    OstrilonGame::ItemLoader* dresser = loader.Get();
    if (dresser) dresser->ForceInit();
    co_await engine::EndOfFrame();
    // An animator assigned beforehand is kept; otherwise it is looked up in the loader's model,
    // after ForceInit and the end of that frame.
    if (dresser && !animator.Get()) {
        if (engine::GameObject* model = dresser->CachedItem())
            animator = model->GetComponentInChildren<engine::Animator>();
    }
    dressed = true;
}

// Does nothing while animator is unset, which can be the case until Dress has finished.
void CharacterItem::TriggerWin() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("win");
}

}  // namespace TrickyTest
