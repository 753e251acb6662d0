// LevelLoader: the local level store of player-made draw puzzles (drafts, passable marks, votes, completed
// community levels) and the active-level slot that "DrawCustom" plays.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/community/online_level.h"
#include "game/community/online_ugc.h"
#include "game/model/data_hash.h"
#include "game/model/draft_store.h"
#include "game/services/server_result.h"

namespace OstrilonGame {

/// Lives in the scene "game" for the whole run, reachable through Instance() while it exists. Main thread
/// only.
///
/// Files, all written atomically (a temporary file, flushed and synced, renamed over the old one):
///  - the drafts, a DraftStore on DataFolder()/"Levels";
///  - the index DataFolder()/"Levels.bin" keeps the hashes of the passable draft names and of the voted
///    server ids; it is written by SaveData, only when something changed;
///  - the completed community levels are the preference "UGC_completed" (ids joined with ",").
/// Draft names and marks are loaded once, when the object awakes.
///
/// The online side keeps the community lists (ids per tab, in server order), a cache of every level record
/// received in the run, the page cursors, and talks to the server through its OnlineUGC. Every online
/// operation ends in exactly one callback (none once the LevelLoader is destroyed), on a later frame or,
/// when it needs no request, at once; a failure never changes the lists, the cache or the active level.
/// Operations that show the loading indicator raise LOADING_CHANNEL with true and lower it with false
/// exactly once each.
class LevelLoader : public engine::Component {
public:
    /// Upload, update and picture answers: the result and the level record the server answered with
    /// (nullptr on failure or when the answer held none).
    using LevelCallback = std::function<void(const Corvane::ServerResult&, const OnlineLevel*)>;

    static constexpr const char* TAG = "[Corvane]";
    static constexpr const char* DIRECTORY_NAME = "Levels";
    static constexpr const char* EXTENSION = ".bin";
    static constexpr const char* SAVED_FILE_NAME = "Levels.bin";
    static constexpr uint16_t DATA_VERSION = 2;
    static constexpr const char* COMPLETED_LEVEL = "UGC_completed";
    static constexpr int POPULAR_ID = 0;
    static constexpr int RECENT_ID = 1;
    static constexpr int MINE_ID = 2;
    static constexpr int PAGE_SIZE = 10;
    static constexpr int COMMUNITY_SIZE = 100;
    static constexpr int MIN_NEW_LEVELS = 50;
    /// The loading indicator's BoolEvent channel.
    static constexpr const char* LOADING_CHANNEL = "ShowLoading";

    static LevelLoader* Instance() { return instance; }

    // Drafts.

    /// DataFolder()/"Levels".
    std::filesystem::path DirectoryPath() const;
    /// Writes a draft (creating "Levels" when needed) and adds its name to the list; overwriting a passable
    /// draft clears its mark. False, with an error logged and the lists unchanged, when the name is empty
    /// or too long or the file cannot be written: the caller keeps its unsaved changes.
    bool SaveContent(std::string_view levelName, std::string_view content);
    /// SaveContent(EditLevelName(), content); refused (false) while an online level is active.
    bool SaveEditLevel(std::string_view content);
    /// The draft's level text; empty (and logged) when the folder or file is missing or cannot be read.
    std::string GetLevelContent(std::string_view levelName) const;
    /// The level the editor opens: the draft EditLevelName() when no online level is active, otherwise the
    /// active level's text.
    std::string GetEditLevelContent() const;
    /// Renames a draft, replacing any draft already called newName; the list keeps its order and a passable
    /// mark moves with it. False when the names are equal, the old draft is missing or the move fails.
    bool Rename(std::string_view oldName, std::string_view newName);
    /// Forgets a draft of the list (and its mark) and deletes its file; nothing for an unknown name.
    void DeleteLevel(std::string_view levelName);
    /// Deletes only the draft's file, if there is one.
    void DeleteSaveFile(std::string_view levelName);
    bool IsLevelExists(std::string_view levelName) const;
    int SavedLevelCount() const { return static_cast<int>(savedLevel.size()); }
    /// The draft name at that position of the list, or "" outside 0..SavedLevelCount()-1.
    std::string GetLevelName(int id) const;
    const std::vector<std::string>& SavedLevels() const { return savedLevel; }
    const std::string& EditLevelName() const { return editLevelName; }
    void SetEditLevelName(std::string_view name) { editLevelName = name; }

    // Passable marks (a draft its author has beaten in test play; only those may be published).

    /// Sets or clears the mark of a known draft and makes the index dirty. Setting is refused (with an error
    /// logged) while an online level is active: winning someone's level never marks a draft.
    void SetLevelPassable(std::string_view levelName, bool isPassable);
    bool IsLevelPassable(std::string_view levelName) const;

    // Votes (the bookkeeping; the server call belongs to the online side).

    void SubmitVoteLevel(std::string_view ugcID, bool forceSave, bool updateVoteCount);
    /// False while the player is not logged in to the social account.
    bool IsVoted(std::string_view ugcID) const;
    const std::vector<std::string>& VotedLevel() const { return votedLevel; }
    /// Adds the votes kept elsewhere (cloud save) that are not known here yet.
    void UpdateVotedListID(const std::vector<std::string>& others);
    /// Called for every server id met: a vote stored as a hash becomes a known id again.
    void CheckOnlineHash(std::string_view id);

