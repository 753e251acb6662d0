// Shared route helpers.
#include "server/routes/route_util.h"

#include <charconv>

#include "formats/word_filter.h"

namespace server {

// Gives route handlers strict readers for JSON bodies, query values and access tokens, and turns
// what those readers refuse into JSON error answers. A handler wrapped by Guarded or GuardedAsync
// runs inside a try block, so readers and checks just throw HttpError and the wrapper builds the
// answer from its status and text. Social tokens pass a form check, are hashed, and are looked up
// in the cache and then in storage; the identity checks build on that one lookup. Rate limits use
// the buckets of ctx.limiter, under keys the callers compose.
Response JsonResponse(const nlohmann::json& value, int status) {
    Response response;
    response.status = status;
    // The replace handler writes U+FFFD for bytes that are not UTF-8. The default handler would
    // throw instead, and ErrorAnswer runs inside catch blocks, where a second exception would
    // escape the wrapper.
    response.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

Response ErrorAnswer(int status, const std::string& reason) {
    return JsonResponse({{"error", reason}}, status);
}

// With no tokens in the settings, every request is refused.
void RequireAppToken(const Context& ctx, const Request& request) {
    if (!request.HasHeader("corvane-token")) throw HttpError(401, "missing Corvane-Token");
    std::string_view token = request.Header("corvane-token");
    bool accepted = false;
    for (const std::string& allowed : ctx.settings.appTokens)
        accepted = accepted || allowed == token;
    if (!accepted) throw HttpError(401, "unknown Corvane-Token");
}

// The returned handler keeps a reference to `ctx`, so the context must outlive the router.
// Exceptions other than the two kinds caught here pass on to the caller.
Handler Guarded(Context& ctx, Access access, std::function<Response(const Request&)> handler) {
    return [&ctx, access, handler = std::move(handler)](const Request& request) -> Response {
        try {
            // The check sits inside the try block so that its HttpError becomes a 401 answer like
            // a handler's own errors.
            if (access == Access::APP_TOKEN) RequireAppToken(ctx, request);
            return handler(request);
        } catch (const HttpError& e) {
            Response response = ErrorAnswer(e.status, e.what());
            if (e.status == 429) response.headers.emplace_back("Retry-After", "60");
            return response;
        } catch (const nlohmann::json::exception&) {
            return ErrorAnswer(400, "malformed JSON");
        }
    };
}

AsyncHandler GuardedAsync(Context& ctx, Access access,
                          std::function<void(const Request&, Respond&)> handler) {
    // `respond` is this lambda's own parameter and the handler gets a reference to it, so a
    // handler that answers later must keep a copy. The try block covers only the handler's
    // synchronous part: work moved to another thread has to catch its own exceptions. A handler
    // must not throw after responding, as `respond` would then be called twice.
    return [&ctx, access, handler = std::move(handler)](const Request& request, Respond respond) {
        try {
            if (access == Access::APP_TOKEN) RequireAppToken(ctx, request);
            handler(request, respond);
        } catch (const HttpError& e) {
            Response response = ErrorAnswer(e.status, e.what());
            if (e.status == 429) response.headers.emplace_back("Retry-After", "60");
            respond(std::move(response));
        } catch (const nlohmann::json::exception&) {
            respond(ErrorAnswer(400, "malformed JSON"));
        }
    };
}

nlohmann::json ParseObject(const std::string& body) {
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // tests.
    nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
    if (value.is_discarded()) throw HttpError(400, "malformed JSON");
    if (!value.is_object()) throw HttpError(400, "expected a JSON object");
    return value;
}

std::string StringMember(const nlohmann::json& object, const char* key, size_t maxBytes, bool allowEmpty) {
    auto found = object.find(key);
    if (found == object.end()) throw HttpError(400, std::string("missing ") + key);
    if (!found->is_string()) throw HttpError(400, std::string(key) + " must be a string");
    std::string text = found->get<std::string>();
    // The limit counts bytes, not characters: a two-byte letter such as é uses up two.
    if (text.size() > maxBytes) throw HttpError(400, std::string(key) + " too long");
    if (!allowEmpty && text.empty()) throw HttpError(400, std::string(key) + " is empty");
    if (!IsCleanText(text)) throw HttpError(400, std::string(key) + " is not UTF-8 without NUL");
    return text;
}

int64_t IntMember(const nlohmann::json& object, const char* key, int64_t low, int64_t high) {
    auto found = object.find(key);
    if (found == object.end()) throw HttpError(400, std::string("missing ") + key);
    // True for signed and unsigned integers, false for 5.0, which JSON parsing stores as a float.
    if (!found->is_number_integer()) throw HttpError(400, std::string(key) + " must be an integer");
    // Values above INT64_MAX are held at INT64_MAX instead of wrapping. 9223372036854775808 would
    // otherwise turn negative and could pass a negative `low`.
    int64_t value = found->is_number_unsigned() && found->get<uint64_t>() > uint64_t(INT64_MAX)
                        ? INT64_MAX
                        : found->get<int64_t>();
    if (value < low || value > high) throw HttpError(400, std::string(key) + " out of range");
    return value;
}

std::string QueryText(const Request& request, const char* key, bool required, size_t maxBytes,
                      const std::string& fallback) {
    auto value = request.Query(key);
    if (!value) {
        if (required) throw HttpError(400, std::string("missing ") + key);
        // The fallback is returned as given, without the length and text checks.
        return fallback;
    }
    if (value->size() > maxBytes) throw HttpError(400, std::string(key) + " too long");
    if (!IsCleanText(*value)) throw HttpError(400, std::string(key) + " is not UTF-8 without NUL");
    return *value;
}

int64_t QueryInt(const Request& request, const char* key, int64_t low, int64_t high, int64_t fallback) {
    auto value = request.Query(key);
    // Only an absent parameter gives the fallback, which is not compared with the range; a present
    // but empty one is refused below.
    if (!value) return fallback;
    int64_t number = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), number);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 with `end` at the
    // x and is refused here. Numbers too large for int64_t set `ec`.
    if (value->empty() || ec != std::errc() || end != value->data() + value->size())
        throw HttpError(400, std::string(key) + " must be an integer");
    if (number < low || number > high) throw HttpError(400, std::string(key) + " out of range");
    return number;
}

