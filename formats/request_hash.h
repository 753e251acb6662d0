// The request hash: lower-case hex MD5 of the request's ids, a colon after each, then the salt.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace formats {

/// Length of the build's salt.
inline constexpr size_t REQUEST_SALT_LENGTH = 12;

/// MD5hex(id1 + ":" + id2 + ":" + ... + salt).
std::string RequestHash(std::initializer_list<std::string_view> ids, std::string_view salt);

/// `GetSecretHash(ugcID)`: MD5hex(levelId + ":" + salt).
std::string LevelHash(std::string_view levelId, std::string_view salt);

/// `GetSecretHash(exUID, ugcID)`: MD5hex(voterExternalId + ":" + levelId + ":" + salt).
std::string VoteHash(std::string_view voterExternalId, std::string_view levelId, std::string_view salt);

/// Compares two hashes in time independent of where they differ.
bool HashEquals(std::string_view a, std::string_view b);

}  // namespace formats
