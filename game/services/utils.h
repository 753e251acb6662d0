// Utils: Base64 of text, time stamps and strings, short dates, and the request builders of the server calls.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/net/http_client.h"

namespace Corvane {

/// A record's public fields in declaration order, for GetBodyRawFromSerializeClass: strings and integers.
class SerializedRecord {
public:
    using Value = std::variant<std::string, long long, bool>;
    SerializedRecord& Add(std::string name, std::string value) {
        fields.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    SerializedRecord& Add(std::string name, const char* value) {
        return Add(std::move(name), std::string(value));
    }
    SerializedRecord& Add(std::string name, long long value) {
        fields.emplace_back(std::move(name), value);
        return *this;
    }
    SerializedRecord& Add(std::string name, int value) {
        return Add(std::move(name), static_cast<long long>(value));
    }
    SerializedRecord& Add(std::string name, bool value) {
        fields.emplace_back(std::move(name), value);
        return *this;
    }
    /// One JSON object, members in the order added.
    std::string ToJson() const;

private:
    std::vector<std::pair<std::string, Value>> fields;
};

/// Static helpers; main thread only where they log or read the wall clock.
class Utils {
public:
    /// Standard Base64 of UTF-8 text.
    static std::string EncodeBase64(std::string_view text);
    /// The decoded text, or "" for text that is not standard Base64.
    static std::string DecodeBase64(std::string_view text);

    /// Milliseconds since 1970-01-01 UTC by the services' wall clock.
    static long long GetTimeStamp();
    /// "h:mm:ss" from 3600 seconds up, else "m:ss"; negative values count as 0.
    static std::string GetTimeString(long long seconds);
    /// "MM/dd/yyyy" of the UTC date.
    static std::string ConvertDateTimeToShortDateString(std::chrono::system_clock::time_point time);
    /// Midnight UTC of a "MM/dd/yyyy" date; nullopt for anything else or an impossible date.
    static std::optional<std::chrono::system_clock::time_point> TryParseShortDateString(
        std::string_view text);

    /// Logs "Request to : " + URL; the method; the header "Corvane-Token" when `token` is given (an empty
    /// token still sends the header); a non-empty body goes raw with "Content-Type: application/json".
    static engine::HttpRequest GetRequest(std::string_view url, std::string_view method,
                                          const std::optional<std::string>& token, std::string_view bodyRaw,
                                          double timeout);
    /// The record as one JSON object; logs "RequestBody: " + the JSON.
    static std::string GetBodyRawFromSerializeClass(const SerializedRecord& record);
    /// Percent-encoding of a query value (RFC 3986): letters, digits and "-._~" stay, every other byte
    /// becomes "%XX".
    static std::string EscapeURL(std::string_view value);
    /// The three-way outcome of every server call: success only for status 200 without a network error.
    static bool IsSuccess(const engine::HttpResponse& response) {
        return !response.networkError && response.status == 200;
    }
    /// The failure text of a response: the network error, or "HTTP <status>".
    static std::string ErrorText(const engine::HttpResponse& response);
};

}  // namespace Corvane
