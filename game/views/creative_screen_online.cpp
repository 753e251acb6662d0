// CreativeScreen's community lists: published, popular and recent rows, the preview of a server level,
// playing it, and pulling a list to load its next page.
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/localisation/localization.h"
#include "game/services/logger.h"
#include "game/social/fb_manager.h"
#include "game/sound/sound_system.h"
#include "game/views/creative_screen.h"

namespace OstrilonGame {

// Fills the screen's server lists and starts their levels. A tab refresh or a pulled list asks the
// level store for records, and the store's answers lead to ShowOnlineRows, which copies the
// records it holds into pooled rows. A pressed row opens the preview popup by level id, and
// playing or editing looks that id up again before the level becomes the store's active one.
// Pulling is split in two: the scroll callback arms a load, and UpdateScroller, run with the
// frame's time step, sends it on release, waits and redraws. The tab ids choose the list, and
// pageNumber chooses which ten popular ids are shown.
int CreativeScreen::ShownListID() const {
    if (levelsTabID == 0) return LevelLoader::MINE_ID;
    return buttonsTabID == 0 ? LevelLoader::POPULAR_ID : LevelLoader::RECENT_ID;
}

// Not a plain query: for the popular list a false answer has already moved pageNumber on, so call
// it once per step. The other lists have no local paging and must ask the store.
bool CreativeScreen::ShouldRequestMoreLevels(int id) {
    if (id != LevelLoader::POPULAR_ID) return true;
    const LevelLoader* store = LevelLoader::Instance();
    return NextPopularPage(store ? store->PopularLevelListCount() : 0, pageNumber);
}

// With 100 ids fetched, page -1 moves to 0 and so on up to 9; at page 9, 100 is below (9 + 2) *
// 10, so it returns true and the page stays. With 15 ids, page 0 already asks for more, since 15
// lies between 10 and 20. A list of ten or fewer never asks here.
bool CreativeScreen::NextPopularPage(int count, int& page) {
    const bool more = count < (page + 2) * DISPLAY_SIZE && count > DISPLAY_SIZE;
    // The popular page holds a hundred ids: the display moves through them before asking again.
    if (!more) ++page;
    return more;
}

void CreativeScreen::RefreshOnlineList() {
    HideRows(draftItems, 0);
    LevelLoader* store = LevelLoader::Instance();
    if (!store) return;
    store->SetShownTab(TabName(CurrentTab()));
    // The loading text appears only when the first pooled row is hidden. Testing that one row is
    // enough, because ShowOnlineRows fills the pool from index 0 without gaps.
    ShowEmptyText(
        onlineItems.empty() || !onlineItems.front() || !onlineItems.front()->GetGameObject().ActiveSelf(),
        "UI_LOADING");
    engine::Handle<CreativeScreen> self(this);
    // Numbers this refresh. An answer carrying an older number is dropped, so a slow reply for a
    // tab the player has left cannot redraw the list or report its error.
    const unsigned mine = ++fetchRun;
    auto answered = [self, mine](const Corvane::ServerResult& result) {
        CreativeScreen* screen = self.Get();
        if (!screen || mine != screen->fetchRun) return;
        // Drawn before the result is checked, so even a failed fetch shows what the store already
        // holds, and the row count tested below is up to date.
        screen->ShowOnlineRows();
        if (result.Success() || result.outcome == Corvane::ServerOutcome::NOT_LOGGED_IN) return;
        // The rows already shown stay; the player hears why nothing new came, and an empty list says it.
        Corvane::Logger::Warning("Community list: " + result.text);
        const char* key =
            result.outcome == Corvane::ServerOutcome::OFFLINE ? "UI_NO_INTERNET_CONNECTED" : "UI_LOAD_FAILED";
        screen->ShowMessage(key);
        if (screen->VisibleOnlineRows() == 0) screen->ShowEmptyText(true, key);
    };
    switch (CurrentTab()) {
        case Tab::PUBLISHED:
            store->FetchingMyList(answered, true);
            break;
        case Tab::POPULAR:
            // The paging call stands first so that it runs even for an empty list: it moves
            // pageNumber from -1 to 0 and returns false, and the count test then forces the first
            // fetch.
            if (ShouldRequestMoreLevels(LevelLoader::POPULAR_ID) || store->PopularLevelListCount() == 0)
                store->FetchingPopularList(answered, true);
            else
                ShowOnlineRows();
            break;
        case Tab::RECENT:
            store->FetchingRecentList(answered, true);
            break;
        default:
            break;
    }
}

int CreativeScreen::VisibleOnlineRows() const {
    int shown = 0;
    for (const auto& handle : onlineItems)
        if (const LevelInfoItem* row = handle.Get(); row && row->GetGameObject().ActiveSelf()) ++shown;
    return shown;
}

// Rows are reused for other levels, so votes, like, completion, icons and callback are all set
// again here; a field left out would keep the previous level's value.
void CreativeScreen::FillOnlineRow(LevelInfoItem& row, const OnlineLevel& level) {
    const LevelLoader* store = LevelLoader::Instance();
    row.levelID = level.id;
    row.SetLevelName(level.name);
    row.SetSubName(level.creatorName);
    row.SetAvatar(pictureFor ? pictureFor(level) : std::string());
    row.SetVotesShown(true);
    row.SetLikeStatus(store && store->IsVoted(level.id));
    row.SetCompleted(store && store->IsCompleted(level.id));
    row.SetLikeCount(level.voteCount);
    row.SetWarningIcon(false);
    row.SetReadyIcon(false);
    row.buttonPressedEvent = [this](const std::string& id) { OnPreviewOnlineLevelButtonPressed(id); };
    row.GetGameObject().SetActive(true);
}

void CreativeScreen::ShowOnlineRows() {
    HideRows(draftItems, 0);
    const LevelLoader* store = LevelLoader::Instance();
    if (!store || CurrentTab() == Tab::DRAFTS) return;
    const Tab tab = CurrentTab();
    const int count = tab == Tab::PUBLISHED ? store->MyLevelListCount()
                      : tab == Tab::RECENT  ? store->RecentLevelCount()
                                            : store->PopularLevelListCount();
    const int shown = std::min(DISPLAY_SIZE, count);
    size_t used = 0;
    // Only the popular list is offset by page: at page 3, rows 0 to 9 read ids 30 to 39. A missing
    // record is skipped without using up a row, which keeps the visible rows contiguous.
    for (int i = 0; i < shown; ++i) {
        const OnlineLevel* level =
            tab == Tab::PUBLISHED ? store->GetMyLevelData(i)
            : tab == Tab::RECENT  ? store->GetRecentLevelData(i)
                                  : store->GetPopularLevelData(i + std::max(pageNumber, 0) * DISPLAY_SIZE);
        if (!level) continue;
        LevelInfoItem* row = NextRow(onlineItems, used);
        if (!row) break;
        ++used;
        FillOnlineRow(*row, *level);
    }
    HideRows(onlineItems, used);
    ShowEmptyText(used == 0, "UI_NO_LEVELS");
}

// Sets the pictures again on visible rows and an open preview, without rebuilding the list.
// Records are found by id, and one the store no longer has leaves its picture as it is.
void CreativeScreen::RefreshPictures() {
    const LevelLoader* store = LevelLoader::Instance();
    if (!store || !pictureFor) return;
    for (const auto& handle : onlineItems) {
        LevelInfoItem* row = handle.Get();
        if (!row || !row->GetGameObject().ActiveSelf()) continue;
        if (const OnlineLevel* level = store->FindLevelData(row->levelID)) row->SetAvatar(pictureFor(*level));
    }
    CustomizeLevelItem* popup = previewPopup.Get();
    if (popup && popup->IsShown() && !activeLevelID.empty())
        if (const OnlineLevel* level = store->FindLevelData(activeLevelID))
            popup->SetPicture(pictureFor(*level));
}

void CreativeScreen::OnPreviewOnlineLevelButtonPressed(const std::string& id) {
    CustomizeLevelItem* popup = previewPopup.Get();
    const LevelLoader* store = LevelLoader::Instance();
    const OnlineLevel* level = store ? store->FindLevelData(id) : nullptr;
    if (!popup || !level) return;
    Sound(SoundIDs::UI_ACCEPT);
    Corvane::Logger::Info("Preview level: " + id);
    activeLevelID = id;
    lastMessage.clear();
    if (engine::Text* label = popup->statusText.Get()) label->text.clear();
    popup->levelID = id;
    popup->SetTitle(level->name);
    popup->SetAuthor(level->creatorName);
    popup->SetPicture(pictureFor ? pictureFor(*level) : std::string());
    popup->ActiveLocalGroup(false);
    popup->ActiveOnlineGroup(true);
    const FBManager* account = FBManager::Instance();
    // A level counts as the player's own only while logged in, when its owner id equals "fb_"
    // followed by the account's user id; a player 42 owns "fb_42".
    const bool own =
        account && account->IsLoggedIn() && level->externalUserId == "fb_" + account->GetUserID();
    popup->ShowOwnOnlineButtons(own);
    popup->ShowBanners(false, false);
    popup->Show(true);
}

void CreativeScreen::OnPlayOnlineLevel(const std::string& id, bool isPlayMode) {
    if (isCreativeState && !isCreativeState()) return;
    LevelLoader* store = LevelLoader::Instance();
    const OnlineLevel* level = store ? store->FindLevelData(id) : nullptr;
    if (!level) return;
    auto text = level->DecodedData();
    if (!text) {
        // A record whose level text is not Base64 cannot be played; the list keeps it.
        PlayRefusal();
        ShowMessage("UI_UPLOAD_FAILED");
        return;
    }
    Sound(SoundIDs::UI_ACCEPT);
    // A play counts for votes only when it is posted with the player's session: log in (signing up on
    // this device's first community play) before the level starts.
    FBManager* account = FBManager::Instance();
    if (isPlayMode && account && !account->IsLoggedIn()) {
        engine::Handle<CreativeScreen> self(this);
        // The login answer may come after the caller's string is gone, so the callback keeps its
        // own copy of the id.
        const std::string levelId = id;
        account->LoginRequest([self, levelId](const Corvane::ServerResult& result) {
            CreativeScreen* screen = self.Get();
            if (!screen) return;
            if (!result.Success()) Corvane::Logger::Warning("Playing without a session: " + result.text);
            // With a session, the play starts over from the top, so the creative-state check
            // applies again and the login branch is passed by. Without one, the level starts
            // directly; going through OnPlayOnlineLevel would request the login again.
            if (FBManager* again = FBManager::Instance(); again && again->IsLoggedIn())
                screen->OnPlayOnlineLevel(levelId, true);
            else
                screen->StartOnlineLevel(levelId, true);
        });
        return;
    }
    StartOnlineLevel(id, isPlayMode);
}

void CreativeScreen::StartOnlineLevel(const std::string& id, bool isPlayMode) {
    LevelLoader* store = LevelLoader::Instance();
    const OnlineLevel* level = store ? store->FindLevelData(id) : nullptr;
    auto text = level ? level->DecodedData() : std::nullopt;
    // An empty text covers a missing store, an unknown id and undecodable data alike, so store and
    // level are non-null below this line.
    if (!text) return;
    // Must come before playActiveLevel, which takes no arguments and plays whatever level the
    // store has active.
    store->SetActiveOnlineLevel(level->id, level->name, *text, level->creatorName);
    if (isPlayMode) {
        if (playActiveLevel) playActiveLevel();
    } else if (openEditor) {
        openEditor(level->name, false);
    }
}

void CreativeScreen::OnScollerValueChange(float /*x*/, float y) {
    // Needs a finger down as of the last update, so a list still gliding after release cannot arm
    // a load. Once armed, further scrolling is ignored until the load ends.
    if (isLoading || !wasTouched) return;
    // The pull beyond the top as 0 to 1: y 1.4 gives 0.4, and y 2 gives the full 1 that arms the
    // load.
    loadingAnimValue = std::min(std::max(y - 1.0f, 0.0f), 1.0f);
    if (y >= 2.0f) {
        isLoading = true;
        loadingDone = false;
        loadingTicker = 0;
        GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Selection);
    }
}

