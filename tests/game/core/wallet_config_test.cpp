// The wallet's events and skip counters, the remote configuration's keys, and the advertising facade.
#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/preferences.h"
#include "game/core/game_system.h"
#include "game/model/game_config.h"
#include "game/model/player_data.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameConfig;
using OstrilonGame::GameSystem;
using OstrilonGame::PlayerData;

TEST(PlayerDataTest, SkipCounterSavesOncePerBatch) {
    PlayerData wallet;
    int saved = 0, changed = 0;
    wallet.CashSavedEvent.Add([&] { ++saved; });
    wallet.CashChangedEvent.Add([&] { ++changed; });
    wallet.AddSkipCashTrigger(3);
    for (int i = 0; i < 3; ++i)
        wallet.AddCash(10);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(wallet.TotalCash(), 30);
    wallet.AddCash(-500);
    EXPECT_EQ(wallet.TotalCash(), 0);
    EXPECT_EQ(saved, 2);
}

TEST(PlayerDataTest, HintSaveReadsTheCounterAfterTheChangeListeners) {
    PlayerData wallet;
    int saved = 0;
    wallet.HintSavedEvent.Add([&] { ++saved; });
    wallet.HintChangedEvent.Add([&] {
        if (wallet.TotalHint() == 1) wallet.AddSkipHintTrigger(2);  // a listener starts a batch
    });
    wallet.AddHint(1);
    EXPECT_EQ(saved, 0);
    wallet.AddHint(1);
    wallet.AddHint(1);
    EXPECT_EQ(saved, 1);
    wallet.SetHint(-4);  // Set stores what it is given
    EXPECT_EQ(wallet.TotalHint(), -4);
}

TEST(PlayerDataTest, IQEvents) {
    PlayerData wallet;
    std::vector<int> seen;
    wallet.IQChangedEvent.Add([&](int iq) { seen.push_back(iq); });
    wallet.SetIQ(96);
    EXPECT_TRUE(wallet.MarkedIncreaseIQ());
    wallet.AddIQ(96);
    wallet.IncreaseIQ();
    EXPECT_EQ(seen, (std::vector<int>{192, 193}));
    EXPECT_FALSE(wallet.ShouldIncreaseIQ());
}

// Additions near the ends of the int range hold at the end instead of wrapping.
struct WalletSumCase {
    const char* name;
    void (PlayerData::*set)(int);
    void (PlayerData::*add)(int);
    int (PlayerData::*read)() const;
    int start, added, expected;
};

class PlayerDataClampTest : public ::testing::TestWithParam<WalletSumCase> {};

TEST_P(PlayerDataClampTest, SumsHoldAtTheEndsOfTheRange) {
    const WalletSumCase& c = GetParam();
    PlayerData wallet;
    (wallet.*c.set)(c.start);
    (wallet.*c.add)(c.added);
    EXPECT_EQ((wallet.*c.read)(), c.expected);
}

constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();
INSTANTIATE_TEST_SUITE_P(
    Wallet, PlayerDataClampTest,
    ::testing::Values(WalletSumCase{"CashUp", &PlayerData::SetCash, &PlayerData::AddCash,
                                    &PlayerData::TotalCash, MAX - 5, 100, MAX},
                      WalletSumCase{"CashHugeSpend", &PlayerData::SetCash, &PlayerData::AddCash,
                                    &PlayerData::TotalCash, -5, MIN, 0},
                      WalletSumCase{"HintUp", &PlayerData::SetHint, &PlayerData::AddHint,
                                    &PlayerData::TotalHint, MAX, MAX, MAX},
                      WalletSumCase{"HeartsUp", &PlayerData::SetHeart, &PlayerData::AddHeart,
                                    &PlayerData::TotalHearts, MAX - 1, 2, MAX},
                      WalletSumCase{"IQUp", &PlayerData::SetIQ, &PlayerData::AddIQ, &PlayerData::IQPoints,
                                    MAX - 10, 96, MAX},
                      WalletSumCase{"IQDown", &PlayerData::SetIQ, &PlayerData::AddIQ, &PlayerData::IQPoints,
                                    MIN + 1, -2, MIN},
                      WalletSumCase{"IQPlain", &PlayerData::SetIQ, &PlayerData::AddIQ, &PlayerData::IQPoints,
                                    96, 96, 192}),
    [](const ::testing::TestParamInfo<WalletSumCase>& c) { return std::string(c.param.name); });

