// Structural reader of the draw-puzzle level text: shape and numbers, not item semantics.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

/// One item record: its catalogue name and every number after it (positions, sizes, angles).
struct LevelTextRecord {
    std::string name;
    std::vector<double> numbers;
};

/// A level text read into its three parts.
struct LevelText {
    int cameraPreset = 0;
    std::array<double, 3> character{};
    std::vector<LevelTextRecord> records;
};

/// Answers whether a record of `fieldCount` fields (the name included) fits the catalogue item `name`.
/// Without one, the reader accepts the record forms of the format: 7, 8 or 9 fields, or 1 + 6 × parts.
using LevelRecordCheck = std::function<bool(std::string_view name, size_t fieldCount)>;

/// Largest level text the reader accepts, in bytes.
inline constexpr size_t MAX_LEVEL_TEXT_BYTES = 64 * 1024;

/// Reads a level text: lines each ended by a line feed (the last included), fields separated by single
/// spaces; line 1 one decimal integer, line 2 three numbers, then one record per line of a name (no
/// spaces, not a number) and numbers. Numbers take "." or "," as decimal separator and an optional
/// exponent ("1E-05"); they must be finite. Returns no value, and a short reason in `error` when
/// given, for anything else. Pure function, safe from any thread.
std::optional<LevelText> ReadLevelText(std::string_view text, std::string* error = nullptr,
                                       const LevelRecordCheck& check = {});

/// Parses one number of the level text (either decimal separator); no value when it is not one.
std::optional<double> ParseLevelNumber(std::string_view field);

}  // namespace formats
