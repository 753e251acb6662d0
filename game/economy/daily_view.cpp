// DailyView and MoreHintView: the daily reward streak and the hint offer, paid through the reward flyers.
#include "game/economy/daily_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/game_system.h"
#include "game/economy/flyer_manager.h"
#include "game/localisation/localization.h"
#include "game/model/offline_data.h"
#include "game/play/game.h"
#include "game/services/game_application.h"
#include "game/services/tracking_manager.h"
#include "game/services/utils.h"
#include "game/services/wall_clock.h"
#include "game/sound/sound_ids.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

namespace {
std::string Format(std::string text, const std::string& value) {
    if (size_t slot = text.find("{0}"); slot != std::string::npos) text.replace(slot, 3, value);
    return text;
}

std::string Today() {
    return Corvane::Utils::ConvertDateTimeToShortDateString(Corvane::WallClock::Now());
}

template <typename T>
engine::Handle<T> Below(engine::GameObject& root, const char* path) {
    engine::GameObject* o = root.Find(path);
    return engine::Handle<T>(o ? o->GetComponent<T>() : nullptr);
}

bool VideoReady() {
    auto& services = Corvane::GameApplication::Instance();
    return services.IsRewardedVideoReady() || services.isDebugMode;
}

void Fly(const engine::GameObject* from, const engine::GameObject* to, int amount, IconPack kind) {
    if (FlyerManager* flyers = FlyerManager::Instance()) {
        flyers->SpawnAt(WidgetViewportPoint(from), WidgetViewportPoint(to), amount, kind, -1, nullptr);
        return;
    }
    // No flyers in this scene set: credit at once so that nothing is lost.
    PlayerData& wallet = GameSystem::Instance().Player();
    if (kind == IconPack::HINT) wallet.AddHint(amount);
    if (kind == IconPack::CASH) wallet.AddCash(amount);
}
}  // namespace

engine::Vector2 WidgetViewportPoint(const engine::GameObject* widget) {
    auto* rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    UIManager* ui = UIManager::Instance();
    engine::Vector2 size = ui ? ui->GetCanvasSize() : engine::Vector2();
    if (!rect || size.x <= 0 || size.y <= 0) return {0.5f, 0.5f};
    const engine::Rect& r = rect->CanvasRect();
    return {(r.x + r.width / 2) / size.x, (r.y + r.height / 2) / size.y};
}

bool DailyReward::IsDue() {
    using namespace std::chrono;
    std::string stored = OfflineData::GetString(DAILY_CHECK);
    auto date = OfflineData::ContainsKey(DAILY_CHECK) ? Corvane::Utils::TryParseShortDateString(stored)
                                                      : std::nullopt;
    if (!date) {
        // First run, or a value that cannot be read: today counts as checked, without a reward.
        OfflineData::SetString(DAILY_CHECK, Today());
        return false;
    }
    const auto wholeDays = duration_cast<hours>(Corvane::WallClock::Now() - *date).count() / 24;
    return wholeDays > 0 || wholeDays < -1;
}

bool DailyReward::CheckDailyStatus() {
    if (checkedThisRun) return false;
    checkedThisRun = true;
    return IsDue();
}

int DailyReward::CashFactor() {
    const GameParameters& params = GameSystem::Instance().Parameters();
    return params.Data().IsAllZero() ? DEFAULT_CASH_FACTOR : params.CashFactor();
}

std::string DailyReward::StateJson() {
    const int streak = OfflineData::GetInt(DAY_COUNT, 0);
    const bool today = OfflineData::GetString(DAILY_CHECK) == Today();
    return "{\"day\": " + std::to_string(streak + 1) + ", \"claimedToday\": " + (today ? "true" : "false") +
           ", \"streak\": " + std::to_string(streak) + "}";
}

void DailyView::Awake() {
    UIView::Awake();
    engine::GameObject& root = GetGameObject();
    if (!dayText) dayText = Below<engine::Text>(root, "Panel/DayText");
    if (!HintBonus) HintBonus = Below<engine::Text>(root, "Panel/Bonuses/HintBonus");
    if (!CashBonus) CashBonus = Below<engine::Text>(root, "Panel/Bonuses/CashBonus");
    if (!videoAdAnimator) videoAdAnimator = Below<engine::Animator>(root, "Panel/RewardButton");
}

void DailyView::SetAvailable(bool available) {
    engine::Animator* anim = videoAdAnimator.Get();
    if (anim && anim->GetGameObject().ActiveInHierarchy()) anim->SetBool("available", available);
    if (engine::GameObject* button = GetGameObject().Find("Panel/RewardButton"))
        if (auto* b = button->GetComponent<engine::Button>()) b->interactable = available;
}

