// Load helpers for bench/server/run_load.sh, loopback only:
//   load_client idle PORT SOURCE COUNT SECONDS
//     opens COUNT connections to 127.0.0.1:PORT from the loopback address SOURCE, sends nothing,
//     holds them SECONDS, and prints how many stayed open, were refused (503) or closed.
//   load_client analytics PORT APP_TOKEN VOTES_FILE RATE SECONDS
//     posts one analytics batch (an attempt of one level by one seeded player, with that player's
//     session) RATE times a second for SECONDS over one kept-alive connection, and prints the counts.
//   load_client votes PORT APP_TOKEN VOTES_FILE CONNECTIONS SECONDS ACKED_OUT
//     sends the file's votes over CONNECTIONS kept-alive connections until SECONDS pass or the server
//     goes away, and writes "LEVEL VOTER" for every vote answered 200 with "counted":true.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Binds to `source` before connecting, so the caller decides which loopback address the connection
// comes from. The port of `local` stays 0, which lets the kernel pick a free one. Returns a
// blocking descriptor that the caller must close, or -1 on failure, with nothing left open.
int Connect(uint16_t port, const char* source) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(port);
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Opening and holding share one deadline, so time spent connecting shortens the hold: with 10
// seconds and 3 spent connecting, the sockets idle for 7. If the deadline passes during the
// opening loop, the remaining attempts are skipped and count neither as connected nor as failed.
int Idle(uint16_t port, const char* source, int count, int seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::vector<int> fds;
    int failed = 0;
    for (int i = 0; i < count && std::chrono::steady_clock::now() < deadline; ++i) {
        int fd = Connect(port, source);
        if (fd < 0) {
            ++failed;
            continue;
        }
        fds.push_back(fd);
    }
    std::this_thread::sleep_until(deadline);
    // Whatever the server sent (a refusal) or closed is readable now; the rest are still waiting.
    int open = 0, refused = 0, closed = 0;
    for (int fd : fds) {
        pollfd p{fd, POLLIN, 0};
        // A zero timeout makes this a check rather than a wait. A result of 0 means no data, end
        // of stream or error is pending, which is what an untouched idle connection looks like.
        if (::poll(&p, 1, 0) == 0) {
            ++open;
        } else {
            char buffer[256];
            ssize_t n = ::recv(fd, buffer, sizeof buffer - 1, MSG_DONTWAIT);
            // The test `n > 0` has to come first, because a recv error gives -1 and the cast to
            // size_t would turn that into a huge length. The spaces around 503 match the code in a
            // status line such as "HTTP/1.1 503 Service Unavailable". An end of stream, an error
            // or different data counts as closed.
            if (n > 0 && std::string(buffer, size_t(n)).find(" 503 ") != std::string::npos)
                ++refused;
            else
                ++closed;
        }
        ::close(fd);
    }
    std::printf(
        "idle %s: %zu connected, %d still open after %d s, %d refused with 503, %d closed, %d failed\n",
        source, fds.size(), open, seconds, refused, closed, failed);
    return 0;
}

// Reads one answer of a kept-alive connection; its status, or 0 when the connection broke.
int ReadAnswer(int fd) {
    // Bytes pile up here until the blank line that ends the headers has arrived, since one recv
    // may return just part of an answer. The string is local, so bytes beyond this answer would be
    // lost; that holds up because callers send the next request after the previous answer was
    // read.
    std::string data;
    char buffer[4096];
    while (true) {
        size_t end = data.find("\r\n\r\n");
        if (end != std::string::npos) {
            size_t length = 0;
            // A match past `end` lies in the body and is ignored. The 16 below is the length of
            // "Content-Length: ", the same in both spellings. Without the header the body is taken
            // as empty.
            size_t at = data.find("Content-Length: ");
            if (at == std::string::npos) at = data.find("content-length: ");
            if (at != std::string::npos && at < end)
                length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
            // The body is drained although its content is not used; left in the socket, it would
            // be read as the start of the next answer. The 4 is the blank line "\r\n\r\n".
            while (data.size() < end + 4 + length) {
                ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) return 0;
                data.append(buffer, size_t(n));
            }
            // Skips the 9 characters of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200.
            return std::atoi(data.c_str() + 9);
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return 0;
        data.append(buffer, size_t(n));
    }
}

