// Base::Randomize: the in-place shuffle the modes use to place their answers, pictures and bombs.
#pragma once

#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace Base {

/// Shuffles `values` in place: each position from the first to the second-to-last swaps with one drawn
/// uniformly from itself to the last. The order depends only on `random`'s state, so a seeded source
/// repeats it.
template <typename T>
void Randomize(std::vector<T>& values, engine::Random& random) {
    const int n = static_cast<int>(values.size());
    for (int i = 0; i + 1 < n; ++i)
        std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(random.Range(i, n))]);
}

/// 0, 1, ... n-1 in shuffled order.
inline std::vector<int> ShuffledIndices(int n, engine::Random& random) {
    std::vector<int> indices(static_cast<std::size_t>(n > 0 ? n : 0));
    std::iota(indices.begin(), indices.end(), 0);
    Randomize(indices, random);
    return indices;
}

}  // namespace Base
