// The desktop social identity service (design.md section 5): login, Graph-shaped profile and friends,
// generated avatars, friend codes.
#include <stb/stb_image_write.h>

#include "formats/md5.h"
#include "server/ids.h"
#include "server/routes/level_checks.h"
#include "server/routes/route_util.h"
#include "server/routes/routes.h"

namespace server {
namespace {

using nlohmann::json;

// Top-level names of a Graph "fields" value: "id,name,picture{url}" gives id, name, picture.
std::vector<std::string> FieldNames(const std::string& fields) {
    std::vector<std::string> names;
    std::string current;
    int depth = 0;
    for (char c : fields) {
        if (c == '{') ++depth;
        if (depth == 0 && c == ',') {
            if (!current.empty()) names.push_back(current);
            current.clear();
        } else if (depth == 0) {
            current += c;
        }
        if (c == '}' && depth > 0) --depth;
    }
    if (!current.empty()) names.push_back(current);
    return names;
}

std::string PictureUrl(const Context& ctx, const std::string& id) {
    return ctx.publicUrl + "graph/" + id + "/picture";
}

json Picture(const Context& ctx, const std::string& id) {
    return {{"data", {{"url", PictureUrl(ctx, id)}}}};
}

Response Login(Context& ctx, const Request& request) {
    json body = ParseObject(request.body);
    std::string raw = StringMember(body, "name", 256);
    std::string reason;
    formats::WordFilter none;
    auto name = CheckLevelName(raw, none, &reason);  // the same 1-30 character rule as level names
    if (!name) throw HttpError(400, reason);
    RateLimit(ctx, "login:" + request.remote, 120, 60);
    SocialUser fresh{RandomDigits(16), *name, RandomCode(8), Context::NowSeconds()};
    std::string token = RandomAlphanumeric(40);
    SocialUser user = ctx.storage->LoginSocial(fresh, token);
    ctx.tokens.Put(token, user);
    return JsonResponse({{"access_token", token}, {"id", user.id}});
}

std::vector<unsigned char> AvatarPng(const std::string& id) {
    constexpr int SIZE = 128, CELLS = 8;
    formats::Md5Digest d = formats::Md5(id);
    unsigned char fg[3] = {uint8_t(64 + d[0] % 160), uint8_t(64 + d[1] % 160), uint8_t(64 + d[2] % 160)};
    unsigned char bg[3] = {240, 240, 240};
    std::vector<unsigned char> pixels(SIZE * SIZE * 3);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            int cx = x * CELLS / SIZE, cy = y * CELLS / SIZE;
            int mx = cx < CELLS / 2 ? cx : CELLS - 1 - cx;  // mirrored left to right
            int bit = (cy * (CELLS / 2) + mx) % 104;
            bool on = (d[3 + bit / 8] >> (bit % 8)) & 1;
            const unsigned char* colour = on ? fg : bg;
            for (int k = 0; k < 3; ++k)
                pixels[size_t((y * SIZE + x) * 3 + k)] = colour[k];
        }
    }
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(context);
            auto* bytes = static_cast<unsigned char*>(data);
            out->insert(out->end(), bytes, bytes + size);
        },
        &png, SIZE, SIZE, 3, pixels.data(), SIZE * 3);
    return png;
}

Response Graph(Context& ctx, const Request& request) {
    std::string rest = request.path.substr(std::string("graph/").size());
    while (!rest.empty() && rest.front() == '/')
        rest.erase(0, 1);
    if (rest.size() > 8 && rest.substr(rest.size() - 8) == "/picture") {
        std::string id = rest.substr(0, rest.size() - 8);
        if (id == "me") id = RequireGraphUser(ctx, request).id;
        if (!IsPlainId(id) || !ctx.storage->SocialUserById(id)) throw HttpError(404, "no such user");
        auto png = AvatarPng(id);
        Response response;
        response.contentType = "image/png";
        response.headers.emplace_back("Cache-Control", "public, max-age=3600");
        response.body.assign(png.begin(), png.end());
        return response;
    }
    RequireAppToken(ctx, request);
    SocialUser user = RequireGraphUser(ctx, request);
    if (rest == "me") {
        std::vector<std::string> fields = FieldNames(request.Query("fields").value_or("id,name"));
        json answer = json::object();
        for (const std::string& field : fields) {
            if (field == "id") answer["id"] = user.id;
            if (field == "name") answer["name"] = user.name;
            if (field == "email") answer["email"] = user.id + "@players.ostrilon.invalid";
            if (field == "picture") answer["picture"] = Picture(ctx, user.id);
        }
        if (!answer.contains("id")) answer["id"] = user.id;
        return JsonResponse(answer);
    }
    if (rest == "me/friends") {
        json data = json::array();
        for (const SocialUser& f : ctx.storage->Friends(user.id))
            data.push_back({{"id", f.id}, {"name", f.name}, {"picture", Picture(ctx, f.id)}});
        return JsonResponse({{"data", data}});
    }
    throw HttpError(404, "unknown Graph path");
}

Response MyCode(Context& ctx, const Request& request) {
    SocialUser user = RequireGraphUser(ctx, request);
    return JsonResponse({{"code", user.friendCode}});
}

Response AddFriend(Context& ctx, const Request& request) {
    SocialUser user = RequireGraphUser(ctx, request);
    json body = ParseObject(request.body);
    std::string code = StringMember(body, "code", 32, false);
    for (char& c : code)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    RateLimit(ctx, "friend:" + user.id, 60, 30);
    auto other = IsPlainId(code) ? ctx.storage->SocialUserByCode(code) : std::nullopt;
    if (!other) throw HttpError(404, "no player has this code");
    if (other->id == user.id) throw HttpError(400, "that is your own code");
    ctx.storage->AddFriendship(user.id, other->id, Context::NowSeconds());
    return JsonResponse({{"id", other->id}, {"name", other->name}, {"picture", Picture(ctx, other->id)}});
}

}  // namespace

void AddSocialRoutes(Router& router, Context& ctx) {
    router.Add("POST", "social/login", 1024,
               Guarded(ctx, Access::PUBLIC, [&ctx](const Request& r) { return Login(ctx, r); }));
    router.Add("GET", "social/me/code", 0,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return MyCode(ctx, r); }));
    router.Add("POST", "social/friends/add", 1024,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return AddFriend(ctx, r); }));
    router.Add("GET", "graph/*", 0,
               Guarded(ctx, Access::PUBLIC, [&ctx](const Request& r) { return Graph(ctx, r); }));
}

}  // namespace server
