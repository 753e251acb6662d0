// Structured access log: one JSON object per request, one per line.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

/// Writes to stderr ("-"), a file (appended; "%p" in its name becomes the process id; held locked
/// so no second process shares it), or nowhere ("off"). Thread-safe; lines are buffered
/// and flushed by `Flush` (the server calls it about once a second and at shutdown).
class AccessLog {
public:
    /// False and a reason in `error` when the file cannot be opened.
    bool Open(const std::string& where, std::string* error);
    ~AccessLog();
    bool Enabled() const { return file != nullptr; }
    void Write(std::string_view remote, std::string_view method, std::string_view path, int status,
               size_t bytes, double milliseconds);
    void Flush();

private:
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool owned = false;
};

/// Escapes text for a JSON string value (without the quotes).
std::string JsonEscape(std::string_view text);

}  // namespace server
