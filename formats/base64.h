// Base64 of RFC 4648: the standard alphabet with padding, and the URL-safe alphabet without it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formats {

/// Standard alphabet ("+", "/") with "=" padding. Pure function, safe from any thread.
std::string EncodeBase64(std::string_view bytes);

/// Strict decoding of the standard alphabet: the length must be a multiple of 4, padding only at the
/// end, no whitespace, unused bits zero. Returns no value for anything else.
std::optional<std::string> DecodeBase64(std::string_view text);

/// URL-safe alphabet ("-", "_"), no padding (RFC 4648 section 5).
std::string EncodeBase64Url(std::string_view bytes);

/// Strict decoding of the URL-safe alphabet without padding.
std::optional<std::string> DecodeBase64Url(std::string_view text);

}  // namespace formats
