// Validation of uploaded level names, texts and pictures (independent of HTTP).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/name_filter.h"

namespace server {

/// Largest level picture accepted, in bytes.
inline constexpr size_t MAX_PICTURE_BYTES = 512 * 1024;

/// The trimmed name in NFC when it is clean UTF-8 of 1 to `maxCharacters` code points (counted in
/// NFC) without hidden characters or banned words; otherwise no value and a reason.
std::optional<std::string> CheckName(std::string_view name, const NameFilter& words, size_t maxCharacters,
                                     std::string* reason);
/// `CheckName` with the level name's limit of 30 characters.
std::optional<std::string> CheckLevelName(std::string_view name, const NameFilter& words,
                                          std::string* reason);
/// True when `base64` is standard Base64 of at most 64 KiB of UTF-8 that the level text reader accepts.
bool CheckLevelData(std::string_view base64, std::string* reason);
/// Largest picture side accepted, in pixels.
inline constexpr int MAX_PICTURE_SIDE = 2048;

/// True when the bytes are one baseline or progressive JPEG image (SOI, frame header, EOI) of at most
/// `MAX_PICTURE_SIDE` pixels a side: a quick look at the markers, before any decoding.
bool CheckJpeg(std::string_view bytes, std::string* reason);
/// Decodes a JPEG completely (refusing one with corrupt data or more than 500 progressive scans) and
/// encodes the pixels anew as a baseline JPEG without metadata; no value and a reason otherwise.
std::optional<std::string> ReencodeJpeg(std::string_view bytes, std::string* reason);
/// Encodes RGB pixels (3 bytes each, rows top to bottom) as a baseline JPEG.
std::optional<std::string> EncodeJpeg(const unsigned char* rgb, int width, int height, int quality);

}  // namespace server
