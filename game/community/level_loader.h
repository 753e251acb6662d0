// LevelLoader: the local level store of player-made draw puzzles (drafts, passable marks, votes, completed
// community levels) and the active-level slot that "DrawCustom" plays.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/model/data_hash.h"
#include "game/model/draft_store.h"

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
class LevelLoader : public engine::Component {
public:
    static constexpr const char* TAG = "[Corvane]";
    static constexpr const char* DIRECTORY_NAME = "Levels";
    static constexpr const char* EXTENSION = ".bin";
    static constexpr const char* SAVED_FILE_NAME = "Levels.bin";
    static constexpr uint16_t DATA_VERSION = 2;
    static constexpr const char* COMPLETED_LEVEL = "UGC_completed";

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

    /// The automation dump's `drafts`: a JSON array of {"name", "passable"} in list order; empty text when
    /// there is no store.
    static std::string StateJson();

    /// Loads the index, the completed list and the draft names (once per object).
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadData();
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
};

}  // namespace OstrilonGame
