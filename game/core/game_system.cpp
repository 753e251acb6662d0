// GameSystem start-up: data files, level collection, modes, language, unlocking and feedback.
#include "game/core/game_system.h"

#include "engine/core/resources.h"
#include "game/community/level_loader.h"
#include "game/localisation/localization.h"
#include "game/model/offline_data.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/sound/sound_system.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

namespace {
std::unique_ptr<GameSystem>& Slot() {
    static std::unique_ptr<GameSystem> slot;
    return slot;
}
}  // namespace

GameSystem::GameSystem() = default;

GameSystem& GameSystem::Instance() {
    if (!Slot()) Slot().reset(new GameSystem());
    return *Slot();
}

void GameSystem::ResetInstance() {
    Slot().reset();
}

GameSystem::~GameSystem() {
    Unsubscribe();
}

void GameSystem::Unsubscribe() {
    if (configSubscription && Corvane::GameApplication::Exists() &&
        &Corvane::GameApplication::Instance() == configSource)
        Corvane::GameApplication::Instance().OnGameConfigLoaded.Remove(configSubscription);
    configSubscription = 0;
    configSource = nullptr;
    if (EventListener* hub = EventListener::Instance(); languageSubscription && hub == languageSource)
        hub->LanguageChangedEvents.Remove(languageSubscription);
    languageSubscription = 0;
    languageSource = nullptr;
}

void GameSystem::SubscribeGameConfig() {
    auto& services = Corvane::GameApplication::Instance();
    if (configSubscription && configSource == &services) return;
    configSource = &services;
    configSubscription =
        services.OnGameConfigLoaded.Add([this](const std::string& text) { OnGameConfigLoaded(text); });
}

bool GameSystem::Init() {
    if (isInitialize) return true;
    iniReader = IniReader{};
    iniReader.commentMarker = "#";
    iniReader.sectionStart = "{";
    iniReader.sectionEnd = "}";
    savedItemHashes.clear();
    isReviewShowed = OfflineData::GetBool(REVIEW_SHOWED, false);
    LoadData();
    if (!LoadLevelCollectionData()) return false;
    // The shop catalogue arrives with its subsystem; it reads through the same INI reader.
    if (!InitModeData()) return false;
    InitEditorItems();
    InitPlayerData();
    RandomizeNumbers();
    InitDirtyTrie();
    isInitialize = true;
    return true;
}

bool GameSystem::LoadLevelCollectionData() {
    if (levelCollection) return true;
    auto text = engine::Resources::LoadText(LEVEL_COLLECTION);
    if (!text) {
        Corvane::Logger::Error(std::string(LEVEL_COLLECTION) + " is missing");
        return false;
    }
    std::string error;
    levelCollection = LevelCollection::Parse(*text, &error);
    if (!levelCollection) Corvane::Logger::Error(error);
    return levelCollection.has_value();
}

bool GameSystem::InitModeData() {
    modesContent.clear();
    auto text = engine::Resources::LoadText(MODE_DATA);
    std::string error = std::string(MODE_DATA) + " is missing";
    auto doc = text ? iniReader.Parse(*text, &error) : std::nullopt;
    auto modes = doc ? ReadModes(*doc, &error) : std::nullopt;
    if (!modes) {
        Corvane::Logger::Error(std::string(MODE_DATA) + ": " + error);
        return false;
    }
    modesContent = std::move(*modes);
    progression.LoadUnlocks(modesContent,
                            [](const ModeData& mode) { return OfflineData::GetBool(mode.name, false); });
    triedCreative = OfflineData::GetBool(TRY_CREATIVE_MODE, false);
    return true;
}

void GameSystem::InitEditorItems() {
    using DrawPuzzle3DGame::Editor::EditorCatalog;
    editorCatalog.Clear();
    std::optional<IniDocument> files[2];
    const char* paths[2] = {EditorCatalog::CATALOGS_FILE, EditorCatalog::ITEMS_FILE};
    for (int i = 0; i < 2; ++i) {
        auto text = engine::Resources::LoadText(paths[i]);
        std::string error = "missing";
        if (text) files[i] = iniReader.Parse(*text, &error);
        if (!files[i]) {
            Corvane::Logger::Error(std::string(paths[i]) + ": " + error, "[Load Data]");
            return;
        }
    }
    editorCatalog.Load(*files[0], *files[1]);
}

