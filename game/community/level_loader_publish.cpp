// The level store's online side: opening a server level, publishing, updating, voting, pictures, and the
// dump's community section.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "game/community/level_loader.h"
#include "game/services/device_info.h"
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

ServerResult NotLoggedIn() {
    return ServerResult::Failure(ServerOutcome::NOT_LOGGED_IN, "no session with the server");
}

}  // namespace

// The active level is set only after the text was decoded, so a failure leaves the previous one in
// place. Text that is not Base64 and text that decodes to nothing both count as failures.
bool LevelLoader::ActivateLevel(const OnlineLevel& level) {
    std::optional<std::string> text = level.DecodedData();
    if (!text || text->empty()) {
        Corvane::Logger::Error("the level " + level.id + " holds no readable level text", TAG);
        return false;
    }
    SetActiveOnlineLevel(level.id, level.name, *text, level.creatorName);
    return true;
}

// Callers must cope with a callback that runs before this method returns: that happens for a
// cached level and when another request is running.
void LevelLoader::PrepareDeepLinkData(std::string_view levelID, ServerCallback callback) {
    // A cached record whose text cannot be read is asked for again.
    if (const OnlineLevel* cached = FindLevelData(levelID); cached && ActivateLevel(*cached)) {
        if (callback) callback(ServerResult::Ok("cached"));
        return;
    }
    RequestActiveLevel(levelID, std::move(callback));
}

void LevelLoader::RequestActiveLevel(std::string_view levelID, ServerCallback callback) {
    // The view may not outlive this call, while the answer comes later, so the handler gets its
    // own string. The answer's id is compared with the same copy.
    const std::string id(levelID);
    const bool started = onlineUGC->RequestLevelData(
        id, onlineUGC->GetSecretHash(id), [this, id, callback](const ServerResult& result) {
            ShowLoading(false);
            ServerResult outcome = result;
            if (result.Success()) {
                Corvane::Logger::Important("=====Response data: " + result.text.substr(0, 2000), TAG);
                std::string why;
                std::optional<OnlineLevel> level = OnlineLevelReader::ReadLevel(result.text, &why);
                // A readable record with a different id is turned down, as activating it would
                // open a level nobody asked for. Resetting it here also keeps it out of the cache.
                if (level && level->id != id) {
                    why = "the answer is another level";
                    level.reset();
                }
                // Cached before the activation is tried, so a record with unreadable text is
                // stored too. The next PrepareDeepLinkData call for it then fails to activate the
                // cached copy and asks the server again.
                if (level) CheckCachedItem(*level);
                if (!level || !ActivateLevel(*level)) {
                    // The reason is still empty when the record itself was read but its text could
                    // not be activated.
                    Corvane::Logger::Error(
                        "Convert level list. Error: " + (why.empty() ? "no level text" : why), TAG);
                    outcome =
                        ServerResult::Failure(ServerOutcome::BAD_ANSWER, "the level answer cannot be read");
                }
            }
            if (callback) callback(outcome);
        });
    if (!started) {
        if (callback) callback(Busy());
        return;
    }
    ShowLoading(true);
}

void LevelLoader::PrepareChallengeData(std::string_view challenge, std::string_view levelID,
                                       ServerCallback callback) {
    // Set before the level is prepared, because a cached level calls back at once and the id must
    // be in place by then. A failed result, a busy one included, clears it again.
    challengeID = challenge;
    PrepareDeepLinkData(levelID, [this, callback](const ServerResult& result) {
        if (!result.Success()) challengeID.clear();
        if (callback) callback(result);
    });
}

