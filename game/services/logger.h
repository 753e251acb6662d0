// Logger: the application services' levelled log with a bracketed tag, "[Corvane]" by default.
#pragma once

#include <string_view>

namespace Corvane {

/// Static; forwards to the engine log. Safe from any thread (the engine log is).
class Logger {
public:
    static constexpr std::string_view TAG = "[Corvane]";
    /// Developer detail, dropped unless the log's minimum level is lowered to DEBUG.
    static void Debug(std::string_view message, std::string_view tag = TAG);
    static void Info(std::string_view message, std::string_view tag = TAG);
    static void Important(std::string_view message, std::string_view tag = TAG);
    static void Warning(std::string_view message, std::string_view tag = TAG);
    static void Error(std::string_view message, std::string_view tag = TAG);
};

}  // namespace Corvane
