// A tiny blocking HTTP/1.1 client for the server tests: one connection per request, or raw bytes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace server_test {

struct HttpAnswer {
    int status = 0;                              ///< 0 when the connection failed or closed without an answer
    std::map<std::string, std::string> headers;  ///< names lower-case
    std::string body;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

/// Sends one request with "Connection: close" and reads the whole answer. Thread-safe.
HttpAnswer Send(uint16_t port, const std::string& method, const std::string& target,
                const Headers& headers = {}, const std::string& body = "");

/// Writes `bytes` as they are, waits `pauseMs` between the given pieces, and reads until the server
/// closes or `readTimeoutMs` passes.
HttpAnswer SendRaw(uint16_t port, const std::vector<std::string>& pieces, int pauseMs = 0,
                   int readTimeoutMs = 5000);

/// A connection that sends nothing (an idle client), from a loopback source address such as
/// "127.0.0.2". Closed by the destructor.
class IdleConnection {
public:
    IdleConnection(uint16_t port, const std::string& source = "127.0.0.1");
    ~IdleConnection();
    IdleConnection(IdleConnection&& other) noexcept : fd(other.fd) { other.fd = -1; }
    IdleConnection& operator=(IdleConnection&&) = delete;
    bool Connected() const { return fd >= 0; }
    /// What the server has sent within `waitMs` (empty when it sent nothing).
    std::string Received(int waitMs);
    /// Whether the server has closed the connection, waiting at most `waitMs` for it (anything it
    /// sent before is read and dropped).
    bool Closed(int waitMs);
    /// Sends bytes as they are; false when that failed.
    bool Write(const std::string& bytes);

private:
    int fd = -1;
};

/// Parses the bytes of one answer.
HttpAnswer ParseAnswer(const std::string& bytes);

}  // namespace server_test