void CreativeScreen::UpdateScroller(float dt) {
    const bool touched = engine::Input::TouchCount() > 0;
    if (isLoading) {
        // Sent on the frame the finger lifts, not when the pull arms. FetchNextPage makes the
        // ticker non-zero, so it keeps running even if the list is touched again.
        if (wasTouched && !touched && loadingTicker == 0) FetchNextPage();
        if (!touched || loadingTicker > 0) loadingTicker += dt;
        // Both conditions are needed: a quick answer still waits out LOADING_TIMER, and a slow one
        // holds the loading state until it arrives.
        if (loadingTicker >= LOADING_TIMER && loadingDone) {
            isLoading = false;
            loadingAnimValue = 1;
            GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::ImpactLight);
        }
    } else if (loadingAnimValue > 0) {
        // Runs from 1 to 0 in an eighth of a second. The new rows are drawn only when it reaches
        // 0, so the list does not change while the indicator closes.
        loadingAnimValue = std::max(0.0f, loadingAnimValue - 8 * dt);
        if (loadingAnimValue == 0 && shouldRefreshList) {
            shouldRefreshList = false;
            ShowOnlineRows();
        }
    }
    // Stored last, because the release test above compares this frame's touch with the previous
    // one.
    wasTouched = touched;
}

void CreativeScreen::FetchNextPage() {
    loadingTicker = 1e-6f;  // sent: a second release does not send again
    const int id = ShownListID();
    LevelLoader* store = LevelLoader::Instance();
    if (!store || !ShouldRequestMoreLevels(id)) {
        // Nothing to fetch, as when the popular page has just moved on within the ids already
        // held: the load counts as done at once and the redraw shows the new page.
        loadingDone = shouldRefreshList = true;
        return;
    }
    engine::Handle<CreativeScreen> self(this);
    store->FetchingNextPage(id, [self](const Corvane::ServerResult& result) {
        CreativeScreen* screen = self.Get();
        if (!screen || screen->loadingDone) return;
        screen->loadingDone = true;
        // A failed fetch still ends the loading state through loadingDone but asks for no redraw,
        // so the rows stay as they were.
        if (result.Success()) screen->shouldRefreshList = true;
    });
}

}  // namespace OstrilonGame
