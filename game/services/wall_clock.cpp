// WallClock: the system clock, or a fixed start advanced by the engine's real time.
#include "game/services/wall_clock.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Corvane {

namespace {
std::optional<std::chrono::system_clock::time_point> start;

bool ReadNumber(std::string_view& text, size_t digits, int& out) {
    if (text.size() < digits) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + digits, out);
    if (ec != std::errc() || end != text.data() + digits) return false;
    text.remove_prefix(digits);
    return true;
}

bool Expect(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// Minutes east of UTC from "Z", "+hh:mm" or "-hh:mm" (empty means UTC).
bool ReadZone(std::string_view text, int& minutes) {
    minutes = 0;
    if (text.empty() || text == "Z") return true;
    int sign = text.front() == '+' ? 1 : (text.front() == '-' ? -1 : 0);
    if (sign == 0) return false;
    text.remove_prefix(1);
    int h = 0, m = 0;
    if (!ReadNumber(text, 2, h) || !Expect(text, ':') || !ReadNumber(text, 2, m) || !text.empty())
        return false;
    if (h > 23 || m > 59) return false;
    minutes = sign * (h * 60 + m);
    return true;
}
}  // namespace

std::chrono::system_clock::time_point WallClock::Now() {
    if (!start) return std::chrono::system_clock::now();
    auto elapsed = std::chrono::duration<double>(engine::Time::RealtimeSinceStartupD());
    return *start + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

void WallClock::SetStart(std::chrono::system_clock::time_point value) {
    start = value;
    // The log's time stamps read the same clock as the events, so one run's lines and events agree.
    engine::Log::SetClock([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Now().time_since_epoch()).count();
    });
}
void WallClock::ClearStart() {
    start.reset();
    engine::Log::SetClock({});
}

std::optional<std::chrono::system_clock::time_point> WallClock::ParseIso8601(std::string_view text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, zone = 0;
    if (!ReadNumber(text, 4, y) || !Expect(text, '-') || !ReadNumber(text, 2, mo) || !Expect(text, '-') ||
        !ReadNumber(text, 2, d))
        return std::nullopt;
    if (!text.empty()) {
        if (!Expect(text, 'T') || !ReadNumber(text, 2, h) || !Expect(text, ':') || !ReadNumber(text, 2, mi))
            return std::nullopt;
        if (!text.empty() && text.front() == ':' && (!Expect(text, ':') || !ReadNumber(text, 2, s)))
            return std::nullopt;
        if (!ReadZone(text, zone)) return std::nullopt;
    }
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s} - minutes{zone};
}

}  // namespace Corvane
