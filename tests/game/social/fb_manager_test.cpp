// The session with the server: sign-up with a generated password that never shows, the authentication that
// binds the player id, restarts and log-out.
#include "game/social/fb_manager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/platform/preferences.h"
#include "game/services/device_info.h"
#include "tests/game/community/online_fixture.h"

namespace {

using OstrilonGame::FBManager;

class FBManagerTest : public gametest::OnlineFixture {
protected:
    void RunFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        RunUntilReal([&] { return std::chrono::steady_clock::now() > until; });
    }
    static std::string Pref(const char* key) { return engine::Preferences::Default().GetString(key, ""); }
};

TEST_F(FBManagerTest, SignUpKeepsTheAccountAndThePasswordNeverShows) {
    gametest::LogCapture log;
    FBManager& account = LoggedInAccount();
    EXPECT_TRUE(account.IsLoggedIn());
    EXPECT_EQ(account.GetUserID(), "1234567890123456");
    ASSERT_NE(account.CurrentUser(), nullptr);
    EXPECT_EQ(account.CurrentUser()->Name, "Ada");
    const std::string password = Pref(FBManager::ACCOUNT_PASSWORD_KEY);
    EXPECT_GE(password.size(), 24u);
    EXPECT_EQ(Pref(FBManager::ACCOUNT_ID_KEY), "1234567890123456");

    const auto signup = Seen("social/signup");
    ASSERT_EQ(signup.size(), 1u);
    EXPECT_NE(signup[0].body.find(password), std::string::npos) << "the password goes to the server";
    for (const auto& line : log.lines)
        EXPECT_EQ(line.message.find(password), std::string::npos) << "logged: " << line.message;
    EXPECT_EQ(OstrilonGame::LevelLoader::CommunityStateJson().find(password), std::string::npos);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.message.find("sess-token"), std::string::npos) << "the session token was logged";

    const auto auth = Seen("player/auth/v2");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0].Header("Social-Token"), "sess-token");
    EXPECT_EQ(auth[0].Header("Corvane-Token"), "tok");
    EXPECT_NE(auth[0].body.find(R"("facebookId":"1234567890123456")"), std::string::npos) << auth[0].body;
    EXPECT_EQ(Pref(Corvane::DeviceInfo::CVUID_KEY), "ServerPlayer0001");
}

struct AuthAnswer {
    const char* name;
    int status;
    const char* body;
    bool authenticated;
    const char* cvuid;  // what "CVUID" holds afterwards
};

void PrintTo(const AuthAnswer& value, std::ostream* out) {
    *out << value.name;
}

class FBManagerAuthTest : public FBManagerTest, public testing::WithParamInterface<AuthAnswer> {};

TEST_P(FBManagerAuthTest, OnlyA200BindsAndOnlyItsCvuidIsStored) {
    engine::Preferences::Default().SetString(Corvane::DeviceInfo::CVUID_KEY, "DeviceMadeId");
    AnswerAccount();
    Answer("player/auth/v2", {GetParam().status, GetParam().body});
    FBManager& account = NewAccount();
    Frames(1);
    Outcome login = Await([&](auto done) { account.LoginRequest(done); });
    ASSERT_TRUE(login.result.Success());
    ASSERT_TRUE(RunUntilReal([&] { return !Seen("player/auth/v2").empty() && !account.IsAuthenticating(); }));
    EXPECT_EQ(FBManager::IsAuthenticated(), GetParam().authenticated);
    EXPECT_EQ(Pref(Corvane::DeviceInfo::CVUID_KEY), GetParam().cvuid);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FBManagerAuthTest,
    testing::Values(AuthAnswer{"Bound", 200, R"({"cvuid":"ServerPlayer0001"})", true, "ServerPlayer0001"},
                    AuthAnswer{"OtherFirstMember", 200, R"({"player":"x","cvuid":5})", true, "DeviceMadeId"},
                    AuthAnswer{"NotJson", 200, "cvuid:Sneaky", false, "DeviceMadeId"},
                    AuthAnswer{"NoContent", 204, "", false, "DeviceMadeId"},
                    AuthAnswer{"Redirect", 302, "", false, "DeviceMadeId"},
                    AuthAnswer{"Refused", 403, R"({"error":"no"})", false, "DeviceMadeId"},
                    AuthAnswer{"ServerError", 500, "", false, "DeviceMadeId"}),
    [](const testing::TestParamInfo<AuthAnswer>& answer) { return std::string(answer.param.name); });

TEST_F(FBManagerTest, ARestartLogsInWithTheKeptAccountAndDoesNotAuthenticateAgain) {
    FBManager& first = LoggedInAccount();
    engine::Destroy(&first.GetGameObject());
    Frames(1);
    FBManager& again = NewAccount();
    EXPECT_FALSE(again.IsInitialized()) << "boot waits for the kept account's log-in";
    ASSERT_TRUE(RunUntilReal([&] { return again.IsInitialized(); }));
    EXPECT_TRUE(again.IsLoggedIn());
    again.CheckStatus();
    RunFor(0.3);  // time for a request that should not go out to arrive
    EXPECT_EQ(Seen("social/signup").size(), 1u);
    EXPECT_EQ(Seen("social/login").size(), 1u);
    EXPECT_EQ(Seen("player/auth/v2").size(), 1u) << "\"fb_authen\" is kept: no second authentication";
}

TEST_F(FBManagerTest, LogOutEndsTheSessionAndStaysLoggedOutAfterARestart) {
    Answer("social/logout", {200, R"({"data":"logged out"})"});
    FBManager& account = LoggedInAccount();
    account.Logout();
    EXPECT_FALSE(account.IsLoggedIn());
    EXPECT_FALSE(FBManager::IsAuthenticated());
    ASSERT_TRUE(RunUntilReal([&] { return !Seen("social/logout").empty(); }));
    EXPECT_EQ(Seen("social/logout")[0].Header("Social-Token"), "sess-token");
    engine::Destroy(&account.GetGameObject());
    Frames(1);
    FBManager& later = NewAccount();
    RunFor(0.3);  // time for a request that should not go out to arrive
    EXPECT_TRUE(later.IsInitialized());
    EXPECT_FALSE(later.IsLoggedIn());
    EXPECT_TRUE(Seen("social/login").empty());
}

TEST_F(FBManagerTest, AKeptAccountTheServerDoesNotKnowIsReplacedAtTheNextLogin) {
    FBManager& first = LoggedInAccount();
    engine::Destroy(&first.GetGameObject());
    Frames(1);
    Answer("social/login", {401, R"({"error":"wrong id or password"})"});
    FBManager& again = NewAccount();
    ASSERT_TRUE(RunUntilReal([&] { return again.IsInitialized(); }));
    EXPECT_FALSE(again.IsLoggedIn());
    EXPECT_FALSE(FBManager::HasAccount());
    Outcome retry = Await([&](auto done) { again.LoginRequest(done); });
    EXPECT_TRUE(retry.result.Success()) << retry.result.text;
    EXPECT_EQ(Seen("social/signup").size(), 2u);

    // A refusal for too many tries keeps the account: it is the server's limit, not a lost account.
    Answer("social/login", {429, R"({"error":"too many"})"});
    engine::Destroy(&again.GetGameObject());
    Frames(1);
    FBManager& limited = NewAccount();
    ASSERT_TRUE(RunUntilReal([&] { return limited.IsInitialized(); }));
    EXPECT_FALSE(limited.IsLoggedIn());
    EXPECT_TRUE(FBManager::HasAccount());
}

}  // namespace
