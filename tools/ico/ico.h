// ICO files from PNG pictures: the container format browsers read for a site icon.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// The width and height of a PNG from its header; no value when `png` is not a PNG.
std::optional<std::pair<int, int>> PngSize(std::string_view png);

/// An ICO holding each PNG as it is (PNG entries, readable by every current browser), in the order
/// given. No value and `error` when a picture is not a PNG, is larger than 256 pixels, or none is given.
std::optional<std::string> BuildIco(const std::vector<std::string>& pngs, std::string* error);

}  // namespace tools
