// NewVersionChecker: the "rc/build" request and the comparison of build numbers.
#include "game/core/new_version_checker.h"

#include <nlohmann/json.hpp>

#include "game/model/ini_reader.h"
#include "game/services/logger.h"
#include "game/services/utils.h"

namespace OstrilonGame {

void NewVersionChecker::StartCheckingNewVersion(const Corvane::GameInfo& gameInfo) {
    if (IsChecking() || isNewVersionChecked) return;
    checkingTask = StartTask(Check(gameInfo));
}

engine::Task NewVersionChecker::Check(Corvane::GameInfo gameInfo) {
    auto& services = Corvane::GameApplication::Instance();
    Corvane::SerializedRecord versionData;
    versionData.Add("bundleId", gameInfo.bundleId).Add("platform", "android");
    auto request =
        Corvane::Utils::GetRequest(services.ServerBaseURL() + UPDATER_API, "POST", services.corvaneToken,
                                   Corvane::Utils::GetBodyRawFromSerializeClass(versionData), 5);
    auto op = engine::SendHttp(std::move(request));
    // Named, not a temporary: GCC 12 destroys lambda temporaries of a co_await expression twice.
    engine::WaitUntil answered([op] { return op->done; });
    co_await answered;
    const engine::HttpResponse& r = op->response;
    if (r.networkError || r.status >= 400)
        Corvane::Logger::Error("Error: " + Corvane::Utils::ErrorText(r));
    else if (r.status == 200)
        HandleAnswer(r.text, gameInfo.buildNumber);
    checkingTask = {};
}

void NewVersionChecker::HandleAnswer(const std::string& body, const std::string& buildNumber) {
    auto json = nlohmann::json::parse(body, nullptr, false);
    std::string message;
    if (json.is_object() && json.contains("message") && json["message"].is_string())
        message = json["message"].get<std::string>();
    Corvane::Logger::Debug("Response data: " + body + " vs data: " + message, TAG);
    if (message.empty()) return;
    auto own = ParseInt32(buildNumber);
    if (!own) {
        Corvane::Logger::Important("Cannot get build number from gameInfo.buildNumber " + buildNumber, TAG);
        return;
    }
    auto server = ParseInt32(message);
    if (!server) {
        Corvane::Logger::Important("Cannot get build number from data.message " + message, TAG);
        return;
    }
    Corvane::Logger::Debug(std::to_string(*server) + " vs " + std::to_string(*own), TAG);
    isNewVersionChecked = true;
    hasNewBuildVersion = *server > *own;
}

}  // namespace OstrilonGame
