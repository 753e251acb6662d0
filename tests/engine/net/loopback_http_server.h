// A tiny HTTP/1.1 server on 127.0.0.1 (ephemeral port) for client tests: records requests, answers as told.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct RecordedRequest {
    std::string method, target, headers, body;
    /// The value of a header (case-insensitive name), or "\x01" when the header is absent.
    std::string Header(const std::string& name) const {
        std::string lower = Lower(headers), key = "\r\n" + Lower(name) + ":";
        size_t at = lower.find(key);
        if (at == std::string::npos) return "\x01";
        size_t start = at + key.size(), end = headers.find("\r\n", start);
        std::string v = headers.substr(start, end - start);
        while (!v.empty() && v.front() == ' ')
            v.erase(0, 1);
        return v;
    }
    static std::string Lower(std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
};

struct StubAnswer {
    int status = 200;
    std::string body;
    /// Seconds to wait before answering (for time-outs).
    double delay = 0;
};

/// Serves one connection at a time on its own thread until destroyed, or with `concurrent` each connection
/// on a thread of its own (so a slow answer does not hold up the next). `answer` picks the reply per
/// request; with `concurrent` it is called from several threads at once.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::function<StubAnswer(const RecordedRequest&)> answer,
                                bool concurrent = false)
        : answer(std::move(answer)), concurrent(concurrent) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        worker = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stop = true;
        worker.join();
        for (std::thread& t : handlers)
            t.join();
        ::close(listener);
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    std::vector<RecordedRequest> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }

private:
    void Serve() {
        while (!stop) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) continue;
            if (concurrent)
                handlers.emplace_back([this, client] { Handle(client); });
            else
                Handle(client);
        }
    }
    void Handle(int client) {
        std::string data;
        char buffer[4096];
        size_t headerEnd = std::string::npos, need = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline && !stop) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<size_t>(n));
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                RecordedRequest probe;
                probe.headers = data.substr(0, headerEnd + 2);
                std::string length = probe.Header("Content-Length");
                need = headerEnd + 4 + (length == "\x01" ? 0 : std::stoul(length));
            }
            if (headerEnd != std::string::npos && data.size() >= need) break;
        }
        RecordedRequest r;
        size_t lineEnd = data.find("\r\n");
        std::string line = data.substr(0, lineEnd);
        size_t sp1 = line.find(' '), sp2 = line.find(' ', sp1 + 1);
        r.method = line.substr(0, sp1);
        r.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        if (headerEnd != std::string::npos) {
            r.headers = data.substr(lineEnd, headerEnd + 2 - lineEnd);
            r.body = data.substr(headerEnd + 4);
        }
        {
            std::lock_guard lock(mutex);
            requests.push_back(r);
        }
        StubAnswer a = answer(r);
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(a.delay);
        while (!stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::string reply = "HTTP/1.1 " + std::to_string(a.status) +
                            " Stub\r\nContent-Length: " + std::to_string(a.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + a.body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    std::function<StubAnswer(const RecordedRequest&)> answer;
    bool concurrent = false;
    std::vector<std::thread> handlers;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread worker;
    std::mutex mutex;
    std::vector<RecordedRequest> requests;
};

}  // namespace nettest
