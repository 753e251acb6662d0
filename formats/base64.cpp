// Base64 encoding and strict decoding (RFC 4648 sections 4 and 5).
#include "formats/base64.h"

#include <array>
#include <cstdint>

namespace formats {
namespace {

// Converts bytes to Base64 text and back, in the standard and the URL-safe alphabet. Encode and
// DecodeUnpadded do the work for both; the public functions choose the alphabet and handle
// padding. Decoding returns nullopt on any malformed input instead of a partial result.
constexpr std::string_view STANDARD = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view URL_SAFE = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Encode(std::string_view bytes, std::string_view alphabet, bool pad) {
    std::string out;
    // Four characters per started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // The last one or two bytes are filled up with zero bits: "H" becomes "SA==" and "Hi" becomes
    // "SGk=", or "SA" and "SGk" without padding.
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (pad) out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        if (pad) out += '=';
    }
    return out;
}

std::array<int8_t, 256> MakeTable(std::string_view alphabet) {
    std::array<int8_t, 256> table{};
    // -1 marks characters outside the alphabet, '=' among them.
    table.fill(-1);
    for (size_t i = 0; i < alphabet.size(); ++i)
        table[uint8_t(alphabet[i])] = int8_t(i);
    return table;
}

// Decodes groups of characters with no padding in `text`; `text.size() % 4` must not be 1.
std::optional<std::string> DecodeUnpadded(std::string_view text, const std::array<int8_t, 256>& table) {
    // A single leftover character carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int8_t v = table[uint8_t(c)];
        if (v < 0) return std::nullopt;
        // Old bits shift out at the top of the unsigned value, which does no harm as fewer than 8
        // are pending before each step.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        // "SGk" gives two bytes and leaves two zero bits; "SGl" leaves 01 and is refused below, so
        // each byte string has one accepted spelling.
        if (bits >= 8) {
            bits -= 8;
            out += char((acc >> bits) & 0xFF);
        }
    }
    // The bits left over must be zero (canonical encoding).
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    return Encode(bytes, STANDARD, true);
}

std::string EncodeBase64Url(std::string_view bytes) {
    return Encode(bytes, URL_SAFE, false);
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    static const auto table = MakeTable(STANDARD);
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // At most two '=' are removed; a third stays in the text and fails the table lookup.
    if (!text.empty() && text.back() == '=')
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    return DecodeUnpadded(text.substr(0, text.size() - padding), table);
}

std::optional<std::string> DecodeBase64Url(std::string_view text) {
    static const auto table = MakeTable(URL_SAFE);
    // Padding is not stripped here, so text with '=' is refused.
    return DecodeUnpadded(text, table);
}

}  // namespace formats
