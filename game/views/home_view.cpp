// HomeView: opening, the state machine (exit and entry actions), per-frame work, buttons and the daily
// and update prompts.
#include "game/views/home_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/core/new_version_checker.h"
#include "game/economy/daily_view.h"
#include "game/economy/out_of_hearts_view.h"
#include "game/economy/wallet_counters.h"
#include "game/editor/editor_hud.h"
#include "game/localisation/localization.h"
#include "game/play/game.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/social/fb_manager.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"
#include "game/ui/warning.h"

namespace OstrilonGame {

namespace {
template <typename T>
engine::Handle<T> Below(engine::GameObject& root, const char* path) {
    engine::GameObject* o = root.Find(path);
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return engine::Handle<T>(o);
    } else {
        return engine::Handle<T>(o ? o->GetComponent<T>() : nullptr);
    }
}

void Accept() {
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
}
}  // namespace

const char* HomeView::StateName(State s) {
    switch (s) {
        case State::NONE:
            return "NONE";
        case State::LOADING_LEVEL:
            return "LOADING_LEVEL";
        case State::LOGIN:
            return "LOGIN";
        case State::MAIN:
            return "MAIN";
        case State::MODE_LEVELS:
            return "MODE_LEVELS";
        case State::NEXT_LEVEL:
            return "NEXT_LEVEL";
        case State::RESULT:
            return "RESULT";
        case State::SHOP:
            return "SHOP";
        case State::ADD_CASH:
            return "ADD_CASH";
        case State::WATCH_ADS:
            return "WATCH_ADS";
        case State::FINISH:
            return "FINISH";
        case State::NEXT:
            return "NEXT";
        case State::ENTER_CREATIVE_MODE:
            return "ENTER_CREATIVE_MODE";
        case State::CREATIVE_MODE:
            return "CREATIVE_MODE";
        case State::VOTE_LEVEL:
            return "VOTE_LEVEL";
        case State::ADD_VOTE:
            return "ADD_VOTE";
        case State::ATT:
            return "ATT";
        case State::OUT_OF_HEARTS:
            return "OUT_OF_HEARTS";
    }
    return "NONE";
}

std::string HomeView::StateJson() {
    static constexpr const char* LOCATIONS[] = {"START", "RESULT", "INGAME", "CREATIVE"};
    if (!open) return "{\"state\": null, \"location\": null}";
    return std::string("{\"state\": \"") + StateName(open->state) + "\", \"location\": \"" +
           LOCATIONS[static_cast<int>(open->location)] + "\"}";
}

void HomeView::ResetRun() {
    firstPlay = true;
    isCheckDaily = false;
    DailyReward::ResetRun();
}

void HomeView::Awake() {
    UIView::Awake();
    engine::GameObject& root = GetGameObject();
    for (size_t i = 0; i < PANEL_NAMES.size(); ++i)
        if (!views[i]) views[i] = Below<engine::Animator>(root, PANEL_NAMES[i]);
    shopButton = Below<SideButton>(root, "GeneralView/SideButtons/ShopButton");
    homeButton = Below<engine::GameObject>(root, "GeneralView/HomeButton");
    profileGroup = Below<engine::GameObject>(root, "GeneralView/SideButtons");
    cashHUD = Below<engine::GameObject>(root, "GeneralView/CashHUD");
    hintHUD = Below<engine::GameObject>(root, "GeneralView/HintHUD");
    brainPoint = Below<engine::GameObject>(root, "Bubbles/BrainPoint");
    iqBubble = Below<engine::GameObject>(root, "Bubbles/IQBubble");
    dialog = Below<engine::GameObject>(root, "Bubbles/Dialog");
    modesParent = Below<engine::GameObject>(root, "ModeView/ModesParent");
    levelView = Below<LevelView>(root, "LevelsView");
    creativeScreen = Below<CreativeScreen>(root, "CreativesView");
    if (CreativeScreen* creative = creativeScreen.Get()) {
        creative->openEditor = [this](const std::string& name, bool isPlayMode) {
            DrawPuzzle3DGame::Editor::HUD::SetMode(isPlayMode ? DrawPuzzle3DGame::Editor::HUD::MODE::PLAY
                                                              : DrawPuzzle3DGame::Editor::HUD::MODE::EDIT);
            if (LevelLoader* store = LevelLoader::Instance()) store->SetEditLevelName(name);
            SetState(State::ENTER_CREATIVE_MODE);
        };
        creative->isCreativeState = [this] { return state == State::CREATIVE_MODE; };
        creative->playActiveLevel = [this] { SetState(State::NEXT); };
    }
    voteScreen = Below<VoteScreen>(root, "VoteView");
    if (VoteScreen* vote = voteScreen.Get()) vote->onDone = [this] { VoteCheckNextState(); };
    GetButton = Below<engine::GameObject>(root, "ResultView/GetButton");
    RewardButton = Below<engine::GameObject>(root, "ResultView/RewardButton");
    SkipButton = Below<engine::GameObject>(root, "ResultView/SkipButton");
    rewardContent = Below<engine::Text>(root, "ResultView/Panel/RewardContent");
    rewardMultiplier = Below<engine::Text>(root, "ResultView/RewardButton/RewardMultiplier");
    MultiplierText = Below<engine::Text>(root, "ResultView/RewardButton/MultiplierText");
    multiplierRibbon = Below<engine::UiImage>(root, "ResultView/Panel/Ribbon");
    // Every panel starts hidden; the first state shows its own.
    for (size_t i = 0; i < views.size(); ++i)
        if (engine::Animator* panel = views[i].Get()) panel->GetGameObject().SetActive(false);
    if (engine::GameObject* bubble = dialog.Get()) bubble->SetActive(false);
    if (engine::GameObject* bubble = iqBubble.Get()) bubble->SetActive(false);
    ShowHomeButton(false);
}

