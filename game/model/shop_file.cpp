// Parsing and writing the bytes of "shop.bin".
#include "game/model/shop_file.h"

#include <cstdint>

namespace OstrilonGame {

namespace {

uint64_t ReadLe(std::string_view bytes, size_t at, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

void WriteLe(std::string& out, uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool ShopFile::Parse(std::string_view bytes, std::set<DataHash>& hashes, std::string* error) {
    if (bytes.size() < 4) {
        if (error) *error = "shop.bin: the file is shorter than its 4-byte header";
        return false;
    }
    size_t count = ReadLe(bytes, 2, 2);
    for (size_t i = 0; i < count; ++i) {
        size_t at = 4 + 16 * i;
        if (at + 16 > bytes.size()) {
            if (error)
                *error = "shop.bin: the count says " + std::to_string(count) +
                         " entries but the file holds " + std::to_string(i);
            return false;
        }
        hashes.insert(DataHash{ReadLe(bytes, at, 8), ReadLe(bytes, at + 8, 8)});
    }
    return true;
}

std::string ShopFile::Serialize(const std::set<DataHash>& hashes) {
    size_t count = hashes.size() > UINT16_MAX ? UINT16_MAX : hashes.size();
    std::string out;
    out.reserve(4 + 16 * count);
    WriteLe(out, DATA_VERSION, 2);
    WriteLe(out, count, 2);
    size_t written = 0;
    for (const DataHash& h : hashes) {
        if (written++ == count) break;
        WriteLe(out, h.low, 8);
        WriteLe(out, h.high, 8);
    }
    return out;
}

}  // namespace OstrilonGame
