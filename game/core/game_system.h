// GameSystem: the central game state: data files, modes, level lists, progression, wallet hooks, saved
// shop items, the remote configuration and the advertising facade.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/daily_table.h"
#include "game/model/data_hash.h"
#include "game/model/editor_catalog.h"
#include "game/model/game_parameters.h"
#include "game/model/ini_reader.h"
#include "game/model/level_collection.h"
#include "game/model/mode_data.h"
#include "game/model/player_data.h"
#include "game/model/progression.h"
#include "game/model/shop_item_data.h"
#include "game/services/ui_feedback_type.h"

namespace Corvane {
class GameApplication;
}

namespace OstrilonGame {

struct GameConfig;
class EventListener;

/// Created on first use and kept for the run (ResetInstance starts a fresh one, for tests and restarts).
/// Main thread only.
class GameSystem {
public:
    static constexpr const char* EN = "EN";
    static constexpr int PERCENTAGE = 3;
    static constexpr const char* TRY_CREATIVE_MODE = "try_creative";
    static constexpr const char* REVIEW_SHOWED = "review_showed";
    static constexpr const char* OLD_PLAYER = "old_player";
    static constexpr const char* SAVED_FILE_NAME = "shop.bin";
    static constexpr const char* MODE_DATA = "Data/mode_data";
    static constexpr const char* LEVEL_COLLECTION = "LevelCollection";

    static GameSystem& Instance();
    /// Deletes the instance; it first takes back every callback it gave to the application services and
    /// the event hub, so none of them calls into a deleted GameSystem.
    static void ResetInstance();
    /// Authoring: start-up goes straight into this curated level (by its list name) and nothing of the
    /// run is recorded as played or completed. Set before the scene "game" loads; "" for ordinary play.
    static void SetAuthorLevel(std::string name) { authorLevel = std::move(name); }
    static const std::string& AuthorLevel() { return authorLevel; }
    ~GameSystem();

    // Start-up.
    /// Reads the data files, saved items, modes and wallet; false (and logged) when a data file is bad.
    bool Init();
    bool IsInitialize() const { return isInitialize; }
    bool IsLoaded() const { return isLoaded; }
    void FinishLoad() { isLoaded = true; }
    void InitLanguage();
    /// Applies every remote configuration the application services announce (once, however often called).
    void SubscribeGameConfig();
    /// The scene and data text of a level name; an unknown name plays the scene of that name, no data.
    void GetLevelData(std::string_view levelName, std::string& sceneName, std::optional<std::string>& data);
    const IniReader& Ini() const { return iniReader; }

    // Modes and lists.
    const ModeData* GetMode(int id) const;
    const ModeData* GetCurrentMode() const { return GetMode(progression.CurrentMode()); }
    int ModesCount() const { return static_cast<int>(modesContent.size()); }
    bool IsModeUnlocked(int i) const;
    bool HasModeUnlocked() const { return hasModeUnlocked; }
    bool IsCreativeUnlocked() const { return isCreativeUnlocked; }
    void CheckModeStatus();
    bool TriedCreativeMode() const { return triedCreative; }
    void SetTriedCreativeMode();
    /// Builds every mode's list. Levels refused by their scene's data check are left out, with an error line.
    void GenerateLevelList(const std::vector<std::string>& levelList);
    /// Why a level's data text cannot be played ("" when it can); registered per scene, for every instance,
    /// by the mode that reads the text (at component registration, before the lists are built).
    using LevelDataCheck = std::function<std::string(const std::string& text)>;
    static void SetLevelDataCheck(const std::string& scene, LevelDataCheck check);
    int GetCompletedLevelsInMode(int modeID) const;
    /// The levels of a mode the player can play in the current language: the length of its built list
    /// (0 for a mode out of range), so counters and the grid agree with what a pick can start.
    int PlayableLevelsInMode(int modeID) const;
    int CompletedCount() const { return progression.CompletedCount(); }
    int TotalCompleteCount() const;
    const std::vector<std::vector<int>>& LevelModes() const { return progression.ModeLists(); }
    const std::vector<std::string>& CompletedLevelList() const { return progression.CompletedNames(); }

    // Selection and completion.
    bool SelectLevel(int mode, int levelIndex);
    /// Selects the curated level of that list name in whichever mode holds it; false when none does.
    bool SelectLevelByName(std::string_view name);
    bool NextLevel();
    bool SelectNextUnplayedLevel(int modeID);
    bool SelectNextUnplayedLevel();
    bool IsCompleteMode(int mode) const;
    bool IsCurrentModeCompleted() const { return IsCompleteMode(progression.CurrentMode()); }
    int CurrentMode() const { return progression.CurrentMode(); }
    int CurrentLevelIndex() const { return progression.CurrentLevelIndex(); }
    int GetLevelNumber() const { return progression.CurrentLevelIndex() + 1; }
    std::string GetLevelName() const;
    void StartLevel();
    void CompletedLevel();

    // Small tables.
    int IQFactor() const { return iqFactor; }
    bool HasSuperMultiplier();
    int DailyRewardsCount() const { return dailyTable.Count(); }
    int GetDailyHint(int day) const { return dailyTable.HintsOn(day); }
    void SetDailyHint(const std::vector<int>& table) { dailyTable.Set(table); }
    /// Tomorrow at 12:00:00 local time of the services' wall clock, keeping the sub-second part.
    std::chrono::system_clock::time_point GetNextDailyTime() const;
    std::chrono::system_clock::duration GetNextDailyTimeSpan() const;
    bool ShouldShowReview();
    int RateLevel() const { return rateLevel; }
    /// Replaces the draw behind HasSuperMultiplier, for tests; the default draws from engine::Random.
    void SetShuffleSource(std::function<int(int lo, int hi)> uniform) { shuffleSource = std::move(uniform); }
    void RandomizeNumbers();

