// The palette file: named colours, the type scale and fonts, and SVG templates filled in from them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace art {

/// Values by token: colours by their bare name ("ink" -> "#2b2d42"), every other group as "group.key"
/// ("type.title" -> "64", "font.latin" -> "Noto Sans").
struct Palette {
    std::map<std::string, std::string, std::less<>> values;
};

/// Parses {"colors": {"ink": "#RRGGBB", ...}, "type": {...}, "font": {...}}; colours must be "#RRGGBB",
/// other values strings or numbers. nullopt with `error` set otherwise.
std::optional<Palette> ParsePalette(std::string_view json, std::string* error);

/// Replaces every "{{token}}" of an SVG template by the palette's value. An unknown token or an unclosed
/// "{{" is an error naming `file` and the line.
std::optional<std::string> FillTemplate(std::string_view svg, const Palette& palette, std::string_view file,
                                        std::string* error);

}  // namespace art
