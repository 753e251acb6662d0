// Level name checks shared by the game's naming screens and anything else that must agree with the
// server's rules.
#include "formats/level_name.h"

#include <cstdint>

#include "formats/word_filter.h"

namespace formats {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Decodes one code point of valid UTF-8 at `pos` and moves past it.
uint32_t NextCodePoint(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(pos);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra && pos + i < text.size(); ++i)
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    pos += 1 + extra;
    return cp;
}

}  // namespace

std::string_view TrimName(std::string_view name) {
    while (!name.empty() && IsSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsSpace(name.back()))
        name.remove_suffix(1);
    return name;
}

bool HasHiddenCharacters(std::string_view name) {
    if (!IsValidUtf8(name)) return false;
    for (size_t pos = 0; pos < name.size();) {
        uint32_t cp = NextCodePoint(name, pos);
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return true;
        if (cp == 0x061C || cp == 0x200E || cp == 0x200F || cp == 0x2028 || cp == 0x2029) return true;
        if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069)) return true;
    }
    return false;
}

LevelNameProblem CheckLevelName(std::string_view name, const NameMatcher& words, std::string* normalised) {
    name = TrimName(name);
    if (!IsValidUtf8(name)) return LevelNameProblem::NOT_UTF8;
    std::string composed = ToNfc(name);
    if (normalised) *normalised = composed;
    size_t length = CountCodePoints(composed);
    if (length == 0) return LevelNameProblem::EMPTY;
    if (length > MAX_LEVEL_NAME_CHARS) return LevelNameProblem::TOO_LONG;
    if (HasHiddenCharacters(composed)) return LevelNameProblem::HIDDEN_CHARACTERS;
    if (words.HasBannedWords(composed)) return LevelNameProblem::BANNED;
    return LevelNameProblem::NONE;
}

}  // namespace formats