    // Item catalogue of the draw puzzles' editor and level text.
    /// Reads "Data/editor_catalogs" and "Data/editor_items"; a file that is missing or does not parse is
    /// logged and leaves the catalogue empty.
    void InitEditorItems();
    const DrawPuzzle3DGame::Editor::ItemData* GetEditorItemData(std::string_view name) const {
        return editorCatalog.GetEditorItemData(name);
    }
    const std::vector<DrawPuzzle3DGame::Editor::ItemData>* GetEditorItemList(
        std::string_view category) const {
        return editorCatalog.GetEditorItemList(category);
    }
    const DrawPuzzle3DGame::Editor::CatalogData* GetEditorCatalogData(int id) const {
        return editorCatalog.GetEditorCatalogData(id);
    }
    const DrawPuzzle3DGame::Editor::CatalogData* GetEditorCatalogData(std::string_view name) const {
        return editorCatalog.GetEditorCatalogData(name);
    }
    int EditorCatalogsCount() const { return editorCatalog.EditorCatalogsCount(); }
    const DrawPuzzle3DGame::Editor::EditorCatalog& EditorItems() const { return editorCatalog; }

    // Feedback.
    void TriggerHaptic(Corvane::UIFeedbackType type);
    void TriggerButtonPressedSFX(int soundID);

    /// The item worn in a shop category; none until the shop catalogue exists.
    const ShopItemData* GetShopActiveItem(std::string_view category) const;

    // Wallet and saved state.
    PlayerData& Player() { return playerData; }
    GameParameters& Parameters() { return gameParameters; }
    void InitPlayerData();
    void LoadData();
    void SaveData();
    static DataHash GetHash(std::string_view name) { return DataHash::FromName(name); }
    const std::set<DataHash>& SavedItemHashes() const { return savedItemHashes; }
    void AddSavedItem(const DataHash& hash) { savedItemHashes.insert(hash); }
    void OnGameConfigLoaded(const std::string& config);
    void ApplyGameConfig(const GameConfig& config);
    bool UpdateModesMaxLevels(const std::optional<std::vector<int>>& list);
    void OnCashChanged();
    void OnHintChanged();
    void OnHeartsChanged();
    int MaxHearts() const { return maxHearts; }
    int HeartTimer() const { return heartTimer; }
    const std::vector<std::string>& ENLevels() const { return enLevels; }
    const std::string& DiscordLink() const { return discordLink; }
    bool ShowXpromo() const { return showXpromo; }
    int PushNotificationMinLevel() const { return pushNotificationMinLevel; }

    // Advertising facade.
    bool ShowRewardedVideo(std::function<void(bool)> callback);
    void ShowInterstitial(std::function<void()> callback);
    void ShowBanner();
    void HideBanner();
    void SetupAds();
    void TriggerSetupAdsOnNextLevels() { shouldSetupAds = true; }
    void DisableATT() { isShowATT = true; }
    bool ShouldShowATT() const { return false; }
    bool NeedRequestAuthorizationTracking() const { return false; }
    void SetATTMinLevel(int level) {
        if (level > 0) attMinLevel = level;
    }
    bool IsShowBanner() const { return isShowBanner; }

private:
    static inline std::string authorLevel;
    GameSystem();
    bool InitModeData();
    /// Hands a selected place to the services as the level to play; false for none.
    bool Selected(std::optional<int> place);
    bool LoadLevelCollectionData();
    void InitDirtyTrie();
    void OnLanguageChange();
    void Unsubscribe();
    std::string CurrentLanguage() const;
    /// Whether the level's data check refuses it (logged once per level and run).
    bool RefusedLevelData(const std::string& name);

    static std::map<std::string, LevelDataCheck>& LevelDataChecks();

    IniReader iniReader;
    std::map<std::string, bool> refusedLevels;
    std::optional<LevelCollection> levelCollection;
    std::set<DataHash> savedItemHashes;
    PlayerData playerData;
    GameParameters gameParameters;

    std::vector<ModeData> modesContent;
    DrawPuzzle3DGame::Editor::EditorCatalog editorCatalog;
    Progression progression;
    bool hasModeUnlocked = false;
    bool isCreativeUnlocked = false;
    bool triedCreative = false;
    std::vector<std::string> enLevels{"DozurIro_1", "EMC2", "PayPoo", "NowSolveThis"};
    std::string lastLanguage = EN;
    int iqFactor = 96;
    std::array<int, 10> randomNumbers{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    size_t rvIndex = 0;
    std::function<int(int, int)> shuffleSource;
    DailyTable dailyTable;
    int rateLevel = 5;
    bool isReviewShowed = false;
    int pushNotificationMinLevel = 5;
    bool isInitialize = false;
    bool isLoaded = false;
    // Where each callback was added, so that it is removed only from that same source.
    uint64_t languageSubscription = 0;
    const EventListener* languageSource = nullptr;
    uint64_t configSubscription = 0;
    const Corvane::GameApplication* configSource = nullptr;
    bool heartsSubscribed = false;

    bool shouldSetupAds = false;
    bool isShowATT = false;
    bool isRVShowed = false;
    bool isShowBanner = false;
    int attMinLevel = 5;
    bool checkiOS145 = true;
    bool showXpromo = false;
    std::string discordLink;
    int maxHearts = 15;
    int heartTimer = 300;
};

}  // namespace OstrilonGame
