// HUDView: level setup, the buttons and their locks, the title fade, the result stamp and touch markers.
#include "game/play/hud_view.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/levels/level.h"
#include "game/levels/result_icon.h"
#include "game/levels/scene_utilities.h"
#include "game/localisation/localization.h"
#include "game/model/home_location.h"
#include "game/play/game.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

namespace {
constexpr int TOUCH_POOL_SIZE = 5;

void SetObjectActive(engine::GameObject* o, bool value) {
    if (o && o->ActiveSelf() != value) o->SetActive(value);
}

std::string FormatArg0(std::string text, const std::string& arg) {
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, arg);
    return text;
}

bool IsDebugMode() {
    return Corvane::GameApplication::Instance().isDebugMode;
}
}  // namespace

void HUDView::OnLoaded() {
    if (auto source = touchAnimTemplate.Get()) {
        engine::Transform* parent = touchLayer ? &touchLayer->GetTransform() : &GetTransform();
        touchPool = std::make_unique<ObjectPool>(source, TOUCH_POOL_SIZE, parent);
    }
    // A filled bar (the data files name the component's kind with the same key, so it is set here).
    if (auto* bar = progressBar.Get()) bar->type = engine::ImageType::FILLED;
    SetObjectActive(BottomButtons.Get(), false);
    if (auto* label = levelText.Get()) {
        defaultColor = label->color;
        alphaColor = engine::Color(defaultColor.r, defaultColor.g, defaultColor.b, 0);
    }
    if (auto* stamp = resultIcon.Get()) {
        stamp->OnFinishPlaying = [handle = engine::Handle<HUDView>(this)] {
            if (HUDView* self = handle.Get()) self->OnEndResult();
        };
        stamp->SetActive(false);
    }
}

void HUDView::ClearProgress() {
    if (auto* bar = progressBar.Get()) bar->fillAmount = 0;
}

void HUDView::SetupLevel(Base::Level* level) {
    levelStartTime = engine::Time::TimeSinceStart();
    levelNumber = -1;
    if (game) {
        skipInteractable = game->HasRewardedAds();
        if (game->HasLevelList()) {
            levelNumber = GameSystem::Instance().CurrentLevelIndex() + 1;
            isFreeHint = levelNumber == 1;
        }
    }
    const LevelLoader* store = LevelLoader::Instance();
    if (!store || !store->HasActivedLevel()) {
        Corvane::Logger::Info("=====Start level number : " + std::to_string(levelNumber));
        SetTitle(FormatArg0(Localization::GetTextWithID("UI_LEVEL"), std::to_string(levelNumber)));
        fadeTicker = 0;
    } else {
        isFreeHint = false;
        SetTitle(store->ActiveLevelName() + "\n" + store->CreatorName());
        fadeTicker = FADE_TIMER;
    }
    SetTitleColor(defaultColor);
    if (auto* hint = hintButton.Get()) SetObjectActive(&hint->GetGameObject(), level && level->HasTutorial());
    if (auto* skip = skipButton.Get()) skip->interactable = skipInteractable;
    SetObjectActive(BottomButtons.Get(), false);
    SetObjectActive(FreeHintBtn.Get(), isFreeHint);
    SetObjectActive(tryAgain.Get(), false);
    PlaceButtons(level && level->WantsButtonsAtTop());
    ShowGoal(level ? level->GoalText() : std::string());
    lockedButtons = false;
}

void HUDView::ShowButtons(bool show) {
    SetObjectActive(BottomButtons.Get(), show);
}

void HUDView::TriggerHintTutorial() {
    if (auto* a = hintTutAnimator.Get()) a->SetBool("active", true);
}

void HUDView::CheckFreeHint() {
    SetObjectActive(FreeHintBtn.Get(), isFreeHint);
}

void HUDView::ActiveFreeHint() {
    isFreeHint = true;
    CheckFreeHint();
}

void HUDView::ShowSkipButton() {
    skipInteractable = true;
    if (auto* skip = skipButton.Get()) skip->interactable = true;
}

void HUDView::OnHintButtonPressed() {
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    if (auto* a = hintTutAnimator.Get(); a && a->GetBool("active")) a->SetBool("active", false);
    if (isFreeHint) {
        if (game) game->TriggerTutorial();
        return;
    }
    PlayerData& wallet = GameSystem::Instance().Player();
    if (wallet.TotalHint() <= 0) {
        // The offer of more hints; its flyers land on the hint button.
        if (auto* ui = UIManager::Instance()) ui->PushView(MORE_HINT_VIEW, UILayer::OVERLAY);
        return;
    }
    Corvane::TrackingManager::SendEvent("use_hint", GameSystem::Instance().GetLevelName());
    wallet.AddHint(-1);
    if (game) game->TriggerTutorial();
    ActiveFreeHint();
}

void HUDView::OnFreeHintButtonPressed() {
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    if (game) game->TriggerTutorial();
}

void HUDView::OnSkipButtonPressed() {
    SoundSystem::Play(SoundIDs::UI_ACCEPT);
    auto finish = [handle = engine::Handle<HUDView>(this)](bool watched) {
        HUDView* self = handle.Get();
        if (self && self->game && watched) self->game->SetWin();
    };
    if (IsDebugMode()) {
        finish(true);
        return;
    }
    skipInteractable = false;
    if (auto* skip = skipButton.Get()) skip->interactable = false;
    Corvane::TrackingManager::SendEvent("rv_skip_level");
    GameSystem::Instance().ShowRewardedVideo(finish);
}

