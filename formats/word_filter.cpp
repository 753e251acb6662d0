// Word list matching and the small UTF-8 helpers it needs.
#include "formats/word_filter.h"

#include <cstdint>

namespace formats {
namespace {

// Decodes one code point at `i`; returns -1 for an invalid sequence and leaves `i` past the bytes read.
int32_t DecodeOne(std::string_view s, size_t& i) {
    // char may be signed, so bytes are compared as uint8_t; otherwise those from 0x80 up could
    // turn negative.
    auto byte = [&](size_t k) { return uint8_t(s[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : (b0 >= 0xE0) ? 3 : (b0 >= 0xC2 && b0 < 0xE0) ? 2 : 0;
    // Length 0 covers stray continuation bytes and the leads 0xC0 and 0xC1. Leads above 0xF4 get
    // length 3 from the line above, so they need their own test here.
    if (length == 0 || b0 > 0xF4 || i + length > s.size()) {
        ++i;
        return -1;
    }
    // The shifted mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    int32_t cp = b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so decoding resumes at the next byte and a valid
            // character after a broken lead is not lost.
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by sequence length. It catches overlong forms: E0 80 80 decodes to 0, below the
    // 0x800 that three bytes require.
    static constexpr int32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += length;
    return cp;
}

void AppendUtf8(std::string& out, int32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Each mapping stays within the same encoded length, so lower-casing never changes the byte count
// of a text. Code points without a mapping here come back unchanged.
int32_t LowerOne(int32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if ((cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 32;
    if (cp >= 0x100 && cp <= 0x17F && cp != 0x130 && cp != 0x138 && cp != 0x149 && cp != 0x178) {
        // Latin Extended-A pairs capitals with the next code point; the block shifts parity at U+0139.
        bool oddCapitals = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        // U+0100 is even and maps to U+0101, while U+0139 lies in an odd range and maps to U+013A.
        bool isCapital = oddCapitals ? (cp % 2 == 1) : (cp % 2 == 0);
        return isCapital ? cp + 1 : cp;
    }
    if (cp == 0x178) return 0xFF;
    if (cp >= 0x391 && cp <= 0x3AB && cp != 0x3A2) return cp + 32;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;
    return cp;
}

}  // namespace

std::string LowerCaseUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        int32_t cp = DecodeOne(text, i);
        if (cp < 0) {
            // Copies exactly the bytes DecodeOne stepped over, so invalid input passes through
            // unaltered.
            out.append(text.substr(start, i - start));
        } else {
            AppendUtf8(out, LowerOne(cp));
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (DecodeOne(text, i) < 0) return false;
    }
    return true;
}

size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so C3 A9 counts as one.
    for (char c : text)
        count += (uint8_t(c) & 0xC0) != 0x80;
    return count;
}

void WordFilter::LoadList(std::string_view text) {
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            Insert(text.substr(start));
            break;
        }
        Insert(text.substr(start, end - start));
        start = end + 1;
    }
}

// Nothing is lower-cased here, so an entry must already be lower case for HasDirtyWords to match
// it. Duplicates collapse in the set.
void WordFilter::Insert(std::string_view entry) {
    entries.emplace(entry);
}

bool WordFilter::Contains(std::string_view entry) const {
    return entries.count(std::string(entry)) > 0;
}

bool WordFilter::HasDirtyWords(std::string_view name) const {
    if (name.empty()) return false;
    std::string lower = LowerCaseUtf8(name);
    std::string_view rest = lower;
    while (true) {
        size_t space = rest.find(' ');
        if (Contains(rest.substr(0, space))) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    // Catches entries that contain spaces, but only when they equal the full name: entry "a b"
    // matches the name "a b" and not "x a b".
    return Contains(lower);
}

}  // namespace formats
