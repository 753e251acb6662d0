// Character: waiting, the rest count, contacts, finishing and falling; HealthBar: the rest progress.
#include "game/draw/character.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "game/core/game_system.h"
#include "game/draw/draw_level.h"
#include "game/draw/model.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

// Data can set nextProgress, so the bar opens each level at that fill. SetProgress overwrites the
// same field, so a later call here restores the last progress given.
void HealthBar::BeginLevel() {
    LevelItem::BeginLevel();
    UpdateProgress(nextProgress);
}

// Stores the value uncapped; only the drawing is capped at 1. A last tick reaching 5.01 of 5
// seconds leaves Progress() at 1.002.
void HealthBar::SetProgress(float progress, bool checkShow) {
    nextProgress = progress;
    UpdateProgress(progress);
    if (checkShow) Show();
}

void HealthBar::UpdateProgress(float progress) {
    progress = std::min(progress, 1.0f);
    if (engine::GameObject* maskObject = mask.Get()) {
        engine::Transform* m = &maskObject->GetTransform();
        engine::Vector3 at = m->LocalPosition();
        // With maxDistance 2.9, a progress of 0.5 puts the mask at local x 1.45. Its y and z stay
        // as placed in the scene.
        at.x = progress * maxDistance;
        m->SetLocalPosition(at);
    }
    if (engine::GameObject* f = fill.Get()) {
        engine::Vector3 scale = f->GetTransform().LocalScale();
        // The floor of 0.001 keeps the scale from collapsing to zero on an empty bar.
        scale.x = std::max(progress, 0.001f);
        f->GetTransform().SetLocalScale(scale);
    }
    if (engine::MeshRenderer* b = bar.Get())
        b->material.color = engine::Color::Lerp(emptyColor, fullColor, progress);
}

void HealthBar::SetCountdown(float seconds) {
    engine::TextLabel* label = count.Get();
    if (!label) return;
    // The small subtraction absorbs float error: 3.00005 shows 3, not 4, while 2.3 still shows 3.
    // A final tick that overshoots gives a negative remainder, which shows 0.
    const int whole = std::max(0, static_cast<int>(std::ceil(seconds - 1e-4f)));
    label->text = std::to_string(whole);
}

// UpdateLevel asks for this on every counting tick; the flag lets just the first request through
// to the animator.
void HealthBar::Show() {
    if (!shown) SetShown(true);
}

void HealthBar::Hide() {
    if (shown) SetShown(false);
}

// A live animator takes precedence, and then `display` is left untouched.
void HealthBar::SetShown(bool value) {
    shown = value;
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("show", value);
    } else if (engine::GameObject* d = display.Get()) {
        d->SetActive(value);
    }
}

void Character::Start() {
    ActionItem::Start();
    StartTask(WaitAndDress());
}

engine::Task Character::WaitAndDress() {
    if (!OstrilonGame::GameSystem::Instance().IsInitialize()) co_await engine::NextFrame{};
    const OstrilonGame::ShopItemData* worn =
        OstrilonGame::GameSystem::Instance().GetShopActiveItem(MAIN_CATALOG);
    // Declared at this level because `worn` may point to it until InitModel returns; InitModel
    // keeps its own copy.
    OstrilonGame::ShopItemData fallback{"default", MAIN_CATALOG, defaultOutfit};
    if (!worn && !defaultOutfit.empty()) worn = &fallback;
    InitModel(worn);
}

