// FBManager: the player's social account and its session with the game's server. On the desktop the
// account lives on the server's own social service: signed up once with a generated name and password.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/services/server_requests.h"
#include "game/services/server_result.h"

namespace OstrilonGame {

/// The logged-in player as the social service knows them.
struct UserProfile {
    std::string Id;
    std::string Name;
    std::string PhotoURL;
};

/// Lives in the scene "game" (Instance() while it exists). The account kept on this device is its id,
/// display name and generated password in the preferences store (the password is never logged or
/// dumped); the session token lives only in memory. Every callback runs once, on the main thread, and
/// never after the FBManager is destroyed. Main thread only.
class FBManager : public engine::Component {
public:
    static constexpr const char* TAG = "[FBManager]";
    static constexpr const char* FB_AUTHEN = "fb_authen";
    static constexpr const char* AUTH_V2 = "player/auth/v2";
    static constexpr const char* SIGNUP_API = "social/signup";
    static constexpr const char* LOGIN_API = "social/login";
    static constexpr const char* LOGOUT_API = "social/logout";
    static constexpr const char* PROFILE_API = "graph/me?fields=id,name,picture";
    static constexpr const char* ACCOUNT_ID_KEY = "social_account_id";
    static constexpr const char* ACCOUNT_NAME_KEY = "social_account_name";
    static constexpr const char* ACCOUNT_PASSWORD_KEY = "social_account_password";
    /// Set by Logout, cleared by LoginRequest: a player who logged out is not logged in again at start.
    static constexpr const char* LOGGED_OUT_KEY = "social_logged_out";

    static FBManager* Instance() { return instance; }

    /// False only while the start-up log-in with the kept account runs (boot waits for it).
    bool IsInitialized() const { return initialized; }
    /// A session with the social service is held.
    bool IsLoggedIn() const { return !accessToken.empty(); }
    bool HasAccessToken() const { return IsLoggedIn(); }
    /// The desktop service grants e-mail and friends with every session.
    bool HasEmailRequested() const { return IsLoggedIn(); }
    bool HasRequestedEmailPermission() const { return IsLoggedIn(); }
    bool HasFriendsPermission() const { return IsLoggedIn(); }
    /// The account id while logged in, else "". Community calls send it as "fb_" + id.
    std::string GetUserID() const { return IsLoggedIn() ? userId : std::string(); }
    /// The session token ("" when logged out): the `Social-Token` of identity-bearing requests.
    const std::string& GetAccessToken() const { return accessToken; }
    /// The loaded profile, or nullptr before it has arrived.
    const UserProfile* CurrentUser() const { return currentUser.get(); }
    bool HasUserProfile() const { return currentUser != nullptr; }
    /// An account is kept on this device (it may still be logged out).
    static bool HasAccount();

    /// Logs in with the kept account, signing one up first when there is none (or when the server answers
    /// that it does not know the kept one: 401, which this call still reports); then loads the profile
    /// and starts the server authentication when it is due. `callback` (may be empty) gets SUCCESS once
    /// logged in with the profile loaded, else the failure. A call while a login runs joins it; a call
    /// while logged in with the profile answers at once. Sets "fb_authen" to false first.
    void LoginRequest(Corvane::ServerCallback callback);
    /// Ends the session (the server forgets the token) and sets "fb_authen" to false; the account stays
    /// kept, so LoginRequest logs in again, but later starts do not.
    void Logout();
    /// At boot when logged in: loads the profile when missing and, unless "fb_authen" is already true,
    /// authenticates the account with the server.
    void CheckStatus();
    /// Sends `player/auth/v2` for `fbid` unless one is running. A 200 answer stores its "cvuid" under
    /// "CVUID" and sets "fb_authen"; any failure leaves "fb_authen" false. `done` (may be empty) gets the
    /// result; a call while one runs sends nothing and `done` waits for the running one.
    void ReAuthenticate(std::string_view fbid, Corvane::ServerCallback done = {});
    bool IsAuthenticating() const { return authenTask != 0; }
    static bool IsAuthenticated();
    void CheckDeepLinks() {}

    /// Time-out of each request, seconds.
    double timeoutSeconds = 5;

    /// Starts the log-in of a kept account (unless the player logged out).
    void Start() override;
    void Awake() override;
    void OnDestroy() override;

private:
    // `fresh`: a login the player asked for, which authenticates again; the start-up log-in of the kept
    // account keeps the authentication of the last run.
    void BeginLogin(Corvane::ServerCallback callback, bool fresh);
    void SignUp();
    void LogIn();
    void RequestCurrentUser();
    void OnSession(const Corvane::ServerResult& result);
    void FinishLogin(const Corvane::ServerResult& result);
    static void SetAuthenticated(bool value);

    static inline FBManager* instance = nullptr;

    bool initialized = true;
    std::string userId;
    std::string accessToken;
    std::unique_ptr<UserProfile> currentUser;
    std::vector<Corvane::ServerCallback> loginCallback;
    Corvane::ServerRequests::Id loginTask = 0;
    Corvane::ServerRequests::Id authenTask = 0;
    std::vector<Corvane::ServerCallback> authenCallback;
    Corvane::ServerRequests requests;
};

}  // namespace OstrilonGame
