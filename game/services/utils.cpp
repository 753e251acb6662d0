// Utils: Base64, time strings and dates, and the request builders.
#include "game/services/utils.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "formats/base64.h"
#include "game/services/logger.h"
#include "game/services/wall_clock.h"

namespace Corvane {

std::string SerializedRecord::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& field : fields)
        std::visit([&](const auto& v) { j[field.first] = v; }, field.second);
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Utils::EncodeBase64(std::string_view text) {
    return formats::EncodeBase64(text);
}

std::string Utils::DecodeBase64(std::string_view text) {
    return formats::DecodeBase64(text).value_or("");
}

long long Utils::GetTimeStamp() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(WallClock::Now().time_since_epoch()).count();
}

std::string Utils::GetTimeString(long long seconds) {
    if (seconds < 0) seconds = 0;
    long long h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    char text[48];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

std::string Utils::ConvertDateTimeToShortDateString(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    year_month_day date{floor<days>(time)};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::optional<std::chrono::system_clock::time_point> Utils::TryParseShortDateString(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    auto number = [&](size_t at, size_t length, int& out) {
        auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + length, out);
        return ec == std::errc() && end == text.data() + at + length;
    };
    int m = 0, d = 0, y = 0;
    if (!number(0, 2, m) || !number(3, 2, d) || !number(6, 4, y)) return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

engine::HttpRequest Utils::GetRequest(std::string_view url, std::string_view method,
                                      const std::optional<std::string>& token, std::string_view bodyRaw,
                                      double timeout) {
    Logger::Info("Request to : " + std::string(url));
    engine::HttpRequest request;
    request.url = std::string(url);
    request.method = std::string(method);
    if (token) request.headers.emplace_back("Corvane-Token", *token);
    if (!bodyRaw.empty()) {
        request.body = std::string(bodyRaw);
        request.headers.emplace_back("Content-Type", "application/json");
    }
    request.timeoutSeconds = timeout;
    return request;
}

std::string Utils::GetBodyRawFromSerializeClass(const SerializedRecord& record) {
    std::string json = record.ToJson();
    Logger::Info("RequestBody: " + json);
    return json;
}

std::string Utils::EscapeURL(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        }
    }
    return out;
}

std::string Utils::ErrorText(const engine::HttpResponse& response) {
    return response.networkError ? response.error : "HTTP " + std::to_string(response.status);
}

}  // namespace Corvane