void Character::InitModel(const OstrilonGame::ShopItemData* data) {
    if (!data || data->modelPath.empty() || (cachedData && cachedData->name == data->name)) return;
    cachedData = *data;
    auto tpl = engine::Resources::LoadTemplate(data->modelPath);
    if (!tpl) return;
    // The old figure goes only once the new template has loaded, so a failed load leaves the
    // character dressed.
    if (engine::GameObject* old = cachedItem.Get()) engine::Destroy(old);
    engine::GameObject* parent = display.Get();
    engine::GameObject* item = engine::Instantiate(*tpl, parent ? &parent->GetTransform() : &GetTransform());
    if (!item) return;
    cachedItem = engine::Handle<engine::GameObject>(item);
    animator = engine::Handle<engine::Animator>(item->GetComponentInChildren<engine::Animator>());
    model = engine::Handle<Model>(item->GetComponent<Model>());
    if (Model* m = model.Get()) {
        if (engine::GameObject* u = umbrella.Get()) m->AttachedLeftHand(&u->GetTransform());
        // A model without its own face leaves the previous face handle in use.
        if (m->face) face = m->face;
    }
}

void Character::TriggerHitBrainFX() {
    engine::ParticleSystem* fx = starFX.Get();
    if (!fx) return;
    if (fx->IsPlaying()) fx->Stop(true);
    fx->Play(true);
}

void Character::SetKinematic(bool value) {
    if (engine::Rigidbody* b = body.Get()) b->SetKinematic(value);
}

void Character::TriggerAction() {
    isInAction = true;
    SetKinematic(false);
}

// Counts only during the action, with a contact, and while neither floating nor disabled; those
// last two pause the count without clearing it. With WaitTimer 5 and dt 0.02, the win comes after
// about 250 ticks. A WaitTimer of 0 or less never starts the count, so the division is never
// reached with zero.
void Character::UpdateLevel(float dt) {
    ActionItem::UpdateLevel(dt);
    if (!isInAction || isFloating || isDisableTimer || contactCount <= 0) return;
    if (ticker < WaitTimer) {
        ticker += dt;
        if (HealthBar* bar = progressBar.Get()) {
            bar->SetProgress(ticker / WaitTimer, true);
            bar->SetCountdown(WaitTimer - ticker);
        }
        if (ticker >= WaitTimer) TriggerFinish();
    }
}

void Character::OnCollisionEnter(const engine::Collision&) {
    // Landing from a fall (not a graze while already standing); a bounce straight after stays quiet.
    const float now = engine::Time::TimeSinceStart();
    // The increment must stay first in the condition, since contacts have to be counted even when
    // no sound is due. After a landing at 2.0 s, one at 2.2 s is silent and one at 2.4 s sounds.
    if (++contactCount == 1 && isInAction && !isFloating && now - lastLandingSound > LANDING_QUIET) {
        lastLandingSound = now;
        OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_CHARACTER_LAND);
    }
}

void Character::OnCollisionExit(const engine::Collision&) {
    // An exit without a matching enter must not push the count below zero, or the next landing
    // would not count as the first contact.
    if (contactCount <= 0) return;
    // Leaving one of two supports keeps the rest time; losing the last one restarts it from zero.
    if (--contactCount == 0) {
        ticker = 0;
        if (HealthBar* bar = progressBar.Get()) bar->Hide();
    }
}

void Character::TriggerFinish() {
    // Cleared before the level is told, so neither the rest count nor the landing sound can run
    // again during the win.
    isInAction = false;
    SetKinematic(true);
    if (Level* l = GetLevel()) l->TriggerWin();
    if (HealthBar* bar = progressBar.Get()) bar->Hide();
}

void Character::TriggerFloating() {
    isFloating = true;
    SetTrigger("floating");
    SetKinematic(true);
}

void Character::OnTrigger(const std::string& trigger) {
    engine::SpriteRenderer* picture = face.Get();
    if (!picture) return;
    // The loop does not stop at a match, so the last of several entries for one trigger wins.
    // Entries that are not exactly a pair are skipped, and an unlisted trigger keeps the current
    // picture.
    for (const auto& entry : faces) {
        if (entry.size() == 2 && entry[0] == trigger) picture->sprite = engine::Sprite::Load(entry[1]);
    }
}

void Character::TriggerFall() {
    SetTrigger("fall");
    SetKinematic(true);
    if (engine::GameObject* u = umbrella.Get()) u->SetActive(true);
}

}  // namespace DrawPuzzle3DGame
