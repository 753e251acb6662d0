// Validation of uploaded level names, texts and pictures (independent of HTTP).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/name_filter.h"

namespace server {

/// Largest level picture accepted, in bytes.
inline constexpr size_t MAX_PICTURE_BYTES = 512 * 1024;

/// The trimmed name when it is clean UTF-8 of 1 to `maxCharacters` code points without hidden
/// characters or banned words; otherwise no value and a reason.
std::optional<std::string> CheckName(std::string_view name, const NameFilter& words, size_t maxCharacters,
                                     std::string* reason);
/// `CheckName` with the level name's limit of 30 characters.
std::optional<std::string> CheckLevelName(std::string_view name, const NameFilter& words,
                                          std::string* reason);
/// True when `base64` is standard Base64 of at most 64 KiB of UTF-8 that the level text reader accepts.
bool CheckLevelData(std::string_view base64, std::string* reason);
/// True when the bytes are one baseline or progressive JPEG image (SOI, frame header, EOI).
bool CheckJpeg(std::string_view bytes, std::string* reason);

}  // namespace server
