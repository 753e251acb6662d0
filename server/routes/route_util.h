// Helpers shared by the route files: strict JSON and query reading, errors, access checks.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "server/context.h"
#include "server/http/message.h"
#include "server/http/router.h"

namespace server {

/// Thrown inside handlers and turned into an answer by `Guarded`; never leaves the routes.
struct HttpError : std::runtime_error {
    HttpError(int status, const std::string& reason) : std::runtime_error(reason), status(status) {}
    int status;
};

enum class Access { PUBLIC, APP_TOKEN };

/// Wraps a handler: checks "Corvane-Token" (401) when asked, turns HttpError and JSON type errors
/// into 4xx answers.
Handler Guarded(Context& ctx, Access access, std::function<Response(const Request&)> handler);

/// The same for handlers that answer later through `respond`.
AsyncHandler GuardedAsync(Context& ctx, Access access, std::function<void(const Request&, Respond&)> handler);

Response JsonResponse(const nlohmann::json& value, int status = 200);
Response ErrorAnswer(int status, const std::string& reason);

/// 401 unless "Corvane-Token" holds an accepted value.
void RequireAppToken(const Context& ctx, const Request& request);

/// The body as a JSON object (400 otherwise).
nlohmann::json ParseObject(const std::string& body);
/// A required string member of at most `maxBytes` bytes of valid UTF-8 (400 otherwise).
std::string StringMember(const nlohmann::json& object, const char* key, size_t maxBytes,
                         bool allowEmpty = true);
/// A required integer member in [low, high].
int64_t IntMember(const nlohmann::json& object, const char* key, int64_t low, int64_t high);
/// A query parameter; `fallback` when absent, 400 when `required` and absent.
std::string QueryText(const Request& request, const char* key, bool required, size_t maxBytes,
                      const std::string& fallback = "");
int64_t QueryInt(const Request& request, const char* key, int64_t low, int64_t high, int64_t fallback);

/// The social user whose token is in "Social-Token" (403 when missing or unknown).
SocialUser RequireSocialUser(Context& ctx, const Request& request);
/// The social user of the "access_token" query value or "Authorization: Bearer" (401 otherwise).
SocialUser RequireGraphUser(Context& ctx, const Request& request);
/// 403 unless "Social-Token" belongs to the raw Facebook id `facebookId`.
SocialUser RequireIdentity(Context& ctx, const Request& request, const std::string& facebookId);
/// The same for an external id "fb_" + id.
SocialUser RequireExternalIdentity(Context& ctx, const Request& request, const std::string& externalUserId);

/// 429 when the bucket `key` is empty.
void RateLimit(Context& ctx, const std::string& key, double perMinute, double burst);

/// Whether a text has the form of a social access token (letters and digits, at most 128).
bool IsSessionToken(std::string_view token);
/// The "access_token" query value, else the token of "Authorization: Bearer"; may be empty.
std::string BearerToken(const Request& request);

/// Ids the server made: 1 to 64 characters of [A-Za-z0-9_].
bool IsPlainId(const std::string& id);

}  // namespace server