void DailyView::OnLoaded() {
    claimed = false;
    if (Game* game = Game::Instance()) {
        readySubscription = game->RewardedVideoReadyEvent.Add([this] { SetAvailable(true); });
        subscribed = true;
        game->CheckRewardedAds();
        SetAvailable(game->HasRewardedAds());
    }
    GameSystem& system = GameSystem::Instance();
    daysCount = OfflineData::GetInt(DailyReward::DAY_COUNT, 0);
    if (engine::Text* label = dayText.Get())
        label->SetText(Format(Localization::GetTextWithID("UI_DAY"), std::to_string(daysCount + 1)));
    const int count = system.DailyRewardsCount();
    rewards = system.GetDailyHint(count > 0 ? daysCount % count : daysCount);
    // Each label stands beside its own icon image (the bulb, the coin), so it holds the number alone.
    if (engine::Text* label = HintBonus.Get()) label->SetText("+" + std::to_string(rewards));
    const int factor = DailyReward::CashFactor();
    if (engine::Text* label = CashBonus.Get()) {
        label->GetGameObject().SetActive(factor > 0);
        if (factor > 0) label->SetText("+" + std::to_string(rewards * factor));
    }
}

void DailyView::OnUnloaded() {
    if (!subscribed) return;
    if (Game* game = Game::Instance()) game->RewardedVideoReadyEvent.Remove(readySubscription);
    subscribed = false;
}

void DailyView::OnCollectButtonPressed() {
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    Claim();
}

void DailyView::OnRewardButtonPressed() {
    if (claimed) return;
    if (Game* game = Game::Instance()) game->CheckRewardedAds();
    if (!VideoReady()) return;
    GameSystem& system = GameSystem::Instance();
    system.TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    SetAvailable(false);
    Corvane::TrackingManager::SendEvent("rv_double_daily");
    engine::Handle<DailyView> self(this);
    system.ShowRewardedVideo([self](bool watched) {
        DailyView* view = self.Get();
        if (!view || !watched) return;  // the view stays open for a normal collection
        view->rewards *= 2;
        view->Claim();
    });
}

void DailyView::Claim() {
    if (claimed) return;
    claimed = true;
    OfflineData::SetInt(DailyReward::DAY_COUNT, daysCount + 1);
    engine::GameObject* hintLabel = HintBonus ? &HintBonus.Get()->GetGameObject() : nullptr;
    engine::GameObject* cashLabel = CashBonus ? &CashBonus.Get()->GetGameObject() : nullptr;
    Fly(hintLabel, hintHUDPoint, rewards, IconPack::HINT);
    const int factor = DailyReward::CashFactor();
    if (factor > 0) Fly(cashLabel, cashHUDPoint, rewards * factor, IconPack::CASH);
    OfflineData::SetString(DailyReward::DAILY_CHECK, Today());
    if (UIManager* ui = UIManager::Instance()) ui->PopView(this);
}

void MoreHintView::Awake() {
    UIView::Awake();
    if (!watchAdVideoAnimator)
        watchAdVideoAnimator = Below<engine::Animator>(GetGameObject(), "Panel/WatchAdVideoButton");
}

void MoreHintView::OnLoaded() {
    pending = false;
    if (Game* game = Game::Instance()) {
        game->CheckRewardedAds();
        readySubscription = game->RewardedVideoReadyEvent.Add([this] {
            engine::Animator* anim = watchAdVideoAnimator.Get();
            if (anim && anim->GetGameObject().ActiveInHierarchy()) anim->SetBool("available", true);
        });
        subscribed = true;
        engine::Animator* anim = watchAdVideoAnimator.Get();
        if (anim && anim->GetGameObject().ActiveInHierarchy())
            anim->SetBool("available", game->HasRewardedAds());
    }
}

void MoreHintView::OnUnloaded() {
    if (!subscribed) return;
    if (Game* game = Game::Instance()) game->RewardedVideoReadyEvent.Remove(readySubscription);
    subscribed = false;
}

void MoreHintView::OnVideoButtonPressed() {
    GameSystem& system = GameSystem::Instance();
    system.TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    if (pending || !VideoReady()) return;
    pending = true;
    Corvane::TrackingManager::SendEvent("rv_more_hint");
    engine::Handle<MoreHintView> self(this);
    system.ShowRewardedVideo([self](bool watched) {
        MoreHintView* view = self.Get();
        if (view) view->pending = false;
        if (!watched) return;
        // A hint won is paid even when the view has gone meanwhile.
        engine::GameObject* button = view ? view->GetGameObject().Find("Panel/WatchAdVideoButton") : nullptr;
        Fly(button, view ? view->hintHUD : nullptr, 1, IconPack::HINT);
        if (UIManager* ui = UIManager::Instance(); ui && view) ui->PopView(view);
    });
}

}  // namespace OstrilonGame
