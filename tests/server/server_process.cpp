// A server child process: fork, exec, read the port it logs, stop it.
#include "tests/server/server_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace server_test {

ServerProcess::ServerProcess(const std::string& binary, const std::vector<std::string>& args) {
    char pattern[] = "/tmp/ostrilon-server-process.XXXXXX";
    int fd = ::mkstemp(pattern);
    if (fd < 0) return;
    logPath = pattern;
    std::vector<std::string> all = {binary, "--listen", "127.0.0.1:0"};
    all.insert(all.end(), args.begin(), args.end());
    // Everything the child needs is made before the fork: other threads of this process may hold
    // the allocator's lock when it happens.
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid = ::fork();
    if (pid == 0) {
        ::dup2(fd, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(fd);
    if (pid < 0) return;
    const std::regex listening(R"(\[server\] listening on [^ ]*:([0-9]+))");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        std::smatch found;
        std::string log = Log();
        if (std::regex_search(log, found, listening)) {
            port = uint16_t(std::stoi(found[1]));
            return;
        }
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

ServerProcess::~ServerProcess() {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(pid, nullptr, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!logPath.empty()) ::unlink(logPath.c_str());
}

std::string ServerProcess::Log() const {
    std::ifstream in(logPath);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace server_test
