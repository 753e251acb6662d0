// HomeView's own states: the mode list, picking a mode or level, the result and its pay-out, and the
// start of the next level (heart, interstitial gate, closing).
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/economy/daily_view.h"
#include "game/economy/flyer_manager.h"
#include "game/localisation/localization.h"
#include "game/play/game.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/social/fb_manager.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"
#include "game/views/home_view.h"
#include "game/views/mode_list_edge.h"

namespace OstrilonGame {

namespace {
// Used both to place the banners and to size the scrolling list, so a change here moves the two
// together.
constexpr float BANNER_STEP = 196.0f;

// Works on its own copy and fills only the first slot: "{0} <sprite=0>" with "30" gives "30
// <sprite=0>". A format without a slot comes back unchanged.
std::string Fill(std::string format, const std::string& value) {
    if (size_t slot = format.find("{0}"); slot != std::string::npos) format.replace(slot, 3, value);
    return format;
}

bool DebugMode() {
    return Corvane::GameApplication::Instance().isDebugMode;
}

// No loader counts as no user level, so callers then take the path of the ordinary level list.
bool UserLevelActive() {
    const LevelLoader* store = LevelLoader::Instance();
    return store && store->HasActivedLevel();
}

// Anchored to the parent's top centre, so lower banners have a more negative y: slot 0 sits at
// -92, slot 1 at -288, slot 2 at -484.
void PlaceBanner(engine::GameObject* banner, int slot) {
    if (auto* rect = banner ? banner->GetComponent<engine::RectTransform>() : nullptr) {
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->anchoredPosition = {0, -92.0f - BANNER_STEP * static_cast<float>(slot)};
    }
}
}  // namespace

// Builds once: any child already under modesParent ends the call, so a repeat neither doubles the
// banners nor refreshes their locks and badges.
void HomeView::BuildModeList() {
    engine::GameObject* parent = modesParent.Get();
    if (!parent || parent->GetTransform().ChildCount() > 0) return;
    GameSystem& system = GameSystem::Instance();
    auto pref = engine::Resources::LoadTemplate(modeItemPref);
    if (!pref) return;
    std::vector<ModeItem*> items;
    for (int id = 0; id < system.ModesCount(); ++id) {
        // An id without data is skipped, but the others keep their own id. The id is therefore not
        // the banner's position in the list.
        const ModeData* mode = system.GetMode(id);
        if (!mode) continue;
        engine::GameObject* made = engine::Instantiate(*pref, &parent->GetTransform());
        auto* item = made ? made->GetComponent<ModeItem>() : nullptr;
        if (!item) continue;
        item->SetID(id);
        made->SetName(mode->name);  // scripts find a banner by its mode's name
        // Both callbacks hold a plain pointer to this view, so a banner must not call them once
        // the view is gone.
        item->forcePlayNextLevel = [this](ModeItem* m) { ForceNextLevel(m); };
        item->bannerButtonPressed = [this](ModeItem* m) { ModeBannerPressed(m); };
        item->SetupContent(*mode);
        const bool unlocked = system.IsModeUnlocked(id);
        // The badge marks a mode the player can enter but has not finished a level in. The play
        // button below stays on until the whole mode is completed.
        item->SetActiveNotification(unlocked && item->CompletedCount() == 0);
        item->SetUnlocked(unlocked);
        item->SetActivePlayButton(unlocked && !item->IsCompleted());
        item->ActiveItem();
        items.push_back(item);
        modeItems.emplace_back(item);
    }
    // Finished modes go last while others remain; new modes come first; both keep mode order.
    const auto complete =
        std::count_if(items.begin(), items.end(), [](ModeItem* m) { return m->IsCompleted(); });
    if (complete > 0 && complete < static_cast<long>(items.size()))
        std::stable_partition(items.begin(), items.end(), [](ModeItem* m) { return !m->IsCompleted(); });
    // Runs second, so being new outranks being finished. With A finished, B and D ordinary and C
    // new, the order goes from A B C D to B C D A, then to C B D A.
    std::stable_partition(items.begin(), items.end(), [](ModeItem* m) { return m->IsNew(); });
    // The handles were collected in id order; they are added again below in display order. The
    // creative group is not among them, so entry 0 is the first mode banner, not necessarily slot
    // 0.
    modeItems.clear();
    // The creative group always comes first.
    int slot = 0;
    // Without this template slot stays 0 and the mode banners move up one step, leaving no gap.
    if (auto group = engine::Resources::LoadTemplate(creativePref)) {
        creativeGroup = engine::Instantiate(*group, &parent->GetTransform());
        if (creativeGroup) {
            PlaceBanner(creativeGroup, slot++);
            // Shown from the unlock until the creative mode counts as tried, which AfterPayOut
            // records once a user level has been paid out.
            if (engine::GameObject* badge = creativeGroup->Find("NewBadge"))
                badge->SetActive(system.IsCreativeUnlocked() && !system.TriedCreativeMode());
            if (engine::GameObject* lock = creativeGroup->Find("LockIcon"))
                lock->SetActive(!system.IsCreativeUnlocked());
            if (auto* button = creativeGroup->GetComponent<engine::Button>())
                button->onClick.AddListener([this] { OnCreativeButtonPressed(); });
        }
    }
    for (ModeItem* item : items) {
        PlaceBanner(&item->GetGameObject(), slot++);
        modeItems.emplace_back(item);
    }
    auto* list = parent->GetComponent<engine::RectTransform>();
    engine::Transform* panel = parent->GetTransform().Parent();
    if (!list || !panel) return;
    // The list grows downwards from the panel's top and scrolls inside the panel, so every banner can be
    // reached on a phone without the list covering the room above; banners leaving the panel fade out.
    list->pivot = {0.5f, 1.0f};
    list->anchorMin = list->anchorMax = {0.5f, 1.0f};
    list->anchoredPosition = {0, 0};
    // By now slot is the number of banners placed: five give 5 x 196 + 40 = 1020, while the last
    // one is anchored at -876.
    list->sizeDelta.y = BANNER_STEP * static_cast<float>(slot) + 40.0f;
    engine::GameObject& view = panel->GetGameObject();
    auto* scroll = view.GetComponent<engine::ScrollRect>();
    if (!scroll) scroll = view.AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->content = engine::Handle<engine::RectTransform>(list);
    auto* edge = view.GetComponent<ModeListEdge>();
    if (!edge) edge = view.AddComponent<ModeListEdge>();
    edge->content = engine::Handle<engine::RectTransform>(list);
}

// An unlocked banner opens the level grid. A locked one only answers with sound, haptics, a text
// and the lock's animation, and the state stays as it was.
void HomeView::ModeBannerPressed(ModeItem* item) {
    if (state == State::MODE_LEVELS || !item) return;
    GameSystem& system = GameSystem::Instance();
    if (item->IsUnlocked()) {
        system.TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
        if (LevelView* grid = levelView.Get()) {
            // The grid gets its mode and its handler before the state changes, so entering
            // MODE_LEVELS finds it filled. Picking a level there leads to NEXT.
            grid->SetupView(item->data);
            grid->LevelSelectedEvent = [this] { SetState(State::NEXT); };
        }
        SetState(State::MODE_LEVELS);
        return;
    }
    SoundSystem::Play(SoundIDs::SFX_FAILED);
    system.TriggerHaptic(Corvane::UIFeedbackType::Error);
    // User-made levels count towards unlocking but not towards this number: it counts list levels only.
    const int left = std::max(0, item->RequireCompleted() - system.CompletedCount());
    // The count is held at zero: 10 required with 7 completed shows 3, and with 12 completed shows
    // 0 rather than -2.
    TriggerText(Fill(Localization::GetTextWithID("UI_UNLOCK_MODE"), std::to_string(left)));
    if (engine::GameObject* lock = item->GetGameObject().Find("LockIcon"))
        if (auto* anim = lock->GetComponent<engine::Animator>()) anim->SetTrigger("active");
}

// Starts a mode's next unplayed level without going through the grid. If none can be selected, the
// press is treated as one on the banner itself. Once the state is NEXT, further presses are
// ignored, so they cannot change the chosen level.
void HomeView::ForceNextLevel(ModeItem* item) {
    if (state == State::NEXT || !item) return;
    if (!GameSystem::Instance().SelectNextUnplayedLevel(item->ID())) {
        Corvane::Logger::Error("Cannot find next unplayed level for mode: " + item->ModeName());
        ModeBannerPressed(item);
        return;
    }
    SetState(State::NEXT);
}

// Sets up one of two offers: with a video ready only the reward button shows, otherwise only the
// get button. The skip button starts hidden in both cases.
void HomeView::PrepareResult() {
    GameSystem& system = GameSystem::Instance();
    if (engine::GameObject* hand = GetGameObject().Find("ResultView/RewardButton/Hand"))
        hand->SetActive(true);
    Game* game = Game::Instance();
    if (game) game->CheckRewardedAds();
    // Without a Game there is no video offer, and the result falls back to the plain get button.
    const bool rewarded = game && game->HasRewardedAds();
    // Read once and kept, so the ribbon's colour and the multiplier come from the same answer.
    superDraw = system.HasSuperMultiplier();
    if (engine::GameObject* get = GetButton.Get()) get->SetActive(!rewarded);
    if (engine::GameObject* video = RewardButton.Get()) video->SetActive(rewarded);
    if (engine::GameObject* skip = SkipButton.Get()) skip->SetActive(false);
    if (engine::UiImage* ribbon = multiplierRibbon.Get(); ribbon && ribbonColors.size() >= 2)
        ribbon->color = ribbonColors[superDraw ? 1 : 0];
    const GameParameters& params = system.Parameters();
    // At least 1, so a parameter of zero or less cannot make the video offer worth nothing.
    videoMultiplier = std::max(1, superDraw ? params.SuperMultiplier() : params.Multiplier());
    if (engine::Text* label = MultiplierText.Get())
        label->SetText(Fill(Localization::GetTextWithID("UI_GET_X"), "x" + std::to_string(videoMultiplier)));
    ticker = rewarded ? 0 : SKIP_TIMER;
    rewardIQ = system.Player().ShouldIncreaseIQ();
    // Needs videoMultiplier and rewardIQ, so both must be set before this call.
    WriteRewardContent();
    ShowHomeButton(false);
    ShowProfileGroup(false);
}

// One label shows what is paid now, the other what the video would pay. With a level cash of 20,
// multiplier 1 and videoMultiplier 3 they read 20 and +60; after a watched video the method runs
// again and the first becomes 60.
void HomeView::WriteRewardContent() {
    GameSystem& system = GameSystem::Instance();
    const int levelCash = system.Parameters().LevelCash();
    rewardCash = levelCash * multiplier;
    std::string content = Fill(CASH_FORMAT, std::to_string(rewardCash));
    // The two amounts stand apart by spaces: the label font draws no tab.
    if (rewardIQ) content += "    " + Fill(BRAIN_FORMAT, std::to_string(system.IQFactor()));
    if (engine::Text* label = rewardContent.Get()) label->SetText(content);
    if (engine::Text* label = rewardMultiplier.Get())
        label->SetText("+" + Fill(CASH_FORMAT, std::to_string(levelCash * videoMultiplier)));
}

// Called before anything else happens on a press. While a video plays the state is still RESULT,
// so the hidden buttons are what keeps a second press out.
void HomeView::HideResultButtons() {
    for (engine::GameObject* button : {GetButton.Get(), RewardButton.Get(), SkipButton.Get()})
        if (button) button->SetActive(false);
    ticker = SKIP_TIMER;
}

// Takes the reward with the multiplier as it stands. Outside RESULT a late press does nothing, so
// it cannot start a second pay-out.
void HomeView::OnGetButtonPressed() {
    if (state != State::RESULT) return;
    HideResultButtons();
    SoundSystem::Play(SoundIDs::UI_ACCEPT);
    SetState(State::ADD_CASH);
}

void HomeView::OnRewardButtonPressed() {
    if (state != State::RESULT) return;
    HideResultButtons();
    GameSystem& system = GameSystem::Instance();
    system.TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    // Debug mode grants the video's multiplier at once, without showing a video.
    if (DebugMode()) {
        multiplier = videoMultiplier;
        WriteRewardContent();
        SetState(State::ADD_CASH);
        return;
    }
    isRewardedVideoReady = false;
    Corvane::TrackingManager::SendEvent("rv_multiply_reward_result");
    // The video can end after this view is gone, so the callback goes through a handle and also
    // checks that the result is still waiting.
    engine::Handle<HomeView> self(this);
    const bool shown = system.ShowRewardedVideo([self](bool watched) {
        HomeView* view = self.Get();
        if (!view || view->state != State::RESULT) return;
        // A video that was not watched through still moves on, with multiplier untouched, so the
        // plain reward is paid.
        if (watched) {
            view->multiplier = view->videoMultiplier;
            view->WriteRewardContent();
        }
        view->SetState(State::ADD_CASH);
    });
    // No video after all (it went between the offer and the press): the plain reward, not a dead screen.
    if (!shown && state == State::RESULT) SetState(State::ADD_CASH);
}

// Sends the cash, and the IQ if due, flying from the reward label to their counters. Without a
// FlyerManager the amounts go straight into the wallet.
void HomeView::PayOut() {
    ticker = 0;
    GameSystem& system = GameSystem::Instance();
    PlayerData& wallet = system.Player();
    const engine::Vector2 from =
        WidgetViewportPoint(rewardContent ? &rewardContent->GetGameObject() : nullptr);
    // Worked out afresh from multiplier, so it matches the label only if WriteRewardContent ran
    // after the last change of multiplier.
    const int cash = system.Parameters().LevelCash() * multiplier;
    // Only the number of icons: the cash handed over is the same with 5 or 10.
    const int flyers = multiplier < 2 ? 5 : 10;
    FlyerManager* flyerManager = FlyerManager::Instance();
    if (flyerManager)
        flyerManager->SpawnAt(from, WidgetViewportPoint(cashHUD.Get()), cash, IconPack::CASH, flyers);
    else
        wallet.AddCash(cash);
    if (rewardIQ) {
        const int iq = system.IQFactor();
        engine::Handle<HomeView> self(this);
        // Credits the IQ first and looks for the view afterwards, so the points count even if the
        // home screen has closed in the meantime.
        auto landed = [self](int amount, AutoFlyItem* item, IconPack) {
            PlayerData& player = GameSystem::Instance().Player();
            player.AddIQ(amount);
            if (HomeView* view = self.Get(); view && view->homeScene && view->homeScene->Character()) {
                view->homeScene->Character()->TriggerIQPoint();
                view->homeScene->Character()->SetIQPoint(player.IQPoints());
            }
            // Picks by offset from SFX_COLLECT_1, so the collect sounds must stay next to each
            // other in the enum.
            const int pick = engine::Random::Default().Range(0, 4);
            SoundSystem::Play(static_cast<SoundIDs>(static_cast<int>(SoundIDs::SFX_COLLECT_1) + pick));
            if (FlyerManager* manager = FlyerManager::Instance(); manager && item)
                manager->ReturnPoolObject(&item->GetGameObject());
        };
        if (flyerManager)
            flyerManager->SpawnAt(from, WidgetViewportPoint(brainPoint.Get()), iq, IconPack::BRAIN, 5,
                                  landed);
        else
            wallet.AddIQ(iq);
    }
    // Cleared once paid, so the IQ is not given again until PrepareResult asks anew.
    rewardIQ = false;
    cashFlyTimer = CASH_FLY_TIMER;
    SoundSystem::Play(SoundIDs::SFX_RECEIVE_CASH);
    system.TriggerHaptic(Corvane::UIFeedbackType::Success);
    if (homeScene && homeScene->Character()) homeScene->Character()->HideDialog();
    ShowIQBubble(true);
}

// Chooses where to go after the reward. A user-made level leads to the vote, the main screen or
// the creative mode; a list level leads to the next one, or to MAIN when none is left.
void HomeView::AfterPayOut() {
    GameSystem& system = GameSystem::Instance();
    if (LevelLoader* store = LevelLoader::Instance(); store && store->HasActivedLevel()) {
        system.SetTriedCreativeMode();
        const FBManager* facebook = FBManager::Instance();
        // Either condition is enough: a player who is not logged in goes to the vote even if the
        // level is marked as voted. The level stays active on this path.
        if (!(facebook && facebook->IsLoggedIn()) || !store->IsVoted(store->ActiveLevelID())) {
            SetState(State::VOTE_LEVEL);
            return;
        }
        // Must be read before the next line clears the link flag, or a level opened by link would
        // lead to CREATIVE_MODE instead of MAIN.
        const bool linked = store->IsChallengeLevel() || store->IsApplinkLevel();
        store->SetApplinkLevel(false);
        SetState(linked ? State::MAIN : State::CREATIVE_MODE);
        // Cleared after the state change, so the code that runs on the switch still sees the user
        // level as active.
        store->ClearActiveContent();
        return;
    }
    // The search for an unplayed level runs only when NextLevel finds nothing.
    if (system.NextLevel() || system.SelectNextUnplayedLevel())
        SetState(State::NEXT);
    else
        SetState(State::MAIN);
}

// A user-made level closes the view at once and costs no heart. A list level needs a heart and
// then waits WAIT_NEXT_TIMER with closing set, while closeStarted stays false until CloseForLevel.
void HomeView::StartNextLevel() {
    ShowIQBubble(false);
    closing = false;
    closeStarted = false;
    if (UserLevelActive()) {
        CloseForLevel();
        return;
    }
    GameSystem& system = GameSystem::Instance();
    // Tested before the heart is taken: with one heart left the level starts and leaves zero, and
    // the next start ends in OUT_OF_HEARTS. Debug mode neither checks nor spends hearts.
    if (!DebugMode() && system.Player().TotalHearts() <= 0) {
        SetState(State::OUT_OF_HEARTS);
        return;
    }
    system.TriggerHaptic(Corvane::UIFeedbackType::Selection);
    if (!DebugMode()) system.Player().AddHeart(-1);
    ticker = WAIT_NEXT_TIMER;
    closing = true;
}

void HomeView::CloseForLevel() {
    closeStarted = true;
    StartTask(Close());
}

// Fades out, then removes the view, directly or by way of an interstitial. Removal comes last, so
// the fade already covers the screen.
engine::Task HomeView::Close() {
    UIManager* ui = UIManager::Instance();
    if (ui) co_await ui->FadeOut();
    engine::Handle<HomeView> self(this);
    // May run later, when the interstitial is done, so it looks up the view and the manager again
    // and does nothing if either is gone.
    auto pop = [self] {
        HomeView* view = self.Get();
        UIManager* manager = UIManager::Instance();
        if (view && manager) manager->PopView(view);
    };
    // firstPlay is static and outlives the view: the first close of a run shows no interstitial,
    // and clearing it sends later ones through ShowInterstitial.
    if (DebugMode() || firstPlay) {
        firstPlay = false;
        pop();
    } else {
        GameSystem::Instance().ShowInterstitial(pop);
    }
}

// The view stops being active at once, but isInMenuTransision stays up until the home scene has
// been unloaded.
void HomeView::PlayHideAnimation() {
    isActive = false;
    isInMenuTransision = true;
    // The hide is a task: the level starts loading and the room goes.
    StartTask([](HomeView* view) -> engine::Task {
        // Only a hide on the way to a level loads one; closing for the editor from another state
        // just drops the room.
        if (view->state == State::NEXT)
            if (Game* game = Game::Instance()) game->LoadLevel(false);
        if (engine::SceneManager::GetSceneByName(HOME_SCENE)) {
            auto unload = engine::SceneManager::UnloadSceneAsync(HOME_SCENE);
            co_await unload;
            if (!unload->Succeeded()) Corvane::Logger::Error("UnloadScene home: " + unload->Error());
        }
        // Reached after a failed unload too, which is only logged, so the view does not stay in
        // transition.
        view->isInMenuTransision = false;
    }(this));
}

void HomeView::OpenEditor() {
    engine::Handle<HomeView> self(this);
    // The handle is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with the temporary lambda at the first suspension.
    StartTask([](engine::Handle<HomeView> me) -> engine::Task {
        UIManager* ui = UIManager::Instance();
        if (!ui) co_return;
        co_await ui->FadeOut();
        // The first level after the editor comes without an interstitial.
        firstPlay = true;
        // The editor opens even if this view has already gone during the fade; only the pop
        // depends on it.
        if (HomeView* view = me.Get()) ui->PopView(view);
        ui->PushView("UI/Views/DrawEditor", UILayer::FOREGROUND);
    }(self));
}

}  // namespace OstrilonGame
