// Process-wide log: levelled, tagged lines to stderr, a log file, an in-memory ring and test sinks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// DEBUG lines are for a developer chasing a problem and are dropped unless the minimum level is lowered.
enum class LogLevel { DEBUG, INFO, IMPORTANT, WARNING, ERROR };

/// Receives every line at or above the minimum level: the tag as the caller passed it, and the message.
using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view message)>;

/// Static log. Every function is thread-safe (one mutex); the log outlives main() and needs no set-up.
/// A line reads "I 2026-01-31T12:00:00.000Z [Tag] message" with the prefix D, I, !, W or E per level.
class Log {
public:
    /// Writes one line; line breaks inside the message are written as "\n" so that a line stays one line.
    static void Write(LogLevel level, std::string_view tag, std::string_view message);
    static void Debug(std::string_view tag, std::string_view message) {
        Write(LogLevel::DEBUG, tag, message);
    }
    static void Info(std::string_view tag, std::string_view message) { Write(LogLevel::INFO, tag, message); }
    static void Important(std::string_view tag, std::string_view message) {
        Write(LogLevel::IMPORTANT, tag, message);
    }
    static void Warning(std::string_view tag, std::string_view message) {
        Write(LogLevel::WARNING, tag, message);
    }
    static void Error(std::string_view tag, std::string_view message) {
        Write(LogLevel::ERROR, tag, message);
    }

    /// How many earlier runs' logs OpenFile keeps, as "<name>.1" (the latest) .. "<name>.3".
    static constexpr int KEPT_LOGS = 3;
    /// Starts writing to `file` (closing any previous one). An existing file is kept as "<name>.1", the
    /// older ones shift to "<name>.2" .. "<name>.<KEPT_LOGS>" and the oldest beyond that is replaced. Each
    /// line is flushed as written so a crash keeps it. False (and an Error line on stderr and the ring) when
    /// the file cannot be opened; the log then has no file.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    /// The last `n` lines (at most 200 are kept), oldest first, formatted as written.
    static std::vector<std::string> Recent(std::size_t n = 50);
    /// Forgets the lines kept for Recent(); for tests.
    static void ClearRecent();

    /// Lines below `level` are dropped everywhere (stderr, file, ring, sinks). The default is INFO.
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    /// Where time stamps come from: milliseconds since the Unix epoch. The system clock by default; a run
    /// that fixes its wall clock (the game's --now) sets it so that the log and the events agree. An
    /// empty function restores the system clock. The function is called with the log's lock held.
    static void SetClock(std::function<int64_t()> unixMillis);
    /// stderr output is on by default.
    static void SetStderrEnabled(bool enabled);

    /// Sinks run on the writing thread with the log's lock held: they must be quick and must not block
    /// on another thread that logs. A line a sink itself logs goes to stderr only. Returns an id for
    /// RemoveSink; after RemoveSink returns the sink is never called again.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);

    /// The formatted line without its time stamp, e.g. "W [Tag] message"; exposed for tests and dumps.
    static std::string FormatBody(LogLevel level, std::string_view tag, std::string_view message);
};

}  // namespace engine
