// The level text reader shared by the game and the server's upload checks.
#include "formats/level_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace formats {

// The item catalogue file, built into the library by formats/CMakeLists.txt.
extern const char* const BUILT_IN_CATALOGUE;
// The length travels with the pointer, so BuiltInRecordCheck views the catalogue by size and does
// not look for a terminating zero.
extern const size_t BUILT_IN_CATALOGUE_SIZE;

namespace {

// Splits at each single space and keeps empty pieces: "a  b" gives "a", "" and "b", and an empty
// line gives one empty field, so fields[0] exists for any input. Callers rely on those empty
// pieces to refuse doubled or trailing spaces. The views point into `line`, whose text must
// outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        size_t space = line.find(' ', start);
        fields.push_back(
            line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return fields;
}

// The constant false lets a caller write `return Fail(...), std::nullopt;`, setting the reason and
// returning no value in one statement. A null `error` just drops the reason.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

// The count includes the name, so multi-part records have 13, 19, 25 and so on. The `> 7` guard
// matters: a lone name has (1 - 1) % 6 == 0 and would otherwise pass.
bool DefaultRecordCheck(size_t fieldCount) {
    return fieldCount == 7 || fieldCount == 8 || fieldCount == 9 ||
           (fieldCount > 7 && (fieldCount - 1) % 6 == 0);
}

// The text holds single-precision values; a number beyond their range is written as 0, like other values
// the reader would refuse.
float ToLevelFloat(double value) {
    // The range test must come before the cast, because converting a double outside float's range
    // is undefined. 1e39, for example, gives 0.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
               ? static_cast<float>(value)
               : 0.0f;
}

}  // namespace

// Returns a view into `text` and copies nothing; all-blank input gives an empty view.
// ReadLevelText does not call this, so a carriage return before a line feed makes the level text
// fail to parse.
std::string_view TrimLevelLine(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::optional<double> ParseLevelNumber(std::string_view field) {
    // The grammar is checked here; strtod only converts, so locale and hex forms never slip in.
    if (field.empty() || field.size() > 40) return std::nullopt;
    // A private copy is needed because a decimal comma is overwritten with a point before
    // conversion.
    std::string text(field);
    size_t i = 0;
    if (text[i] == '-' || text[i] == '+') ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(uint8_t(text[i])))
        ++i, ++digits;
    // Only one separator is consumed, so "1,5" becomes "1.5" while "1,2,3" stops at the second
    // comma and fails the full-length test below.
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        text[i] = '.';
        ++i;
        while (i < text.size() && std::isdigit(uint8_t(text[i])))
            ++i, ++digits;
    }
    // Digits on both sides of the separator share one count, so "5." and ".5" pass while "-" and
    // "." do not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && std::isdigit(uint8_t(text[i])))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    // from_chars does not accept a leading plus, so the start moves one character on when there is
    // one; a minus is left for it to read.
    auto [end, ec] = std::from_chars(text.data() + (text[0] == '+'), text.data() + text.size(), value);
    // A well-formed number can still be too large for a double: "1E999" passes the grammar and is
    // refused here.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<LevelText> ReadLevelText(std::string_view text, std::string* error,
                                       const LevelRecordCheck& check) {
    if (text.size() > MAX_LEVEL_TEXT_BYTES) return Fail(error, "level text too long"), std::nullopt;
    // This test also keeps the loop below correct: with a line feed at the very end, each find
    // succeeds and `end` is never npos.
    if (text.empty() || text.back() != '\n')
        return Fail(error, "level text must end with a line feed"), std::nullopt;
    LevelText level;
    size_t lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::string where = "line " + std::to_string(lineNumber) + ": ";
        std::vector<std::string_view> fields = SplitFields(line);
        if (lineNumber == 1) {
            int preset = 0;
            auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), preset);
            // from_chars takes no plus sign, space or fraction, so "3.0" stops at the point and is
            // refused. A value too large for int sets `ec`.
            if (line.empty() || ec != std::errc() || p != line.data() + line.size() || preset < 0)
                return Fail(error, where + "camera preset must be a non-negative integer"), std::nullopt;
            level.cameraPreset = preset;
            continue;
        }
        if (lineNumber == 2) {
            if (fields.size() != 3)
                return Fail(error, where + "character position needs three numbers"), std::nullopt;
            for (size_t k = 0; k < 3; ++k) {
                auto value = ParseLevelNumber(fields[k]);
                if (!value) return Fail(error, where + "bad number"), std::nullopt;
                level.character[k] = *value;
            }
            continue;
        }
        LevelTextRecord record;
        // A blank line after the first two has an empty first field and is refused here, as is a
        // line that starts with a number.
        if (fields[0].empty() || ParseLevelNumber(fields[0]))
            return Fail(error, where + "record must start with an item name"), std::nullopt;
        record.name = std::string(fields[0]);
        // An empty std::function tests false and selects the default forms. When a check is given,
        // it alone decides.
        bool fits = check ? check(record.name, fields.size()) : DefaultRecordCheck(fields.size());
        if (!fits) return Fail(error, where + "wrong number of fields for " + record.name), std::nullopt;
        for (size_t k = 1; k < fields.size(); ++k) {
            auto value = ParseLevelNumber(fields[k]);
            if (!value) return Fail(error, where + "bad number"), std::nullopt;
            record.numbers.push_back(*value);
        }
        level.records.push_back(std::move(record));
    }
    if (lineNumber < 2)
        return Fail(error, "level text needs a camera line and a character line"), std::nullopt;
    return level;
}

