// DailyTable: the daily reward's hints per day of the streak, and when the next day's reward opens.
#pragma once

#include <chrono>
#include <vector>

namespace OstrilonGame {

/// A plain value held by GameSystem; the remote configuration may replace the table.
class DailyTable {
public:
    /// Days in the streak.
    int Count() const { return static_cast<int>(hints.size()); }
    /// The hints of day `day` (0 is the first); 1 for a day outside the table.
    int HintsOn(int day) const;
    /// Replaces the table; an empty one leaves it as it is.
    void Set(const std::vector<int>& table);
    const std::vector<int>& Hints() const { return hints; }
    /// Tomorrow at 12:00:00 local time after `now`, keeping the sub-second part of `now`.
    static std::chrono::system_clock::time_point NextOpening(std::chrono::system_clock::time_point now);

private:
    std::vector<int> hints{1, 1, 1, 2, 2, 2, 3};
};

}  // namespace OstrilonGame
