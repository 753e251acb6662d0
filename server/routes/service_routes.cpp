// Small services: new-version answer, remote configuration, health, analytics.
#include "server/client_address.h"
#include "server/routes/route_util.h"
#include "server/routes/routes.h"

namespace server {
namespace {

using nlohmann::json;

constexpr size_t MAX_EVENTS = 500;

Response Build(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    StringMember(body, "bundleId", 256);
    StringMember(body, "platform", 64);
    return JsonResponse({{"message", std::to_string(ctx.settings.latestBuild)}});
}

Response Config(Context& ctx, const Request&) {
    Response response;
    response.body = ctx.remoteConfig;
    return response;
}

Response Health(Context& ctx, const Request&) {
    return JsonResponse({{"status", "ok"}, {"schema", ctx.storage->SchemaVersion()}});
}

Response Analytics(Context& ctx, const Request& request) {
    json events = json::parse(request.body, nullptr, false);
    if (events.is_discarded()) throw HttpError(400, "malformed JSON");
    if (!events.is_array()) throw HttpError(400, "expected a JSON array of events");
    if (events.size() > MAX_EVENTS) throw HttpError(400, "too many events");
    RateLimit(ctx, "analytics:" + LimitKey(request.remote), 600, 300);
    // Plays count only for the player whose session sent them; without one, events are taken but
    // count nothing. A session that is not valid is refused, so a client notices.
    std::optional<SocialUser> player;
    if (request.HasHeader("social-token")) player = RequireSocialUser(ctx, request);
    std::vector<PlayInput> plays;
    int64_t now = Context::NowSeconds();
    for (const json& event : events) {
        if (!event.is_object()) throw HttpError(400, "events must be objects");
        std::string name = StringMember(event, "name", 64, false);
        auto value = event.find("value");
        std::string text;
        if (value != event.end()) {
            if (value->is_string())
                text = StringMember(event, "value", 1024);
            else if (value->is_number() || value->is_boolean() || value->is_null())
                text = value->dump();
            else
                throw HttpError(400, "value must be a string or a number");
        }
        auto time = event.find("time");
        if (time != event.end() && !time->is_string() && !time->is_number()) throw HttpError(400, "bad time");
        if (time != event.end() && time->is_string()) StringMember(event, "time", 64);
        if (player && (name == "ugc_attempt" || name == "ugc_completed") && IsPlainId(text))
            plays.push_back(PlayInput{text, "fb_" + player->id, name == "ugc_completed", now});
    }
    if (!plays.empty()) {
        ctx.storage->RecordPlays(plays);
        ctx.browseIndex->CountersChanged();
    }
    return JsonResponse({{"accepted", events.size()}});
}

}  // namespace

void AddServiceRoutes(Router& router, Context& ctx) {
    auto add = [&](const char* method, const char* path, size_t limit, Access access,
                   Response (*handler)(Context&, const Request&)) {
        router.Add(method, path, limit,
                   Guarded(ctx, access, [&ctx, handler](const Request& r) { return handler(ctx, r); }));
    };
    add("POST", "rc/build", 4096, Access::APP_TOKEN, Build);
    add("GET", "rc/config", 0, Access::APP_TOKEN, Config);
    add("GET", "health", 0, Access::PUBLIC, Health);
    add("POST", "analytics/events", 256 * 1024, Access::APP_TOKEN, Analytics);
}

}  // namespace server
