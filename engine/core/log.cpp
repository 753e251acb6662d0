// Log lines: formatting, the ring of recent lines, the log file and the sinks, all behind one mutex.
#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

// Turns each accepted message into a single text line and passes it, under one mutex, to stderr,
// the log file, a bounded list of recent lines and the registered sinks, in that order. The level
// filter runs before any formatting or locking. A thread that logs from within a sink takes a
// shorter path that writes to stderr alone. Opening a file first shifts the logs of earlier runs
// down by one generation.
constexpr std::size_t RING_CAPACITY = 200;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> recent;
    std::FILE* file = nullptr;
    // Atomic so that the nested-write path below may read them without the mutex.
    std::atomic<LogLevel> minimumLevel{LogLevel::INFO};
    std::atomic<bool> stderrEnabled{true};
    std::map<int, LogSink> sinks;
    int nextSinkId = 1;
    // Called from Write with the mutex held, so it must not log or call other functions here that
    // lock.
    std::function<int64_t()> clock;  // empty: the system clock
};

// Never destroyed: static destructors in other files may still log during exit.
LogState& State() {
    static LogState* state = new LogState();
    return *state;
}

// Set while this thread runs the sinks, so that a sink that logs cannot deadlock on the mutex.
thread_local bool insideSinks = false;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::DEBUG:
            return "D ";
        case LogLevel::INFO:
            return "I ";
        case LogLevel::IMPORTANT:
            return "! ";
        case LogLevel::WARNING:
            return "W ";
        case LogLevel::ERROR:
            return "E ";
    }
    return "? ";
}

std::string TimeStamp(const std::function<int64_t()>& clock) {
    const int64_t now = clock ? clock()
                              : std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
    // Division truncates toward zero, so times before the epoch need one second less: -1 ms gives
    // second -1 and 999 ms, not second 0.
    const std::time_t seconds = static_cast<std::time_t>(now / 1000 - (now % 1000 < 0 ? 1 : 0));
    const int millis = static_cast<int>(((now % 1000) + 1000) % 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text.data() + length, text.size() - length, ".%03dZ", millis);
    return text.data();
}

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
}

bool IsBracketed(std::string_view tag) {
    // The size test comes first because front() and back() need a non-empty view. "Log" becomes
    // "[Log]", while "[Log]" is kept as it is.
    return tag.size() >= 2 && tag.front() == '[' && tag.back() == ']';
}

}  // namespace

std::string Log::FormatBody(LogLevel level, std::string_view tag, std::string_view message) {
    std::string body = Prefix(level);
    if (IsBracketed(tag)) {
        AppendEscaped(body, tag);
    } else {
        body += '[';
        AppendEscaped(body, tag);
        body += ']';
    }
    body += ' ';
    AppendEscaped(body, message);
    return body;
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    LogState& state = State();
    if (level < state.minimumLevel) return;
    const std::string body = FormatBody(level, tag, message);
    // This thread already holds the mutex here, and locking it again would deadlock. The line goes
    // out without a time stamp, since the clock may only be read under the lock.
    if (insideSinks) {
        if (state.stderrEnabled) std::fprintf(stderr, "%s\n", body.c_str());
        return;
    }
    std::lock_guard lock(state.mutex);
    // The time stamp goes between the prefix and the tag: substr(1) drops the level letter of "W
    // [Tag] message" but keeps the space after it.
    const std::string line = Prefix(level) + TimeStamp(state.clock) + body.substr(1);
    if (state.stderrEnabled) std::fprintf(stderr, "%s\n", line.c_str());
    if (state.file) {
        std::fprintf(state.file, "%s\n", line.c_str());
        std::fflush(state.file);
    }
    state.recent.push_back(line);
    if (state.recent.size() > RING_CAPACITY) state.recent.pop_front();
    // Clears the flag even when a sink throws; otherwise this thread's later lines would reach
    // stderr only. It is declared after the lock, so the flag is cleared before the mutex is
    // released.
    struct SinkScope {
        SinkScope() { insideSinks = true; }
        ~SinkScope() { insideSinks = false; }
    } scope;
    // Sinks run in the order of their ids. They get the original tag and message, without escaping
    // or time stamp, and must not call AddSink, RemoveSink or Recent, which lock the mutex.
    for (auto& [id, sink] : state.sinks)
        sink(level, tag, message);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    // The old file is closed before the renames, so lines written from here until the new file is
    // installed do not go to any file.
    CloseFile();
    // Earlier runs move down one generation: <name>.2 becomes <name>.3 (the oldest kept), and so on.
    std::error_code ignored;
    const auto generation = [&file](int n) {
        std::filesystem::path name = file;
        name += "." + std::to_string(n);
        return name;
    };
    // Runs from the oldest down so that no log is overwritten before it has moved: with three
    // kept, .2 goes to .3, then .1 to .2, and the current file to .1 last.
    for (int n = KEPT_LOGS - 1; n >= 1; --n) {
        // A missing generation is skipped, and rename errors are ignored so that they do not stop
        // logging from starting.
        if (std::filesystem::is_regular_file(generation(n), ignored))
            std::filesystem::rename(generation(n), generation(n + 1), ignored);
    }
    if (std::filesystem::is_regular_file(file, ignored))
        std::filesystem::rename(file, generation(1), ignored);
    std::FILE* opened = std::fopen(file.c_str(), "we");
    if (!opened) {
        // Reported before the lock below is taken, because Write locks the same mutex.
        Error("Log", "cannot open the log file " + file.string());
        return false;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file = opened;
    return true;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file) std::fclose(state.file);
    state.file = nullptr;
}

std::vector<std::string> Log::Recent(std::size_t n) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Limits the request to what is stored, so asking for 50 lines when 10 exist returns those 10.
    const std::size_t count = std::min(n, state.recent.size());
    return {state.recent.end() - static_cast<std::ptrdiff_t>(count), state.recent.end()};
}

void Log::ClearRecent() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.recent.clear();
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimumLevel = level;
}

LogLevel Log::MinimumLevel() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.minimumLevel;
}

void Log::SetClock(std::function<int64_t()> unixMillis) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.clock = std::move(unixMillis);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

int Log::AddSink(LogSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // sink.
    const int id = state.nextSinkId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& state = State();
    // Write holds this mutex while sinks run, so removal from another thread waits until a running
    // call has finished.
    std::lock_guard lock(state.mutex);
    state.sinks.erase(id);
}

}  // namespace engine
