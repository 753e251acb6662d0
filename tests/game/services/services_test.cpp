// The application services: request building, time strings and dates, the wall clock, the player id,
// the configuration load with its cache and bundled fallback, level tracking and house ads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/atomic_file.h"
#include "engine/platform/preferences.h"
#include "game/services/device_info.h"
#include "game/services/game_application.h"
#include "game/services/played_levels.h"
#include "game/services/tracking_manager.h"
#include "game/services/utils.h"
#include "game/services/wall_clock.h"
#include "game/ui/ui_manager.h"
#include "game/views/house_ad_view.h"
#include "tests/engine/net/loopback_http_server.h"
#include "tests/game/game_fixture.h"

namespace {

using Corvane::Utils;
using nettest::LoopbackHttpServer;
using nettest::RecordedRequest;
using nettest::StubAnswer;

TEST(UtilsTest, TimeStringsAndShortDates) {
    EXPECT_EQ(Utils::GetTimeString(0), "0:00");
    EXPECT_EQ(Utils::GetTimeString(65), "1:05");
    EXPECT_EQ(Utils::GetTimeString(3599), "59:59");
    EXPECT_EQ(Utils::GetTimeString(3600), "1:00:00");
    EXPECT_EQ(Utils::GetTimeString(90061), "25:01:01");
    auto date = Corvane::WallClock::ParseIso8601("2026-03-07T23:59:59Z");
    ASSERT_TRUE(date);
    EXPECT_EQ(Utils::ConvertDateTimeToShortDateString(*date), "03/07/2026");
    auto back = Utils::TryParseShortDateString("03/07/2026");
    ASSERT_TRUE(back);
    EXPECT_EQ(Utils::ConvertDateTimeToShortDateString(*back), "03/07/2026");
    for (const char* bad : {"3/7/2026", "02/30/2026", "13/01/2026", "03-07-2026", ""})
        EXPECT_FALSE(Utils::TryParseShortDateString(bad)) << bad;
}

TEST(UtilsTest, Iso8601Forms) {
    using Corvane::WallClock;
    auto z = WallClock::ParseIso8601("2026-12-23T15:50:00Z");
    ASSERT_TRUE(z);
    EXPECT_EQ(WallClock::ParseIso8601("2026-12-23T16:50:00+01:00"), z);
    EXPECT_EQ(WallClock::ParseIso8601("2026-12-23T15:50"), z);
    EXPECT_TRUE(WallClock::ParseIso8601("2026-12-23"));
    for (const char* bad : {"2026-13-01", "2026-12-23T25:00", "yesterday", "2026-12-23T15:50:00+1"})
        EXPECT_FALSE(WallClock::ParseIso8601(bad)) << bad;
}

TEST(UtilsTest, RequestHeaderAndBodyRules) {
    auto none = Utils::GetRequest("http://h/x", "GET", std::nullopt, "", 5);
    EXPECT_TRUE(none.headers.empty());
    EXPECT_TRUE(none.body.empty());
    auto empty = Utils::GetRequest("http://h/x", "POST", std::string(), "{}", 5);
    ASSERT_EQ(empty.headers.size(), 2u);
    EXPECT_EQ(empty.headers[0], (std::pair<std::string, std::string>{"Corvane-Token", ""}));
    EXPECT_EQ(empty.headers[1], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(empty.timeoutSeconds, 5);
    Corvane::SerializedRecord record;
    record.Add("zeta", "z\"q").Add("alpha", 3).Add("flag", true);
    EXPECT_EQ(Utils::GetBodyRawFromSerializeClass(record), R"({"zeta":"z\"q","alpha":3,"flag":true})");
    EXPECT_EQ(Utils::DecodeBase64(Utils::EncodeBase64("héllo/")), "héllo/");
    EXPECT_EQ(Utils::DecodeBase64("not base64!"), "");
}

TEST(UtilsTest, OnlyStatus200IsSuccess) {
    EXPECT_TRUE(Utils::IsSuccess({.status = 200}));
    EXPECT_FALSE(Utils::IsSuccess({.status = 204}));
    EXPECT_FALSE(Utils::IsSuccess({.status = 302}));
    EXPECT_FALSE(Utils::IsSuccess({.networkError = true, .status = 200}));
}

// The server base always ends with "/", wherever it came from; an address that cannot be decoded stays "".
struct BaseUrlCase {
    const char* name;
    const char* shippedBase64;
    std::optional<std::string> override;
    const char* expected;
};

class ServerBaseUrlTest : public ::testing::TestWithParam<BaseUrlCase> {
protected:
    void TearDown() override { Corvane::GameApplication::ResetInstance(); }
};

TEST_P(ServerBaseUrlTest, EndsWithASlash) {
    auto& services = Corvane::GameApplication::Instance();
    services.Configure({.serverOverride = GetParam().override});
    services.gameInfo.apiURL = GetParam().shippedBase64;
    EXPECT_EQ(services.ServerBaseURL(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ServerBaseUrlTest,
    ::testing::Values(
        BaseUrlCase{"ShippedWithSlash", "aHR0cDovLzEyNy4wLjAuMTo5Lw==", std::nullopt, "http://127.0.0.1:9/"},
        BaseUrlCase{"ShippedWithoutSlash", "aHR0cDovLzEyNy4wLjAuMTo5", std::nullopt, "http://127.0.0.1:9/"},
        BaseUrlCase{"OverrideWithoutSlash", "", "http://127.0.0.1:8", "http://127.0.0.1:8/"},
        BaseUrlCase{"OverrideWithSlash", "aHR0cDovLzEyNy4wLjAuMTo5", "http://127.0.0.1:8/",
                    "http://127.0.0.1:8/"},
        BaseUrlCase{"Undecodable", "%%%", std::nullopt, ""}),
    [](const ::testing::TestParamInfo<BaseUrlCase>& c) { return std::string(c.param.name); });

class ServicesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteAsset("GameInfo.json", R"({"apiURL": "aHR0cDovLzEyNy4wLjAuMTo5Lw=="})");
        WriteAsset("Version.json", R"({"version": "2.3.4", "buildNumber": "12"})");
        WriteAsset("corvane-keys.json", R"({"corvane_token": "tok"})");
        WriteAsset("Data/remote_config.json", R"({"cfgId": "bundled", "levelsData": ["b1", "b2"]})");
    }
    /// Loads the services and returns the configuration text they delivered.
    std::string Load(std::optional<std::string> server = std::nullopt) {
        auto& services = Corvane::GameApplication::Instance();
        services.Configure({.serverOverride = std::move(server)});
        std::string delivered;
        services.OnGameConfigLoaded.Add([&](const std::string& text) { delivered = text; });
        services.Load();
        for (int i = 0; i < 5000 && !services.hasLoaded; ++i) {
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(services.hasLoaded);
        return delivered;
    }
};

TEST_F(ServicesTest, DeploymentSettingsComeFromTheAssets) {
    auto& services = Corvane::GameApplication::Instance();
    Load();
    EXPECT_EQ(services.ServerBaseURL(), "http://127.0.0.1:9/");
    EXPECT_EQ(services.BuildNumber(), 12);
    EXPECT_EQ(services.gameInfo.buildVersion, "2.3.4");
    EXPECT_EQ(services.corvaneToken, "tok");
    EXPECT_EQ(services.levelList, (std::vector<std::string>{"b1", "b2"}));  // the bundled copy, offline
}

TEST_F(ServicesTest, MissingKeyFilesAreReported) {
    std::filesystem::remove(root / "assets" / "corvane-keys.json");
    std::filesystem::remove(root / "assets" / "GameInfo.json");
    engine::Resources::ClearCache();
    gametest::LogCapture log;
    Load();
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "GameInfo FILE IS MISSING"));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "corvane-keys FILE IS MISSING"));
    EXPECT_FALSE(Corvane::GameApplication::Instance().corvaneToken);
}