void HomeView::OnLoaded() {
    open = this;
    location = HomeEntry::location;
    GameSystem& system = GameSystem::Instance();
    system.CheckModeStatus();
    if (engine::GameObject* hud = hintHUD.Get())
        if (auto* counter = hud->GetComponent<HintHUD>())
            counter->PlusButtonPressedEvent = [this] { OnHintPlusButtonPressed(); };
    if (Game* game = Game::Instance()) {
        game->CheckRewardedAds();
        isRewardedVideoReady = game->HasRewardedAds();
        videoSubscription = game->RewardedVideoReadyEvent.Add([this] { isRewardedVideoReady = true; });
        videoSubscribed = true;
    }
    StartTask(DailyAndVersionCheck());
}

void HomeView::OnUnloaded() {
    if (open == this) open = nullptr;
    if (!videoSubscribed) return;
    videoSubscribed = false;
    if (Game* game = Game::Instance()) game->RewardedVideoReadyEvent.Remove(videoSubscription);
}

void HomeView::PlayShowAnimation() {
    isActive = true;
    isInMenuTransision = true;
    StartTask(Open());
}

engine::Task HomeView::Open() {
    Corvane::Logger::Important("Load Home Scene");
    if (!engine::SceneManager::GetSceneByName(HOME_SCENE)) {
        auto load = engine::SceneManager::LoadSceneAsync(HOME_SCENE);
        co_await load;
    }
    if (location == Location::RESULT || location == Location::INGAME) {
        // The level that brought the player here goes, so nothing of it shows or runs under the room.
        Game* game = Game::Instance();
        if (game && game->CurrentLevel()) {
            game->UnloadLevel(false);
            co_await engine::WaitUntil([] {
                Game* g = Game::Instance();
                return !g || (!g->CurrentLevel() && g->state != Game::State::LOADING);
            });
        }
    }
    homeScene = engine::Handle<HomeScene>(HomeScene::Find());
    if (HomeScene* scene = homeScene.Get())
        if (HomeCharacter* who = scene->Character()) who->BindBubbles(iqBubble.Get(), dialog.Get());
    const FBManager* facebook = FBManager::Instance();
    const bool loggedIn = facebook && facebook->IsLoggedIn();
    switch (location) {
        case Location::RESULT:
            SetState(State::RESULT);
            if (HomeScene* scene = homeScene.Get(); scene && scene->Character()) {
                scene->Character()->SetEndTextID([] {
                    std::string id = GameSystem::Instance().GetLevelName();
                    for (char& c : id)
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    return id + "_END";
                }());
                scene->Character()->RegisterLocalizationChanged();
            }
            break;
        case Location::CREATIVE:
            SetState(State::CREATIVE_MODE);
            break;
        case Location::START:
            SetState(loggedIn ? State::MAIN : State::LOGIN);
            break;
        default:
            if (LevelLoader* store = LevelLoader::Instance()) store->ClearActiveContent();
            SetState(State::MAIN);
            break;
    }
    CheckNotifications();
    if (HomeScene* scene = homeScene.Get(); scene && scene->Character())
        scene->Character()->SetIQPoint(GameSystem::Instance().Player().IQPoints());
    isInMenuTransision = false;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->NeedFadeIn()) co_await ui->FadeIn();
}

