// Packing rectangles into power-of-two atlas pages with a fixed gap around every one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace art {

struct PackSize {
    int width = 0;
    int height = 0;
};

/// Where a rectangle went: its page and its top-left corner there (rows counted from the top).
struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

struct Packing {
    std::vector<Placement> places;  // one per input, in input order
    std::vector<PackSize> pages;    // each side a power of two, at most the maximum
};

/// Packs every rectangle with at least `padding` empty pixels between any two and between each and its
/// page's edges, filling pages of up to `maxPage` square and making each page as small as holds its share.
/// nullopt with `error` set when a rectangle cannot fit even an empty page.
std::optional<Packing> Pack(const std::vector<PackSize>& sizes, int padding, int maxPage, std::string* error);

}  // namespace art
