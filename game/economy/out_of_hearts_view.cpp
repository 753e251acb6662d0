// OutOfHeartsView: the video refill and the close button.
#include "game/economy/out_of_hearts_view.h"

#include "engine/core/game_object.h"
#include "game/core/game_system.h"
#include "game/economy/hearts_hud.h"
#include "game/localisation/localization.h"
#include "game/play/game.h"
#include "game/services/game_application.h"
#include "game/services/tracking_manager.h"
#include "game/services/utils.h"
#include "game/sound/sound_ids.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

int OutOfHeartsView::RefillHearts() {
    const int hearts = GameSystem::Instance().Parameters().RvHearts();
    return hearts > 0 ? hearts : DEFAULT_RV_HEARTS;
}

void OutOfHeartsView::Awake() {
    UIView::Awake();
    engine::GameObject& root = GetGameObject();
    if (!plusHearts) {
        if (engine::GameObject* o = root.Find("Panel/PlusHeartsRow/PlusHearts"))
            plusHearts = engine::Handle<engine::Text>(o->GetComponent<engine::Text>());
    }
    if (!message) {
        if (engine::GameObject* o = root.Find("Panel/Message"))
            message = engine::Handle<engine::Text>(o->GetComponent<engine::Text>());
    }
    if (!videoAnim) {
        if (engine::GameObject* o = root.Find("Panel/VideoButton"))
            videoAnim = engine::Handle<engine::Animator>(o->GetComponent<engine::Animator>());
    }
}

void OutOfHeartsView::OnLoaded() {
    isButtonPressed = false;
    shownSeconds = -1;
    if (engine::Text* label = plusHearts.Get()) label->SetText("+" + std::to_string(RefillHearts()));
    if (Game* game = Game::Instance()) {
        game->CheckRewardedAds();
        readySubscription = game->RewardedVideoReadyEvent.Add([this] { SetAvailable(true); });
        subscribed = true;
        SetAvailable(game->HasRewardedAds());
    }
}

// The countdown to the next heart, written again only when the second changes.
void OutOfHeartsView::Update() {
    engine::Text* label = message.Get();
    if (!label) return;
    const long long remain = HeartsHUD::RemainSeconds();
    if (remain == shownSeconds) return;
    shownSeconds = remain;
    std::string text;
    if (remain > 0) {
        text = Localization::GetTextWithID("UI_NEXT_HEART_IN");
        if (size_t slot = text.find("{0}"); slot != std::string::npos)
            text.replace(slot, 3, Corvane::Utils::GetTimeString(remain));
    }
    label->SetText(text);
}

void OutOfHeartsView::OnUnloaded() {
    if (subscribed) {
        if (Game* game = Game::Instance()) game->RewardedVideoReadyEvent.Remove(readySubscription);
        subscribed = false;
    }
}

void OutOfHeartsView::SetAvailable(bool available) {
    engine::Animator* anim = videoAnim.Get();
    if (anim && anim->GetGameObject().ActiveInHierarchy()) anim->SetBool("available", available);
}

void OutOfHeartsView::OnCloseButtonPressed() {
    if (isButtonPressed) return;
    isButtonPressed = true;
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_BACK));
    if (auto* ui = UIManager::Instance()) ui->PopView(this);
}

void OutOfHeartsView::OnVideoButtonPressed() {
    auto& services = Corvane::GameApplication::Instance();
    if (isButtonPressed || !(services.IsRewardedVideoReady() || services.isDebugMode)) return;
    isButtonPressed = true;
    SetAvailable(false);
    GameSystem& system = GameSystem::Instance();
    system.TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    Corvane::TrackingManager::SendEvent("rv_refill_Hearts");
    engine::Handle<OutOfHeartsView> self(this);
    bool started = system.ShowRewardedVideo([self](bool watched) {
        OutOfHeartsView* view = self.Get();
        if (!watched) {
            if (view) view->isButtonPressed = false;
            return;
        }
        GameSystem::Instance().Player().AddHeart(RefillHearts());
        if (view)
            if (auto* ui = UIManager::Instance()) ui->PopView(view);
    });
    if (!started) isButtonPressed = false;
}

}  // namespace OstrilonGame
