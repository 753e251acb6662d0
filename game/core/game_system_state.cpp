// GameSystem saved state: the wallet's preference keys, "shop.bin", the remote configuration and the
// advertising facade.
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "game/core/game_system.h"
#include "game/model/game_config.h"
#include "game/model/offline_data.h"
#include "game/model/shop_file.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/mediation_manager.h"

namespace OstrilonGame {

namespace {
constexpr const char* CAUGHT = "[Exception Catched]";
}

void GameSystem::InitPlayerData() {
    playerData.SetCash(OfflineData::GetInt("totalCash", 0));
    playerData.CashSavedEvent.Clear();
    playerData.CashSavedEvent.Add([this] { OnCashChanged(); });
    playerData.SetHint(OfflineData::GetInt("totalHint", 5));
    playerData.HintSavedEvent.Clear();
    playerData.HintSavedEvent.Add([this] { OnHintChanged(); });
}

void GameSystem::OnCashChanged() {
    OfflineData::SetInt("totalCash", playerData.TotalCash());
}
void GameSystem::OnHintChanged() {
    OfflineData::SetInt("totalHint", playerData.TotalHint());
}
void GameSystem::OnHeartsChanged() {
    OfflineData::SetInt("totalHearts", playerData.TotalHearts());
}

void GameSystem::LoadData() {
    savedItemHashes.clear();
    auto path = engine::Folders::DataFolder() / SAVED_FILE_NAME;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    auto bytes = engine::ReadWholeFile(path);
    if (!bytes) {
        Corvane::Logger::Error("cannot read " + path.string(), CAUGHT);
        return;
    }
    std::string error;
    if (!ShopFile::Parse(*bytes, savedItemHashes, &error)) Corvane::Logger::Error(error, CAUGHT);
}

void GameSystem::SaveData() {
    auto path = engine::Folders::DataFolder() / SAVED_FILE_NAME;
    if (!engine::WriteFileAtomically(path, ShopFile::Serialize(savedItemHashes)))
        Corvane::Logger::Error("cannot write " + path.string(), CAUGHT);
}

void GameSystem::OnGameConfigLoaded(const std::string& config) {
    if (Corvane::GameApplication::Instance().hasLoaded) return;
    std::string error;
    std::vector<std::string> warnings;
    auto parsed = GameConfig::Parse(config, &error, &warnings);
    for (const auto& w : warnings)
        Corvane::Logger::Warning("game config: " + w);
    if (!parsed) {
        Corvane::Logger::Error("game config: " + error);
        return;
    }
    ApplyGameConfig(*parsed);
}

void GameSystem::ApplyGameConfig(const GameConfig& c) {
    rateLevel = c.rateLevel;
    pushNotificationMinLevel = c.pushNotificationMinLevel;
    if (c.MaxHearts > 0) maxHearts = c.MaxHearts;
    playerData.SetHeart(OfflineData::GetInt("totalHearts", maxHearts));
    if (!heartsSubscribed) {
        playerData.HeartsChangedEvent.Add([this] { OnHeartsChanged(); });
        heartsSubscribed = true;
    }
    if (c.HeartTimer > 0) heartTimer = c.HeartTimer;
    if (c.ENLevels) enLevels = *c.ENLevels;
    if (c.iqFactor > 0) iqFactor = c.iqFactor;
    UpdateModesMaxLevels(c.modeLevels);
    GenerateLevelList(Corvane::GameApplication::Instance().levelList);
    showXpromo = c.showXpromo;
    Corvane::GameApplication::Instance().debugCode = c.debugCode;
    if (c.attMinLevel > 0) attMinLevel = c.attMinLevel;
    checkiOS145 = c.checkiOS145;
    if (!c.discordLink.empty()) discordLink = c.discordLink;
    if (c.gameParams.IsAllZero())
        gameParameters.InitDefaultValue();
    else
        gameParameters.SetGameData(c.gameParams);
    if (c.dailyRewards) SetDailyHint(*c.dailyRewards);
    Corvane::Logger::Info("GAME CONFIG LOADED");
}

bool GameSystem::UpdateModesMaxLevels(const std::optional<std::vector<int>>& list) {
    if (!list || list->empty() || list->size() != modesContent.size()) return false;
    for (size_t i = 0; i < modesContent.size(); ++i)
        modesContent[i].MaxLevels = (*list)[i];
    return true;
}

bool GameSystem::ShowRewardedVideo(std::function<void(bool)> callback) {
    auto& services = Corvane::GameApplication::Instance();
    if (services.isDebugMode && callback) {
        callback(true);
        return true;
    }
    if (!services.IsRewardedVideoReady()) return false;
    isRVShowed = true;
    services.ShowRewardedVideo(std::move(callback), nullptr);
    return true;
}

void GameSystem::ShowInterstitial(std::function<void()> callback) {
    auto& services = Corvane::GameApplication::Instance();
    if (!isRVShowed && !services.isDebugMode) {
        services.ShowInterstitial(std::move(callback));
        return;
    }
    // A rewarded video spares the player the next interstitial.
    isRVShowed = false;
    if (callback) callback();
}

void GameSystem::ShowBanner() {
    if (isShowBanner || !Corvane::MediationManager::IsInitialized()) return;
    isShowBanner = true;
    Corvane::GameApplication::Instance().ShowBanner();
}

void GameSystem::HideBanner() {
    if (!isShowBanner) return;
    isShowBanner = false;
    Corvane::GameApplication::Instance().HideBanner();
}

void GameSystem::SetupAds() {
    if (shouldSetupAds) {
        shouldSetupAds = false;
        Corvane::GameApplication::Instance().SetupAds();
    }
    ShowBanner();
}

}  // namespace OstrilonGame
