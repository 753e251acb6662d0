// DailyTable: the table's look-ups and the next opening in local time.
#include "game/model/daily_table.h"

#include <ctime>

namespace OstrilonGame {

int DailyTable::HintsOn(int day) const {
    if (day < 0 || static_cast<size_t>(day) >= hints.size()) return 1;
    return hints[static_cast<size_t>(day)];
}

void DailyTable::Set(const std::vector<int>& table) {
    if (!table.empty()) hints = table;
}

std::chrono::system_clock::time_point DailyTable::NextOpening(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    std::time_t t = system_clock::to_time_t(time_point_cast<seconds>(now));
    auto subSecond = now - time_point_cast<seconds>(now);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_mday += 1;
    local.tm_hour = 12;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return system_clock::from_time_t(std::mktime(&local)) + duration_cast<system_clock::duration>(subSecond);
}

}  // namespace OstrilonGame