bool HomeView::IsPanelShown(int index) const {
    if (index < 0 || index >= static_cast<int>(views.size())) return false;
    const engine::Animator* panel = views[index].Get();
    return panel && panel->GetGameObject().ActiveSelf() && panel->GetBool("show");
}

void HomeView::ShowPanel(int index, bool show) {
    engine::Animator* panel = views[index].Get();
    if (!panel) return;
    if (show) panel->GetGameObject().SetActive(true);
    panel->SetBool("show", show);
    if (!show) panel->GetGameObject().SetActive(false);
}

void HomeView::SetState(State next) {
    if (next == state) return;
    ShowPanel(GENERAL_VIEW, next != State::LOGIN);
    if (state == State::VOTE_LEVEL && next == State::ADD_VOTE) {
        // Voting hands over to its own timer without leaving the vote panel.
        lastState = state;
        state = next;
        ticker = 0;
        return;
    }
    ExitState(state, next);
    lastState = state;
    state = next;
    EnterState(next);
    if (next == State::MODE_LEVELS || next == State::CREATIVE_MODE) ShowHomeButton(true);
}

void HomeView::ExitState(State leaving, State next) {
    (void)next;
    HomeCharacter* who = homeScene ? homeScene->Character() : nullptr;
    switch (leaving) {
        case State::LOGIN:
            ShowPanel(LOGIN_VIEW, false);
            break;
        case State::MAIN:
            ShowPanel(MODE_VIEW, false);
            if (ticker > 0) {
                ticker = 0;
                if (who) who->HideDialog();
                RefreshCrossPromo(true);
            }
            GameSystem::Instance().ShowBanner();
            break;
        case State::MODE_LEVELS:
            ShowPanel(LEVELS_VIEW, false);
            RefreshCrossPromo(true);
            if (LevelView* grid = levelView.Get()) grid->DeactiveView();
            break;
        case State::NEXT_LEVEL:
            ShowPanel(NEXT_VIEW, false);
            break;
        case State::SHOP:
            ShowPanel(SHOP_VIEW, false);
            break;
        case State::ADD_CASH:
            ShowPanel(RESULT_VIEW, false);
            if (location == Location::RESULT && who) who->UnRegisterLocalizationChanged();
            break;
        case State::CREATIVE_MODE:
            if (HomeScene* scene = homeScene.Get()) scene->ResetPreviewMode();
            ShowPanel(CREATIVES_VIEW, false);
            RefreshCrossPromo(true);
            break;
        case State::VOTE_LEVEL:
        case State::ADD_VOTE:
            ShowPanel(VOTE_VIEW, false);
            break;
        case State::ATT:
            ShowPanel(ATT_VIEW, false);
            break;
        default:
            break;  // leaving RESULT keeps its panel until the pay-out ends
    }
}

void HomeView::EnterState(State entering) {
    HomeScene* scene = homeScene.Get();
    switch (entering) {
        case State::LOADING_LEVEL:
            // Deep links carry no level id on this platform yet: straight to the modes.
            SetState(State::MAIN);
            break;
        case State::LOGIN:
            ShowPanel(LOGIN_VIEW, true);
            break;
        case State::MAIN:
            ShowPanel(MODE_VIEW, true);
            ShowShopButton(true);
            BuildModeList();
            RefreshCrossPromo(true);
            if (scene) scene->TriggerNearCamera();
            ShowIQBubble(true);
            ShowHomeButton(false);
            ShowProfileGroup(true);
            GameSystem::Instance().HideBanner();
            break;
        case State::MODE_LEVELS:
            ShowPanel(LEVELS_VIEW, true);
            ShowShopButton(false);
            ShowProfileGroup(false);
            ShowIQBubble(false);
            RefreshCrossPromo(false);
            if (LevelView* grid = levelView.Get()) grid->ActiveView();
            break;
        case State::RESULT:
            ShowPanel(RESULT_VIEW, true);
            if (scene) scene->TriggerFarCamera();
            ShowIQBubble(false);
            RefreshCrossPromo(false);
            ShowShopButton(false);
            PrepareResult();
            if (UIManager* ui = UIManager::Instance()) ui->TriggerConfetti();
            SoundSystem::Play(SoundIDs::CHEER);
            SoundSystem::Play(SoundIDs::THUMBS);
            break;
        case State::SHOP:
            ShowPanel(SHOP_VIEW, true);
            ShowProfileGroup(false);
            if (scene) scene->TriggerShopCamera();
            ShowIQBubble(false);
            break;
        case State::ADD_CASH:
            PayOut();
            break;
        case State::NEXT:
            StartNextLevel();
            break;
        case State::ENTER_CREATIVE_MODE:
            OpenEditor();
            ShowIQBubble(false);
            break;
        case State::CREATIVE_MODE:
            ShowPanel(CREATIVES_VIEW, true);
            ShowShopButton(false);
            ShowProfileGroup(false);
            if (scene) scene->TriggerFarCamera();
            ShowIQBubble(false);
            RefreshCrossPromo(false);
            if (CreativeScreen* creative = creativeScreen.Get()) creative->InitCreativeMode();
            break;
        case State::VOTE_LEVEL:
            // The panel wakes its widgets when first shown, so it opens before it is filled.
            ShowPanel(VOTE_VIEW, true);
            if (VoteScreen* vote = voteScreen.Get(); vote && vote->InitVoteInfo()) break;
            ShowPanel(VOTE_VIEW, false);
            VoteCheckNextState();
            break;
        case State::ADD_VOTE:
            ticker = 0;
            break;
        case State::OUT_OF_HEARTS:
            if (UIManager* ui = UIManager::Instance())
                ui->PushView(OutOfHeartsView::VIEW_PATH, UILayer::OVERLAY);
            break;
        default:
            break;
    }
}

