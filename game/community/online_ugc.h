// OnlineUGC: builds and sends the community-level requests (browse, own levels, content, upload, update,
// vote, picture) and hands each answer to its caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/services/server_requests.h"
#include "game/services/server_result.h"

namespace OstrilonGame {

/// The client of the community-level routes. Owned by LevelLoader (or a test); destroying it ends its
/// requests without callbacks. The guarded calls (lists, content, upload, update) run one at a time: while
/// one is in flight (IsBusy) they return false, send nothing and never call their callback. Otherwise
/// (and for the unguarded vote and picture upload) the call returns true and its callback runs exactly
/// once: with the answer body on SUCCESS, else the failure. Requests carry the "Corvane-Token" and, where
/// the server asks for the player's identity, the session's "Social-Token". Ids and names are
/// percent-encoded in query strings; the hashes cover the raw ids. Main thread only.
class OnlineUGC {
public:
    static constexpr const char* CATEGORY = "protect";
    static constexpr const char* SORT_DROP_RATE = "drop_rate";
    static constexpr const char* SORT_TIME = "time";
    static constexpr const char* SORT_VOTE = "vote";
    /// The largest answer read: a popular page of 100 levels of the largest level text fits.
    static constexpr size_t MAX_ANSWER_BYTES = 16u << 20;
    /// The largest picture the server takes.
    static constexpr size_t MAX_PICTURE_BYTES = 512u << 10;

    OnlineUGC() = default;
    OnlineUGC(const OnlineUGC&) = delete;
    OnlineUGC& operator=(const OnlineUGC&) = delete;

    bool IsBusy() const { return processingTask != 0; }

    bool FetchingDropRateLevelsList(int page, int size, Corvane::ServerCallback callback);
    bool FetchingRecentLevelsList(int page, int size, Corvane::ServerCallback callback);
    bool FetchingPopularLevelsList(int page, int size, Corvane::ServerCallback callback);
    /// The levels of the author "fb_" + id; `fbid` is the external id ("fb_..."). Carries the session.
    bool FetchingMyLevelsList(std::string_view fbid, int page, int size, Corvane::ServerCallback callback);
    bool RequestLevelData(std::string_view levelID, std::string_view hash, Corvane::ServerCallback callback);
    /// Publishes a level text (plain; sent as Base64) under `levelName` by the author `fbid` ("fb_...").
    bool UploadLevel(std::string_view fbid, std::string_view levelName, std::string_view userName,
                     std::string_view data, Corvane::ServerCallback callback);
    bool UpdateLevel(std::string_view fbid, std::string_view levelID, std::string_view levelName,
                     std::string_view userName, std::string_view data, std::string_view hash,
                     Corvane::ServerCallback callback);
    /// Not guarded: runs beside a guarded request and does not end its busy state.
    void UpvoteLevel(std::string_view fbid, std::string_view ugcID, std::string_view hash,
                     Corvane::ServerCallback callback);
    /// Uploads a JPEG as the level's picture (multipart section "file", ugcID + ".jpg"). Not guarded. A
    /// picture that is empty or larger than MAX_PICTURE_BYTES is not sent: REFUSED at once.
    void RequestUploadScreenshot(std::string_view ugcID, std::string imgData,
                                 Corvane::ServerCallback callback);
    /// Upload progress of the running picture upload in [0, 1]; 0 when none runs.
    double ScreenshotProgress() const;
    /// Ends every request in flight; each callback gets CANCELLED.
    void CancelAll();

    /// `GetSecretHash(ugcID)`: the level hash with the build's salt.
    std::string GetSecretHash(std::string_view ugcID);
    /// `GetSecretHash(exUID, ugcID)`: the vote hash.
    std::string GetSecretHash(std::string_view exUID, std::string_view ugcID);

    /// The server base ("" when it cannot be decoded), cached on first use like the token and build.
    const std::string& GetGameInfo();
    int BuildNumber();
    const std::optional<std::string>& GetToken();

    /// Time-out of each request, seconds.
    double timeoutSeconds = 5;
    /// The largest answer body read; a longer one ends as TOO_LARGE.
    size_t maxAnswerBytes = MAX_ANSWER_BYTES;

private:
    void LoadSettings();
    bool SendGuarded(std::string url, const char* method, std::string body, bool withSession,
                     Corvane::ServerCallback callback);
    Corvane::ServerRequests::Id SendRequestToServer(std::string url, const char* method, std::string body,
                                                    bool withSession, Corvane::ServerCallback callback);
    bool FetchingList(const char* sort, int page, int size, Corvane::ServerCallback callback);

    bool settingsLoaded = false;
    std::string gameInfo;
    std::optional<std::string> corvaneToken;
    int buildNumber = 0;
    std::string salt;
    Corvane::ServerRequests::Id processingTask = 0;
    Corvane::ServerRequests::Id screenshotTask = 0;
    Corvane::ServerRequests requests;
};

}  // namespace OstrilonGame
