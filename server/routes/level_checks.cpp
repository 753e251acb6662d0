// Level name, text and picture checks.
#include "server/routes/level_checks.h"

#include <turbojpeg.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/base64.h"
#include "formats/level_text.h"
#include "formats/name_matcher.h"
#include "formats/word_filter.h"

namespace server {

std::optional<std::string> CheckName(std::string_view name, const NameFilter& words, size_t maxCharacters,
                                     std::string* reason) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!name.empty() && isSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && isSpace(name.back()))
        name.remove_suffix(1);
    if (!formats::IsValidUtf8(name)) return *reason = "name is not UTF-8", std::nullopt;
    // Stored in NFC, so "é" typed as "e" and a combining accent is the same name.
    std::string composed = formats::ToNfc(name);
    name = composed;
    size_t length = formats::CountCodePoints(name);
    if (length < 1 || length > maxCharacters)
        return *reason = "name must have 1 to " + std::to_string(maxCharacters) + " characters", std::nullopt;
    if (HasHiddenCharacters(name)) return *reason = "name has control or direction characters", std::nullopt;
    if (words.HasDirtyWords(name)) return *reason = "name is not allowed", std::nullopt;
    return std::string(name);
}

std::optional<std::string> CheckLevelName(std::string_view name, const NameFilter& words,
                                          std::string* reason) {
    return CheckName(name, words, 30, reason);
}

bool CheckLevelData(std::string_view base64, std::string* reason) {
    if (base64.size() > (formats::MAX_LEVEL_TEXT_BYTES + 2) / 3 * 4) return *reason = "data too long", false;
    auto text = formats::DecodeBase64(base64);
    if (!text) return *reason = "data is not valid Base64", false;
    if (!formats::IsValidUtf8(*text)) return *reason = "level text is not UTF-8", false;
    std::string why;
    if (!formats::ReadLevelText(*text, &why, formats::BuiltInRecordCheck()))
        return *reason = "bad level text: " + why, false;
    return true;
}

bool CheckJpeg(std::string_view bytes, std::string* reason) {
    if (bytes.size() > MAX_PICTURE_BYTES) return *reason = "picture too large", false;
    auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return *reason = "picture is not a JPEG", false;
    // Walk the marker segments up to the start of scan; a frame header must come before it.
    size_t pos = 2;
    bool frame = false;
    while (true) {
        if (pos + 4 > bytes.size() || at(pos) != 0xFF) return *reason = "broken JPEG markers", false;
        uint8_t marker = at(pos + 1);
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        size_t length = (size_t(at(pos + 2)) << 8) | at(pos + 3);
        if (length < 2 || pos + 2 + length > bytes.size()) return *reason = "broken JPEG segment", false;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (length < 8) return *reason = "broken JPEG frame", false;
            size_t height = (size_t(at(pos + 5)) << 8) | at(pos + 6);
            size_t width = (size_t(at(pos + 7)) << 8) | at(pos + 8);
            if (width == 0 || height == 0 || width > size_t(MAX_PICTURE_SIDE) ||
                height > size_t(MAX_PICTURE_SIDE))
                return *reason = "bad JPEG size", false;
            frame = true;
        }
        if (marker == 0xDA) break;
        pos += 2 + length;
    }
    if (!frame) return *reason = "JPEG without a frame header", false;
    if (at(bytes.size() - 2) != 0xFF || at(bytes.size() - 1) != 0xD9)
        return *reason = "JPEG not ended", false;
    return true;
}

namespace {

using TjHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

}  // namespace

std::optional<std::string> EncodeJpeg(const unsigned char* rgb, int width, int height, int quality) {
    TjHandle encoder(tjInitCompress(), &tjDestroy);
    if (!encoder) return std::nullopt;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    int failed = tjCompress2(encoder.get(), rgb, width, 0, height, TJPF_RGB, &out, &size, TJSAMP_420, quality,
                             TJFLAG_ACCURATEDCT);
    std::unique_ptr<unsigned char, decltype(&tjFree)> owned(out, &tjFree);
    if (failed) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out), size);
}

std::optional<std::string> ReencodeJpeg(std::string_view bytes, std::string* reason) {
    if (!CheckJpeg(bytes, reason)) return std::nullopt;
    TjHandle decoder(tjInitDecompress(), &tjDestroy);
    if (!decoder) return *reason = "cannot decode pictures now", std::nullopt;
    auto data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decoder.get(), data, (unsigned long)bytes.size(), &width, &height, &subsampling,
                            &colourspace) != 0)
        return *reason = "picture is not a readable JPEG", std::nullopt;
    if (width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE)
        return *reason = "bad JPEG size", std::nullopt;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    // Warnings (truncated or corrupt data) are errors here; the scan limit stops progressive files
    // built to take minutes to decode.
    if (tjDecompress2(decoder.get(), data, (unsigned long)bytes.size(), pixels.data(), width, 0, height,
                      TJPF_RGB, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return *reason = std::string("picture does not decode: ") + tjGetErrorStr2(decoder.get()),
               std::nullopt;
    auto encoded = EncodeJpeg(pixels.data(), width, height, 85);
    if (!encoded) return *reason = "cannot encode the picture", std::nullopt;
    return encoded;
}

}  // namespace server