void HomeView::Update() {
    if (isInMenuTransision) return;
    UpdateState(engine::Time::UnscaledDeltaTime());
}

void HomeView::UpdateState(float dt) {
    switch (state) {
        case State::MAIN:
            if (ticker > 0) {
                ticker -= dt;
                if (ticker < 0) {
                    ticker = 0;
                    if (homeScene && homeScene->Character()) homeScene->Character()->HideDialog();
                    ShowIQBubble(true);
                    RefreshCrossPromo(true);
                }
            }
            break;
        case State::RESULT:
            if (ticker < SKIP_TIMER) {
                ticker += dt;
                if (ticker >= SKIP_TIMER)
                    if (engine::GameObject* skip = SkipButton.Get()) skip->SetActive(true);
            }
            break;
        case State::ADD_CASH:
            ticker += dt;
            if (ticker >= CASH_FLY_TIMER) AfterPayOut();
            break;
        case State::NEXT:
            if (closing && !closeStarted) {
                ticker -= dt;
                if (ticker <= 0) CloseForLevel();
            }
            break;
        case State::OUT_OF_HEARTS: {
            UIManager* ui = UIManager::Instance();
            if (ui && ui->IsReady() && ui->IsLayerEmpty(UILayer::OVERLAY))
                SetState(GameSystem::Instance().Player().TotalHearts() > 0 ? State::NEXT : State::MAIN);
            break;
        }
        default:
            break;
    }
}

void HomeView::TriggerText(const std::string& text) {
    if (HomeScene* scene = homeScene.Get(); scene && scene->Character())
        scene->Character()->TriggerAutoHideText(text);
    ShowIQBubble(false);
    RefreshCrossPromo(false);
    ticker = DIALOG_TIMER;
}

void HomeView::CheckNotifications() {
    // Messages come from friends through an account; the messenger holds none without one.
    hasNotif = false;
    if (engine::GameObject* badge = GetGameObject().Find("GeneralView/SideButtons/MessagesButton/Body/Badge"))
        badge->SetActive(hasNotif);
}

void HomeView::ShowHomeButton(bool shown) {
    if (engine::GameObject* button = homeButton.Get()) button->SetActive(shown);
}

void HomeView::ShowProfileGroup(bool shown) {
    // The side buttons make room for the panels that fill the lower screen.
    if (engine::GameObject* group = profileGroup.Get()) group->SetActive(shown);
}

void HomeView::ShowIQBubble(bool shown) {
    HomeCharacter* who = homeScene ? homeScene->Character() : nullptr;
    if (who) {
        if (shown)
            who->ShowIQPoint();
        else
            who->HideIQPoint();
    } else if (engine::GameObject* bubble = iqBubble.Get()) {
        bubble->SetActive(shown);
    }
}

void HomeView::ShowShopButton(bool shown) {
    if (SideButton* button = shopButton.Get()) {
        if (shown)
            button->Show();
        else
            button->Hide();
    }
}

void HomeView::RefreshCrossPromo(bool shown) {
    // The cross-promotion card is offered only when the configuration allows it; this build has none.
    if (!GameSystem::Instance().ShowXpromo()) return;
    if (engine::GameObject* promo = GetGameObject().Find("GeneralView/CrossPromoButton"))
        promo->SetActive(shown);
}

void HomeView::OnHomeButtonPressed() {
    Accept();
    SetState(State::MAIN);
}

void HomeView::OnShopButtonPressed() {
    Accept();
    OnHintPlusButtonPressed();
}