    // The index file.

    /// Writes "Levels.bin" when marks or votes changed since the last write. False (logged with "[Save
    /// Data]") when the write fails; the index then stays dirty and the next call tries again.
    bool SaveData();
    bool IsDataChanged() const { return isDataChange; }

    // Completed community levels.

    /// Records a first completion of a community level: true the first time for an id (and the list is
    /// stored), false for an id already completed, an empty id or one holding ",".
    bool FinishedLevel(std::string_view ugcID);
    bool IsCompleted(std::string_view ugcID) const;
    int CompletedCount() const { return static_cast<int>(completedLevels.size()); }
    std::string GenerateCompletedStr() const;

    // The active level.

    void SetActiveOnlineLevel(std::string_view levelID, std::string_view levelName, std::string_view content,
                              std::string_view creatorName);
    void ClearActiveContent();
    bool IsOnlineLevel() const { return !activeLevelID.empty(); }
    bool HasActivedLevel() const { return !activeLevelName.empty(); }
    bool IsChallengeLevel() const { return !challengeID.empty(); }
    const std::string& ActiveLevelName() const { return activeLevelName; }
    const std::string& CreatorName() const { return creatorName; }
    const std::string& ActiveLevelID() const { return activeLevelID; }
    const std::string& ChallengeID() const { return challengeID; }
    void SetChallengeID(std::string_view id) { challengeID = id; }
    bool IsApplinkLevel() const { return isApplinkLevel; }
    void SetApplinkLevel(bool value) { isApplinkLevel = value; }
    /// The level text "DrawCustom" plays; empty when there is none.
    const std::string& GetActiveLevelContent() const { return activeContent; }
    void SetActiveLevelContent(std::string_view content) { activeContent = content; }

    // The online side: community lists, the record cache, publishing and votes.

    /// Fetch the current page of a list when the list does not hold it yet; SUCCESS at once when it does,
    /// BUSY at once while another list, content, upload or update request runs (ask again when it has
    /// ended). The popular list keeps completed levels last and,
    /// while fewer than MIN_NEW_LEVELS of it are new and the server holds many more, fetches further pages
    /// before calling back once.
    void FetchingPopularList(Corvane::ServerCallback callback, bool showLoading);
    void FetchingRecentList(Corvane::ServerCallback callback, bool showLoading);
    /// The player's own published levels; NOT_LOGGED_IN at once without a session.
    void FetchingMyList(Corvane::ServerCallback callback, bool showLoading);
    /// Moves a list's cursor to its next page (after the last back to page 0); false for an unknown list
    /// or while its page count is unknown.
    bool CalculateNextPage(int pageID);
    /// CalculateNextPage, then fetches that page without the loading indicator; REFUSED at once when the
    /// cursor did not move.
    void FetchingNextPage(int pageID, Corvane::ServerCallback callback);
    /// Forgets a list's ids, counters and cursor, so that the next fetch asks the server again (a
    /// refresh); the record cache stays.
    void ResetList(int pageID);
    int PopularLevelListCount() const { return static_cast<int>(popularList.size()); }
    int RecentLevelCount() const { return static_cast<int>(recentList.size()); }
    int MyLevelListCount() const { return static_cast<int>(myLevelList.size()); }
    /// The record at a position of the list's visible page (wrapping around the list); nullptr when the
    /// list is empty.
    const OnlineLevel* GetPopularLevelData(int index) const;
    const OnlineLevel* GetRecentLevelData(int index) const;
    const OnlineLevel* GetMyLevelData(int index) const;
    /// The cached record of a server id, or nullptr.
    const OnlineLevel* FindLevelData(std::string_view levelID) const;
    const OnlineLevel* FirstPopularLevelData() const;
    bool HasUnplayedCommunity() const;
    int CurrentPage(int pageID) const;
    int TotalPages() const { return totalPages; }
    int TotalCustomLevels() const { return totalCustomLevels; }
    int MyTotalPages() const { return myTotalPages; }
    int MyTotalLevels() const { return myTotalLevels; }

