// The "shop.bin" layout: version, count, then the owned item hashes in ascending order.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "game/model/data_hash.h"

namespace OstrilonGame {

/// Reads and writes the bytes of "shop.bin" (all integers little-endian): u16 version (written as 1,
/// ignored on reading), u16 count N, then N entries of u64 `low` and u64 `high`. Pure functions.
class ShopFile {
public:
    static constexpr uint16_t DATA_VERSION = 1;

    /// Adds every complete entry to `hashes`. False with `error` set when the file is shorter than its
    /// header or its count says; the entries read before that point are kept.
    static bool Parse(std::string_view bytes, std::set<DataHash>& hashes, std::string* error);
    /// The file for `hashes` (at most 65535 entries: the count is 16 bits; further entries are left out).
    static std::string Serialize(const std::set<DataHash>& hashes);
};

}  // namespace OstrilonGame