void HomeView::OnHintPlusButtonPressed() {
    if (!Corvane::GameApplication::IsInternetConnected()) {
        if (Warning* toast = Warning::Instance())
            toast->TriggerText(Localization::GetTextWithID("UI_NO_INTERNET_CONNECTED"));
        return;
    }
    SetState(State::SHOP);
}

void HomeView::OnShopBackPressed() {
    SoundSystem::Play(SoundIDs::UI_BACK);
    SetState(lastState == State::NONE || lastState == State::SHOP ? State::MAIN : lastState);
}

void HomeView::OnSettingButtonPressed() {
    Accept();
    if (UIManager* ui = UIManager::Instance()) ui->PushView("UI/Views/Setting", UILayer::OVERLAY);
}

void HomeView::OnNotificationButtonPressed() {
    Accept();
    const FBManager* facebook = FBManager::Instance();
    if (facebook && facebook->IsLoggedIn()) {
        CheckNotifications();
        return;
    }
    // Messages come from friends: without an account the login panel explains how to get one.
    SetState(State::LOGIN);
}

void HomeView::OnCreativeButtonPressed() {
    GameSystem& system = GameSystem::Instance();
    if (!system.IsCreativeUnlocked()) {
        // Locked as the draw puzzles are: the character says how many levels are still to win.
        SoundSystem::Play(SoundIDs::SFX_FAILED);
        system.TriggerHaptic(Corvane::UIFeedbackType::Error);
        const ModeData* draw = system.GetMode(1);
        const int left = std::max(0, (draw ? draw->unlockLevel : 0) - system.CompletedCount());
        std::string text = Localization::GetTextWithID("UI_UNLOCK_MODE");
        if (size_t slot = text.find("{0}"); slot != std::string::npos)
            text.replace(slot, 3, std::to_string(left));
        TriggerText(text);
        return;
    }
    Accept();
    SetState(State::CREATIVE_MODE);
}

void HomeView::OnCreateLevelPressed() {
    // A new draft needs a name before the editor can save it: the creative screen asks for one.
    if (state != State::CREATIVE_MODE) SetState(State::CREATIVE_MODE);
    if (CreativeScreen* creative = creativeScreen.Get()) creative->OnCreateNewContentPressed();
}

void HomeView::VoteCheckNextState() {
    // A level with no record to vote on, or the vote done: back where the level came from.
    LevelLoader* store = LevelLoader::Instance();
    const bool challenge = store && store->IsChallengeLevel();
    if (store) store->ClearActiveContent();
    SetState(challenge ? State::MAIN : State::CREATIVE_MODE);
}

bool HomeView::CheckDailyStatus() {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsLayerEmpty(UILayer::OVERLAY) || !isRewardedVideoReady) return false;
    if (state != State::MAIN && state != State::NEXT_LEVEL && state != State::RESULT) return false;
    isCheckDaily = true;
    if (!DailyReward::CheckDailyStatus()) return true;
    engine::Handle<HomeView> self(this);
    ui->PushView(DailyView::VIEW_PATH, UILayer::OVERLAY, [self](UIView* view) {
        auto* daily = dynamic_cast<DailyView*>(view);
        HomeView* home = self.Get();
        if (!daily || !home) return;
        daily->hintHUDPoint = home->hintHUD.Get();
        daily->cashHUDPoint = home->cashHUD.Get();
    });
    return true;
}

engine::Task HomeView::DailyAndVersionCheck() {
    co_await engine::WaitUntil([] {
        UIManager* ui = UIManager::Instance();
        return GameSystem::Instance().IsLoaded() && ui && ui->IsReady();
    });
    co_await engine::WaitUntil([] {
        UIManager* ui = UIManager::Instance();
        NewVersionChecker* checker = NewVersionChecker::Instance();
        return ui && ui->IsLayerEmpty(UILayer::OVERLAY) && !(checker && checker->IsChecking());
    });
    if (NewVersionChecker* checker = NewVersionChecker::Instance();
        checker && checker->HasNewVersionOnStore()) {
        checker->ResetChecker();
        if (UIManager* ui = UIManager::Instance()) {
            ui->PushView("UI/Views/NewVersion", UILayer::OVERLAY);
            co_await ui->WaitForReady();
        }
    }
    if (isCheckDaily || DailyReward::CheckedThisRun()) co_return;
    co_await engine::WaitUntil([this] {
        if (!isRewardedVideoReady) {
            if (Game* game = Game::Instance()) {
                game->CheckRewardedAds();
                isRewardedVideoReady = game->HasRewardedAds();
            }
        }
        return CheckDailyStatus();
    });
}

}  // namespace OstrilonGame
