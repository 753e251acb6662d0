// MD5 (RFC 1321) through OpenSSL's EVP interface.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace formats {

using Md5Digest = std::array<uint8_t, 16>;

/// The 16-byte MD5 digest of `bytes`. Safe from any thread.
Md5Digest Md5(std::string_view bytes);

/// The digest as 32 lower-case hexadecimal characters.
std::string Md5Hex(std::string_view bytes);

/// Any byte string as lower-case hexadecimal.
std::string ToHex(std::string_view bytes);

}  // namespace formats
