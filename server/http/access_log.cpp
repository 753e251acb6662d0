// The access log writer.
#include "server/http/access_log.h"

#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace server {

std::string JsonEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

bool AccessLog::Open(const std::string& where, std::string* error) {
    if (where == "off" || where.empty()) return true;
    if (where == "-") {
        file = stderr;
        return true;
    }
    // "%p" names one file per process. A file is held with an exclusive lock: two processes
    // appending to one file would interleave partial lines, so the second one refuses to start.
    std::string path = where;
    for (size_t at; (at = path.find("%p")) != std::string::npos;)
        path.replace(at, 2, std::to_string(::getpid()));
    file = std::fopen(path.c_str(), "a");
    if (!file) {
        if (error) *error = "cannot open access log " + path;
        return false;
    }
    if (::flock(::fileno(file), LOCK_EX | LOCK_NB) != 0) {
        std::fclose(file);
        file = nullptr;
        if (error)
            *error = "access log " + path +
                     " is in use by another process (put %p in its name for one file per process, or log "
                     "to - )";
        return false;
    }
    owned = true;
    // Line-buffered: each line reaches the file in one write as it is logged, so a process killed
    // outright (SIGKILL, the OOM killer) loses at most the line being written, and tools reading the
    // file see every answered request at once. One write call per request costs about a microsecond.
    std::setvbuf(file, nullptr, _IOLBF, 1 << 16);
    return true;
}

AccessLog::~AccessLog() {
    Flush();
    if (owned) std::fclose(file);
}

void AccessLog::Write(std::string_view remote, std::string_view method, std::string_view path, int status,
                      size_t bytes, double milliseconds) {
    if (!file) return;
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    char tail[96];
    std::snprintf(tail, sizeof tail, "\",\"status\":%d,\"bytes\":%zu,\"ms\":%.3f}\n", status, bytes,
                  milliseconds);
    std::string line = "{\"time\":\"" + std::string(stamp) + "." + std::to_string(1000 + millis).substr(1) +
                       "Z\",\"remote\":\"" + JsonEscape(remote) + "\",\"method\":\"" + JsonEscape(method) +
                       "\",\"path\":\"/" + JsonEscape(path) + tail;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), file);
}

void AccessLog::Flush() {
    std::lock_guard lock(mutex);
    if (file) std::fflush(file);
}

}  // namespace server