void LevelLoader::UploadLevel(std::string_view levelName, LevelCallback callback) {
    const std::string content = GetLevelContent(levelName);
    const FBManager* account = FBManager::Instance();
    // The profile is checked besides the session because CurrentUser()->Name is read below as the
    // creator's name.
    if (!account || !account->IsLoggedIn() || !account->HasUserProfile()) {
        if (callback) callback(NotLoggedIn(), nullptr);
        return;
    }
    if (content.empty()) {
        if (callback)
            callback(ServerResult::Failure(ServerOutcome::REFUSED, "the draft cannot be read"), nullptr);
        return;
    }
    // Raised before the request here, so the refused path at the end has to lower it again; the
    // handler does not run for a request that never started.
    ShowLoading(true);
    const bool started = onlineUGC->UploadLevel(
        "fb_" + account->GetUserID(), levelName, account->CurrentUser()->Name, content,
        [this, callback](const ServerResult& result) {
            ShowLoading(false);
            Corvane::Logger::Info("Update completed. " + result.text.substr(0, 2000), TAG);
            std::optional<OnlineLevel> level;
            if (result.Success()) level = OnlineLevelReader::ReadLevel(result.text);
            if (level) {
                CheckCachedItem(*level);
                // The own list shows its newest first; the new level belongs there before any refetch.
                if (std::find(myLevelList.begin(), myLevelList.end(), level->id) == myLevelList.end()) {
                    myLevelList.insert(myLevelList.begin(), level->id);
                    // Zero stands for an unknown total and must stay zero: raised to 1 with one id
                    // in the list, it would make FetchingList take the list as complete and skip
                    // loading the older levels. A known total of 12 becomes 13 to match the added
                    // id.
                    if (myTotalLevels > 0) ++myTotalLevels;
                }
            }
            // A successful answer whose record cannot be read still reports success, but with a
            // null level, so callers have to check both arguments. The pointer leads into the
            // cache and is not a copy owned by the caller.
            if (callback) callback(result, level ? FindLevelData(level->id) : nullptr);
        });
    if (!started) {
        ShowLoading(false);
        if (callback) callback(Busy(), nullptr);
    }
}

void LevelLoader::UpdateUGCLevel(std::string_view levelID, std::string_view levelName,
                                 std::string_view content, LevelCallback callback) {
    SendUpdate(levelID, levelName, content, std::move(callback));
}

// An empty active id or content is answered with REFUSED by SendUpdate, so no check is needed
// here.
void LevelLoader::SubmitActiveOnlineLevel(LevelCallback callback) {
    SendUpdate(activeLevelID, activeLevelName, activeContent, std::move(callback));
}

// The session is checked before the arguments, so a logged-out caller with an empty id gets
// NOT_LOGGED_IN. The own list needs no change after an update: it holds ids, and the replaced
// cache record shows through it.
void LevelLoader::SendUpdate(std::string_view levelID, std::string_view levelName, std::string_view content,
                             LevelCallback callback) {
    const FBManager* account = FBManager::Instance();
    if (!account || !account->IsLoggedIn() || !account->HasUserProfile()) {
        if (callback) callback(NotLoggedIn(), nullptr);
        return;
    }
    if (levelID.empty() || content.empty()) {
        if (callback) callback(ServerResult::Failure(ServerOutcome::REFUSED, "no level to update"), nullptr);
        return;
    }
    ShowLoading(true);
    const std::string id(levelID);
    const bool started = onlineUGC->UpdateLevel(
        "fb_" + account->GetUserID(), id, levelName, account->CurrentUser()->Name, content,
        onlineUGC->GetSecretHash(id), [this, callback](const ServerResult& result) {
            ShowLoading(false);
            Corvane::Logger::Info("Update completed. " + result.text.substr(0, 2000), TAG);
            std::optional<OnlineLevel> level;
            if (result.Success()) level = OnlineLevelReader::ReadLevel(result.text);
            if (level) CheckCachedItem(*level);
            if (callback) callback(result, level ? FindLevelData(level->id) : nullptr);
        });
    if (!started) {
        ShowLoading(false);
        if (callback) callback(Busy(), nullptr);
    }
}

void LevelLoader::UpVoteLevel(std::string_view levelID, ServerCallback callback, bool showLoading) {
    const FBManager* account = FBManager::Instance();
    if (!account || !account->IsLoggedIn()) {
        if (callback) callback(NotLoggedIn());
        return;
    }
    if (showLoading) ShowLoading(true);
    const std::string id(levelID);
    const std::string voter = "fb_" + account->GetUserID();
    // Votes are not held to one request at a time, so there is no busy result here and a vote can
    // go out while a list is loading. Its hash is made from voter and level together, while
    // updates hash the level id alone.
    onlineUGC->UpvoteLevel(voter, id, onlineUGC->GetSecretHash(voter, id),
                           [this, id, callback, showLoading](const ServerResult& result) {
                               if (showLoading) ShowLoading(false);
                               // The local vote and the cached count are brought up to date first,
                               // so the callback already sees the new state.
                               OnUpVoteCallback(id, result);
                               if (callback) callback(result);
                           });
}

