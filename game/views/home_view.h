// HomeView: the home screen's state machine over its panels: the mode list, the level grid, the result
// and its pay-out, the start of the next level, the side buttons and the daily and update prompts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/model/home_location.h"
#include "game/ui/ui_view.h"
#include "game/views/creative_screen.h"
#include "game/views/home_items.h"
#include "game/views/home_scene.h"
#include "game/views/vote_screen.h"

namespace OstrilonGame {

/// "UI/Views/Home" on FOREGROUND, fullscreen over the scene "home", which it loads when it opens and
/// unloads when it closes. Its panels are the children named in PANEL_NAMES, each shown through its
/// animator bool "show". Main thread only.
class HomeView : public UIView {
public:
    using Location = HomeLocation;
    enum class State {
        NONE = -1,
        LOADING_LEVEL = 0,
        LOGIN = 1,
        MAIN = 2,
        MODE_LEVELS = 3,
        NEXT_LEVEL = 4,
        RESULT = 5,
        SHOP = 6,
        ADD_CASH = 7,
        WATCH_ADS = 8,
        FINISH = 9,
        NEXT = 10,
        ENTER_CREATIVE_MODE = 11,
        CREATIVE_MODE = 12,
        VOTE_LEVEL = 14,
        ADD_VOTE = 15,
        ATT = 16,
        OUT_OF_HEARTS = 17
    };
    static constexpr int GENERAL_VIEW = 0, MODE_VIEW = 1, RESULT_VIEW = 2, SHOP_VIEW = 3, NEXT_VIEW = 4,
                         LEVELS_VIEW = 5, CREATIVES_VIEW = 6, LOGIN_VIEW = 7, VOTE_VIEW = 8, ATT_VIEW = 9;
    static constexpr std::array<const char*, 10> PANEL_NAMES{
        "GeneralView", "ModeView",      "ResultView", "ShopView", "NextView",
        "LevelsView",  "CreativesView", "LoginView",  "VoteView", "ATTView"};
    static constexpr const char* HOME_SCENE = "home";
    static constexpr const char* VIEW_PATH = "UI/Views/Home";
    static constexpr float WAIT_NEXT_TIMER = 0.5f, SKIP_TIMER = 0.5f, DIALOG_TIMER = 1.5f,
                           CASH_FLY_TIMER = 1.0f;
    static constexpr const char* CASH_FORMAT = "{0} <sprite=0>";
    static constexpr const char* BRAIN_FORMAT = "{0} <sprite=2>";
    static constexpr const char* DAILY_CHECK = "dailyCheck";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("modeItemPref", &HomeView::modeItemPref)
            .Field("creativePref", &HomeView::creativePref)
            .Field("ribbonColors", &HomeView::ribbonColors);
        b.Method("OnGetButtonPressed", &HomeView::OnGetButtonPressed)
            .Method("OnRewardButtonPressed", &HomeView::OnRewardButtonPressed)
            .Method("OnSkipButtonPressed", &HomeView::OnSkipButtonPressed)
            .Method("OnHomeButtonPressed", &HomeView::OnHomeButtonPressed)
            .Method("OnShopButtonPressed", &HomeView::OnShopButtonPressed)
            .Method("OnShopBackPressed", &HomeView::OnShopBackPressed)
            .Method("OnSettingButtonPressed", &HomeView::OnSettingButtonPressed)
            .Method("OpenSettings", &HomeView::OnSettingButtonPressed)
            .Method("OnNotificationButtonPressed", &HomeView::OnNotificationButtonPressed)
            .Method("OnCreativeButtonPressed", &HomeView::OnCreativeButtonPressed)
            .Method("OnCreateLevelPressed", &HomeView::OnCreateLevelPressed)
            .Method("OnGuestButtonPressed", &HomeView::OnGuestButtonPressed)
            .Method("OnHintPlusButtonPressed", &HomeView::OnHintPlusButtonPressed);
    }

    /// Where the next home view opens (read when its scene has loaded).
    static void SetLocation(Location where) { HomeEntry::location = where; }
    /// Forgets the run's statics: the first level start, the daily check (tests, a new run).
    static void ResetRun();
    static const char* StateName(State s);
    /// {"state", "location"} of the open home view (null members without one), for the automation dump.
    static std::string StateJson();