    /// Makes a server level the active level, downloading it when it is not cached (or its cached text
    /// cannot be read). The active slot changes only on SUCCESS; BUSY at once when a request is running.
    void PrepareDeepLinkData(std::string_view levelID, Corvane::ServerCallback callback);
    /// PrepareDeepLinkData for a challenge; ChallengeID() is `challengeID` exactly when it succeeded.
    void PrepareChallengeData(std::string_view challengeID, std::string_view levelID,
                              Corvane::ServerCallback callback);
    /// Publishes the draft `levelName` under the player's name. NOT_LOGGED_IN without a session and
    /// profile, REFUSED for a missing or empty draft, BUSY when a request is running; the draft itself is
    /// never touched here. On SUCCESS the new record is cached, put first in the own list and given to
    /// the callback (nullptr when the server's answer could not be read: the level is published all the
    /// same).
    void UploadLevel(std::string_view levelName, LevelCallback callback);
    /// Replaces the name and text of the player's published level `levelID`; the cache takes the
    /// server's answer.
    void UpdateUGCLevel(std::string_view levelID, std::string_view levelName, std::string_view content,
                        LevelCallback callback);
    /// UpdateUGCLevel with the active level's id, name and text.
    void SubmitActiveOnlineLevel(LevelCallback callback);
    /// Votes for a level. NOT_LOGGED_IN at once without a session. Otherwise the vote is recorded locally
    /// at once (kept whatever the server answers) and the callback gets the server's result: SUCCESS
    /// when the vote was received (also for a repeat, which the server does not count).
    void UpVoteLevel(std::string_view levelID, Corvane::ServerCallback callback, bool showLoading);
    /// Uploads a JPEG as the picture of the player's level; on SUCCESS the cache takes the answered
    /// record (with its imgURL). REFUSED at once for an empty picture or one the server would not take
    /// (OnlineUGC::MAX_PICTURE_BYTES).
    void UploadScreenshot(std::string_view levelID, std::string imgData, LevelCallback callback);
    /// Progress of the running picture upload in [0, 1].
    double ScreenshotProgress() const;
    /// The client the online side sends through (created with the store).
    OnlineUGC& Online() { return *onlineUGC; }

    /// What the community screen shows, for the dump: "drafts", "published", "popular" or "recent".
    void SetShownTab(std::string_view tab) { shownTab = tab; }
    const std::string& ShownTab() const { return shownTab; }
    /// A publish in progress, for the dump's `uploads` (state is the publishing flow's own word).
    struct UploadState {
        std::string draft;
        std::string state;
        double progress = 0;
    };
    void SetUploadState(std::string_view draft, std::string_view state, double progress);
    void ClearUploadState(std::string_view draft);
    /// The automation dump's `community`: {"tab", "rows": [{"id", "name", "creator", "votes",
    /// "picture"}], "session": {"cvuid", "loggedIn"}, "uploads": [{"draft", "state", "progress"}]}; rows
    /// are the visible page of the shown tab. Empty text when there is no store.
    static std::string CommunityStateJson();

    /// The automation dump's `drafts`: a JSON array of {"name", "passable"} in list order; empty text when
    /// there is no store.
    static std::string StateJson();

    /// Loads the index, the completed list and the draft names (once per object).
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadData();
    void CheckCachedItem(const OnlineLevel& level);
    // Reads a list answer into `list`; false (logged) when the answer is not a page.
    bool ParsingReponseContent(std::vector<std::string>& list, const std::string& response, int pageID);
    void SortingCompletedLast();
    void FetchPopular(Corvane::ServerCallback callback, bool showLoading, bool chained);
    void OnFetchingPopularLevelsCompleted(const Corvane::ServerResult& result,
                                          Corvane::ServerCallback callback, bool loading);
    void FetchingList(int pageID, Corvane::ServerCallback callback, bool showLoading);
    void RequestActiveLevel(std::string_view levelID, Corvane::ServerCallback callback);
    bool ActivateLevel(const OnlineLevel& level);
    // Keeps a vote the server took and the count it answered.
    void OnUpVoteCallback(const std::string& levelID, const Corvane::ServerResult& result);
    void SendUpdate(std::string_view levelID, std::string_view levelName, std::string_view content,
                    LevelCallback callback);
    static void ShowLoading(bool shown);
    void LoadCompletedData();
    void LoadDrafts();
    DraftStore Drafts() const;
    // SetLevelPassable without the online-level check: for marks that move or go with a draft's text.
    void SetPassableMark(std::string_view levelName, bool isPassable);

    static inline LevelLoader* instance = nullptr;

    bool isApplinkLevel = false;
    std::vector<std::string> savedLevel;
    std::string editLevelName;
    std::string creatorName;
    std::string activeLevelID;
    std::string activeLevelName;
    std::string activeContent;
    std::string challengeID;
    std::map<std::string, DataHash, std::less<>> levelsHash;
    std::vector<std::string> passableLevels;
    std::vector<DataHash> passableLevelsHash;
    std::vector<std::string> votedLevel;
    std::vector<DataHash> likeHash;
    std::map<std::string, DataHash, std::less<>> onlineIdHash;
    bool isDataChange = false;
    std::vector<std::string> completedLevels;

    std::map<std::string, OnlineLevel, std::less<>> cachedLevelInfo;
    std::vector<std::string> myLevelList;
    std::vector<std::string> popularList;
    std::vector<std::string> recentList;
    std::array<int, 3> currentPage{};
    int totalPages = 0;
    int totalCustomLevels = 0;
    int myTotalPages = 0;
    int myTotalLevels = 0;
    std::string shownTab = "drafts";
    std::vector<UploadState> uploads;
    // Last, so that it is destroyed first: its requests end without calling into this store.
    std::unique_ptr<OnlineUGC> onlineUGC = std::make_unique<OnlineUGC>();
};

}  // namespace OstrilonGame
