// Name characters, and the normal form log-in names are compared in (utf8proc for NFKC and case folding).
#include "server/name_filter.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "formats/word_filter.h"

namespace server {
namespace {

// Code points of valid UTF-8 text.
std::vector<utf8proc_int32_t> CodePoints(std::string_view text) {
    std::vector<utf8proc_int32_t> out;
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t at = 0, size = utf8proc_ssize_t(text.size());
    while (at < size) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes + at, size - at, &cp);
        if (used <= 0) return {};
        out.push_back(cp);
        at += used;
    }
    return out;
}

}  // namespace

bool IsCleanText(std::string_view text) {
    return text.find('\0') == std::string_view::npos && formats::IsValidUtf8(text);
}

bool HasHiddenCharacters(std::string_view name) {
    for (utf8proc_int32_t cp : CodePoints(name)) {
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
        if (cp == 0x061C || cp == 0x200E || cp == 0x200F || cp == 0x2028 || cp == 0x2029) return true;
        if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069)) return true;
    }
    return false;
}

std::string MatchingForm(std::string_view text) {
    if (!formats::IsValidUtf8(text) || text.empty()) return {};
    utf8proc_uint8_t* mapped = nullptr;
    auto options = utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE |
                                     UTF8PROC_CASEFOLD | UTF8PROC_IGNORE);
    utf8proc_ssize_t length = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                           utf8proc_ssize_t(text.size()), &mapped, options);
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(mapped, &std::free);
    if (length < 0) return {};
    return std::string(reinterpret_cast<const char*>(mapped), size_t(length));
}

}  // namespace server