std::string FormatLevelNumber(float value) {
    // Zero (of either sign) and values the reader would refuse are written as 0.
    if (value == 0 || !std::isfinite(value)) return "0";
    // The longest results, such as "-1.234567e-38", take 13 characters, well within the buffer.
    char buffer[32];
    // to_chars never looks at the locale; with a precision it follows printf's %.7g.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// Numbers are narrowed to float and cut to seven significant digits, so 1.23456789 is written as
// 1.234568. Names go out unchanged and must hold no space, or they read back as several fields.
std::string WriteLevelText(const LevelText& level) {
    std::string text = std::to_string(level.cameraPreset) + "\n";
    for (size_t k = 0; k < 3; ++k) {
        text += FormatLevelNumber(ToLevelFloat(level.character[k]));
        text += k < 2 ? ' ' : '\n';
    }
    for (const LevelTextRecord& record : level.records) {
        text += record.name;
        for (double number : record.numbers) {
            text += ' ';
            text += FormatLevelNumber(ToLevelFloat(number));
        }
        text += '\n';
    }
    return text;
}

std::optional<std::map<std::string, size_t, std::less<>>> ReadItemRecordFields(std::string_view catalogue,
                                                                               std::string* error) {
    std::map<std::string, size_t, std::less<>> fields;
    std::string section;
    size_t lineNumber = 0;
    while (!catalogue.empty()) {
        size_t end = catalogue.find('\n');
        std::string_view line = TrimLevelLine(catalogue.substr(0, end));
        // The last line may lack a line feed here, unlike in level text: the whole remainder is
        // then taken and the loop ends.
        catalogue.remove_prefix(end == std::string_view::npos ? catalogue.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // One character cannot be both braces, so the line has at least two and `size() - 2`
        // cannot wrap around.
        if (line.front() == '{' && line.back() == '}') {
            section = std::string(TrimLevelLine(line.substr(1, line.size() - 2)));
            continue;
        }
        size_t equals = line.find('=');
        if (equals == std::string_view::npos || TrimLevelLine(line.substr(0, equals)) != "recordFields")
            continue;
        std::string_view value = TrimLevelLine(line.substr(equals + 1));
        size_t count = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), count);
        // A key before any section, or under "{}", has no item to belong to and is refused, as are
        // trailing characters after the count.
        if (section.empty() || ec != std::errc() || p != value.data() + value.size() || count < 7 ||
            count > 1000) {
            Fail(error, "line " + std::to_string(lineNumber) + ": recordFields must be a count of 7 or more");
            return std::nullopt;
        }
        // If an item gives the key twice, the later count replaces the earlier one.
        fields[section] = count;
    }
    return fields;
}

LevelRecordCheck MakeRecordCheck(std::map<std::string, size_t, std::less<>> fields) {
    return [fields = std::move(fields)](std::string_view name, size_t fieldCount) {
        // The map's transparent std::less<> lets find take the string_view without building a
        // std::string.
        auto found = fields.find(name);
        return found != fields.end() && found->second == fieldCount;
    };
}

const LevelRecordCheck& BuiltInRecordCheck() {
    static const LevelRecordCheck check = [] {
        auto fields = ReadItemRecordFields(std::string_view(BUILT_IN_CATALOGUE, BUILT_IN_CATALOGUE_SIZE));
        // If the catalogue cannot be read, the empty map makes a check that refuses every record.
        return MakeRecordCheck(fields ? std::move(*fields) : std::map<std::string, size_t, std::less<>>{});
    }();
    return check;
}

}  // namespace formats