    void Awake() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    void Update() override;

    void SetState(State next);
    void TriggerNextState() { SetState(State::NEXT); }
    void TriggerText(const std::string& text);
    void CheckNotifications();
    /// The daily reward when due: once per run, with the overlay empty, a video ready and the state
    /// MAIN, NEXT_LEVEL or RESULT; true when it was opened.
    bool CheckDailyStatus();

    void OnGetButtonPressed();
    void OnSkipButtonPressed() { OnGetButtonPressed(); }
    void OnRewardButtonPressed();
    void OnHomeButtonPressed();
    void OnShopButtonPressed();
    void OnShopBackPressed();
    void OnHintPlusButtonPressed();
    void OnSettingButtonPressed();
    void OnNotificationButtonPressed();
    void OnCreativeButtonPressed();
    void OnCreateLevelPressed();
    void OnGuestButtonPressed() { SetState(State::MAIN); }
    void ModeBannerPressed(ModeItem* item);
    void ForceNextLevel(ModeItem* item);

    bool IsPanelShown(int index) const;
    const std::vector<engine::Handle<ModeItem>>& ModeItems() const { return modeItems; }
    HomeScene* Scene() const { return homeScene.Get(); }

    Location location = Location::START;
    State state = State::NONE;
    State lastState = State::NONE;
    std::array<engine::Handle<engine::Animator>, 10> views;
    engine::Handle<SideButton> shopButton;
    engine::Handle<engine::GameObject> homeButton, profileGroup, brainPoint, cashHUD, hintHUD, modesParent;
    engine::Handle<engine::GameObject> GetButton, RewardButton, SkipButton, dialog, iqBubble;
    engine::Handle<engine::Text> rewardContent, rewardMultiplier, MultiplierText;
    engine::Handle<engine::UiImage> multiplierRibbon;
    engine::Handle<LevelView> levelView;
    engine::Handle<CreativeScreen> creativeScreen;
    engine::Handle<VoteScreen> voteScreen;
    std::string modeItemPref = "UI/Templates/ModeItem";
    std::string creativePref = "UI/Templates/CreativeGroup";
    std::vector<engine::Color> ribbonColors{engine::Color{0.36f, 0.55f, 1.0f, 1.0f},
                                            engine::Color{1.0f, 0.62f, 0.18f, 1.0f}};
    bool isRewardedVideoReady = false;
    bool hasNotif = false;
    float ticker = 0;
    float cashFlyTimer = 0;
    int multiplier = 1;
    int videoMultiplier = 2;
    /// The reward the result shows: LevelCash x multiplier, and whether IQFactor comes with it.
    int rewardCash = 0;
    bool rewardIQ = false;

    static inline bool isCheckDaily = false;
    static inline bool firstPlay = true;
    static inline int levelsTabID = 0, buttonsTabID = 0;

private:
    engine::Task Open();
    engine::Task Close();
    engine::Task DailyAndVersionCheck();
    void ShowPanel(int index, bool show);
    void ExitState(State leaving, State next);
    void EnterState(State entering);
    void UpdateState(float dt);
    void BuildModeList();
    void PrepareResult();
    void WriteRewardContent();
    void HideResultButtons();
    void PayOut();
    void AfterPayOut();
    void StartNextLevel();
    void CloseForLevel();
    void OpenEditor();
    void VoteCheckNextState();
    void RefreshCrossPromo(bool shown);
    void ShowHomeButton(bool shown);
    void ShowIQBubble(bool shown);
    void ShowProfileGroup(bool shown);
    void ShowShopButton(bool shown);
    static inline HomeView* open = nullptr;
    engine::Handle<HomeScene> homeScene;
    std::vector<engine::Handle<ModeItem>> modeItems;
    engine::GameObject* creativeGroup = nullptr;
    uint64_t videoSubscription = 0;
    bool videoSubscribed = false;
    bool closing = false;
    bool closeStarted = false;
    bool superDraw = false;
};

}  // namespace OstrilonGame
