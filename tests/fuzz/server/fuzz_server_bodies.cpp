// Fuzz target: request bodies and queries through the real route table (no sockets), over a
// SQLite file. Malformed input must be answered 4xx, never 500. The first byte picks the route.
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>

#include "server/app.h"
#include "server/password.h"

namespace {

struct Target {
    const char* method;
    const char* path;
};

const Target TARGETS[] = {
    {"POST", "player/auth/v2"},
    {"POST", "player/ugc/upload"},
    {"PUT", "player/ugc/update"},
    {"POST", "player/data/fetch"},
    {"POST", "player/data/save"},
    {"POST", "player/messages"},
    {"POST", "player/messages/send"},
    {"POST", "player/messages/mark"},
    {"POST", "rc/build"},
    {"POST", "analytics/events"},
    {"POST", "social/login"},
    {"POST", "social/friends/add"},
    {"GET", "player/ugc/browse"},
    {"GET", "player/share"},
    {"POST", "player/ugc/uploadUgcImage"},
    {"GET", "graph/me"},
    // Appended, so the first bytes of the older seeds still pick their routes.
    {"POST", "player/ugc/me"},
    {"GET", "player/ugc/content"},
    {"POST", "player/ugc/vote"},
    {"GET", "rc/config"},
    {"GET", "social/me/code"},
    {"GET", "pictures/fuzz.jpg"},
};

struct Fixture {
    std::unique_ptr<server::App> app;
    std::string token, id, dir;
    ~Fixture() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Fixture() {
        dir = "/tmp/ostrilon-fuzz-bodies." + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        std::string error;
        auto settings = server::ParseSettings(
            {"--db", "sqlite:" + dir + "/fuzz.sqlite", "--threads", "1", "--access-log", "off",
             "--rate-limits", "off", "--app-token", "t", "--salt", "FuzzSalt1234", "--password-passes", "1",
             "--password-memory-kib", "8"},
            [](const char*) -> const char* { return nullptr; }, &error);
        if (settings) app = server::App::Create(*settings, &error);
        if (!app) {
            std::cerr << error << "\n";
            std::abort();
        }
        server::SocialUser user{"123456", "Fuzz", "FUZZCODE", 0};
        token = "fuzztoken";
        app->GetContext().storage->CreateSocialUser(user, "");
        app->GetContext().storage->AddSocialToken(server::Sha256Hex(token), user.id, 0, INT64_MAX);
        id = user.id;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    if (size == 0) return 0;
    const Target& target = TARGETS[data[0] % (sizeof TARGETS / sizeof TARGETS[0])];
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Up to the first line feed: the query; after it: the body.
    size_t split = rest.find('\n');
    server::Request request;
    request.method = target.method;
    request.target = std::string("/") + target.path + "?" + rest.substr(0, split);
    if (!server::ParseTarget(request.target, request.path, request.query)) return 0;
    request.body = split == std::string::npos ? "" : rest.substr(split + 1);
    request.headers = {{"corvane-token", "t"},
                       {"social-token", fixture.token},
                       {"authorization", "Bearer " + fixture.token},
                       {"content-type", "multipart/form-data; boundary=xyz"}};
    request.remote = "127.0.0.1";
    bool known = false;
    const server::Route* route = fixture.app->GetRouter().Find(request.method, request.path, &known);
    if (!route) return 0;
    server::Response response;
    if (route->handler) {
        response = route->handler(request);
    } else {
        // An asynchronous route answers once, possibly from another thread.
        std::promise<server::Response> answer;
        auto answered = answer.get_future();
        route->asyncHandler(request, [&answer](server::Response r) { answer.set_value(std::move(r)); });
        if (answered.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            std::cerr << target.path << " did not answer\n";
            std::abort();
        }
        response = answered.get();
    }
    if (response.status >= 500) {
        std::cerr << target.path << " answered " << response.status << ": " << response.body << "\n";
        std::abort();
    }
    return 0;
}