int Analytics(uint16_t port, const std::string& appToken, const std::string& votesFile, int rate,
              int seconds) {
    // Lines of "/player/ugc/vote?ex_uid=fb_X&id=LEVEL&h=... TOKEN": a player, a level, a session.
    std::vector<std::pair<std::string, std::string>> plays;
    std::ifstream in(votesFile);
    for (std::string line; std::getline(in, line) && plays.size() < 200000;) {
        size_t id = line.find("&id="), hash = line.find("&h="), space = line.find(' ');
        if (id == std::string::npos || hash == std::string::npos || space == std::string::npos) continue;
        // The 4 skips "&id=", so "...&id=L1&h=ab TOK" gives level "L1" and session "TOK". Lines
        // lacking one of the three marks were passed over above.
        plays.emplace_back(line.substr(id + 4, hash - id - 4), line.substr(space + 1));
    }
    if (plays.empty()) {
        std::fprintf(stderr, "no plays in %s\n", votesFile.c_str());
        return 1;
    }
    int fd = Connect(port, "127.0.0.1");
    if (fd < 0) return std::fprintf(stderr, "cannot connect\n"), 1;
    // Turns off Nagle's algorithm, so a small request leaves at once instead of waiting for
    // earlier data to be acknowledged.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto start = std::chrono::steady_clock::now();
    auto period = std::chrono::microseconds(1000000 / rate);
    int sent = 0, ok = 0, other = 0;
    for (int i = 0; i < rate * seconds; ++i) {
        // Send times are counted from `start`, not from the previous request, so delays don't add
        // up. At a rate of 50 the period is 20 ms and request 10 is due at 200 ms. When an answer
        // comes late, the next sends go out without sleeping until the schedule is caught up. One
        // request is in flight at a time, so slow answers can still hold the real rate below
        // `rate`.
        std::this_thread::sleep_until(start + period * i);
        const auto& [level, token] = plays[size_t(i) % plays.size()];
        std::string body =
            "[{\"name\":\"ugc_attempt\",\"value\":\"" + level +
            "\",\"time\":\"2026-12-24T00:00:00Z\"},{\"name\":\"level_start\",\"value\":\"1:x\"}]";
        std::string request =
            "POST /analytics/events HTTP/1.1\r\nHost: 127.0.0.1\r\nCorvane-Token: " + appToken +
            "\r\nSocial-Token: " + token +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n" + body;
        // MSG_NOSIGNAL makes a send to a closed connection return an error instead of raising
        // SIGPIPE, which would end the process before the counts are printed. A partial send also
        // ends the run.
        if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) break;
        ++sent;
        int status = ReadAnswer(fd);
        // This batch is already in `sent` but gets no status, so `sent` can be one more than the
        // two answer counts together.
        if (status == 0) break;
        (status == 200 ? ok : other) += 1;
    }
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("analytics: %d batches in %.1f s (%.0f a second), %d answered 200, %d other\n", sent, elapsed,
                sent / elapsed, ok, other);
    ::close(fd);
    return 0;
}

// One parsed line of the votes file: `path` is the request target with its query, `token` goes
// into a header, and `level` and `voter` are kept for the acknowledgement list.
struct VoteLine {
    std::string path, token, level, voter;
};

std::vector<VoteLine> ReadVotes(const std::string& file) {
    std::vector<VoteLine> votes;
    std::ifstream in(file);
    // A line needs ex_uid, id and h in that order, then a space and the token.
    // "/player/ugc/vote?ex_uid=fb_7&id=L1&h=ab TOK" gives voter "fb_7", level "L1" and token
    // "TOK"; the 7 and the 4 skip "ex_uid=" and "&id=". Lines missing a mark are dropped.
    for (std::string line; std::getline(in, line);) {
        size_t ex = line.find("ex_uid="), id = line.find("&id="), hash = line.find("&h="),
               space = line.find(' ');
        if (ex == std::string::npos || id == std::string::npos || hash == std::string::npos ||
            space == std::string::npos)
            continue;
        votes.push_back({line.substr(0, space), line.substr(space + 1), line.substr(id + 4, hash - id - 4),
                         line.substr(ex + 7, id - ex - 7)});
    }
    return votes;
}

