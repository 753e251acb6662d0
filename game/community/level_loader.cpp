// The local level store: draft files, the index of passable and voted levels, the completed list, the
// active level.
#include "game/community/level_loader.h"

#include <algorithm>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "game/model/draft_store.h"
#include "game/model/level_store_files.h"
#include "game/services/logger.h"
#include "game/social/fb_manager.h"

namespace OstrilonGame {

namespace {

template <typename List, typename Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void LogError(const std::string& message) {
    Corvane::Logger::Error(message, LevelLoader::TAG);
}

}  // namespace

std::filesystem::path LevelLoader::DirectoryPath() const {
    return engine::Folders::DataFolder() / DIRECTORY_NAME;
}

DraftStore LevelLoader::Drafts() const {
    return DraftStore(DirectoryPath());
}

bool LevelLoader::SaveContent(std::string_view levelName, std::string_view content) {
    const DraftStore drafts = Drafts();
    if (!drafts.Save(levelName, content)) return false;
    const std::filesystem::path path = drafts.PathOf(levelName);
    Corvane::Logger::Info("Content saved with path: " + path.string() + ".\n" + std::string(content), TAG);
    const std::string name(levelName);
    if (!Contains(savedLevel, name)) {
        savedLevel.push_back(name);
        levelsHash.try_emplace(name, LevelStoreFiles::HashOf(name));
    } else {
        // Any change to a draft has to be beaten again before it can be published.
        SetPassableMark(name, false);
    }
    return true;
}

bool LevelLoader::SaveEditLevel(std::string_view content) {
    if (IsOnlineLevel()) {
        LogError("Cannot save the draft \"" + editLevelName + "\" while an online level is active");
        return false;
    }
    return SaveContent(editLevelName, content);
}

std::string LevelLoader::GetLevelContent(std::string_view levelName) const {
    return Drafts().Load(levelName).value_or(std::string());
}

std::string LevelLoader::GetEditLevelContent() const {
    return activeLevelID.empty() ? GetLevelContent(editLevelName) : activeContent;
}

bool LevelLoader::Rename(std::string_view oldName, std::string_view newName) {
    if (!Drafts().Rename(oldName, newName)) return false;
    const std::string oldKey(oldName);
    const std::string newKey(newName);
    levelsHash.try_emplace(newKey, LevelStoreFiles::HashOf(newKey));
    // A replaced draft's mark goes with its text: what newName holds now has not been beaten.
    SetPassableMark(newKey, false);
    if (Contains(savedLevel, oldKey)) {
        std::erase(savedLevel, newKey);
        *std::find(savedLevel.begin(), savedLevel.end(), oldKey) = newKey;
    } else if (!Contains(savedLevel, newKey)) {
        savedLevel.push_back(newKey);
    }
    if (IsLevelPassable(oldKey)) {
        SetPassableMark(newKey, true);
        SetPassableMark(oldKey, false);
    }
    return true;
}

void LevelLoader::DeleteLevel(std::string_view levelName) {
    const std::string name(levelName);
    auto at = std::find(savedLevel.begin(), savedLevel.end(), name);
    if (at == savedLevel.end()) return;
    SetPassableMark(name, false);
    savedLevel.erase(at);
    DeleteSaveFile(name);
}

void LevelLoader::DeleteSaveFile(std::string_view levelName) {
    Drafts().Remove(levelName);
}

bool LevelLoader::IsLevelExists(std::string_view levelName) const {
    return Contains(savedLevel, levelName);
}

std::string LevelLoader::GetLevelName(int id) const {
    if (id < 0 || id >= SavedLevelCount()) return {};
    return savedLevel[static_cast<std::size_t>(id)];
}

void LevelLoader::SetLevelPassable(std::string_view levelName, bool isPassable) {
    if (isPassable && IsOnlineLevel() && !IsLevelPassable(levelName)) {
        LogError("The draft \"" + std::string(levelName) + "\" is not marked passable: the level played is " +
                 activeLevelID + ", an online level");
        return;
    }
    SetPassableMark(levelName, isPassable);
}

void LevelLoader::SetPassableMark(std::string_view levelName, bool isPassable) {
    if (IsLevelPassable(levelName) == isPassable) return;
    auto entry = levelsHash.find(levelName);
    if (entry == levelsHash.end()) return;
    if (isPassable) {
        if (!Contains(passableLevelsHash, entry->second)) passableLevelsHash.push_back(entry->second);
        passableLevels.emplace_back(levelName);
    } else {
        if (auto at = std::find(passableLevelsHash.begin(), passableLevelsHash.end(), entry->second);
            at != passableLevelsHash.end())
            passableLevelsHash.erase(at);
        std::erase(passableLevels, std::string(levelName));
    }
    isDataChange = true;
}

bool LevelLoader::IsLevelPassable(std::string_view levelName) const {
    return Contains(passableLevels, levelName);
}

void LevelLoader::SubmitVoteLevel(std::string_view ugcID, bool forceSave, bool updateVoteCount) {
    (void)updateVoteCount;  // the vote counts live in the online side's level cache
    isDataChange = true;
    if (auto entry = onlineIdHash.find(ugcID);
        entry != onlineIdHash.end() && !Contains(likeHash, entry->second))
        likeHash.push_back(entry->second);
    if (!Contains(votedLevel, ugcID)) votedLevel.emplace_back(ugcID);
    if (forceSave) SaveData();
}

bool LevelLoader::IsVoted(std::string_view ugcID) const {
    const FBManager* account = FBManager::Instance();
    if (!account || !account->IsLoggedIn()) return false;
    return Contains(votedLevel, ugcID);
}

void LevelLoader::UpdateVotedListID(const std::vector<std::string>& others) {
    for (const std::string& id : others)
        if (!IsVoted(id)) SubmitVoteLevel(id, false, false);
}

void LevelLoader::CheckOnlineHash(std::string_view id) {
    if (onlineIdHash.contains(id)) return;
    const DataHash hash = LevelStoreFiles::HashOf(id);
    onlineIdHash.emplace(std::string(id), hash);
    if (Contains(likeHash, hash) && !Contains(votedLevel, id)) votedLevel.emplace_back(id);
}

bool LevelLoader::SaveData() {
    if (!isDataChange) return true;
    const std::filesystem::path path = engine::Folders::DataFolder() / SAVED_FILE_NAME;
    if (passableLevelsHash.size() > LevelStoreFiles::MAX_INDEX_ENTRIES ||
        likeHash.size() > LevelStoreFiles::MAX_INDEX_ENTRIES)
        Corvane::Logger::Warning(
            "More entries than Levels.bin holds; only the first 65535 of a list are kept", "[Save Data]");
    if (!engine::WriteFileAtomically(path, LevelStoreFiles::SerializeIndex(passableLevelsHash, likeHash))) {
        Corvane::Logger::Error(
            "Cannot write " + path.string() + "; the marks and votes stay unsaved until the next save",
            "[Save Data]");
        return false;
    }
    isDataChange = false;
    return true;
}

void LevelLoader::LoadData() {
    passableLevelsHash.clear();
    likeHash.clear();
    const std::filesystem::path path = engine::Folders::DataFolder() / SAVED_FILE_NAME;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    std::optional<std::string> bytes = engine::ReadWholeFile(path);
    if (!bytes) {
        Corvane::Logger::Error("Cannot read " + path.string(), "[Load Data]");
        return;
    }
    LevelStoreFiles::Index index;
    std::string message;
    if (!LevelStoreFiles::ParseIndex(*bytes, index, &message))
        Corvane::Logger::Error(message + "; the entries before that point are kept", "[Load Data]");
    passableLevelsHash = std::move(index.passable);
    likeHash = std::move(index.voted);
}

void LevelLoader::LoadCompletedData() {
    completedLevels.clear();
    const std::string stored = engine::Preferences::Default().GetString(COMPLETED_LEVEL, "");
    if (stored.empty()) return;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = stored.find(',', start);
        completedLevels.push_back(stored.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void LevelLoader::LoadDrafts() {
    for (std::string& name : Drafts().Names()) {
        if (levelsHash.contains(name) && Contains(savedLevel, name)) continue;
        const DataHash hash = levelsHash.try_emplace(name, LevelStoreFiles::HashOf(name)).first->second;
        if (Contains(passableLevelsHash, hash)) passableLevels.push_back(name);
        savedLevel.push_back(std::move(name));
    }
}

bool LevelLoader::FinishedLevel(std::string_view ugcID) {
    if (ugcID.empty()) return false;  // a draft played from the editor has no server id
    if (ugcID.find(',') != std::string_view::npos) {
        // The stored list is joined with ",": such an id would come back as two other ids.
        LogError("Cannot record the completion of the level id \"" + std::string(ugcID) + "\"");
        return false;
    }
    if (IsCompleted(ugcID)) return false;
    completedLevels.emplace_back(ugcID);
    engine::Preferences::Default().SetString(COMPLETED_LEVEL, GenerateCompletedStr());
    return true;
}

bool LevelLoader::IsCompleted(std::string_view ugcID) const {
    return Contains(completedLevels, ugcID);
}

std::string LevelLoader::GenerateCompletedStr() const {
    std::string joined;
    for (std::size_t i = 0; i < completedLevels.size(); ++i) {
        if (i) joined += ',';
        joined += completedLevels[i];
    }
    return joined;
}

void LevelLoader::SetActiveOnlineLevel(std::string_view levelID, std::string_view levelName,
                                       std::string_view content, std::string_view creator) {
    activeLevelID = levelID;
    activeLevelName = levelName;
    activeContent = content;
    creatorName = creator;
}

void LevelLoader::ClearActiveContent() {
    activeLevelName.clear();
    activeContent.clear();
    activeLevelID.clear();
    creatorName.clear();
    challengeID.clear();
}

std::string LevelLoader::StateJson() {
    const LevelLoader* store = Instance();
    if (!store) return {};
    nlohmann::json drafts = nlohmann::json::array();
    for (const std::string& name : store->savedLevel)
        drafts.push_back({{"name", name}, {"passable", store->IsLevelPassable(name)}});
    return drafts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LevelLoader::Awake() {
    instance = this;
    DraftStore::InstallDebugPause(DirectoryPath());
    // A save killed between writing its temporary file and the rename leaves that hidden file behind.
    engine::RemoveLeftoverTemporaries(DirectoryPath());
    LoadData();
    LoadCompletedData();
    LoadDrafts();
}

void LevelLoader::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Requests still in flight end here, without calling back into a store that is going away.
    onlineUGC = std::make_unique<OnlineUGC>();
}

}  // namespace OstrilonGame
