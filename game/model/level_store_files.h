// The on-disk forms of the local level store: draft file names and the "Levels.bin" index.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/data_hash.h"

namespace OstrilonGame {

/// Pure functions, safe from any thread.
class LevelStoreFiles {
public:
    static constexpr std::string_view EXTENSION = ".bin";
    /// The longest encoded draft name (without the extension): with the extension and the temporary
    /// file's suffix the file name stays well under the 255 bytes most file systems allow.
    static constexpr std::size_t MAX_ENCODED_NAME = 200;
    /// The most entries one list of the index holds (its count is 16 bits).
    static constexpr std::size_t MAX_INDEX_ENTRIES = 65535;
    static constexpr uint16_t DATA_VERSION = 2;

    /// The draft's file name for a level name: A-Z, a-z, 0-9, space, '-', '_' and every well-formed UTF-8
    /// character beyond ASCII are kept, every other byte (path separators, dots, control bytes, '%', bytes
    /// that are not well-formed UTF-8) is written as "%XX" (upper-case hex), then ".bin" is added. So no
    /// name can hold a path separator, be "." or "..", start with a dot, or share a file with another name,
    /// and a name of 30 characters of any script fits. Empty when the name is empty or its encoded form is
    /// longer than MAX_ENCODED_NAME bytes.
    static std::string DraftFileName(std::string_view levelName);
    /// The level name a draft file name stands for, or nullopt when the file name is not exactly the one
    /// DraftFileName gives for some name (no ".bin", a bad or lower-case escape, a byte escaped needlessly or
    /// left unescaped).
    static std::optional<std::string> LevelNameFromFile(std::string_view fileName);

    /// The hash of a draft name or server id: MD5 of its UTF-8 bytes, `low` = digest bytes 0-7 and `high` =
    /// bytes 8-15, each little-endian (the same value as DataHash::FromName).
    static DataHash HashOf(std::string_view text);

    struct Index {
        uint16_t version = 0;
        std::vector<DataHash> passable;
        std::vector<DataHash> voted;
    };
    /// Reads the index: u16 version, u16 passable count, the entries (u64 `low`, u64 `high`), then, when
    /// the version is above 1, u16 voted count and its entries; all little-endian. Repeated entries are
    /// kept once (the first). False with `error` set when the bytes end early; the entries read before
    /// that point are in `index`. Bytes after the last entry are ignored.
    static bool ParseIndex(std::string_view bytes, Index& index, std::string* error);
    /// The index bytes (version DATA_VERSION); each list is cut to its first MAX_INDEX_ENTRIES entries.
    static std::string SerializeIndex(const std::vector<DataHash>& passable,
                                      const std::vector<DataHash>& voted);
};

}  // namespace OstrilonGame
