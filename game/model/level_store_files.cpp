// Draft file names (percent-encoding) and the bytes of the "Levels.bin" index.
#include "game/model/level_store_files.h"

#include <algorithm>
#include <set>

#include "formats/md5.h"

namespace OstrilonGame {

namespace {

constexpr char HEX[] = "0123456789ABCDEF";

bool KeptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower-case escapes are never written, so they are not read either
}

// The length of the well-formed UTF-8 sequence of two to four bytes starting at `at` (no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

uint64_t ReadLe(std::string_view bytes, std::size_t at, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void WriteLe(std::string& out, uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Reads a u16 count and that many entries at `at`, keeping each new hash once. False when the bytes end.
bool ReadList(std::string_view bytes, std::size_t& at, std::vector<DataHash>& list, const char* what,
              std::string* error) {
    if (at + 2 > bytes.size()) {
        if (error) *error = std::string("Levels.bin ends before the ") + what + " count";
        return false;
    }
    const std::size_t count = ReadLe(bytes, at, 2);
    at += 2;
    std::set<DataHash> seen(list.begin(), list.end());
    for (std::size_t i = 0; i < count; ++i, at += 16) {
        if (at + 16 > bytes.size()) {
            if (error)
                *error = std::string("Levels.bin: the ") + what + " count says " + std::to_string(count) +
                         " entries but the file holds " + std::to_string(i);
            return false;
        }
        const DataHash hash{ReadLe(bytes, at, 8), ReadLe(bytes, at + 8, 8)};
        if (seen.insert(hash).second) list.push_back(hash);
    }
    return true;
}

void WriteList(std::string& out, const std::vector<DataHash>& list) {
    const std::size_t count = std::min(list.size(), LevelStoreFiles::MAX_INDEX_ENTRIES);
    WriteLe(out, count, 2);
    for (std::size_t i = 0; i < count; ++i) {
        WriteLe(out, list[i].low, 8);
        WriteLe(out, list[i].high, 8);
    }
}

}  // namespace

std::string LevelStoreFiles::DraftFileName(std::string_view levelName) {
    std::string encoded;
    for (std::size_t i = 0; i < levelName.size();) {
        const auto c = static_cast<unsigned char>(levelName[i]);
        if (KeptAsIs(c)) {
            encoded.push_back(levelName[i++]);
        } else if (const std::size_t length = Utf8SequenceLength(levelName, i); length > 1) {
            encoded.append(levelName.substr(i, length));
            i += length;
        } else {
            encoded.push_back('%');
            encoded.push_back(HEX[c >> 4]);
            encoded.push_back(HEX[c & 0xf]);
            ++i;
        }
        if (encoded.size() > MAX_ENCODED_NAME) return {};
    }
    if (encoded.empty()) return {};
    return encoded + std::string(EXTENSION);
}

std::optional<std::string> LevelStoreFiles::LevelNameFromFile(std::string_view fileName) {
    if (fileName.size() <= EXTENSION.size() || !fileName.ends_with(EXTENSION)) return std::nullopt;
    const std::string_view encoded = fileName.substr(0, fileName.size() - EXTENSION.size());
    if (encoded.size() > MAX_ENCODED_NAME) return std::nullopt;
    std::string name;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            name.push_back(encoded[i]);
            continue;
        }
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int high = HexValue(encoded[i + 1]);
        const int low = HexValue(encoded[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        name.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // Only the one spelling DraftFileName writes stands for the name, so no two files share a draft.
    if (DraftFileName(name) != fileName) return std::nullopt;
    return name;
}

DataHash LevelStoreFiles::HashOf(std::string_view text) {
    const formats::Md5Digest digest = formats::Md5(text);
    const std::string_view bytes(reinterpret_cast<const char*>(digest.data()), digest.size());
    return DataHash{ReadLe(bytes, 0, 8), ReadLe(bytes, 8, 8)};
}

bool LevelStoreFiles::ParseIndex(std::string_view bytes, Index& index, std::string* error) {
    if (bytes.size() < 2) {
        if (error) *error = "Levels.bin is shorter than its version";
        return false;
    }
    index.version = static_cast<uint16_t>(ReadLe(bytes, 0, 2));
    std::size_t at = 2;
    if (!ReadList(bytes, at, index.passable, "passable", error)) return false;
    if (index.version > 1 && !ReadList(bytes, at, index.voted, "voted", error)) return false;
    return true;
}

std::string LevelStoreFiles::SerializeIndex(const std::vector<DataHash>& passable,
                                            const std::vector<DataHash>& voted) {
    std::string out;
    out.reserve(
        6 + 16 * (std::min(passable.size(), MAX_INDEX_ENTRIES) + std::min(voted.size(), MAX_INDEX_ENTRIES)));
    WriteLe(out, DATA_VERSION, 2);
    WriteList(out, passable);
    WriteList(out, voted);
    return out;
}

}  // namespace OstrilonGame
