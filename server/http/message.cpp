// Request helpers: header and query look-up, target parsing.
#include "server/http/message.h"

#include <cctype>

#include "formats/md5.h"

namespace server {

// Compares names exactly, and ToRequest stores them in lower case, so callers must pass lower case
// too. The first of repeated headers wins. The view points into this request's headers and lasts
// only while they do. An absent header and an empty one both give an empty view; HasHeader tells
// them apart.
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

// The first of duplicate keys wins. A key given without a value, as in "?a", yields an empty
// string, while an absent key yields nullopt.
std::optional<std::string> Request::Query(std::string_view name) const {
    for (const auto& [key, value] : query)
        if (key == name) return value;
    return std::nullopt;
}

// Decodes in one pass, so "%2541" becomes "%41" and not "A". A "%" without two hex digits after it
// fails the whole text. The bytes produced are not checked here for NUL or UTF-8.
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
            // For "%2F", 2 * 16 + 15 = 47, the code of "/".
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

// The path comes back decoded and without its leading "/", so "/" gives an empty path. A malformed
// query also returns false, but by then path is set and query may be partly filled, so use neither
// after a failure.
bool ParseTarget(std::string_view target, std::string& path,
                 std::vector<std::pair<std::string, std::string>>& query) {
    size_t mark = target.find('?');
    std::string_view rawPath = target.substr(0, mark);
    if (rawPath.empty() || rawPath.front() != '/') return false;
    auto decodedPath = PercentDecode(rawPath.substr(1), false);
    // An encoded "/" stays inside its segment: since routes match decoded paths, such a path is
    // refused rather than read as separators. NUL never belongs in a path.
    if (!decodedPath || decodedPath->find('\0') != std::string::npos) return false;
    // This has to search the raw text, because after decoding an encoded slash looks like a real
    // one. "%252F" passes, since its only "%" is followed by "25".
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
        // Only the first "=" splits the pair, so "a=b=c" gives the key "a" and the value "b=c".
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

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Only the response's names are folded to lower case, so `name` must already be lower case. The
// pointer refers into response.headers, and adding a header may invalidate it.
const std::string* FindHeader(const Response& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) == static_cast<unsigned char>(name[i]);
        if (same) return &value;
    }
    return nullptr;
}

// Whether an If-None-Match list names `tag`; weak tags compare by their opaque part (weak comparison,
// which is what If-None-Match uses).
bool ListsTag(std::string_view list, std::string_view tag) {
    if (tag.starts_with("W/")) tag.remove_prefix(2);
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = Trim(list.substr(0, comma));
        if (item == "*") return true;
        if (item.starts_with("W/")) item.remove_prefix(2);
        if (!item.empty() && item == tag) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

// The quotes belong to the tag, as ListsTag compares items with theirs still on.
std::string BodyETag(std::string_view body) {
    return "\"" + formats::Md5Hex(body) + "\"";
}

// Session calls this between the handler and Write, while the body is still whole. A HEAD answer
// therefore hashes the same bytes as the GET one, as Write drops its body only later.
void ApplyConditionalGet(const Request& request, Response& response) {
    if ((request.method != "GET" && request.method != "HEAD") || response.status != 200) return;
    const std::string* cache = FindHeader(response, "cache-control");
    if (!cache || cache->find("public") == std::string::npos) return;
    const std::string* given = FindHeader(response, "etag");
    std::string tag = given ? *given : BodyETag(response.body);
    // Added before the comparison, so the full answer and the 304 both carry the tag.
    if (!given) response.headers.emplace_back("ETag", tag);
    if (!request.HasHeader("if-none-match") || !ListsTag(request.Header("if-none-match"), tag)) return;
    response.status = 304;
    response.body.clear();
}

}  // namespace server
