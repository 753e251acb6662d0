// The desktop social identity service (design.md section 5): login, Graph-shaped profile and friends,
// generated avatars, friend codes.
#include <stb/stb_image_write.h>

#include <iostream>

#include "formats/md5.h"
#include "formats/word_filter.h"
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

constexpr size_t MAX_PASSWORD_BYTES = 256;
constexpr size_t MIN_PASSWORD_CHARACTERS = 8;
constexpr size_t MAX_SAME_NAME_ACCOUNTS = 4;  // accounts of one display name a log-in tries
// Failed log-ins: per account 10, then one a minute; per address 30, then 30 a minute.
constexpr double ACCOUNT_FAILURES_PER_MINUTE = 1, ACCOUNT_FAILURE_BURST = 10;
constexpr double ADDRESS_FAILURES_PER_MINUTE = 30, ADDRESS_FAILURE_BURST = 30;
// New accounts per address: 10, then one every six minutes.
constexpr double SIGNUPS_PER_MINUTE = 10.0 / 60, SIGNUP_BURST = 10;

std::string PasswordMember(const json& body, const char* key) {
    std::string password = StringMember(body, key, MAX_PASSWORD_BYTES, false);
    if (formats::CountCodePoints(password) < MIN_PASSWORD_CHARACTERS)
        throw HttpError(400, std::string(key) + " must have at least 8 characters");
    return password;
}

// Starts a session for the account and gives the answer the game reads.
Response NewSession(Context& ctx, const SocialUser& user) {
    std::string token = RandomAlphanumeric(40);
    int64_t now = Context::NowSeconds();
    int64_t expires = now + ctx.settings.sessionDays * 24 * 3600;
    ctx.storage->AddSocialToken(Sha256Hex(token), user.id, now, expires);
    ctx.tokens.Put(Sha256Hex(token), user);
    return JsonResponse({{"access_token", token}, {"id", user.id}, {"expires_at", expires}});
}

// Runs `work` on the password threads and answers with what it returns; 503 when they are full.
void OnPasswordThread(Context& ctx, Respond& respond, std::function<Response()> work) {
    bool queued = ctx.passwords->Submit([respond, work = std::move(work)] {
        try {
            respond(work());
        } catch (const HttpError& e) {
            Response response = ErrorAnswer(e.status, e.what());
            if (e.status == 429) response.headers.emplace_back("Retry-After", "60");
            respond(std::move(response));
        } catch (const std::exception& e) {
            std::cerr << "[server] account request failed: " << e.what() << "\n";
            respond(ErrorAnswer(500, "internal error"));
        }
    });
    if (!queued) throw HttpError(503, "too many log-ins at once, try again");
}

void Signup(Context& ctx, const Request& request, Respond& respond) {
    json body = ParseObject(request.body);
    std::string reason;
    auto name = CheckName(StringMember(body, "name", 256, false), ctx.words, 30, &reason);
    if (!name) throw HttpError(400, reason);
    std::string password = PasswordMember(body, "password");
    RateLimit(ctx, "signup:" + request.remote, SIGNUPS_PER_MINUTE, SIGNUP_BURST);
    OnPasswordThread(ctx, respond, [&ctx, name = *name, password] {
        std::string hash = ctx.passwords->Hash(password);
        for (int attempt = 0; attempt < 8; ++attempt) {
            SocialUser user{RandomDigits(16), name, RandomCode(8), Context::NowSeconds()};
            if (ctx.storage->CreateSocialUser(user, hash)) return NewSession(ctx, user);
        }
        throw std::runtime_error("no free account id");
    });
}

// Log-in names are only looked up, so the word list (which may have grown since) does not apply.
const NameFilter NO_WORDS;

