// An ostrilon-server process of its own, for tests of several processes over one database.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace server_test {

/// Starts the server binary with `args` (plus "--listen 127.0.0.1:0") and waits until it says which
/// port it listens on; `Running()` is false (and `Log()` says why) when it did not come up within
/// 30 s. The destructor stops it with SIGTERM (SIGKILL after 10 s) and waits for it.
class ServerProcess {
public:
    ServerProcess(const std::string& binary, const std::vector<std::string>& args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    bool Running() const { return port != 0; }
    uint16_t Port() const { return port; }
    /// What the process wrote to standard error so far.
    std::string Log() const;

private:
    pid_t pid = -1;
    uint16_t port = 0;
    std::string logPath;
};

}  // namespace server_test