// Reads one answer's status and body.
int ReadAnswerBody(int fd, std::string& body) {
    std::string data;
    char buffer[4096];
    while (true) {
        size_t end = data.find("\r\n\r\n");
        if (end != std::string::npos) {
            size_t length = 0;
            size_t at = data.find("Content-Length: ");
            if (at != std::string::npos && at < end)
                length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
            while (data.size() < end + 4 + length) {
                ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) return 0;
                data.append(buffer, size_t(n));
            }
            // Cut to the announced length, so the caller searches this answer's body alone. When
            // the connection breaks earlier, `body` is left as it was.
            body = data.substr(end + 4, length);
            return std::atoi(data.c_str() + 9);
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return 0;
        data.append(buffer, size_t(n));
    }
}

int Votes(uint16_t port, const std::string& appToken, const std::string& file, int connections, int seconds,
          const std::string& out) {
    std::vector<VoteLine> votes = ReadVotes(file);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Both vectors get their full size before a thread starts, and thread c touches just slot c,
    // so no lock is needed. `acked` holds indexes into `votes`, which stays unchanged while the
    // threads run.
    std::vector<std::vector<size_t>> acked(static_cast<size_t>(connections));
    std::vector<int> sent(static_cast<size_t>(connections));
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        // `c` is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, c] {
            int fd = Connect(port, "127.0.0.1");
            if (fd < 0) return;
            // Striding by the connection count splits the list without overlap: with 3
            // connections, thread 1 sends votes 1, 4, 7 and so on. The deadline is checked between
            // votes, so an answer being waited for may run past it. A thread that could not
            // connect leaves its share unsent.
            for (size_t i = size_t(c); i < votes.size() && std::chrono::steady_clock::now() < deadline;
                 i += size_t(connections)) {
                std::string request = "POST " + votes[i].path +
                                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nCorvane-Token: " + appToken +
                                      "\r\nSocial-Token: " + votes[i].token + "\r\nContent-Length: 0\r\n\r\n";
                if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
                    break;
                ++sent[size_t(c)];
                std::string body;
                int status = ReadAnswerBody(fd, body);
                if (status == 0) break;  // the server went away: this vote is not acknowledged
                if (status == 200 && body.find("\"counted\":true") != std::string::npos)
                    acked[size_t(c)].push_back(i);
            }
            ::close(fd);
        });
    }
    // Joining first makes the per-thread slots complete and readable here. The output is therefore
    // grouped by connection, not in file order.
    for (auto& thread : threads)
        thread.join();
    std::ofstream result(out);
    size_t total = 0, totalSent = 0;
    for (int c = 0; c < connections; ++c) {
        totalSent += size_t(sent[size_t(c)]);
        for (size_t i : acked[size_t(c)]) {
            result << votes[i].level << " " << votes[i].voter << "\n";
            ++total;
        }
    }
    std::printf("votes: %zu sent, %zu acknowledged as counted\n", totalSent, total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The sizes include the mode word but not the program name. A wrong count falls through to the
    // usage text and exit code 2, just as an unknown mode does.
    if (args.size() == 5 && args[0] == "idle")
        return Idle(uint16_t(std::stoi(args[1])), args[2].c_str(), std::stoi(args[3]), std::stoi(args[4]));
    if (args.size() == 6 && args[0] == "analytics")
        return Analytics(uint16_t(std::stoi(args[1])), args[2], args[3], std::stoi(args[4]),
                         std::stoi(args[5]));
    if (args.size() == 7 && args[0] == "votes")
        return Votes(uint16_t(std::stoi(args[1])), args[2], args[3], std::stoi(args[4]), std::stoi(args[5]),
                     args[6]);
    std::cerr << "usage: load_client idle PORT SOURCE COUNT SECONDS\n"
                 "       load_client votes PORT APP_TOKEN VOTES_FILE CONNECTIONS SECONDS ACKED_OUT\n"
                 "       load_client analytics PORT APP_TOKEN VOTES_FILE RATE SECONDS\n";
    return 2;
}
