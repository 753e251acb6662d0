// Name characters and the normalised word filter (utf8proc for NFKC, case folding and categories).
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

bool IsWordCharacter(utf8proc_int32_t cp) {
    switch (utf8proc_category(cp)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_MC:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_ND:
        case UTF8PROC_CATEGORY_NL:
        case UTF8PROC_CATEGORY_NO:
            return true;
        default:
            return false;
    }
}

void Append(std::string& out, utf8proc_int32_t cp) {
    utf8proc_uint8_t buffer[4];
    utf8proc_ssize_t n = utf8proc_encode_char(cp, buffer);
    out.append(reinterpret_cast<const char*>(buffer), size_t(n));
}

// The words of a text in matching form: runs of letters, marks and numbers.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words(1);
    for (utf8proc_int32_t cp : CodePoints(MatchingForm(text))) {
        if (IsWordCharacter(cp)) {
            Append(words.back(), cp);
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

std::string Join(const std::vector<std::string>& words, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i)
        out += (i ? std::string(separator) : std::string()) + words[i];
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

void NameFilter::LoadList(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        Insert(text.substr(start, end - start));
        start = end + 1;
    }
}

void NameFilter::Insert(std::string_view entry) {
    std::vector<std::string> words = Words(entry);
    if (!words.empty()) entries.insert(Join(words, " "));
}

bool NameFilter::HasDirtyWords(std::string_view name) const {
    std::vector<std::string> words = Words(name);
    if (words.empty()) return false;
    for (const std::string& word : words)
        if (entries.count(word)) return true;
    if (words.size() == 1) return false;
    // Multi-word entries, and names spelled out with separators ("b.a.d", "b a d").
    if (entries.count(Join(words, " ")) || entries.count(Join(words, ""))) return true;
    // A multi-word entry anywhere inside the name: each run of consecutive words.
    for (size_t first = 0; first < words.size(); ++first) {
        std::string run = words[first];
        for (size_t last = first + 1; last < words.size(); ++last) {
            run += " " + words[last];
            if (entries.count(run)) return true;
        }
    }
    return false;
}

}  // namespace server
