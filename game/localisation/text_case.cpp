// Case mapping by code point for the alphabets our language files use; no locale data needed.
#include "game/localisation/text_case.h"

#include "engine/text/utf8.h"

namespace OstrilonGame::TextCase {

namespace {
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ, not ÷
    if (c == 0xFF) return 0x178;                               // ÿ
    if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower, except the run 0x139..0x148 and 0x179..0x17E,
        // which start on an odd code point.
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddRun ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // α..ω, not final ς
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;  // ѐ..џ
    return c;
}

char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ, not ×
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x17F) {
        const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddRun ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

bool IsLetter(char32_t c) {
    return Upper(c) != c || Lower(c) != c || c == 0xDF;
}

template <typename F>
std::string Map(std::string_view text, F&& f) {
    std::u32string points = engine::Utf8::Decode(text);
    for (char32_t& c : points)
        c = f(c);
    return engine::Utf8::Encode(points);
}
}  // namespace

std::string ToUpper(std::string_view text) {
    return Map(text, Upper);
}

std::string ToLower(std::string_view text) {
    return Map(text, Lower);
}

std::string ToTitle(std::string_view text) {
    std::u32string points = engine::Utf8::Decode(text);
    bool wordStart = true;
    for (char32_t& c : points) {
        c = Lower(c);
        if (IsLetter(c) || (c >= U'0' && c <= U'9')) {
            if (wordStart) c = Upper(c);
            wordStart = false;
        } else if (c != U'\'' && c != 0x2019) {
            wordStart = true;
        }
    }
    return engine::Utf8::Encode(points);
}

}  // namespace OstrilonGame::TextCase