TEST(GameConfigTest, ReadsMembersAndKeepsDefaultsForBadOnes) {
    std::vector<std::string> warnings;
    auto c = GameConfig::Parse(
        R"({"gameParams": {"multiplier": 3, "superMultiplier": 2}, "MaxHearts": "many", "iqFactor": 50,
            "ENLevels": ["A"], "modeLevels": [1, "x"], "checkiOS145": false, "levelsData": ["L1", "L2"]})",
        nullptr, &warnings);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->gameParams.multiplier, 3);
    EXPECT_EQ(c->gameParams.levelCash, 0);
    EXPECT_EQ(c->MaxHearts, 10);
    EXPECT_EQ(c->iqFactor, 50);
    EXPECT_EQ(c->rateLevel, 5);
    EXPECT_FALSE(c->modeLevels);
    EXPECT_FALSE(c->checkiOS145);
    EXPECT_EQ(c->levelsData, (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(warnings.size(), 2u);
    std::string error;
    EXPECT_FALSE(GameConfig::Parse("[1,2]", &error));
    EXPECT_FALSE(GameConfig::Parse("{broken", &error));
}

TEST(GameConfigTest, IntegersOutsideThirtyTwoBitsKeepTheDefault) {
    // 2^64 - 1 is an unsigned JSON integer; read as a signed one it would wrap to -1.
    std::vector<std::string> warnings;
    auto c = GameConfig::Parse(R"({"MaxHearts": 18446744073709551615, "HeartTimer": -2147483649,
                                   "iqFactor": 2147483647, "dailyRewards": [1, 4294967297]})",
                               nullptr, &warnings);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->MaxHearts, 10);
    EXPECT_EQ(c->HeartTimer, GameConfig{}.HeartTimer);
    EXPECT_EQ(c->iqFactor, 2147483647);
    EXPECT_FALSE(c->dailyRewards);
    EXPECT_EQ(warnings.size(), 3u);
}

TEST(GameParametersTest, SuperMultiplierStaysAboveTheMultiplier) {
    OstrilonGame::GameParameters p;
    p.SetGameData({.multiplier = 3, .superMultiplier = 2});
    EXPECT_EQ(p.Multiplier(), 3);
    EXPECT_EQ(p.SuperMultiplier(), 4);
    p.SetGameData({.multiplier = 4, .superMultiplier = 3});
    EXPECT_EQ(p.SuperMultiplier(), 5);
    p.InitDefaultValue();  // not all zero: kept
    EXPECT_EQ(p.LevelCash(), 0);
    OstrilonGame::GameParameters fresh;
    fresh.InitDefaultValue();
    EXPECT_EQ(fresh.LevelCash(), 100);
    EXPECT_EQ(fresh.Multiplier(), 2);
    EXPECT_EQ(fresh.SuperMultiplier(), 3);
    EXPECT_EQ(fresh.CashFactor(), 750);
    EXPECT_EQ(fresh.RvHearts(), 15);
}

class WalletConfigTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteAsset("Data/mode_data.txt",
                   "{A}\nid = 0\nlevels = 2\nunlock = 0\n{B}\nid = 1\nlevels = 2\nunlock = 2\n");
        WriteAsset("LevelCollection.json", R"({"items": []})");
        Corvane::GameApplication::Instance().levelList = {"a1", "a2", "b1", "b2"};
    }
    GameSystem& System() { return GameSystem::Instance(); }
};

