// Reading the palette and filling SVG templates from it.
#include "tools/art/palette.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace art {

namespace {

// Loads named values from JSON and puts them into SVG text. ParsePalette checks the groups and
// flattens them into one map of strings, with colours under their plain key and other values under
// "group.key". FillTemplate looks up the text between "{{" and "}}" in that map, so a template
// must spell the key exactly, blanks included. Both return nullopt on the first problem and accept
// a null error.
bool IsHexColour(const std::string& s) {
    return s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// Numbers print without a trailing ".0" so they drop into SVG attributes as written.
std::string Scalar(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    std::string text = value.dump();
    return text;
}

}  // namespace

std::optional<Palette> ParsePalette(std::string_view json, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Palette> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("the palette is not a JSON object");
    auto colours = j.find("colors");
    if (colours == j.end() || !colours->is_object() || colours->empty())
        return fail("the palette has no \"colors\" object");
    Palette palette;
    for (const auto& [group, members] : j.items()) {
        if (!members.is_object()) return fail("/" + group + " is not an object");
        for (const auto& [key, value] : members.items()) {
            const std::string where = "/" + group + "/" + key;
            // {"colors": {"ink": "#102030"}, "line": {"thin": 2}} gives "ink" = "#102030" and
            // "line.thin" = "2".
            if (group == "colors") {
                if (!value.is_string() || !IsHexColour(value.get<std::string>()))
                    return fail(where + " is not a colour of the form #RRGGBB");
                palette.values[key] = value.get<std::string>();
            } else {
                if (!value.is_string() && !value.is_number())
                    return fail(where + " is not a string or number");
                palette.values[group + "." + key] = Scalar(value);
            }
        }
    }
    return palette;
}

std::optional<std::string> FillTemplate(std::string_view svg, const Palette& palette, std::string_view file,
                                        std::string* error) {
    std::string out;
    out.reserve(svg.size());
    size_t at = 0;
    while (true) {
        const size_t open = svg.find("{{", at);
        if (open == std::string_view::npos) break;
        // Counts the newlines before the opening braces, so the first line is 1.
        const auto line = 1 + std::count(svg.begin(), svg.begin() + static_cast<long>(open), '\n');
        const std::string where = std::string(file) + ":" + std::to_string(line) + ": ";
        const size_t close = svg.find("}}", open + 2);
        // The search for "}}" may run past the line end. Refusing that keeps a forgotten close
        // from pairing with the next token's braces.
        if (close == std::string_view::npos ||
            svg.substr(open + 2, close - open - 2).find('\n') != std::string_view::npos) {
            if (error) *error = where + "\"{{\" is not closed by \"}}\" on its line";
            return std::nullopt;
        }
        const std::string_view token = svg.substr(open + 2, close - open - 2);
        auto it = palette.values.find(token);
        if (it == palette.values.end()) {
            if (error) *error = where + "\"" + std::string(token) + "\" is not in the palette";
            return std::nullopt;
        }
        out.append(svg.substr(at, open - at));
        out += it->second;
        // Continues after the closing braces in the source text, so braces inside an inserted
        // value are not expanded again.
        at = close + 2;
    }
    // Adds the text after the last token, or the whole file when it has none.
    out.append(svg.substr(at));
    return out;
}

}  // namespace art
