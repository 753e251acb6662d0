// Community levels: browse, own levels, content, upload, update, vote, picture upload.
#include "formats/base64.h"
#include "formats/request_hash.h"
#include "server/ids.h"
#include "server/multipart.h"
#include "server/routes/level_answers.h"
#include "server/routes/level_checks.h"
#include "server/routes/route_util.h"
#include "server/routes/routes.h"

namespace server {
namespace {

using nlohmann::json;

constexpr size_t LEVEL_BODY_LIMIT = 128 * 1024;
constexpr size_t PICTURE_BODY_LIMIT = MAX_PICTURE_BYTES + 16 * 1024;
void RequireHash(const Request& request, const std::string& expected) {
    auto hash = request.Query("h");
    if (!hash || !formats::HashEquals(*hash, expected)) throw HttpError(403, "wrong request hash");
}

std::string LevelIdQuery(const Request& request) {
    std::string id = QueryText(request, "id", true, 64);
    if (!IsPlainId(id)) throw HttpError(404, "no such level");
    return id;
}

struct LevelBody {
    std::string cvUid, externalUserId, name, creatorName, data, platform;
    int32_t minBuild = 0;
};

LevelBody ReadLevelBody(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    LevelBody level;
    level.cvUid = StringMember(body, "cvUid", 64);
    level.externalUserId = StringMember(body, "externalUserId", 70, false);
    std::string rawName = StringMember(body, "name", 256);
    level.creatorName = StringMember(body, "creatorName", 128);
    level.data = StringMember(body, "data", LEVEL_BODY_LIMIT);
    level.platform = StringMember(body, "platform", 32);
    level.minBuild = int32_t(IntMember(body, "minBuild", 0, INT32_MAX));
    std::string reason;
    auto name = CheckLevelName(rawName, ctx.words, &reason);
    if (!name) throw HttpError(400, reason);
    level.name = *name;
    // The author's display name is shown beside the level: the same character and word rules.
    if (!level.creatorName.empty()) {
        auto creator = CheckName(level.creatorName, ctx.words, 64, &reason);
        if (!creator) throw HttpError(400, "creatorName: " + reason);
        level.creatorName = *creator;
    }
    if (!CheckLevelData(level.data, &reason)) throw HttpError(400, reason);
    return level;
}

Response Mine(Context& ctx, const Request& request) {
    std::string author = QueryText(request, "ex_uid", true, 70);
    RequireExternalIdentity(ctx, request, author);
    int64_t page = QueryInt(request, "page", 0, 1000000, 0);
    int64_t size = QueryInt(request, "size", 1, MAX_PAGE_SIZE, 10);
    Response response;
    response.body =
        PageBody(ctx, ctx.storage->LevelsByAuthor(author, CategoryQuery(request), page, size), size);
    return response;
}

Response Content(Context& ctx, const Request& request) {
    std::string id = QueryText(request, "id", true, 64);
    RequireHash(request, formats::LevelHash(id, ctx.settings.salt));
    auto level = IsPlainId(id) ? ctx.storage->GetLevel(id) : std::nullopt;
    if (!level) throw HttpError(404, "no such level");
    return JsonResponse({{"data", OnlineLevel(ctx, *level)}});
}

Response Upload(Context& ctx, const Request& request) {
    std::string category = CategoryQuery(request);
    LevelBody body = ReadLevelBody(ctx, request);
    RequireExternalIdentity(ctx, request, body.externalUserId);
    RateLimit(ctx, "upload:" + body.externalUserId, 20, 20);
    LevelRecord level;
    level.category = category;
    level.externalUserId = body.externalUserId;
    level.cvUid = body.cvUid;
    level.name = body.name;
    level.creatorName = body.creatorName;
    level.data = body.data;
    level.platform = body.platform;
    level.minBuild = body.minBuild;
    level.createdAt = level.updatedAt = Context::NowMillis();
    do {
        level.id = RandomAlphanumeric(16);
    } while (!ctx.storage->InsertLevel(level));
    ctx.browseIndex->Upsert(LevelStatsRow{level.id, level.category, level.minBuild, level.createdAt});
    ctx.browseCache.Invalidate();
    ctx.pageCache->Invalidate();
    ctx.Changed("levels");
    return JsonResponse({{"data", OnlineLevel(ctx, level)}});
}

Response Update(Context& ctx, const Request& request) {
    std::string id = QueryText(request, "id", true, 64);
    RequireHash(request, formats::LevelHash(id, ctx.settings.salt));
    LevelBody body = ReadLevelBody(ctx, request);
    RequireExternalIdentity(ctx, request, body.externalUserId);
    auto level = IsPlainId(id) ? ctx.storage->GetLevel(id) : std::nullopt;
    if (!level) throw HttpError(404, "no such level");
    if (level->externalUserId != body.externalUserId)
        throw HttpError(403, "only the author may update a level");
    RateLimit(ctx, "upload:" + body.externalUserId, 20, 20);
    level->name = body.name;
    level->creatorName = body.creatorName;
    level->data = body.data;
    level->platform = body.platform;
    level->minBuild = body.minBuild;
    level->cvUid = body.cvUid;
    level->updatedAt = Context::NowMillis();
    if (!ctx.storage->UpdateLevel(*level)) throw HttpError(404, "no such level");
    ctx.browseIndex->Upsert(LevelStatsRow{level->id, level->category, level->minBuild, level->createdAt});
    ctx.browseCache.Invalidate();
    ctx.pageCache->Invalidate();
    ctx.Changed("levels");
    return JsonResponse({{"data", OnlineLevel(ctx, *level)}});
}

// Votes go through the batcher: the answer is sent once the batch holding this vote is committed.
void Vote(Context& ctx, const Request& request, Respond& respond) {
    std::string voter = QueryText(request, "ex_uid", true, 70);
    std::string id = QueryText(request, "id", true, 64);
    RequireHash(request, formats::VoteHash(voter, id, ctx.settings.salt));
    RequireExternalIdentity(ctx, request, voter);
    RateLimit(ctx, "vote:" + voter, 1200, 200);
    if (!IsPlainId(id)) throw HttpError(404, "no such level");
    ctx.votes->Submit(
        VoteInput{id, voter, Context::NowSeconds()},
        [&ctx, id, respond](bool ok, VoteOutcome outcome) {
            if (!ok) return respond(ErrorAnswer(500, "internal error"));
            if (outcome.result == VoteResult::NO_LEVEL) return respond(ErrorAnswer(404, "no such level"));
            if (outcome.result == VoteResult::NOT_PLAYED)
                return respond(ErrorAnswer(403, "only players who have played the level may vote"));
            if (outcome.result == VoteResult::COUNTED) ctx.browseIndex->CountersChanged();
            // Built by hand: this runs for every vote (on the request's I/O thread).
            // The id is plain (letters, digits, "_"), so it needs no escaping.
            Response response;
            response.body = "{\"data\":{\"counted\":" +
                            std::string(outcome.result == VoteResult::COUNTED ? "true" : "false") +
                            ",\"id\":\"" + id + "\",\"voteCount\":" + std::to_string(outcome.voteCount) +
                            "}}";
            respond(std::move(response));
        },
        request.thread);
}

Response UploadPicture(Context& ctx, const Request& request) {
    std::string id = LevelIdQuery(request);
    auto boundary = MultipartBoundary(request.Header("content-type"));
    if (!boundary) throw HttpError(400, "expected multipart/form-data");
    std::string reason;
    auto parts = ParseMultipart(request.body, *boundary, &reason);
    if (!parts) throw HttpError(400, reason);
    const FormPart* file = nullptr;
    for (const FormPart& part : *parts)
        if (part.name == "file") file = &part;
    if (!file) throw HttpError(400, "missing file section");
    auto level = ctx.storage->GetLevel(id);
    if (!level) throw HttpError(404, "no such level");
    // Only the author sets or replaces a level's picture, and the author's bucket is used only once
    // the token is known to be the author's.
    RequireExternalIdentity(ctx, request, level->externalUserId);
    RateLimit(ctx, "picture:" + level->externalUserId, 30, 30);
    if (file->data.size() > MAX_PICTURE_BYTES) throw HttpError(413, "picture too large");
    // Decoded whole and encoded anew, so what is stored and served is a plain JPEG of bounded size
    // and nothing else that the upload may have carried.
    auto picture = ReencodeJpeg(file->data, &reason);
    if (!picture) throw HttpError(400, reason);
    level->imgUrl = "pictures/" + id + ".jpg";
    if (!ctx.storage->SetPicture(id, formats::EncodeBase64(*picture), level->imgUrl, Context::NowSeconds()))
        throw HttpError(404, "no such level");
    ctx.browseCache.Invalidate();
    ctx.pageCache->Invalidate();
    ctx.pictureCache.Invalidate();
    ctx.Changed("pictures");  // also stales the other servers' browse answers
    return JsonResponse({{"data", OnlineLevel(ctx, *level)}});
}

Response GetPicture(Context& ctx, const Request& request) {
    std::string name = request.path.substr(std::string("pictures/").size());
    if (name.size() < 5 || name.substr(name.size() - 4) != ".jpg") throw HttpError(404, "not found");
    std::string id = name.substr(0, name.size() - 4);
    if (!IsPlainId(id)) throw HttpError(404, "not found");
    Response response;
    response.contentType = "image/jpeg";
    response.headers.emplace_back("Cache-Control", "public, max-age=60");
    response.body = ctx.pictureCache.GetOrLoad(id, [&] {
        auto stored = ctx.storage->GetPicture(id);
        auto bytes = stored ? formats::DecodeBase64(*stored) : std::nullopt;
        if (!bytes) throw HttpError(404, "not found");
        return std::move(*bytes);
    });
    return response;
}

}  // namespace

void AddLevelRoutes(Router& router, Context& ctx) {
    auto add = [&](const char* method, const char* path, size_t limit, Access access,
                   Response (*handler)(Context&, const Request&)) {
        router.Add(method, path, limit,
                   Guarded(ctx, access, [&ctx, handler](const Request& r) { return handler(ctx, r); }));
    };
    add("GET", "player/ugc/browse", 0, Access::APP_TOKEN, Browse);
    add("POST", "player/ugc/me", 1024, Access::APP_TOKEN, Mine);
    add("GET", "player/ugc/content", 0, Access::APP_TOKEN, Content);
    add("POST", "player/ugc/upload", LEVEL_BODY_LIMIT, Access::APP_TOKEN, Upload);
    add("PUT", "player/ugc/update", LEVEL_BODY_LIMIT, Access::APP_TOKEN, Update);
    router.AddAsync("POST", "player/ugc/vote", 1024,
                    GuardedAsync(ctx, Access::APP_TOKEN,
                                 [&ctx](const Request& r, Respond& done) { Vote(ctx, r, done); }));
    router.Add("POST", "player/ugc/uploadUgcImage", PICTURE_BODY_LIMIT,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return UploadPicture(ctx, r); }),
               BodyKind::MULTIPART);
    add("GET", "pictures/*", 0, Access::PUBLIC, GetPicture);
}

}  // namespace server
