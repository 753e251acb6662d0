// DataHash: the 128-bit identifier of a shop item, made from the MD5 of its name.
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace OstrilonGame {

/// Two unsigned 64-bit halves; ordered by `high`, then `low`, both unsigned. A plain value.
struct DataHash {
    uint64_t low = 0;
    uint64_t high = 0;

    int CompareTo(const DataHash& other) const;
    friend bool operator==(const DataHash&, const DataHash&) = default;
    friend std::strong_ordering operator<=>(const DataHash& a, const DataHash& b) {
        if (auto c = a.high <=> b.high; std::is_neq(c)) return c;
        return a.low <=> b.low;
    }

    /// MD5 of the name's UTF-8 bytes: `low` = digest bytes 0-7, `high` = bytes 8-15, each little-endian.
    static DataHash FromName(std::string_view name);
};

}  // namespace OstrilonGame
