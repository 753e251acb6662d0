// DataHash from an MD5 digest, and its ordering.
#include "game/model/data_hash.h"

#include "formats/md5.h"

namespace OstrilonGame {

namespace {
uint64_t ReadLittleEndian64(const uint8_t* bytes) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}
}  // namespace

int DataHash::CompareTo(const DataHash& other) const {
    auto c = *this <=> other;
    return std::is_lt(c) ? -1 : (std::is_gt(c) ? 1 : 0);
}

DataHash DataHash::FromName(std::string_view name) {
    formats::Md5Digest digest = formats::Md5(name);
    return DataHash{ReadLittleEndian64(digest.data()), ReadLittleEndian64(digest.data() + 8)};
}

}  // namespace OstrilonGame