TEST_F(ServicesTest, ServerConfigurationIsCachedAndABadAnswerFallsBackToTheCache) {
    std::atomic<int> calls{0};
    LoopbackHttpServer server([&](const RecordedRequest& r) {
        if (r.target != "/rc/config") return StubAnswer{404, ""};
        return ++calls == 1 ? StubAnswer{200, R"({"levelsData": ["s1"]})"} : StubAnswer{200, "<html>oops"};
    });
    gametest::LogCapture log;
    std::string first = Load(server.Base().substr(0, server.Base().size() - 1));  // the "/" is added
    EXPECT_EQ(first, R"({"levelsData": ["s1"]})");
    EXPECT_EQ(server.Requests().front().Header("Corvane-Token"), "tok");
    EXPECT_TRUE(log.Has(engine::LogLevel::INFO, "[Corvane]", "Request to : " + server.Base() + "rc/config"));
    EXPECT_TRUE(Corvane::GameApplication::IsInternetConnected());

    Corvane::GameApplication::ResetInstance();
    std::string second = Load(server.Base());
    EXPECT_EQ(second, first);  // the malformed answer was not kept
    EXPECT_EQ(Corvane::GameApplication::Instance().levelList, (std::vector<std::string>{"s1"}));
}

// Answers and kept copies that would leave no level list: never applied to the list, never kept.
struct BadConfigCase {
    const char* name;
    const char* text;
};

