// The INI-style reader: comments, sections in braces, trimmed keys and values, strict errors.
#include "game/model/ini_reader.h"

#include <charconv>

namespace OstrilonGame {

namespace {

std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\f\v");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

constexpr size_t NO_SECTION = SIZE_MAX;

bool HasKey(const IniSection& section, std::string_view key) {
    return section.Find(key) != nullptr;
}

}  // namespace

const std::string* IniSection::Find(std::string_view key) const {
    for (const auto& [k, v] : properties) {
        if (k == key) return &v;
    }
    return nullptr;
}

std::optional<int> IniSection::FindInt(std::string_view key) const {
    const std::string* value = Find(key);
    return value ? ParseInt32(*value) : std::nullopt;
}

const IniSection* IniDocument::FindSection(std::string_view name) const {
    for (const auto& s : sections) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::optional<int> ParseInt32(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IniReader::ParseLine(std::string_view line, IniDocument& doc, size_t& current, std::string& why) const {
    line = Trim(line);
    if (line.empty() || line.starts_with(commentMarker)) return true;
    if (line.starts_with(sectionStart)) {
        if (!line.ends_with(sectionEnd) || line.size() < sectionStart.size() + sectionEnd.size()) {
            why = "a section line must end with \"" + sectionEnd + "\"";
            return false;
        }
        auto name =
            Trim(line.substr(sectionStart.size(), line.size() - sectionStart.size() - sectionEnd.size()));
        if (name.empty()) {
            why = "empty section name";
            return false;
        }
        if (doc.FindSection(name)) {
            why = "repeated section \"" + std::string(name) + "\"";
            return false;
        }
        doc.sections.push_back(IniSection{std::string(name), {}});
        current = doc.sections.size() - 1;
        return true;
    }
    size_t at = line.find(separator);
    if (at == std::string_view::npos) {
        why = "expected a section or \"key " + separator + " value\"";
        return false;
    }
    auto key = Trim(line.substr(0, at));
    if (key.empty()) {
        why = "empty key";
        return false;
    }
    // Indexes, not pointers: adding a section may move the others.
    IniSection& section = current == NO_SECTION ? doc.global : doc.sections[current];
    if (HasKey(section, key)) {
        why = "repeated key \"" + std::string(key) + "\"";
        return false;
    }
    section.properties.emplace_back(std::string(key), std::string(Trim(line.substr(at + separator.size()))));
    return true;
}

std::optional<IniDocument> IniReader::Parse(std::string_view text, std::string* error) const {
    IniDocument doc;
    size_t current = NO_SECTION;
    int lineNumber = 0;
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        std::string why;
        if (!ParseLine(line, doc, current, why)) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        if (text.empty()) break;
    }
    return doc;
}

}  // namespace OstrilonGame