void GameSystem::InitDirtyTrie() {
    if (dirtyTrie.Size() > 0) return;
    auto text = engine::Resources::LoadText(DIRTY_WORDS);
    if (!text) {
        // Names then pass here and the server, which holds the same list, still refuses them.
        Corvane::Logger::Error(std::string(DIRTY_WORDS) + " is missing", "[Load Data]");
        return;
    }
    dirtyTrie.LoadList(*text);
}

bool GameSystem::HasDirtyWords(std::string_view fullString) const {
    return !fullString.empty() && dirtyTrie.HasBannedWords(fullString);
}

void GameSystem::GetLevelData(std::string_view levelName, std::string& sceneName,
                              std::optional<std::string>& data) {
    const LevelItem* item = levelCollection ? levelCollection->Find(levelName) : nullptr;
    data.reset();
    if (!item) {
        sceneName = std::string(levelName);
        return;
    }
    sceneName = item->scene;
    if (!item->data.empty()) {
        if (auto text = engine::Resources::LoadText(item->data))
            data = *text;
        else
            Corvane::Logger::Warning("level data " + item->data + " of " + item->name + " is missing");
    }
}

std::string GameSystem::CurrentLanguage() const {
    return Localization::CurrentLanguageCode();
}

void GameSystem::InitLanguage() {
    lastLanguage = CurrentLanguage();
    auto* hub = EventListener::Instance();
    if (!hub) return;
    if (languageSubscription && hub == languageSource)
        hub->LanguageChangedEvents.Remove(languageSubscription);
    languageSource = hub;
    languageSubscription = hub->LanguageChangedEvents.Add([this] { OnLanguageChange(); });
}

void GameSystem::OnLanguageChange() {
    std::string now = CurrentLanguage();
    // Only a switch into or out of English changes which levels mode 0 holds.
    if ((lastLanguage == EN) != (now == EN))
        GenerateLevelList(Corvane::GameApplication::Instance().levelList);
    lastLanguage = now;
}

const ModeData* GameSystem::GetMode(int id) const {
    if (id < 0 || id >= ModesCount()) return nullptr;
    return &modesContent[static_cast<size_t>(id)];
}

bool GameSystem::IsModeUnlocked(int i) const {
    return progression.IsModeUnlocked(i);
}

void GameSystem::SetTriedCreativeMode() {
    if (triedCreative) return;
    triedCreative = true;
    OfflineData::SetBool(TRY_CREATIVE_MODE, true);
}

void GameSystem::CheckModeStatus() {
    hasModeUnlocked = false;
    if (!isInitialize || !progression.HasUnlocks() || modesContent.empty()) return;
    // A mode unlocked now, or one unlocked earlier but not yet played, is news for the home screen.
    for (int i = 1; i < ModesCount() && i < progression.UnlockCount(); ++i)
        if (progression.IsModeUnlocked(i) && progression.CompletedInMode(i) == 0) hasModeUnlocked = true;
    for (int i : progression.UnlockReached(modesContent, TotalCompleteCount())) {
        OfflineData::SetBool(modesContent[static_cast<size_t>(i)].name, true);
        hasModeUnlocked = true;
    }
    if (!isCreativeUnlocked && progression.UnlockCount() > 1) {
        isCreativeUnlocked = progression.IsModeUnlocked(1);
        if (isCreativeUnlocked) hasModeUnlocked = true;
    }
}

int GameSystem::TotalCompleteCount() const {
    const LevelLoader* store = LevelLoader::Instance();
    return CompletedCount() + (store ? store->CompletedCount() : 0);
}

const ShopItemData* GameSystem::GetShopActiveItem(std::string_view category) const {
    (void)category;
    return nullptr;
}

void GameSystem::TriggerHaptic(Corvane::UIFeedbackType type) {
    Corvane::GameApplication::Instance().GenerateHapticFeedback(type);
}

void GameSystem::TriggerButtonPressedSFX(int soundID) {
    TriggerHaptic(Corvane::UIFeedbackType::Selection);
    SoundSystem::Play(static_cast<SoundIDs>(soundID));
}

}  // namespace OstrilonGame
