// Structural reader of the draw-puzzle level text: shape and numbers, not item semantics.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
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

/// The line without the spaces, tabs and carriage returns around it. Pure function.
std::string_view TrimLevelLine(std::string_view text);

/// Parses one number of the level text (either decimal separator); no value when it is not one.
std::optional<double> ParseLevelNumber(std::string_view field);

/// Writes a single-precision number as the level text holds it, whatever the process's locale: the
/// general format with at most seven significant digits, fixed-point for decimal exponents -5 < e < 7 and
/// otherwise scientific ("1E-05", "1.5E+07"), no trailing zeros, "." as decimal separator, "-" for
/// negative values (negative zero is written "0"). Pure function.
std::string FormatLevelNumber(float value);

/// Writes a level text: the camera preset, the character and one line per record, every number through
/// FormatLevelNumber, fields joined by single spaces and every line ended by a line feed. Pure function.
std::string WriteLevelText(const LevelText& level);

/// The number of fields (the name included) that each catalogue item's record has, read from the item
/// catalogue file "Data/editor_items": "{name}" sections whose "recordFields" key holds the count. Items
/// without the key are left out; "#" starts a comment line. Returns no value, with `error` set, when a
/// section has a count that is not a whole number of 7 or more.
std::optional<std::map<std::string, size_t, std::less<>>> ReadItemRecordFields(std::string_view catalogue,
                                                                               std::string* error = nullptr);

/// A record check that accepts exactly the items of `fields` with their field counts.
LevelRecordCheck MakeRecordCheck(std::map<std::string, size_t, std::less<>> fields);

/// The record check of the item catalogue that ships with the game (built into this library from
/// assets/Data/editor_items), for the server's upload checks. Thread-safe after the first call.
const LevelRecordCheck& BuiltInRecordCheck();

}  // namespace formats
