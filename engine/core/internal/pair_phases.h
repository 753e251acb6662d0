// Enter, stay and exit of touching pairs: the comparison of one step's pairs with the step before.
#pragma once

#include <utility>
#include <vector>

namespace engine {

enum class PairPhase { ENTER, STAY, EXIT };

/// Walks two maps ordered by the same key (the pairs touching in the previous and in this step) and lists
/// each pair once, in key order: EXIT for a key only in `previous`, ENTER for one only in `current`, STAY
/// (with the current value) for one in both. The result points into the maps; listeners run from the list,
/// so they may change the world without disturbing the walk.
template <typename Map>
std::vector<std::pair<PairPhase, const typename Map::mapped_type*>> ComparePairs(const Map& previous,
                                                                                 const Map& current) {
    std::vector<std::pair<PairPhase, const typename Map::mapped_type*>> events;
    auto prev = previous.begin();
    auto cur = current.begin();
    while (prev != previous.end() || cur != current.end()) {
        if (cur == current.end() || (prev != previous.end() && prev->first < cur->first)) {
            events.emplace_back(PairPhase::EXIT, &prev->second);
            ++prev;
        } else if (prev == previous.end() || cur->first < prev->first) {
            events.emplace_back(PairPhase::ENTER, &cur->second);
            ++cur;
        } else {
            events.emplace_back(PairPhase::STAY, &cur->second);
            ++prev;
            ++cur;
        }
    }
    return events;
}

}  // namespace engine
