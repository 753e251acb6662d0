// The level store's online side: the community lists, their pages and cursors, and the record cache.
#include <algorithm>

#include "game/community/level_loader.h"
#include "game/services/channel_events.h"
#include "game/services/logger.h"
#include "game/social/fb_manager.h"

namespace OstrilonGame {

namespace {

using Corvane::ServerCallback;
using Corvane::ServerOutcome;
using Corvane::ServerResult;

ServerResult Busy() {
    return ServerResult::Failure(ServerOutcome::BUSY, "another community request is running");
}

bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// The indicator is reached through a shared event channel, so this class needs no pointer to the
// screen that shows it.
void LevelLoader::ShowLoading(bool shown) {
    Corvane::BoolEvent::Get(LOADING_CHANNEL).Raise(shown);
}

// Replaces the whole stored record, so the newest answer wins. The lists hold only ids and look
// their records up here, so an updated record shows in them without further work.
void LevelLoader::CheckCachedItem(const OnlineLevel& level) {
    CheckOnlineHash(level.id);
    cachedLevelInfo.insert_or_assign(level.id, level);
}

// Returns false only when the answer cannot be read; a readable page without records is still a
// success. Records are cached before the list is touched, so their data is refreshed even for ids
// the list already holds.
bool LevelLoader::ParsingReponseContent(std::vector<std::string>& list, const std::string& response,
                                        int pageID) {
    Corvane::Logger::Info("=====Response data: " + response.substr(0, 2000), TAG);
    std::string why;
    std::optional<OnlineLevelPage> page = OnlineLevelReader::ReadPage(response, &why);
    if (!page) {
        Corvane::Logger::Error("Convert level list. Error: " + why, TAG);
        return false;
    }
    for (const OnlineLevel& level : page->content)
        CheckCachedItem(level);
    // The counters only grow: a smaller count in a later answer is a stale one.
    const bool mine = pageID == MINE_ID;
    int& pages = mine ? myTotalPages : totalPages;
    int& levels = mine ? myTotalLevels : totalCustomLevels;
    // A missing counter reads as 0 and so leaves the stored total alone: with 4 pages known, an
    // answer without totalPages keeps 4, and an answer of 6 raises it to 6.
    pages = std::max(pages, page->totalPages.value_or(0));
    levels = std::max(levels, page->totalElements.value_or(0));
    const size_t n = page->content.size();
    const size_t cursor = static_cast<size_t>(currentPage[static_cast<size_t>(pageID)]);
    if (n == 0 || list.size() >= n * (cursor + 1)) return true;
    // An id already in the list is skipped, so an overlapping page adds only its new ids, in the
    // order of the answer.
    for (const OnlineLevel& level : page->content)
        if (!Holds(list, level.id)) list.push_back(level.id);
    return true;
}

// Unfinished levels move to the front and the order within both groups stays: A done, B open, C
// done, D open becomes B, D, A, C. HasUnplayedCommunity depends on this order.
void LevelLoader::SortingCompletedLast() {
    std::stable_partition(popularList.begin(), popularList.end(),
                          [this](const std::string& id) { return !IsCompleted(id); });
}

void LevelLoader::FetchingPopularList(ServerCallback callback, bool showLoading) {
    FetchPopular(std::move(callback), showLoading, false);
}

// `chained`: a further page of the same fetch; the indicator, when `showLoading`, is already up.
void LevelLoader::FetchPopular(ServerCallback callback, bool showLoading, bool chained) {
    const size_t page = static_cast<size_t>(currentPage[POPULAR_ID]);
    const size_t held = popularList.size();
    // No request is made when the list holds all known levels or is filled to the end of the
    // cursor's page: with the cursor at 1 that takes 2 * COMMUNITY_SIZE entries. A total of 0
    // means unknown and does not stop the fetch.
    if ((totalCustomLevels > 0 && held >= static_cast<size_t>(totalCustomLevels)) ||
        held >= (page + 1) * COMMUNITY_SIZE) {
        // A chained call inherits an indicator that is already up, and no answer handler will
        // follow on this path to take it down.
        if (chained && showLoading) ShowLoading(false);
        if (callback) callback(ServerResult::Ok("the list holds the page"));
        return;
    }
    const bool started = onlineUGC->FetchingDropRateLevelsList(
        static_cast<int>(page), COMMUNITY_SIZE, [this, callback, showLoading](const ServerResult& result) {
            OnFetchingPopularLevelsCompleted(result, callback, showLoading);
        });
    if (!started) {
        if (chained && showLoading) ShowLoading(false);
        if (callback) callback(Busy());
        return;
    }
    if (showLoading && !chained) ShowLoading(true);
}

void LevelLoader::OnFetchingPopularLevelsCompleted(const ServerResult& result, ServerCallback callback,
                                                   bool loading) {
    ServerResult outcome = result;
    if (result.Success()) {
        if (!ParsingReponseContent(popularList, result.text, POPULAR_ID))
            outcome =
                ServerResult::Failure(ServerOutcome::BAD_ANSWER, "the popular list answer cannot be read");
        SortingCompletedLast();
        const auto fresh = std::count_if(popularList.begin(), popularList.end(),
                                         [this](const std::string& id) { return !IsCompleted(id); });
        Corvane::Logger::Info("============new Levels Count: " + std::to_string(fresh), TAG);
        // The difference has to be signed: the list can hold more ids than the known total, and an
        // unsigned result would wrap to a huge number and ask for another page.
        const long left = static_cast<long>(totalCustomLevels) - static_cast<long>(popularList.size());
        // Another page is fetched when fewer than MIN_NEW_LEVELS unfinished levels are held and
        // more than COMMUNITY_SIZE are still to come. CalculateNextPage stands last because it
        // moves the cursor; an earlier condition that fails leaves the cursor where it is.
        if (outcome.Success() && fresh < MIN_NEW_LEVELS && left > COMMUNITY_SIZE &&
            CalculateNextPage(POPULAR_ID)) {
            // The callback travels on with the chain, so it runs once for the whole fetch and not
            // once per page.
            FetchPopular(std::move(callback), loading, true);
            return;
        }
    } else {
        Corvane::Logger::Warning("=====Response error: " + result.text, TAG);
    }
    if (loading) ShowLoading(false);
    if (callback) callback(outcome);
}

void LevelLoader::FetchingRecentList(ServerCallback callback, bool showLoading) {
    FetchingList(RECENT_ID, std::move(callback), showLoading);
}

void LevelLoader::FetchingMyList(ServerCallback callback, bool showLoading) {
    FetchingList(MINE_ID, std::move(callback), showLoading);
}

void LevelLoader::FetchingList(int pageID, ServerCallback callback, bool showLoading) {
    const bool mine = pageID == MINE_ID;
    std::vector<std::string>& list = mine ? myLevelList : recentList;
    const size_t page = static_cast<size_t>(currentPage[static_cast<size_t>(pageID)]);
    const size_t held = list.size();
    const int total = mine ? myTotalLevels : totalCustomLevels;
    // The two rules differ while the total is unknown: the own list is then requested in any case,
    // while the recent list is left alone once it fills the cursor's page. With a known total both
    // stop at that total or at a full page.
    const bool needed =
        mine ? total <= 0 || (held < static_cast<size_t>(total) && held < (page + 1) * PAGE_SIZE)
             : !((total > 0 && held >= static_cast<size_t>(total)) || held >= (page + 1) * PAGE_SIZE);
    if (!needed) {
        if (callback) callback(ServerResult::Ok("the list holds the page"));
        return;
    }
    // Serves both requests below, so the list is chosen again by pageID when the answer arrives.
    // The callback is copied, not moved, because the busy path further down still needs it.
    auto done = [this, pageID, showLoading, callback](const ServerResult& result) {
        if (showLoading) ShowLoading(false);
        ServerResult outcome = result;
        if (!result.Success())
            Corvane::Logger::Warning("=====Response error: " + result.text, TAG);
        else if (!ParsingReponseContent(pageID == MINE_ID ? myLevelList : recentList, result.text, pageID))
            outcome =
                ServerResult::Failure(ServerOutcome::BAD_ANSWER, "the level list answer cannot be read");
        if (callback) callback(outcome);
    };
    bool started = false;
    if (mine) {
        const FBManager* account = FBManager::Instance();
        if (!account || !account->IsLoggedIn()) {
            if (callback) callback(ServerResult::Failure(ServerOutcome::NOT_LOGGED_IN, "no session"));
            return;
        }
        started = onlineUGC->FetchingMyLevelsList("fb_" + account->GetUserID(), static_cast<int>(page),
                                                  PAGE_SIZE, std::move(done));
    } else {
        started = onlineUGC->FetchingRecentLevelsList(static_cast<int>(page), PAGE_SIZE, std::move(done));
    }
    if (!started) {
        if (callback) callback(Busy());
        return;
    }
    // Raised only after the request was accepted, so the refused paths above have nothing to take
    // down.
    if (showLoading) ShowLoading(true);
}

bool LevelLoader::CalculateNextPage(int pageID) {
    if (pageID < POPULAR_ID || pageID > MINE_ID) return false;
    const int pages = pageID == MINE_ID ? myTotalPages : totalPages;
    // An unknown page count must stop here, as the modulo below would divide by zero.
    if (pages <= 0) return false;
    int& cursor = currentPage[static_cast<size_t>(pageID)];
    // The cursor wraps: with 3 pages it goes 0, 1, 2 and back to 0.
    cursor = (cursor + 1) % pages;
    return true;
}

// When the cursor wraps to a page the list already holds, the fetch ends with Ok and no request is
// sent.
void LevelLoader::FetchingNextPage(int pageID, ServerCallback callback) {
    if (!CalculateNextPage(pageID)) {
        if (callback) callback(ServerResult::Failure(ServerOutcome::REFUSED, "the list has no further page"));
        return;
    }
    if (pageID == RECENT_ID || pageID == MINE_ID)
        FetchingList(pageID, std::move(callback), false);
    else
        FetchingPopularList(std::move(callback), false);
}

int LevelLoader::CurrentPage(int pageID) const {
    return pageID >= POPULAR_ID && pageID <= MINE_ID ? currentPage[static_cast<size_t>(pageID)] : 0;
}

void LevelLoader::ResetList(int pageID) {
    if (pageID == MINE_ID) {
        myLevelList.clear();
        myTotalPages = myTotalLevels = 0;
    } else if (pageID == RECENT_ID || pageID == POPULAR_ID) {
        (pageID == RECENT_ID ? recentList : popularList).clear();
        // The popular and recent lists share these totals, so resetting either list makes them
        // unknown for both until the next answer.
        totalPages = totalCustomLevels = 0;
    } else {
        // An unknown pageID has to leave here, since it would index outside currentPage below.
        return;
    }
    currentPage[static_cast<size_t>(pageID)] = 0;
}

const OnlineLevel* LevelLoader::FindLevelData(std::string_view levelID) const {
    auto it = cachedLevelInfo.find(levelID);
    return it == cachedLevelInfo.end() ? nullptr : &it->second;
}

namespace {
const std::string* At(const std::vector<std::string>& list, long index) {
    if (list.empty()) return nullptr;
    const long count = static_cast<long>(list.size());
    // Wraps in both directions: with 5 entries, index 7 gives 2, and index -1 gives -1 + 5 = 4.
    // The added count is needed because % keeps the sign of a negative index.
    return &list[static_cast<size_t>(((index % count) + count) % count)];
}
}  // namespace

const OnlineLevel* LevelLoader::GetPopularLevelData(int index) const {
    const std::string* id = At(popularList, index);
    return id ? FindLevelData(*id) : nullptr;
}

const OnlineLevel* LevelLoader::GetRecentLevelData(int index) const {
    // The index counts from the start of the cursor's page: with the cursor at 2, index 1 reads
    // entry 2 * PAGE_SIZE + 1, wrapped by At when the list is shorter.
    const std::string* id = At(recentList, index + static_cast<long>(currentPage[RECENT_ID]) * PAGE_SIZE);
    return id ? FindLevelData(*id) : nullptr;
}

const OnlineLevel* LevelLoader::GetMyLevelData(int index) const {
    const std::string* id = At(myLevelList, index + static_cast<long>(currentPage[MINE_ID]) * PAGE_SIZE);
    return id ? FindLevelData(*id) : nullptr;
}

const OnlineLevel* LevelLoader::FirstPopularLevelData() const {
    return popularList.empty() ? nullptr : FindLevelData(popularList.front());
}

// One look at the front is enough, because SortingCompletedLast puts unfinished levels first: a
// completed front entry means the sorted list has no open one.
bool LevelLoader::HasUnplayedCommunity() const {
    return !popularList.empty() && !IsCompleted(popularList.front());
}

}  // namespace OstrilonGame