namespace {

std::optional<SocialUser> UserForToken(Context& ctx, const std::string& token) {
    // Tokens are made of letters and digits: anything else is refused before it reaches storage.
    if (!IsSessionToken(token)) return std::nullopt;
    std::string hash = Sha256Hex(token);
    if (auto cached = ctx.tokens.Get(hash)) return cached;
    int64_t expiresAt = 0;
    auto user = ctx.storage->SocialUserByToken(hash, Context::NowSeconds(), &expiresAt);
    if (user) ctx.tokens.Put(hash, *user, expiresAt);
    return user;
}

}  // namespace

SocialUser RequireSocialUser(Context& ctx, const Request& request) {
    auto user = UserForToken(ctx, std::string(request.Header("social-token")));
    if (!user) throw HttpError(403, "missing or unknown Social-Token");
    return *user;
}

SocialUser RequireGraphUser(Context& ctx, const Request& request) {
    auto user = UserForToken(ctx, BearerToken(request));
    if (!user) throw HttpError(401, "missing or unknown access token");
    return *user;
}

SocialUser RequireIdentity(Context& ctx, const Request& request, const std::string& facebookId) {
    SocialUser user = RequireSocialUser(ctx, request);
    // The empty id is refused by name, before any comparison with the session's user.
    if (facebookId.empty() || user.id != facebookId)
        throw HttpError(403, "Social-Token does not belong to this player");
    return user;
}

SocialUser RequireExternalIdentity(Context& ctx, const Request& request, const std::string& externalUserId) {
    // rfind with position 0 is a prefix test. A bare "fb_" passes it, leaves an empty id and is
    // then refused by RequireIdentity.
    if (externalUserId.rfind("fb_", 0) != 0)
        throw HttpError(403, "external id must be fb_ and the player's id");
    return RequireIdentity(ctx, request, externalUserId.substr(3));
}

void RateLimit(Context& ctx, const std::string& key, double perMinute, double burst) {
    if (!ctx.limiter.Allow(key, perMinute, burst)) throw HttpError(429, "too many requests");
}

bool IsSessionToken(std::string_view token) {
    if (token.empty() || token.size() > 128) return false;
    // The cast matters: isalnum is undefined for negative values, which bytes above 127 have where
    // char is signed.
    for (char c : token)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string BearerToken(const Request& request) {
    // The query value wins; the header is read only when that value is absent or empty.
    std::string token = request.Query("access_token").value_or("");
    std::string_view authorization = request.Header("authorization");
    // The scheme must match exactly, capital B and one space included. substr(0, 7) is fine on a
    // shorter header because it just returns what there is.
    if (token.empty() && authorization.substr(0, 7) == "Bearer ")
        token = std::string(authorization.substr(7));
    return token;
}

bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace server
