// The test HTTP client over POSIX sockets.
#include "tests/server/test_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <thread>

namespace server_test {
namespace {

int Connect(uint16_t port, int readTimeoutMs) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    timeval tv{readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[65536];
    while (true) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        bytes.append(buffer, size_t(n));
    }
    return bytes;
}

}  // namespace

HttpAnswer ParseAnswer(const std::string& bytes) {
    HttpAnswer answer;
    size_t headerEnd = bytes.find("\r\n\r\n");
    if (bytes.rfind("HTTP/1.1 ", 0) != 0 || headerEnd == std::string::npos) return answer;
    answer.status = std::stoi(bytes.substr(9, 3));
    size_t pos = bytes.find("\r\n") + 2;
    while (pos < headerEnd) {
        size_t end = bytes.find("\r\n", pos);
        std::string line = bytes.substr(pos, end - pos);
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = line.substr(0, colon);
            for (char& c : name)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            size_t start = line.find_first_not_of(' ', colon + 1);
            answer.headers[name] = start == std::string::npos ? "" : line.substr(start);
        }
        pos = end + 2;
    }
    answer.body = bytes.substr(headerEnd + 4);
    if (auto length = answer.headers.find("content-length"); length != answer.headers.end())
        answer.body = answer.body.substr(0, std::stoul(length->second));
    return answer;
}

HttpAnswer Send(uint16_t port, const std::string& method, const std::string& target, const Headers& headers,
                const std::string& body) {
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    if (!body.empty() || method == "POST" || method == "PUT")
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    return SendRaw(port, {request}, 0, 10000);
}

HttpAnswer SendRaw(uint16_t port, const std::vector<std::string>& pieces, int pauseMs, int readTimeoutMs) {
    int fd = Connect(port, readTimeoutMs);
    if (fd < 0) return {};
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0 && pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        if (!WriteAll(fd, pieces[i])) break;
    }
    std::string bytes = ReadAll(fd);
    ::close(fd);
    return ParseAnswer(bytes);
}

IdleConnection::IdleConnection(uint16_t port, const std::string& source) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        fd = -1;
    }
}

IdleConnection::~IdleConnection() {
    if (fd >= 0) ::close(fd);
}

bool IdleConnection::Closed(int waitMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    char buffer[4096];
    while (true) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(std::max<int64_t>(left.count(), 0))) <= 0) return false;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return true;
    }
}

bool IdleConnection::Write(const std::string& bytes) {
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

std::string IdleConnection::Received(int waitMs) {
    timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        out.append(buffer, size_t(n));
    return out;
}

}  // namespace server_test
