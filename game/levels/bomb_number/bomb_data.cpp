// Checking the labels of a numbered-bomb level.
#include "game/levels/bomb_number/bomb_data.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

namespace BombNumber {

namespace {
// Decides whether a list of bomb labels can be played in order. Each label is checked for repeats
// as text and, where it parses completely, also collected as a number. The search for gaps runs
// only if every label was a number, so words or mixed labels pass without it.
std::optional<long long> WholeNumber(const std::string& label) {
    long long value = 0;
    const char* end = label.data() + label.size();
    auto [ptr, ec] = std::from_chars(label.data(), end, value);
    // Text left over, as in "3a", an empty label or a value too large for long long all count as
    // not a number.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

std::string CheckBombOrder(const std::vector<std::string>& labels, int numTokens) {
    // A negative count becomes 0, and one beyond the list is cut to its size.
    const size_t n = std::min(labels.size(), static_cast<size_t>(std::max(numTokens, 0)));
    if (n == 0) return "the data names no bombs";
    // A single bomb is won by any tap on it: there is no order to find.
    if (n == 1) return "one bomb makes no order";
    std::set<std::string> seen;
    std::set<long long> numbers;
    bool allNumbers = true;
    for (size_t i = 0; i < n; ++i) {
        if (!seen.insert(labels[i]).second) return "two bombs are labelled \"" + labels[i] + "\"";
        if (auto number = WholeNumber(labels[i]))
            numbers.insert(*number);
        else
            allNumbers = false;
    }
    if (allNumbers) {
        // The set iterates in ascending order, so tap order plays no part: 5, 3, 4 passes, while
        // 1, 2, 4 stops at 4 with 3 expected.
        long long expected = *numbers.begin();
        for (long long number : numbers) {
            if (number != expected) return "the numbers skip " + std::to_string(expected);
            ++expected;
        }
    }
    return "";
}

}  // namespace BombNumber