const BadConfigCase BAD_CONFIGS[] = {
    {"EmptyObject", "{}"},
    {"EmptyLevelList", R"({"levelsData": []})"},
    {"NoNamesInTheList", R"({"levelsData": [1, null]})"},
    {"ListNotAnArray", R"({"levelsData": "s1"})"},
    {"NotAnObject", R"(["s1"])"},
    {"Truncated", R"({"levelsData": ["s1")"},
    {"Empty", ""},
};

class BadConfigTest : public ServicesTest, public ::testing::WithParamInterface<BadConfigCase> {};

TEST_P(BadConfigTest, AServerAnswerWithoutLevelsKeepsTheKeptCopy) {
    std::atomic<int> calls{0};
    LoopbackHttpServer server([&](const RecordedRequest&) {
        return ++calls == 1 ? StubAnswer{200, R"({"levelsData": ["s1", "s2"]})"}
                            : StubAnswer{200, GetParam().text};
    });
    Load(server.Base());
    const auto cache = root / "data" / Corvane::GameApplication::CONFIG_CACHE_FILE;
    const auto kept = engine::ReadWholeFile(cache);
    ASSERT_TRUE(kept);

    Corvane::GameApplication::ResetInstance();
    gametest::LogCapture log;
    Load(server.Base());
    EXPECT_EQ(Corvane::GameApplication::Instance().levelList, (std::vector<std::string>{"s1", "s2"}));
    EXPECT_EQ(engine::ReadWholeFile(cache), kept);
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[Corvane]", "remote configuration refused"));
}