void LevelLoader::OnUpVoteCallback(const std::string& levelID, const ServerResult& result) {
    Corvane::Logger::Info(std::string("OnUpvoteCallback: success?") + (result.Success() ? "True" : "False") +
                              " with response: " + result.text,
                          TAG);
    if (!result.Success()) return;
    // A vote the server took (or already had) is the player's vote here too.
    SubmitVoteLevel(levelID, true, false);
    const auto answer = OnlineLevelReader::ReadVote(result.text);
    auto cached = cachedLevelInfo.find(levelID);
    // The vote recorded above stays even when the answer cannot be read or the level is not
    // cached; only the count is left as it was.
    if (!answer || cached == cachedLevelInfo.end()) return;
    int32_t& count = cached->second.voteCount;
    // A counted vote raises the count by at least one, even if the answer carries an older number:
    // from 7, an answer of 9 gives 9, while 5 or no number gives 8. An uncounted vote takes the
    // server's number as it is, even a lower one, and without a number nothing changes.
    if (answer->counted)
        count = std::max(count + 1, answer->voteCount.value_or(0));
    else if (answer->voteCount)
        count = *answer->voteCount;
}

// No loading indicator is raised for a picture; ScreenshotProgress tells how far it is. An empty
// or oversized picture is answered through the same handler before this method returns.
void LevelLoader::UploadScreenshot(std::string_view levelID, std::string imgData, LevelCallback callback) {
    onlineUGC->RequestUploadScreenshot(
        levelID, std::move(imgData), [this, callback](const ServerResult& result) {
            Corvane::Logger::Info("Update completed. " + result.text.substr(0, 2000), TAG);
            std::optional<OnlineLevel> level;
            if (result.Success()) {
                std::string why;
                level = OnlineLevelReader::ReadLevel(result.text, &why);
                if (!level) Corvane::Logger::Error("the picture answer cannot be read: " + why, TAG);
            }
            if (level) CheckCachedItem(*level);
            if (callback) callback(result, level ? FindLevelData(level->id) : nullptr);
        });
}

double LevelLoader::ScreenshotProgress() const {
    return onlineUGC->ScreenshotProgress();
}

// Keeps one entry per draft: a known draft is updated in place and keeps its position, an unknown
// one is appended and then filled in.
void LevelLoader::SetUploadState(std::string_view draft, std::string_view state, double progress) {
    auto it =
        std::find_if(uploads.begin(), uploads.end(), [&](const UploadState& u) { return u.draft == draft; });
    if (it == uploads.end()) it = uploads.insert(uploads.end(), UploadState{std::string(draft), {}, 0});
    it->state = state;
    it->progress = progress;
}

void LevelLoader::ClearUploadState(std::string_view draft) {
    std::erase_if(uploads, [&](const UploadState& u) { return u.draft == draft; });
}

std::string LevelLoader::CommunityStateJson() {
    const LevelLoader* store = Instance();
    // Without a store the result is an empty string, which is not a JSON document.
    if (!store) return {};
    using nlohmann::json;
    json rows = json::array();
    const std::string& tab = store->shownTab;
    if (tab == "drafts") {
        for (const std::string& name : store->savedLevel)
            rows.push_back({{"id", ""}, {"name", name}, {"creator", ""}, {"votes", 0}, {"picture", ""}});
    } else {
        // A tab name other than "drafts", "popular" or "recent" shows the own list. The cap at the
        // list's length matters because the getters wrap: in a popular list of 3, index 3 would
        // give entry 0 again.
        const int count = tab == "popular"  ? std::min(store->PopularLevelListCount(), PAGE_SIZE)
                          : tab == "recent" ? std::min(store->RecentLevelCount(), PAGE_SIZE)
                                            : std::min(store->MyLevelListCount(), PAGE_SIZE);
        for (int i = 0; i < count; ++i) {
            const OnlineLevel* level = tab == "popular"  ? store->GetPopularLevelData(i)
                                       : tab == "recent" ? store->GetRecentLevelData(i)
                                                         : store->GetMyLevelData(i);
            if (!level) continue;
            rows.push_back({{"id", level->id},
                            {"name", level->name},
                            {"creator", level->creatorName},
                            {"votes", level->voteCount},
                            {"picture", level->imgURL}});
        }
    }
    const FBManager* account = FBManager::Instance();
    json session = {{"cvuid", engine::Preferences::Default().GetString(Corvane::DeviceInfo::CVUID_KEY, "")},
                    {"loggedIn", account != nullptr && account->IsLoggedIn()}};
    json uploads = json::array();
    for (const UploadState& u : store->uploads)
        uploads.push_back({{"draft", u.draft}, {"state", u.state}, {"progress", u.progress}});
    json section = {{"tab", tab}, {"rows", rows}, {"session", session}, {"uploads", uploads}};
    // With the replace handler, invalid UTF-8, say in a level name, becomes the replacement
    // character; the default handler would throw. The indent of -1 keeps the text on one line.
    return section.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace OstrilonGame