void HUDView::AfterInterstitial(void (HUDView::*action)()) {
    SoundSystem::Play(SoundIDs::UI_RESET);
    if (!Corvane::GameApplication::Exists() || IsDebugMode()) {
        (this->*action)();
        return;
    }
    GameSystem::Instance().ShowInterstitial([handle = engine::Handle<HUDView>(this), action] {
        if (HUDView* self = handle.Get()) (self->*action)();
    });
}

void HUDView::OnHomebuttonPressed() {
    if (lockedButtons) return;
    AfterInterstitial(&HUDView::GoHomeNow);
}

void HUDView::RefreshButtonPressed() {
    if (lockedButtons) return;
    AfterInterstitial(&HUDView::RestartNow);
}

void HUDView::GoHomeNow() {
    if (!game) return;
    HomeEntry::location = HomeLocation::INGAME;
    game->GoHome(true);
}

void HUDView::RestartNow() {
    if (game) game->ResetLevel(true);
}

void HUDView::ShowResultIcon(bool isWin) {
    lockedButtons = true;
    ResultIcon* stamp = resultIcon.Get();
    if (!stamp) {
        OnEndResult();
        return;
    }
    stamp->SetActive(true);
    stamp->PlayAnimation(isWin);
    // A loss says what comes next: the level starts again when the stamp is done.
    SetObjectActive(tryAgain.Get(), !isWin);
    ShowGoal({});
}

void HUDView::OnEndResult() {
    if (auto* stamp = resultIcon.Get()) stamp->SetActive(false);
    SetObjectActive(tryAgain.Get(), false);
    if (game) game->NotifyEndResult();
}

void HUDView::OnCheatButtonPressed() {
    if (!IsDebugMode()) return;
    isHUDEnable = !isHUDEnable;
    if (auto* group = content.Get()) group->alpha = isHUDEnable ? 1.0f : 0.0f;
}

void HUDView::Update() {
    UpdateGoal(engine::Time::DeltaTime());
    if (fadeTicker > 0) {
        fadeTicker -= engine::Time::DeltaTime();
        float t = std::max(fadeTicker / FADE_TIMER, 0.0f);
        SetTitleColor(engine::Color::Lerp(alphaColor, defaultColor, t));
    }
    auto* ui = UIManager::Instance();
    if (!ui || ui->GetActiveView<HUDView>(UILayer::FOREGROUND) != this || !IsActive()) return;
    auto stack = ui->Stack(UILayer::FOREGROUND);
    if (stack.empty() || stack.back() != this) return;
    if (engine::Input::TouchCount() < 1) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    float sinceLoad = engine::Time::TimeSinceStart() - levelStartTime;
    if (touch.phase == engine::TouchPhase::BEGAN) {
        ShowTouchMarker(touch.position);
        touchTimer = sinceLoad;
    }
    if (touch.phase == engine::TouchPhase::ENDED && sinceLoad - touchTimer > LONG_PRESS) {
        // Some devices report release points that cannot be converted: the marker is then left out.
        ShowTouchMarker(touch.position);
    }
}

void HUDView::ShowTouchMarker(engine::Vector2 screen) {
    engine::GameObject* marker = touchPool ? touchPool->Get() : nullptr;
    if (!marker) return;
    if (auto* trigger = marker->GetComponent<Base::AnimationEventTrigger>()) {
        trigger->sysActionEvent = [handle = engine::Handle<HUDView>(this)](engine::GameObject* done) {
            if (HUDView* self = handle.Get()) self->ReturnMarker(done);
        };
    }
    auto* rect = marker->GetComponent<engine::RectTransform>();
    auto* canvas = GetComponentInParent<engine::Canvas>(true);
    if (!rect || !canvas || canvas->ScaleFactor() <= 0) {
        Corvane::Logger::Error("the touch marker cannot be placed on the HUD");
        touchPool->Deactive(marker);
        return;
    }
    // Markers sit in a full-screen rect anchored bottom-left, so canvas units from the corner are their
    // place.
    rect->anchoredPosition = canvas->ScreenToCanvas(screen);
    marker->SetActive(true);
    ++touchMarkersShown;
    if (auto* a = marker->GetComponent<engine::Animator>()) {
        a->ResetTrigger("active");
        a->SetTrigger("active");
    }
}

void HUDView::ReturnMarker(engine::GameObject* marker) {
    if (marker && touchPool) touchPool->Deactive(marker);
}

void HUDView::OnDeactivated() {
    if (auto* stamp = resultIcon.Get()) stamp->SetActive(false);
    if (touchPool) touchPool->CleanUpObjects(false);
}

void HUDView::SetTitle(const std::string& text) {
    title = text;
    if (auto* label = levelText.Get()) label->SetText(text);
}

void HUDView::SetTitleColor(const engine::Color& c) {
    if (auto* label = levelText.Get()) label->color = c;
}

const std::string& HUDView::Title() const {
    return title;
}

float HUDView::TitleAlpha() const {
    auto* label = levelText.Get();
    return label ? label->color.a : 1.0f;
}

bool HUDView::AreButtonsShown() const {
    auto* o = BottomButtons.Get();
    return o && o->ActiveSelf();
}

bool HUDView::IsFreeHintButtonShown() const {
    auto* o = FreeHintBtn.Get();
    return o && o->ActiveSelf();
}

bool HUDView::IsHintButtonShown() const {
    auto* b = hintButton.Get();
    return b && b->GetGameObject().ActiveSelf();
}

bool HUDView::IsSkipInteractable() const {
    return skipInteractable;
}

int HUDView::ActiveTouchMarkers() const {
    return touchPool ? static_cast<int>(touchPool->ActiveCount()) : 0;
}

}  // namespace OstrilonGame
