// OnlineUGC: the community-level requests, one guarded request at a time.
#include "game/community/online_ugc.h"

#include "formats/base64.h"
#include "formats/request_hash.h"
#include "game/services/device_info.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/utils.h"
#include "game/social/fb_manager.h"

namespace OstrilonGame {

namespace {

using Corvane::ServerCallback;
using Corvane::ServerResult;
using Corvane::Utils;

std::string Query(std::string_view value) {
    return Utils::EscapeURL(value);
}

// Builds the body shared by uploads and updates; the id of an updated level travels in the URL
// instead. The text is encoded here and decoded again by OnlineLevel::DecodedData, so callers pass
// it plain.
std::string LevelData(std::string_view fbid, std::string_view levelName, std::string_view userName,
                      std::string_view data, int buildNumber) {
    Corvane::SerializedRecord record;
    record.Add("cvUid", Corvane::DeviceInfo::CVUID())
        .Add("externalUserId", std::string(fbid))
        .Add("name", std::string(levelName))
        .Add("creatorName", std::string(userName))
        .Add("data", formats::EncodeBase64(data))
        .Add("platform", Corvane::DeviceInfo::Platform())
        .Add("minBuild", buildNumber);
    return Utils::GetBodyRawFromSerializeClass(record);
}

}  // namespace

void OnlineUGC::LoadSettings() {
    if (settingsLoaded) return;
    // The settings are copied once, at first use, and later changes in GameApplication do not
    // reach this object. Code that needs one of these fields has to go through a getter or call
    // this method first, or it may read an unset value.
    settingsLoaded = true;
    Corvane::GameApplication& services = Corvane::GameApplication::Instance();
    gameInfo = services.ServerBaseURL();
    corvaneToken = services.corvaneToken;
    buildNumber = services.BuildNumber();
    salt = services.requestSalt;
    // A wrong length is logged but does not stop the object: the list requests carry no hash and
    // do not depend on the salt.
    if (salt.size() != formats::REQUEST_SALT_LENGTH)
        Corvane::Logger::Error("the request salt is not 12 characters: hashed requests will be refused");
}

const std::string& OnlineUGC::GetGameInfo() {
    LoadSettings();
    return gameInfo;
}

int OnlineUGC::BuildNumber() {
    LoadSettings();
    return buildNumber;
}

const std::optional<std::string>& OnlineUGC::GetToken() {
    LoadSettings();
    return corvaneToken;
}

std::string OnlineUGC::GetSecretHash(std::string_view ugcID) {
    LoadSettings();
    return formats::LevelHash(ugcID, salt);
}

std::string OnlineUGC::GetSecretHash(std::string_view exUID, std::string_view ugcID) {
    LoadSettings();
    return formats::VoteHash(exUID, ugcID, salt);
}

Corvane::ServerRequests::Id OnlineUGC::SendRequestToServer(std::string url, const char* method,
                                                           std::string body, bool withSession,
                                                           ServerCallback callback) {
    engine::HttpRequest request = Utils::GetRequest(url, method, GetToken(), body, timeoutSeconds);
    request.maxResponseBytes = maxAnswerBytes;
    // Without a logged-in account the request still goes out, just without this header.
    if (withSession)
        if (const FBManager* account = FBManager::Instance(); account && account->IsLoggedIn())
            request.headers.emplace_back("Social-Token", account->GetAccessToken());
    return requests.Send(std::move(request), [callback = std::move(callback)](const ServerResult& result) {
        // A cancelled request is an expected end and earns no warning, but its callback runs like
        // the others.
        if (!result.Success() && result.outcome != Corvane::ServerOutcome::CANCELLED)
            Corvane::Logger::Warning("Error: " + result.text);
        if (callback) callback(result);
    });
}

bool OnlineUGC::SendGuarded(std::string url, const char* method, std::string body, bool withSession,
                            ServerCallback callback) {
    // False means the callback was dropped without being called, so the caller has to report the
    // refusal itself, as LevelLoader does with its Busy result.
    if (IsBusy()) return false;
    // The id is known only after Send returns, and the answer can never come before that.
    const auto id = SendRequestToServer(std::move(url), method, std::move(body), withSession,
                                        [this, callback = std::move(callback)](const ServerResult& result) {
                                            // Cleared before the callback runs, so that the
                                            // callback can start the next guarded request. The
                                            // popular list relies on this when it fetches further
                                            // pages from inside its answer handler.
                                            processingTask = 0;
                                            if (callback) callback(result);
                                        });
    // A request that is no longer pending must not be stored: nothing would reset the id
    // afterwards, and later guarded requests would be refused as busy.
    if (requests.IsPending(id)) processingTask = id;
    return true;
}

bool OnlineUGC::FetchingList(const char* sort, int page, int size, ServerCallback callback) {
    // The path is joined directly to the base, so the base URL has to end with a slash. Only
    // numbers and constants go into this query, so nothing is escaped, unlike the ids in the other
    // requests.
    std::string url = GetGameInfo() + "player/ugc/browse?sort_by=" + sort +
                      "&min_build=" + std::to_string(BuildNumber()) + "&page=" + std::to_string(page) +
                      "&size=" + std::to_string(size) + "&category_name=" + CATEGORY;
    return SendGuarded(std::move(url), "GET", {}, false, std::move(callback));
}

bool OnlineUGC::FetchingDropRateLevelsList(int page, int size, ServerCallback callback) {
    return FetchingList(SORT_DROP_RATE, page, size, std::move(callback));
}

bool OnlineUGC::FetchingRecentLevelsList(int page, int size, ServerCallback callback) {
    return FetchingList(SORT_TIME, page, size, std::move(callback));
}

bool OnlineUGC::FetchingPopularLevelsList(int page, int size, ServerCallback callback) {
    return FetchingList(SORT_VOTE, page, size, std::move(callback));
}

bool OnlineUGC::FetchingMyLevelsList(std::string_view fbid, int page, int size, ServerCallback callback) {
    std::string url = GetGameInfo() + "player/ugc/me?ex_uid=" + Query(fbid) +
                      "&page=" + std::to_string(page) + "&size=" + std::to_string(size) +
                      "&category_name=" + CATEGORY;
    return SendGuarded(std::move(url), "POST", {}, true, std::move(callback));
}

bool OnlineUGC::RequestLevelData(std::string_view levelID, std::string_view hash, ServerCallback callback) {
    // Both values are escaped, so a character such as & inside an id cannot split the query.
    std::string url = GetGameInfo() + "player/ugc/content?id=" + Query(levelID) + "&h=" + Query(hash);
    return SendGuarded(std::move(url), "GET", {}, false, std::move(callback));
}

bool OnlineUGC::UploadLevel(std::string_view fbid, std::string_view levelName, std::string_view userName,
                            std::string_view data, ServerCallback callback) {
    // SendGuarded checks this again, but by then the whole level text would already have been
    // encoded for a request that is refused.
    if (IsBusy()) return false;
    std::string url = GetGameInfo() + "player/ugc/upload?category_name=" + CATEGORY;
    return SendGuarded(std::move(url), "POST", LevelData(fbid, levelName, userName, data, BuildNumber()),
                       true, std::move(callback));
}

bool OnlineUGC::UpdateLevel(std::string_view fbid, std::string_view levelID, std::string_view levelName,
                            std::string_view userName, std::string_view data, std::string_view hash,
                            ServerCallback callback) {
    if (IsBusy()) return false;
    std::string url = GetGameInfo() + "player/ugc/update?id=" + Query(levelID) + "&h=" + Query(hash);
    return SendGuarded(std::move(url), "PUT", LevelData(fbid, levelName, userName, data, BuildNumber()), true,
                       std::move(callback));
}

void OnlineUGC::UpvoteLevel(std::string_view fbid, std::string_view ugcID, std::string_view hash,
                            ServerCallback callback) {
    std::string url =
        GetGameInfo() + "player/ugc/vote?ex_uid=" + Query(fbid) + "&id=" + Query(ugcID) + "&h=" + Query(hash);
    // Goes out without the guard and leaves processingTask alone, so a vote neither waits for a
    // list or level request nor blocks one.
    SendRequestToServer(std::move(url), "POST", {}, true, std::move(callback));
}

void OnlineUGC::RequestUploadScreenshot(std::string_view ugcID, std::string imgData,
                                        ServerCallback callback) {
    // A picture of exactly MAX_PICTURE_BYTES still passes. The refusal reaches the callback before
    // this method returns, and no request is created.
    if (imgData.empty() || imgData.size() > MAX_PICTURE_BYTES) {
        if (callback)
            callback(ServerResult::Failure(
                Corvane::ServerOutcome::REFUSED,
                "the picture is empty or larger than " + std::to_string(MAX_PICTURE_BYTES) + " bytes"));
        return;
    }
    // The picture travels as a form file, so the request is put together here and not in
    // SendRequestToServer. A header, timeout or size limit changed there has to be changed here as
    // well.
    engine::HttpRequest request;
    request.method = "POST";
    request.url = GetGameInfo() + "player/ugc/uploadUgcImage?id=" + Query(ugcID);
    Corvane::Logger::Info("Request to : " + request.url);
    if (const auto& token = GetToken()) request.headers.emplace_back("Corvane-Token", *token);
    if (const FBManager* account = FBManager::Instance(); account && account->IsLoggedIn())
        request.headers.emplace_back("Social-Token", account->GetAccessToken());
    request.form.push_back({"file", std::move(imgData), std::string(ugcID) + ".jpg", "image/jpeg"});
    request.timeoutSeconds = timeoutSeconds;
    request.maxResponseBytes = maxAnswerBytes;
    const auto id =
        requests.Send(std::move(request), [this, callback = std::move(callback)](const ServerResult& r) {
            screenshotTask = 0;
            if (callback) callback(r);
        });
    // Only a pending request is remembered, as in SendGuarded. The separate id lets a picture
    // upload run beside a guarded request and gives ScreenshotProgress something to look up.
    if (requests.IsPending(id)) screenshotTask = id;
}

double OnlineUGC::ScreenshotProgress() const {
    // Gives 0 when no upload is running, also right after one has ended, so the end of an upload
    // has to be taken from its callback and not from this number.
    return screenshotTask ? requests.UploadProgress(screenshotTask) : 0;
}

void OnlineUGC::CancelAll() {
    // Reaches votes and picture uploads as well as the guarded request, since all of them are sent
    // through the same requests member.
    requests.CancelAll();
}

}  // namespace OstrilonGame
