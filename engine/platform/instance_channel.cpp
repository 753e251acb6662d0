// The single-instance socket: AF_UNIX stream, one message per connection, peers checked by credentials.
#include "engine/platform/instance_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {

// Lets a later launch pass a line of text to the instance already running, over a Unix socket.
// Both sides derive the same socket path from the runtime and data folders; one listens there and
// polls with Receive(), the other calls Send(). Each side checks that its peer runs as the same
// user before any text is exchanged. The listening object owns the descriptor and the socket file,
// and removes both when it is destroyed.
bool FillAddress(const std::filesystem::path& socket, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    // The terminating zero must fit as well: with Linux's 108-byte field the longest path is 107
    // bytes. A longer one is refused, since cutting it would name another socket.
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The kernel supplies these credentials, so the peer cannot choose them. If they cannot be read,
// the peer counts as another user.
bool SameUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == getuid();
}

// A folder that is the user's own and that no one else may write or enter.
bool PrivateFolder(const std::filesystem::path& folder) {
    struct stat info {};
    // lstat does not follow a symbolic link, so a link to a folder fails the directory test. The
    // mask 077 covers group and others: 0700 passes, while 0755 leaves 055 and fails.
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

}  // namespace

std::filesystem::path InstanceChannel::RuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && PrivateFolder(runtime))
        return runtime;
    std::filesystem::path fallback = "/tmp/ostrilon-" + std::to_string(getuid());
    // The result is ignored because the folder often exists from an earlier launch; the check that
    // follows decides either way.
    mkdir(fallback.c_str(), 0700);
    if (PrivateFolder(fallback)) return fallback;
    Log::Warning("Instance", "no private runtime folder: later launches open their own window");
    return {};
}

std::filesystem::path InstanceChannel::SocketFor(const std::filesystem::path& runtimeFolder,
                                                 const std::filesystem::path& dataFolder) {
    // Each data folder gets its own socket, so runs with different data do not answer for each
    // other. Only the spelling is normalised: "/d/./x" and "/d/x" match, but a trailing separator
    // still makes a difference.
    const std::size_t hash = std::hash<std::string>{}(dataFolder.lexically_normal().string());
    char name[40];
    std::snprintf(name, sizeof name, "ostrilon-%016zx.sock", hash);
    return runtimeFolder / name;
}

bool InstanceChannel::Send(const std::filesystem::path& socket, std::string_view message) {
    sockaddr_un address;
    // Receive() drops messages over the limit, so they are refused before connecting.
    if (!FillAddress(socket, address) || message.size() > MAX_MESSAGE) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The listener's user is checked before the first byte goes out.
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && SameUser(fd);
    std::string line(message);
    // The line end marks a complete message. A line break inside the message would cut it short,
    // because Receive() keeps the text up to the first one.
    line += '\n';
    for (std::size_t at = 0; sent && at < line.size();) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process. A partial send continues from the new offset.
        const ssize_t n = ::send(fd, line.data() + at, line.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
            sent = false;
        else
            at += static_cast<std::size_t>(n);
    }
    close(fd);
    return sent;
}

std::optional<InstanceChannel> InstanceChannel::Listen(const std::filesystem::path& socket) {
    sockaddr_un address;
    if (!FillAddress(socket, address)) return std::nullopt;
    // Non-blocking, so that Receive() can return at once when nobody is waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::nullopt;
    // A socket file nobody answers is left over from a run that ended without cleaning up.
    if (std::filesystem::exists(std::filesystem::symlink_status(socket))) {
        const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool answered =
            probe >= 0 && connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (probe >= 0) close(probe);
        // If an instance did answer, its file stays, the bind below fails and the caller gets
        // nullopt.
        if (!answered) unlink(socket.c_str());
    }
    // bind creates the socket file under the umask, so 077 keeps group and others out from the
    // start. The umask belongs to the whole process and is put back at once.
    const mode_t previous = umask(077);
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    umask(previous);
    if (!bound || listen(fd, 8) != 0) {
        Log::Warning("Instance", "cannot listen at " + socket.string() + ": " + std::strerror(errno));
        close(fd);
        return std::nullopt;
    }
    return InstanceChannel(fd, socket);
}

// The source is left with -1, so its destructor neither closes the descriptor nor removes the
// socket file now owned here.
InstanceChannel::InstanceChannel(InstanceChannel&& other) noexcept
    : fd(std::exchange(other.fd, -1)), socket(std::move(other.socket)) {}

InstanceChannel& InstanceChannel::operator=(InstanceChannel&& other) noexcept {
    if (this != &other) {
        this->~InstanceChannel();
        fd = std::exchange(other.fd, -1);
        socket = std::move(other.socket);
    }
    return *this;
}

InstanceChannel::~InstanceChannel() {
    if (fd < 0) return;
    close(fd);
    unlink(socket.c_str());
}

// Takes every waiting connection in turn and returns the complete lines in order of acceptance. An
// empty line is returned as an empty string.
std::vector<std::string> InstanceChannel::Receive() {
    std::vector<std::string> messages;
    for (;;) {
        const int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;  // EAGAIN: no one else is waiting
        if (!SameUser(client)) {
            Log::Warning("Instance", "ignored a connection from another user");
            close(client);
            continue;
        }
        // The sender writes its one line at once and closes: a short wait is enough.
        std::string line;
        char buffer[256];
        pollfd ready{client, POLLIN, 0};
        // The accepted socket is blocking, so poll guards each read, waiting at most 200 ms. The
        // comparison includes the limit itself so that a message of exactly MAX_MESSAGE bytes can
        // still receive its line end.
        while (line.size() <= MAX_MESSAGE && poll(&ready, 1, 200) > 0) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
            if (line.find('\n') != std::string::npos) break;
        }
        close(client);
        const std::size_t end = line.find('\n');
        // The position of the line end equals the message length, so exactly MAX_MESSAGE passes
        // and one byte more does not.
        if (end == std::string::npos || end > MAX_MESSAGE) {
            Log::Warning("Instance", "ignored a message without a line end or too long");
            continue;
        }
        messages.push_back(line.substr(0, end));
    }
    return messages;
}

}  // namespace engine
