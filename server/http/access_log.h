// Structured access log: one JSON object per request, one per line.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

/// Writes to stderr ("-"), a file (appended; "%p" in its name becomes the process id; held locked
/// so no second process shares it), or nowhere ("off"). Thread-safe; each line reaches the file
/// (or stderr) as it is written, in one write call, so even a killed process leaves every line it
/// logged. `Flush` is kept for shutdown.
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
