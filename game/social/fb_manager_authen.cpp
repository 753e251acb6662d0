// FBManager: the authentication that binds the account to the server's player id ("CVUID").
#include <nlohmann/json.hpp>

#include "engine/platform/preferences.h"
#include "game/services/device_info.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/utils.h"
#include "game/social/fb_manager.h"

namespace OstrilonGame {

namespace {

using Corvane::ServerOutcome;
using Corvane::ServerResult;

// Builds the raw request body that ReAuthenticate posts. The device, the bundle and the current
// player id come from shared services, and only the account id varies with the caller.
std::string AuthenInfo(std::string_view fbid) {
    Corvane::SerializedRecord record;
    record.Add("advertisingId", Corvane::DeviceInfo::AdvertisingId())
        .Add("developerDeviceId", "")
        .Add("bundleId", Corvane::GameApplication::Instance().gameInfo.bundleId)
        .Add("platform", Corvane::DeviceInfo::Platform())
        .Add("country", Corvane::DeviceInfo::Country())
        .Add("device", Corvane::DeviceInfo::DeviceModel())
        .Add("osVersion", Corvane::DeviceInfo::OSVersion())
        .Add("cvUid", Corvane::DeviceInfo::CVUID())
        .Add("facebookId", std::string(fbid));
    return Corvane::Utils::GetBodyRawFromSerializeClass(record);
}

// The player id of a 200 answer: a JSON object's "cvuid". An object without it is an answer that binds
// nothing new (the id stays); anything else is no answer at all.
std::optional<std::string> ReadCVUID(const std::string& body, bool& readable) {
    // With exceptions switched off, malformed text parses to a discarded value. is_object() is
    // false for that just as it is for valid JSON such as [1], so both take the unreadable path.
    const auto answer = nlohmann::json::parse(body, nullptr, false);
    readable = answer.is_object();
    if (!readable) return std::nullopt;
    auto it = answer.find("cvuid");
    // The type is tested before get_ref, which throws on a mismatch. {"cvuid":""}, {"cvuid":7} and
    // {} all return nullopt with `readable` still true.
    if (it == answer.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// Goes one of two ways: without a profile it runs the login path again, with one it authenticates
// directly. While the start-up login runs it does nothing.
void FBManager::CheckStatus() {
    if (!IsInitialized() || !HasAccessToken()) return;
    if (!HasUserProfile()) {
        // The profile's arrival starts the authentication when it is due.
        BeginLogin({}, false);
        return;
    }
    if (!IsAuthenticated() && !GetUserID().empty() && !IsAuthenticating()) ReAuthenticate(GetUserID());
}

// One request serves every caller that arrives while it runs. Callbacks collect in authenCallback,
// and the answer's handler empties that list with the same outcome for each.
void FBManager::ReAuthenticate(std::string_view fbid, Corvane::ServerCallback done) {
    // Queued before the running check, so a call that joins still gets its answer. The `fbid` of
    // such a call is not sent.
    if (done) authenCallback.push_back(std::move(done));
    if (IsAuthenticating()) return;
    Corvane::GameApplication& services = Corvane::GameApplication::Instance();
    engine::HttpRequest request = Corvane::Utils::GetRequest(
        services.ServerBaseURL() + AUTH_V2, "POST", services.corvaneToken, AuthenInfo(fbid), timeoutSeconds);
    // Caps the answer at 65536 bytes; TOO_LARGE is logged below with the transport errors.
    request.maxResponseBytes = 64 * 1024;
    if (IsLoggedIn()) request.headers.emplace_back("Social-Token", accessToken);
    authenTask = requests.Send(std::move(request), [this](const ServerResult& result) {
        // Cleared before the callbacks run, so one that calls ReAuthenticate again starts a new
        // request instead of joining a finished one.
        authenTask = 0;
        // A copy, because a 200 answer with an unreadable body is turned into a failure before the
        // callbacks see it.
        ServerResult outcome = result;
        if (result.outcome == ServerOutcome::HTTP_ERROR || result.outcome == ServerOutcome::OFFLINE ||
            result.outcome == ServerOutcome::TIMED_OUT || result.outcome == ServerOutcome::TOO_LARGE) {
            Corvane::Logger::Error(
                std::to_string(result.status) + " - Authen Error with message: " + result.text, TAG);
        } else if (!result.Success()) {
            Corvane::Logger::Warning("[Authen]Response code: " + std::to_string(result.status), TAG);
        } else {
            bool readable = false;
            const std::optional<std::string> id = ReadCVUID(result.text, readable);
            if (!readable) {
                Corvane::Logger::Error("Authen response is not a JSON object; tried again at the next start",
                                       TAG);
                outcome =
                    ServerResult::Failure(ServerOutcome::BAD_ANSWER, "the authentication answer is not JSON");
            } else {
                // Without a new id the stored one stays, and the account still counts as
                // authenticated.
                if (id) engine::Preferences::Default().SetString(Corvane::DeviceInfo::CVUID_KEY, *id);
                Corvane::Logger::Info("[Authen]Response CVUID: " + id.value_or(""), TAG);
                SetAuthenticated(true);
            }
        }
        std::vector<Corvane::ServerCallback> waiting;
        // The swap leaves the member empty, so a callback that queues another one does not change
        // the vector being looped over.
        waiting.swap(authenCallback);
        for (auto& callback : waiting)
            callback(outcome);
    });
}

}  // namespace OstrilonGame
