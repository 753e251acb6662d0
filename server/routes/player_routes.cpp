// Player authentication, cloud save and messages.
#include <set>

#include "formats/base64.h"
#include "server/ids.h"
#include "server/routes/route_util.h"
#include "server/routes/routes.h"
#include "server/save_merge.h"

namespace server {
namespace {

using nlohmann::json;

// Handles player sign-in, cloud saves and messages between friends. Handlers read and check the
// JSON body, tie the request to a user, and only then read or write the storage; a refusal is
// thrown as HttpError. Where a rate limit applies, it is charged after the identity is known, so
// nobody can spend another player's allowance. The three Add functions at the end register the
// handlers and keep the context by reference, so it must outlive the router.
constexpr size_t SMALL_BODY = 4096;
constexpr size_t SAVE_TEXT_LIMIT = 64 * 1024;
// 2,592,000,000 ms does not fit in 32 bits, so the product is computed in 64 bits from its first
// factor.
constexpr int64_t MESSAGE_LIFETIME_MS = 30LL * 24 * 3600 * 1000;
constexpr size_t MAX_RECIPIENTS = 50;

// Refuses the empty string, so a list such as "1,,2" or "1," fails in Send.
bool IsDigits(const std::string& text) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

Response Authenticate(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    // These members are read only for the checks in StringMember; their values are not kept.
    for (const char* key : {"advertisingId", "developerDeviceId", "bundleId", "platform", "country", "device",
                            "osVersion", "cvUid"})
        StringMember(body, key, 256);
    std::string facebookId = StringMember(body, "facebookId", 32, false);
    RequireIdentity(ctx, request, facebookId);
    RateLimit(ctx, "auth:" + facebookId, 60, 30);
    // A new random id is offered on each call, but the answer carries the one BindPlayer returns,
    // which need not be the new one.
    std::string playerId = ctx.storage->BindPlayer(facebookId, RandomAlphanumeric(24), Context::NowSeconds());
    return JsonResponse({{"cvuid", playerId}});
}

Response Fetch(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    StringMember(body, "cvUid", 64);
    std::string facebookId = StringMember(body, "facebookId", 32, false);
    std::string bundleId = StringMember(body, "bundleId", 128);
    RequireIdentity(ctx, request, facebookId);
    auto save = ctx.storage->GetSave(facebookId, bundleId);
    if (!save) return JsonResponse(json::object());
    return JsonResponse({{"data", save->data}, {"version", save->version}});
}

// A push without a version (a game from before versions) is merged into the stored record with the
// game's own merge, a union, so it can never wipe out what another device pushed. Each try is a
// compare-and-set on the version it read; a push that meets another one reads and merges again.
Response SaveMerged(Context& ctx, const std::string& facebookId, const std::string& bundleId,
                    const std::string& data) {
    constexpr int TRIES = 8;
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        std::optional<SaveRecord> current = ctx.storage->GetSave(facebookId, bundleId);
        std::string merged = data;
        if (current) {
            std::string text = MergeSaveTexts(formats::DecodeBase64(current->data).value(),
                                              formats::DecodeBase64(data).value());
            if (text.size() > SAVE_TEXT_LIMIT) throw HttpError(413, "the merged save would be over 64 KiB");
            merged = formats::EncodeBase64(text);
            if (merged == current->data)
                return JsonResponse({{"data", "saved"}, {"version", current->version}});
        }
        int64_t base = current ? current->version : 0;
        if (int64_t stored =
                ctx.storage->PutSave(facebookId, bundleId, merged, base, Context::NowSeconds(), nullptr))
            return JsonResponse({{"data", "saved"}, {"version", stored}});
    }
    throw HttpError(503, "the save is changing too often, try again");
}

Response Save(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    StringMember(body, "cvUid", 64);
    std::string facebookId = StringMember(body, "facebookId", 32, false);
    std::string bundleId = StringMember(body, "bundleId", 128);
    std::string data = StringMember(body, "data", (SAVE_TEXT_LIMIT + 2) / 3 * 4);
    if (!formats::DecodeBase64(data)) throw HttpError(400, "data is not valid Base64");
    RequireIdentity(ctx, request, facebookId);
    std::optional<int64_t> base;
    if (body.contains("version")) base = IntMember(body, "version", 0, int64_t(1) << 53);
    RateLimit(ctx, "save:" + facebookId, 120, 60);
    if (!base) return SaveMerged(ctx, facebookId, bundleId, data);
    // A push names the version it was based on; when another push came first it is refused with
    // the record as it is now, which the game merges with its own and pushes again.
    SaveRecord current;
    if (int64_t stored =
            ctx.storage->PutSave(facebookId, bundleId, data, *base, Context::NowSeconds(), &current))
        return JsonResponse({{"data", "saved"}, {"version", stored}});
    json stale = {{"error", "the save changed since that version"}, {"version", current.version}};
    if (current.version > 0) stale["data"] = current.data;
    return JsonResponse(stale, 409);
}

Response Messages(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    std::string bundleId = StringMember(body, "bundleId", 128);
    std::string facebookId = StringMember(body, "facebookId", 32, false);
    std::string type = StringMember(body, "messageType", 32);
    RequireIdentity(ctx, request, facebookId);
    json list = json::array();
    for (const MessageRecord& m :
         ctx.storage->ListMessages(facebookId, bundleId, type, Context::NowMillis())) {
        list.push_back({{"messageId", m.id},
                        {"fromFacebookId", m.fromId},
                        {"message", m.message},
                        {"messageType", m.messageType},
                        {"expiredAt", m.expiredAt},
                        {"messageState", m.state}});
    }
    return JsonResponse(list);
}

Response Send(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    std::string bundleId = StringMember(body, "bundleId", 128);
    std::string from = StringMember(body, "fromFacebookId", 32, false);
    // Room for 50 ids of 32 digits with their commas: 32 * 50 + 50 = 1650 characters.
    std::string to = StringMember(body, "toFacebookId", 32 * MAX_RECIPIENTS + MAX_RECIPIENTS, false);
    std::string message = StringMember(body, "message", 512);
    std::string type = StringMember(body, "messageType", 32, false);
    std::string text = StringMember(body, "text", 1024);
    // The set finds repeats while the vector keeps the order sent: "12,7,12" gives 12, then 7.
    std::set<std::string> recipients;
    std::vector<std::string> ordered;
    size_t start = 0;
    while (true) {
        size_t comma = to.find(',', start);
        std::string id = to.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!IsDigits(id)) throw HttpError(400, "toFacebookId must be ids separated by commas");
        if (recipients.insert(id).second) ordered.push_back(id);
        // Tested after the id is handled, so the last one, which has no comma behind it, is still
        // taken.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Counted without repeats, so naming a friend twice does not use up a place.
    if (ordered.size() > MAX_RECIPIENTS) throw HttpError(400, "too many recipients");
    SocialUser sender = RequireIdentity(ctx, request, from);
    std::set<std::string> friends;
    for (const SocialUser& f : ctx.storage->Friends(sender.id))
        friends.insert(f.id);
    // Checked for the whole list before anything is stored: one recipient who is not a friend
    // refuses the message for everyone.
    for (const std::string& id : ordered)
        if (!friends.count(id)) throw HttpError(403, "messages go to friends only");
    // Charged once per request, however many recipients it has.
    RateLimit(ctx, "send:" + from, 60, 30);
    // Read once, so all copies of a message share the same creation and expiry times.
    int64_t now = Context::NowMillis();
    std::vector<MessageRecord> records;
    json ids = json::array();
    for (const std::string& id : ordered) {
        MessageRecord m{RandomAlphanumeric(20),    bundleId, from, id, message, type, text, "unread",
                        now + MESSAGE_LIFETIME_MS, now};
        // The id must be copied before the record is moved away on the next line. The ids come
        // back in the order of the recipients.
        ids.push_back(m.id);
        records.push_back(std::move(m));
    }
    ctx.storage->InsertMessages(records);
    return JsonResponse({{"data", ids}});
}

Response Mark(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    StringMember(body, "bundleId", 128);
    std::string messageId = StringMember(body, "messageId", 64, false);
    // The owner comes from the request's own credentials, not from an id in the body, and is
    // passed on so the storage can match it with the message.
    SocialUser owner = RequireSocialUser(ctx, request);
    MarkResult result =
        IsPlainId(messageId) ? ctx.storage->MarkMessage(messageId, owner.id) : MarkResult::NOT_FOUND;
    // Someone else's message answers as an unknown one, so ids cannot be probed.
    if (result != MarkResult::MARKED) throw HttpError(404, "no such message");
    return JsonResponse({{"data", messageId}});
}

}  // namespace

void AddAuthRoutes(Router& router, Context& ctx) {
    router.Add("POST", "player/auth/v2", SMALL_BODY,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return Authenticate(ctx, r); }));
}

void AddSaveRoutes(Router& router, Context& ctx) {
    router.Add("POST", "player/data/fetch", SMALL_BODY,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return Fetch(ctx, r); }));
    // The body limit of 128 KiB leaves space for the other members beside the largest Base64 save
    // of 87384 characters.
    router.Add("POST", "player/data/save", SAVE_TEXT_LIMIT * 2,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return Save(ctx, r); }));
}

void AddMessageRoutes(Router& router, Context& ctx) {
    router.Add("POST", "player/messages", SMALL_BODY,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return Messages(ctx, r); }));
    // Larger than the other message routes, as the body can hold up to 1650 characters of ids
    // besides the message and text.
    router.Add("POST", "player/messages/send", 8192,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return Send(ctx, r); }));
    router.Add("POST", "player/messages/mark", SMALL_BODY,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return Mark(ctx, r); }));
}

}  // namespace server