TEST_F(WalletConfigTest, FirstRunWalletAndHeartsFromTheConfiguration) {
    ASSERT_TRUE(System().Init());
    EXPECT_EQ(System().Player().TotalCash(), 0);
    EXPECT_EQ(System().Player().TotalHint(), 5);
    System().OnGameConfigLoaded("{}");
    EXPECT_EQ(System().Player().TotalHearts(), 10);
    EXPECT_EQ(System().MaxHearts(), 10);
    EXPECT_EQ(System().Parameters().LevelCash(), 100);  // all-zero gameParams: the defaults
    System().Player().AddHeart(-1);
    EXPECT_EQ(engine::Preferences::Default().GetInt("totalHearts"), 9);
    System().Player().AddCash(40);
    EXPECT_EQ(engine::Preferences::Default().GetInt("totalCash"), 40);
}

TEST_F(WalletConfigTest, ConfigurationKeysAndTheirGuards) {
    ASSERT_TRUE(System().Init());
    System().OnGameConfigLoaded(R"({"MaxHearts": 0, "HeartTimer": -1, "iqFactor": 0, "modeLevels": [1],
        "gameParams": {"multiplier": 3, "superMultiplier": 2}, "rateLevel": 7, "dailyRewards": [4, 5],
        "discordLink": "https://chat.example/x", "showXpromo": true})");
    EXPECT_EQ(System().MaxHearts(), 15);  // non-positive keeps the built-in 15
    EXPECT_EQ(System().HeartTimer(), 300);
    EXPECT_EQ(System().IQFactor(), 96);
    EXPECT_EQ(System().GetMode(0)->MaxLevels, 2);  // wrong length ignored
    EXPECT_EQ(System().Parameters().Multiplier(), 3);
    EXPECT_EQ(System().Parameters().SuperMultiplier(), 4);
    EXPECT_EQ(System().Parameters().LevelCash(), 0);
    EXPECT_EQ(System().RateLevel(), 7);
    EXPECT_EQ(System().GetDailyHint(1), 5);
    EXPECT_EQ(System().DiscordLink(), "https://chat.example/x");
    EXPECT_TRUE(System().ShowXpromo());
    EXPECT_EQ(System().LevelModes().size(), 2u);

    Corvane::GameApplication::Instance().hasLoaded = true;  // late configurations are ignored
    System().OnGameConfigLoaded(R"({"rateLevel": 9})");
    EXPECT_EQ(System().RateLevel(), 7);
}

TEST_F(WalletConfigTest, AHugeIQFactorHoldsTheScoreAtTheLargestInt) {
    Corvane::GameApplication::Instance().Played().Add("a1");
    Corvane::GameApplication::Instance().Played().Add("a2");
    ASSERT_TRUE(System().Init());
    System().OnGameConfigLoaded(R"({"iqFactor": 2000000000})");
    EXPECT_EQ(System().IQFactor(), 2000000000);
    EXPECT_EQ(System().Player().IQPoints(), std::numeric_limits<int>::max());
}

TEST_F(WalletConfigTest, StoredWalletSurvivesARestart) {
    ASSERT_TRUE(System().Init());
    System().OnGameConfigLoaded("{}");
    System().Player().AddCash(250);
    System().Player().AddHint(-2);
    System().Player().AddHeart(-4);
    GameSystem::ResetInstance();
    OpenPreferences();
    ASSERT_TRUE(System().Init());
    System().OnGameConfigLoaded("{}");
    EXPECT_EQ(System().Player().TotalCash(), 250);
    EXPECT_EQ(System().Player().TotalHint(), 3);
    EXPECT_EQ(System().Player().TotalHearts(), 6);
}

TEST_F(WalletConfigTest, InterstitialAfterARewardedVideoIsSkippedOnce) {
    ASSERT_TRUE(System().Init());
    auto& services = Corvane::GameApplication::Instance();
    bool rewarded = false;
    EXPECT_FALSE(System().ShowRewardedVideo([&](bool r) { rewarded = r; }));  // not set up: none ready
    services.SetupAds();
    ASSERT_TRUE(System().ShowRewardedVideo([&](bool r) { rewarded = r; }));
    Frames(2);
    EXPECT_TRUE(rewarded);
    int closed = 0;
    System().ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);  // at once, nothing shown
    EXPECT_EQ(services.Ads().InterstitialsShown(), 0);
    System().ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(services.Ads().InterstitialsShown(), 1);
    Frames(2);
    EXPECT_EQ(closed, 2);
}

}  // namespace
