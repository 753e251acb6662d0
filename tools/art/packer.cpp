// Shelf packing: rectangles sorted tallest first fill rows ("shelves") left to right, page by page.
#include "tools/art/packer.h"

#include <algorithm>
#include <numeric>

namespace art {

namespace {

// Assigns rectangles to pages by trying page sizes from small to large. Pack sorts the indices and
// calls FillPage for one candidate after another until the remaining pictures fit; if even the
// largest cannot hold them, that page is kept and the leftovers go to the next. FillPage relies on
// the sorted order, and both write positions through the original indices, so the results line up
// with the input.
struct Shelf {
    int y = 0;
    int height = 0;
    // The next free column, with the gap after the previous picture already added.
    int nextX = 0;
};

// Places what fits of `order` (indices still to place) on one page of w x h; returns the indices placed.
std::vector<size_t> FillPage(const std::vector<PackSize>& sizes, const std::vector<size_t>& order,
                             int padding, int w, int h, int page, std::vector<Placement>& places) {
    std::vector<Shelf> shelves;
    int nextY = padding;
    std::vector<size_t> placed;
    for (size_t index : order) {
        const PackSize& s = sizes[index];
        Shelf* chosen = nullptr;
        for (Shelf& shelf : shelves) {
            // Takes the first shelf with room. As pictures come tallest first, later ones are no
            // higher than an existing shelf, so the width decides.
            if (s.height <= shelf.height && shelf.nextX + s.width + padding <= w) {
                chosen = &shelf;
                break;
            }
        }
        if (!chosen && nextY + s.height + padding <= h && padding + s.width + padding <= w) {
            shelves.push_back({nextY, s.height, padding});
            nextY += s.height + padding;
            // Valid for this picture only, since a later push_back may move the shelves.
            chosen = &shelves.back();
        }
        // Skips instead of stopping: a smaller picture further on may still fit.
        if (!chosen) continue;
        places[index] = {page, chosen->nextX, chosen->y};
        chosen->nextX += s.width + padding;
        placed.push_back(index);
    }
    return placed;
}

}  // namespace

std::optional<Packing> Pack(const std::vector<PackSize>& sizes, int padding, int maxPage,
                            std::string* error) {
    Packing packing;
    packing.places.resize(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const PackSize& s = sizes[i];
        // A picture too large for an empty page would stay in left forever, so it is refused
        // before the loop below.
        if (s.width <= 0 || s.height <= 0 || s.width + 2 * padding > maxPage ||
            s.height + 2 * padding > maxPage) {
            if (error)
                *error = "picture " + std::to_string(i) + " (" + std::to_string(s.width) + "x" +
                         std::to_string(s.height) + ") does not fit a page of " + std::to_string(maxPage);
            return std::nullopt;
        }
    }
    std::vector<size_t> left(sizes.size());
    std::iota(left.begin(), left.end(), 0);
    std::stable_sort(left.begin(), left.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height) return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    // Page sizes from the smallest up, wide before square: 64x32, 64x64, 128x64, ...
    std::vector<PackSize> candidates;
    for (int side = 32; side <= maxPage; side *= 2) {
        if (side / 2 >= 32) candidates.push_back({side, side / 2});
        candidates.push_back({side, side});
    }
    while (!left.empty()) {
        const int page = static_cast<int>(packing.pages.size());
        std::vector<size_t> placed;
        PackSize used{};
        // With five 16x16 pictures and padding 2, 32x32 holds one, 64x32 holds three in a row and
        // 64x64 holds all five, so the search stops there. A trial overwrites positions left by
        // the one before it.
        for (const PackSize& candidate : candidates) {
            placed = FillPage(sizes, left, padding, candidate.width, candidate.height, page, packing.places);
            used = candidate;
            if (placed.size() == left.size()) break;
        }
        packing.pages.push_back(used);
        std::vector<size_t> rest;
        std::vector<bool> done(sizes.size(), false);
        for (size_t index : placed)
            done[index] = true;
        // Keeps the sorted order that FillPage needs for the next page.
        for (size_t index : left) {
            if (!done[index]) rest.push_back(index);
        }
        left = std::move(rest);
    }
    return packing;
}

}  // namespace art
