// UTF-8 decoding and encoding for text layout and the bidirectional helper.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pure functions; thread-safe.
class Utf8 {
public:
    /// U+FFFD, which stands in for every malformed sequence.
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    /// Decodes `text` into code points. Each malformed, overlong or surrogate sequence becomes one U+FFFD
    /// (one per bad byte run), so outside text never fails to decode. `offsets`, when given, receives the
    /// byte offset of each code point, plus a final entry for the end of the text.
    static std::u32string Decode(std::string_view text, std::vector<uint32_t>* offsets = nullptr);
    /// Encodes code points; invalid ones (surrogates, beyond U+10FFFF) are written as U+FFFD.
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
