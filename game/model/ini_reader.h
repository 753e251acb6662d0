// The INI-style reader shared by the game's data files: "{name}" sections of "key = value" lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OstrilonGame {

/// One "{name}" section: its properties in file order, looked up by key.
struct IniSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> properties;

    /// The value of `key`, or nullptr.
    const std::string* Find(std::string_view key) const;
    /// The value of `key` as a decimal 32-bit integer; nullopt when absent or not a number.
    std::optional<int> FindInt(std::string_view key) const;
};

/// A parsed file: the properties above the first section, then the sections in file order.
struct IniDocument {
    IniSection global;
    std::vector<IniSection> sections;

    const IniSection* FindSection(std::string_view name) const;
};

/// Parses decimal 32-bit integers as the data files write them (optional sign, digits, nothing else).
std::optional<int> ParseInt32(std::string_view text);

/// The reader with its markers; `Init` configures one with "#", "{" and "}". Pure: safe to use from any
/// thread once configured.
class IniReader {
public:
    std::string commentMarker = "#";
    std::string sectionStart = "{";
    std::string sectionEnd = "}";
    std::string separator = "=";

    /// The whole file or nothing: nullopt with `error` set ("line 4: repeated key \"id\"") when a line is
    /// malformed, a key repeats within a section or a section name repeats.
    std::optional<IniDocument> Parse(std::string_view text, std::string* error) const;

private:
    bool ParseLine(std::string_view line, IniDocument& doc, size_t& current, std::string& why) const;
};

}  // namespace OstrilonGame
