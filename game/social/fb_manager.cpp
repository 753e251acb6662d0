// FBManager: sign-up and log-in on the server's social service, the profile, the session's end.
#include "game/social/fb_manager.h"

#include <nlohmann/json.hpp>
#include <random>

#include "engine/platform/preferences.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/services/utils.h"

namespace OstrilonGame {

namespace {

using Corvane::ServerOutcome;
using Corvane::ServerResult;
using nlohmann::json;

// The password guards the player's account: it comes from the system's random source, not the game's
// seeded one.
std::string GeneratePassword() {
    // Look-alikes such as I, O, l, 0 and 1 are left out.
    static constexpr char ALPHABET[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::random_device source;
    // sizeof counts the closing null: 57 characters give 58, so the last valid index is 56, and
    // the distribution includes both ends.
    std::uniform_int_distribution<size_t> pick(0, sizeof ALPHABET - 2);
    std::string password;
    for (int i = 0; i < 32; ++i)
        password += ALPHABET[pick(source)];
    return password;
}

std::string GenerateName() {
    std::random_device source;
    // The remainder runs from 0 to 8999, so the number has four digits, 1000 to 9999. Names can
    // repeat; the id from the server is what identifies the account.
    return "Player " + std::to_string(1000 + source() % 9000);
}

// A request to the social service. Its body may hold the password, so it is never logged.
engine::HttpRequest SocialRequest(const std::string& path, const std::string& method, std::string body,
                                  double timeout) {
    Corvane::GameApplication& services = Corvane::GameApplication::Instance();
    engine::HttpRequest request = Corvane::Utils::GetRequest(services.ServerBaseURL() + path, method,
                                                             services.corvaneToken, {}, timeout);
    // GetRequest was given an empty body and so set no content type; it has to be added here
    // together with the body.
    if (!body.empty()) {
        request.body = std::move(body);
        request.headers.emplace_back("Content-Type", "application/json");
    }
    // An answer above 64 KiB (65536 bytes) ends as TOO_LARGE instead of being read on.
    request.maxResponseBytes = 64 * 1024;
    return request;
}

// A missing member and one of another type both give "", so callers need a single emptiness test.
// An id sent as the number 42 counts as missing.
std::string Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool FBManager::HasAccount() {
    auto& store = engine::Preferences::Default();
    // Both parts are needed because LogIn sends both; the stored name is not required.
    return !store.GetString(ACCOUNT_ID_KEY, "").empty() && !store.GetString(ACCOUNT_PASSWORD_KEY, "").empty();
}

bool FBManager::IsAuthenticated() {
    return engine::Preferences::Default().GetInt(FB_AUTHEN, 0) == 1;
}

void FBManager::SetAuthenticated(bool value) {
    engine::Preferences::Default().SetInt(FB_AUTHEN, value ? 1 : 0);
}

namespace {
// Awake and Start each ask this and must get the same answer. If the stored account vanished
// between them, Start would return early and the initialized flag would stay false.
bool LoggedInAtStart() {
    return FBManager::HasAccount() &&
           engine::Preferences::Default().GetInt(FBManager::LOGGED_OUT_KEY, 0) == 0;
}
}  // namespace

void FBManager::Awake() {
    instance = this;
    // Boot waits for the kept account's log-in, which starts on the first frame.
    initialized = !LoggedInAtStart();
}

void FBManager::Start() {
    if (!LoggedInAtStart()) return;
    // The same account as in the last run: an authentication it had stays valid.
    BeginLogin([this](const ServerResult&) { initialized = true; }, false);
}

void FBManager::OnDestroy() {
    // Only the current instance clears the pointer, so a newer object that has already taken it
    // over stays reachable.
    if (instance == this) instance = nullptr;
    // TrackingManager is static and outlives this object, so it would go on sending the token. The
    // logged-out flag is not set, so the next run logs in again.
    if (IsLoggedIn()) Corvane::TrackingManager::SetSocialToken(std::nullopt);
}

void FBManager::LoginRequest(Corvane::ServerCallback callback) {
    BeginLogin(std::move(callback), true);
}

// Brings the player to a session with a profile, starting at the first step still missing: profile
// only, log-in with the kept account, or sign-up. Sign-up and log-in both continue in OnSession,
// then RequestCurrentUser, and FinishLogin reports the end. `fresh` marks a log-in that was asked
// for, as opposed to the one at start-up, and drops the earlier authentication.
void FBManager::BeginLogin(Corvane::ServerCallback callback, bool fresh) {
    if (IsLoggedIn() && HasUserProfile()) {
        if (callback) callback(ServerResult::Ok("logged in"));
        return;
    }
    if (callback) loginCallback.push_back(std::move(callback));
    // A log-in is already running, so this callback just waits for its result. A second request
    // could otherwise sign up two accounts.
    if (loginTask != 0) return;
    if (fresh) {
        SetAuthenticated(false);
        engine::Preferences::Default().SetInt(LOGGED_OUT_KEY, 0);
    }
    // The session exists but its profile does not, for example after the profile request failed,
    // so only that step is repeated.
    if (IsLoggedIn())
        RequestCurrentUser();
    else if (HasAccount())
        LogIn();
    else
        SignUp();
}

void FBManager::SignUp() {
    const std::string name = GenerateName();
    const std::string password = GeneratePassword();
    json body = {{"name", name}, {"password", password}};
    Corvane::Logger::Info("signing up a new account \"" + name + "\"", TAG);
    loginTask = requests.Send(SocialRequest(SIGNUP_API, "POST", body.dump(), timeoutSeconds),
                              [this, name, password](const ServerResult& result) {
                                  if (result.Success()) {
                                      const json answer = json::parse(result.text, nullptr, false);
                                      const std::string id = answer.is_object() ? Member(answer, "id") : "";
                                      if (!id.empty()) {
                                          auto& store = engine::Preferences::Default();
                                          // Stored before OnSession checks for a token: if the
                                          // answer has an id but no token, the account is kept and
                                          // the next attempt uses LogIn.
                                          store.SetString(ACCOUNT_ID_KEY, id);
                                          store.SetString(ACCOUNT_NAME_KEY, name);
                                          store.SetString(ACCOUNT_PASSWORD_KEY, password);
                                      }
                                  }
                                  OnSession(result);
                              });
}

void FBManager::LogIn() {
    auto& store = engine::Preferences::Default();
    json body = {{"id", store.GetString(ACCOUNT_ID_KEY, "")},
                 {"password", store.GetString(ACCOUNT_PASSWORD_KEY, "")}};
    loginTask = requests.Send(
        SocialRequest(LOGIN_API, "POST", body.dump(), timeoutSeconds), [this](const ServerResult& result) {
            if (result.status == 401) {
                // The server does not know the kept account (its data was reset):
                // the next login signs a new one up instead of failing forever.
                Corvane::Logger::Warning("the kept account is unknown to the server", TAG);
                auto& kept = engine::Preferences::Default();
                for (const char* key : {ACCOUNT_ID_KEY, ACCOUNT_NAME_KEY, ACCOUNT_PASSWORD_KEY})
                    kept.SetString(key, "");
            }
            // This attempt still ends as a failure with status 401; its callbacks are not held
            // back for the sign-up.
            OnSession(result);
        });
}

void FBManager::OnSession(const ServerResult& result) {
    // Cleared before any callback runs, so a callback that calls BeginLogin starts a new attempt
    // instead of waiting on the finished one.
    loginTask = 0;
    if (!result.Success()) {
        Corvane::Logger::Warning(
            std::string("log-in failed (") + Corvane::OutcomeName(result.outcome) + "): " + result.text, TAG);
        FinishLogin(result);
        return;
    }
    const json answer = json::parse(result.text, nullptr, false);
    const std::string token = answer.is_object() ? Member(answer, "access_token") : "";
    const std::string id = answer.is_object() ? Member(answer, "id") : "";
    // Nothing is stored unless both are present, so a token is never kept without its user id.
    if (token.empty() || id.empty()) {
        FinishLogin(ServerResult::Failure(ServerOutcome::BAD_ANSWER, "the log-in answer holds no session"));
        return;
    }
    userId = id;
    accessToken = token;
    // Set before the event below, so that the post of "fb_login" already carries the session's
    // token.
    Corvane::TrackingManager::SetSocialToken(accessToken);
    Corvane::TrackingManager::SendEvent("fb_login", userId);
    RequestCurrentUser();
}

void FBManager::RequestCurrentUser() {
    engine::HttpRequest request = SocialRequest(PROFILE_API, "GET", {}, timeoutSeconds);
    request.headers.emplace_back("Authorization", "Bearer " + accessToken);
    Corvane::Logger::Info("Request User Info", TAG);
    // Taking loginTask again makes log-ins requested during the profile fetch join the same queue.
    // If the fetch fails, the token and user id stay, and a later attempt can ask for the profile
    // alone.
    loginTask = requests.Send(std::move(request), [this](const ServerResult& result) {
        loginTask = 0;
        if (!result.Success()) {
            FinishLogin(result);
            return;
        }
        const json answer = json::parse(result.text, nullptr, false);
        if (!answer.is_object() || Member(answer, "id").empty()) {
            FinishLogin(ServerResult::Failure(ServerOutcome::BAD_ANSWER, "the profile answer holds no id"));
            return;
        }
        auto profile = std::make_unique<UserProfile>();
        profile->Id = Member(answer, "id");
        profile->Name = Member(answer, "name");
        // The id stands in for a missing name, so a loaded profile's name is not empty.
        if (profile->Name.empty()) profile->Name = profile->Id;
        // The address is nested as picture.data.url. Each level is checked, and a profile without
        // a picture is still accepted.
        if (auto picture = answer.find("picture"); picture != answer.end() && picture->is_object())
            if (auto data = picture->find("data"); data != picture->end() && data->is_object())
                profile->PhotoURL = Member(*data, "url");
        // Published only when complete, and before FinishLogin, so that the callbacks can already
        // read the profile.
        currentUser = std::move(profile);
        FinishLogin(ServerResult::Ok("logged in"));
        // Tested after the callbacks, so an authentication that one of them has begun is not
        // started a second time. After a start-up log-in the kept flag usually makes this step
        // unnecessary.
        if (!IsAuthenticated() && !IsAuthenticating()) ReAuthenticate(GetUserID());
    });
}

void FBManager::FinishLogin(const ServerResult& result) {
    std::vector<Corvane::ServerCallback> waiting;
    // The swap empties the member list first. A callback that calls BeginLogin then adds to the
    // new list, not to the one being looped over, and no callback runs twice.
    waiting.swap(loginCallback);
    for (auto& callback : waiting)
        callback(result);
}

void FBManager::Logout() {
    if (!IsLoggedIn()) {
        // With no session there is nothing to end on the server; only the stored authentication is
        // dropped, and the logged-out flag stays as it was.
        SetAuthenticated(false);
        return;
    }
    // Sent while the social token is still set, so the server can assign the event to the player.
    Corvane::TrackingManager::SendEvent("fb_logout");
    engine::HttpRequest request = SocialRequest(LOGOUT_API, "POST", {}, timeoutSeconds);
    // The token is copied into the request here, before it is cleared below.
    request.headers.emplace_back("Social-Token", accessToken);
    // The local log-out does not wait for the answer, and a failure is only logged. The id is not
    // put into loginTask, so a new log-in can start meanwhile.
    requests.Send(std::move(request), [](const ServerResult& result) {
        if (!result.Success())
            Corvane::Logger::Warning("the server did not end the session: " + result.text, TAG);
    });
    accessToken.clear();
    userId.clear();
    currentUser.reset();
    Corvane::TrackingManager::SetSocialToken(std::nullopt);
    SetAuthenticated(false);
    // The next start skips the automatic log-in. The account's id and password stay stored, so
    // LoginRequest returns to the same account.
    engine::Preferences::Default().SetInt(LOGGED_OUT_KEY, 1);
    Corvane::Logger::Info("logged out", TAG);
}

}  // namespace OstrilonGame
