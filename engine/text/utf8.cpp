// UTF-8 decoding with replacement of malformed input, and encoding.
#include "engine/text/utf8.h"

namespace engine {

namespace {
/// The length of the sequence a lead byte starts, or 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII; leads
    // above 0xF4 would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

/// Decodes one sequence at `text[i]`; returns its length, or 0 when it is malformed.
int DecodeOne(std::string_view text, size_t i, char32_t& out) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = SequenceLength(lead);
    // The length check comes before any continuation byte is read, so a sequence cut off by the
    // end of the text counts as malformed.
    if (length == 0 || i + static_cast<size_t>(length) > text.size()) return 0;
    if (length == 1) {
        out = lead;
        return 1;
    }
    // The shift leaves just the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. For E2 82 AC, `cp` goes 0x2, 0x82, 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. E0 80 80 decodes to
    // 0, below 0x800, and is refused as overlong.
    static constexpr char32_t MINIMUM[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MINIMUM[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return length;
}
}  // namespace

std::u32string Utf8::Decode(std::string_view text, std::vector<uint32_t>* offsets) {
    std::u32string out;
    out.reserve(text.size());
    if (offsets) offsets->clear();
    size_t i = 0;
    bool inBadRun = false;
    while (i < text.size()) {
        char32_t cp = 0;
        int length = DecodeOne(text, i, cp);
        // Bad input advances one byte at a time, so a valid character right after a broken
        // sequence is still found. E2 82 41 gives U+FFFD at offset 0 and "A" at offset 2.
        if (length == 0) {
            if (!inBadRun) {
                if (offsets) offsets->push_back(static_cast<uint32_t>(i));
                out.push_back(REPLACEMENT);
            }
            inBadRun = true;
            ++i;
            continue;
        }
        inBadRun = false;
        if (offsets) offsets->push_back(static_cast<uint32_t>(i));
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    // The end entry makes `offsets` one longer than the result, so code point k spans the bytes
    // from offsets[k] to offsets[k + 1]. Empty text gives the single entry 0.
    if (offsets) offsets->push_back(static_cast<uint32_t>(text.size()));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // The replacement happens before the length is chosen, so an invalid value is written as the
    // three bytes EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    // One byte per code point is the least needed; the string grows further for anything beyond
    // ASCII.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints)
        Append(out, cp);
    return out;
}

}  // namespace engine
