// Request helpers: header and query look-up, target parsing.
#include "server/http/message.h"

namespace server {

std::string_view Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return {};
}

bool Request::HasHeader(std::string_view name) const {
    for (const auto& header : headers)
        if (header.first == name) return true;
    return false;
}

std::optional<std::string> Request::Query(std::string_view name) const {
    for (const auto& [key, value] : query)
        if (key == name) return value;
    return std::nullopt;
}

std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += char(hi * 16 + lo);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool ParseTarget(std::string_view target, std::string& path,
                 std::vector<std::pair<std::string, std::string>>& query) {
    size_t mark = target.find('?');
    std::string_view rawPath = target.substr(0, mark);
    if (rawPath.empty() || rawPath.front() != '/') return false;
    auto decodedPath = PercentDecode(rawPath.substr(1), false);
    // An encoded "/" stays inside its segment: since routes match decoded paths, such a path is
    // refused rather than read as separators. NUL never belongs in a path.
    if (!decodedPath || decodedPath->find('\0') != std::string::npos) return false;
    for (size_t at = rawPath.find('%'); at != std::string_view::npos; at = rawPath.find('%', at + 1))
        if (rawPath.substr(at + 1, 2) == "2F" || rawPath.substr(at + 1, 2) == "2f") return false;
    path = std::move(*decodedPath);
    query.clear();
    if (mark == std::string_view::npos) return true;
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        // "+" stays "+": the game puts raw Base64 into the share link's query.
        auto key = PercentDecode(pair.substr(0, eq), false);
        auto value =
            PercentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), false);
        if (!key || !value) return false;
        query.emplace_back(std::move(*key), std::move(*value));
    }
    return true;
}

}  // namespace server