TEST_P(BadConfigTest, ABadKeptCopyIsRefusedAloudForTheBundledOne) {
    const auto cache = root / "data" / Corvane::GameApplication::CONFIG_CACHE_FILE;
    std::filesystem::create_directories(cache.parent_path());
    ASSERT_TRUE(engine::WriteFileAtomically(cache, GetParam().text));
    gametest::LogCapture log;
    std::string delivered = Load();  // offline: port 9 refuses
    EXPECT_EQ(Corvane::GameApplication::Instance().levelList, (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(delivered, R"({"cfgId": "bundled", "levelsData": ["b1", "b2"]})");
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[Corvane]", "kept remote configuration"));
}

INSTANTIATE_TEST_SUITE_P(Texts, BadConfigTest, ::testing::ValuesIn(BAD_CONFIGS),
                         [](const ::testing::TestParamInfo<BadConfigCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(ServicesTest, PlayedLevelsSurviveARestartByName) {
    auto& services = Corvane::GameApplication::Instance();
    Load();
    services.soloLevelId = 1;
    services.EndLevel();
    EXPECT_TRUE(services.PlayedLevel(1));
    EXPECT_FALSE(services.PlayedLevel(0));
    EXPECT_FALSE(services.PlayedLevel(5));
    Corvane::GameApplication::ResetInstance();
    Load();
    EXPECT_TRUE(Corvane::GameApplication::Instance().PlayedLevel(1));
    EXPECT_EQ(Corvane::TrackingManager::Sent().back().name, "level_end");
}

// A played-levels file that cannot be read is kept aside before the next win rewrites it.
class BadPlayedLevelsTest : public ServicesTest, public ::testing::WithParamInterface<BadConfigCase> {};

TEST_P(BadPlayedLevelsTest, IsKeptAsideAndTheNextWinStartsAFreshFile) {
    const auto data = root / "data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(engine::WriteFileAtomically(data / Corvane::PlayedLevels::FILE_NAME, GetParam().text));
    gametest::LogCapture log;
    Corvane::PlayedLevels played;
    played.Load();
    EXPECT_EQ(played.Count(), 0u);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "and kept as"));
    EXPECT_TRUE(played.Add("Tricky_1"));

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("played_levels.json.bad-"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(aside[0]), GetParam().text);
    EXPECT_EQ(engine::ReadWholeFile(data / Corvane::PlayedLevels::FILE_NAME), R"(["Tricky_1"])");
}

const BadConfigCase BAD_PLAYED_FILES[] = {
    {"Truncated", R"(["Tricky_1", "Tri)"},
    {"Object", R"({"Tricky_1": true})"},
    {"NotAllNames", R"(["Tricky_1", 2])"},
    {"Empty", ""},
};
INSTANTIATE_TEST_SUITE_P(Files, BadPlayedLevelsTest, ::testing::ValuesIn(BAD_PLAYED_FILES),
                         [](const ::testing::TestParamInfo<BadConfigCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(ServicesTest, PlayerIdIsMadeOnceAndKept) {
    std::string id = Corvane::DeviceInfo::CVUID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Corvane::DeviceInfo::CVUID(), id);
    EXPECT_EQ(engine::Preferences::Default().GetString("CVUID"), id);
}

TEST_F(ServicesTest, TrackingWritesJsonLinesWithTheWallClock) {
    Corvane::WallClock::SetStart(*Corvane::WallClock::ParseIso8601("2026-01-02T03:04:05Z"));
    Corvane::TrackingManager::SendEvent("use_hint", "Tricky_1");
    auto text = engine::ReadWholeFile(engine::Folders::DataFolder() / "analytics.jsonl");
    ASSERT_TRUE(text);
    auto line = nlohmann::json::parse(text->substr(0, text->find('\n')));
    EXPECT_EQ(line["name"], "use_hint");
    EXPECT_EQ(line["value"], "Tricky_1");
    EXPECT_EQ(line["time"].get<long long>(), 1767323045000LL);
    // The log's lines carry the same clock as the events.
    engine::Log::Info("Test", "stamped");
    EXPECT_NE(engine::Log::Recent(1).back().find("2026-01-02T03:04:05.000Z [Test] stamped"),
              std::string::npos);
    Corvane::WallClock::ClearStart();
    engine::Log::Info("Test", "system");
    EXPECT_EQ(engine::Log::Recent(1).back().find("2026-01-02T03:04:05"), std::string::npos);
}

TEST_F(ServicesTest, TrackingPostsEachEventToAReachableServer) {
    LoopbackHttpServer server([](const RecordedRequest&) { return StubAnswer{200, "{}"}; });
    Corvane::TrackingManager::SetServer(server.Base(), std::string("tok"));
    Corvane::TrackingManager::SendEvent("rv_more_hint", "");
    for (int i = 0; i < 2000 && server.Requests().empty(); ++i) {
        engine->RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    Frames(5);
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/analytics/events");
    EXPECT_EQ(seen[0].Header("Corvane-Token"), "tok");
    auto body = nlohmann::json::parse(seen[0].body);
    ASSERT_TRUE(body.is_array());
    EXPECT_EQ(body[0]["name"], "rv_more_hint");
}

TEST_F(ServicesTest, HouseAdViewsTimeTheirCloseButtons) {
    WriteAsset("layers.json", R"({"layers": {}})");
    WriteAsset(
        "UI/Views/HouseRewarded.json",
        R"({"name": "HouseRewarded", "components": [{"type": "Corvane.HouseAdView", "rewarded": true, "duration": 5}]})");
    auto* scene = engine::SceneManager::CreateScene("game");
    auto* ui = engine::GameObject::CreateIn(*scene, "UI")->AddComponent<OstrilonGame::UIManager>();
    auto& services = Corvane::GameApplication::Instance();
    services.Configure({.instantAds = false});
    services.SetupAds();
    std::vector<bool> rewards;
    services.ShowRewardedVideo([&](bool r) { rewards.push_back(r); }, nullptr);
    Frames(5);
    auto stack = ui->Stack(OstrilonGame::UILayer::OVERLAY);
    ASSERT_EQ(stack.size(), 1u);
    auto* view = dynamic_cast<Corvane::HouseAdView*>(stack[0]);
    ASSERT_NE(view, nullptr);
    view->Close();  // early: no reward
    Frames(5);
    EXPECT_EQ(rewards, (std::vector<bool>{false}));
    EXPECT_TRUE(ui->IsLayerEmpty(OstrilonGame::UILayer::OVERLAY));
    services.ShowRewardedVideo([&](bool r) { rewards.push_back(r); }, nullptr);
    Frames(5 * 60 + 5);
    dynamic_cast<Corvane::HouseAdView*>(ui->Stack(OstrilonGame::UILayer::OVERLAY)[0])->Close();
    Frames(3);
    EXPECT_EQ(rewards, (std::vector<bool>{false, true}));
}

}  // namespace