void Login(Context& ctx, const Request& request, Respond& respond) {
    json body = ParseObject(request.body);
    std::string id, name;
    if (body.contains("id")) {
        id = StringMember(body, "id", 32, false);
    } else {
        std::string reason;
        auto checked = CheckName(StringMember(body, "name", 256, false), NO_WORDS, 30, &reason);
        if (!checked) throw HttpError(401, "wrong name or password");
        name = *checked;
    }
    std::string password = StringMember(body, "password", MAX_PASSWORD_BYTES, false);
    std::string accountKey = "login-fail:" + (id.empty() ? "name:" + MatchingForm(name) : "id:" + id);
    std::string addressKey = "login-fail-address:" + request.remote;
    if (!ctx.limiter.Peek(accountKey, ACCOUNT_FAILURES_PER_MINUTE, ACCOUNT_FAILURE_BURST) ||
        !ctx.limiter.Peek(addressKey, ADDRESS_FAILURES_PER_MINUTE, ADDRESS_FAILURE_BURST))
        throw HttpError(429, "too many failed log-ins");
    OnPasswordThread(ctx, respond, [&ctx, id, name, password, accountKey, addressKey] {
        std::vector<SocialAccount> candidates;
        if (!id.empty()) {
            if (IsPlainId(id))
                if (auto account = ctx.storage->SocialAccountById(id)) candidates.push_back(*account);
        } else {
            candidates = ctx.storage->SocialAccountsByName(name, MAX_SAME_NAME_ACCOUNTS);
        }
        for (const SocialAccount& account : candidates)
            if (PasswordHasher::Verify(account.passwordHash, password)) return NewSession(ctx, account.user);
        ctx.limiter.Allow(accountKey, ACCOUNT_FAILURES_PER_MINUTE, ACCOUNT_FAILURE_BURST);
        ctx.limiter.Allow(addressKey, ADDRESS_FAILURES_PER_MINUTE, ADDRESS_FAILURE_BURST);
        throw HttpError(401, "wrong name or password");
    });
}

// The token being ended or used: a Bearer token, the access_token query value, or Social-Token.
std::string SessionTokenOf(const Request& request) {
    std::string token = BearerToken(request);
    if (token.empty()) token = std::string(request.Header("social-token"));
    return token;
}

Response Logout(Context& ctx, const Request& request) {
    std::string token = SessionTokenOf(request);
    if (!IsSessionToken(token)) throw HttpError(401, "missing or unknown access token");
    std::string hash = Sha256Hex(token);
    ctx.tokens.Erase(hash);
    if (!ctx.storage->RevokeSocialToken(hash)) throw HttpError(401, "missing or unknown access token");
    ctx.Changed("sessions", "token " + hash);
    return JsonResponse({{"data", "logged out"}});
}

void ChangePassword(Context& ctx, const Request& request, Respond& respond) {
    SocialUser user = RequireGraphUser(ctx, request);
    json body = ParseObject(request.body);
    std::string current = StringMember(body, "password", MAX_PASSWORD_BYTES, false);
    std::string fresh = PasswordMember(body, "new_password");
    std::string accountKey = "login-fail:id:" + user.id;
    if (!ctx.limiter.Peek(accountKey, ACCOUNT_FAILURES_PER_MINUTE, ACCOUNT_FAILURE_BURST))
        throw HttpError(429, "too many failed log-ins");
    OnPasswordThread(ctx, respond, [&ctx, user, current, fresh, accountKey] {
        auto account = ctx.storage->SocialAccountById(user.id);
        if (!account || !PasswordHasher::Verify(account->passwordHash, current)) {
            ctx.limiter.Allow(accountKey, ACCOUNT_FAILURES_PER_MINUTE, ACCOUNT_FAILURE_BURST);
            throw HttpError(401, "wrong password");
        }
        // Every session ends with the old password, this one included; the answer starts a new one.
        ctx.storage->SetSocialPassword(user.id, ctx.passwords->Hash(fresh), Context::NowSeconds());
        ctx.tokens.EraseUser(user.id);
        ctx.Changed("sessions", "user " + user.id);
        return NewSession(ctx, user);
    });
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
    auto addAccount = [&](const char* path, void (*handler)(Context&, const Request&, Respond&)) {
        router.AddAsync("POST", path, 2048,
                        GuardedAsync(ctx, Access::PUBLIC, [&ctx, handler](const Request& r, Respond& done) {
                            handler(ctx, r, done);
                        }));
    };
    addAccount("social/signup", Signup);
    addAccount("social/login", Login);
    addAccount("social/password", ChangePassword);
    router.Add("POST", "social/logout", 1024,
               Guarded(ctx, Access::PUBLIC, [&ctx](const Request& r) { return Logout(ctx, r); }));
    router.Add("GET", "social/me/code", 0,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return MyCode(ctx, r); }));
    router.Add("POST", "social/friends/add", 1024,
               Guarded(ctx, Access::APP_TOKEN, [&ctx](const Request& r) { return AddFriend(ctx, r); }));
    router.Add("GET", "graph/*", 0,
               Guarded(ctx, Access::PUBLIC, [&ctx](const Request& r) { return Graph(ctx, r); }));
}

}  // namespace server
