// The request hash shared by the game (which sends it) and the server (which checks it).
#include "formats/request_hash.h"

#include "formats/md5.h"

namespace formats {

std::string RequestHash(std::initializer_list<std::string_view> ids, std::string_view salt) {
    std::string text;
    for (std::string_view id : ids) {
        text += id;
        text += ':';
    }
    text += salt;
    return Md5Hex(text);
}

std::string LevelHash(std::string_view levelId, std::string_view salt) {
    return RequestHash({levelId}, salt);
}

std::string VoteHash(std::string_view voterExternalId, std::string_view levelId, std::string_view salt) {
    return RequestHash({voterExternalId, levelId}, salt);
}

bool HashEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace formats
