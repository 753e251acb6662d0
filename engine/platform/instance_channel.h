// One running instance per data folder: a second launch hands its message (an app link) to the first
// over a Unix socket in the user's runtime folder, instead of opening another window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Main thread only. The socket's name is made from the data folder, so runs on other data folders
/// (tests, a second profile) are separate instances. Only connections from the same user are read, and
/// each message is at most MAX_MESSAGE bytes of one line.
class InstanceChannel {
public:
    static constexpr std::size_t MAX_MESSAGE = 1024;

    /// $XDG_RUNTIME_DIR, else /tmp/ostrilon-<uid> (created with mode 0700 and checked to be the user's own
    /// and no one else's); empty when neither can be had.
    static std::filesystem::path RuntimeFolder();
    /// The socket for `dataFolder` inside `runtimeFolder`.
    static std::filesystem::path SocketFor(const std::filesystem::path& runtimeFolder,
                                           const std::filesystem::path& dataFolder);

    /// Sends `message` to the instance listening at `socket`; false when none listens (or it is not the
    /// same user's).
    static bool Send(const std::filesystem::path& socket, std::string_view message);
    /// Starts listening at `socket`, replacing a stale socket file that no instance answers. nullopt (with
    /// a Warning) when it cannot listen; the game then runs without taking links from later launches.
    static std::optional<InstanceChannel> Listen(const std::filesystem::path& socket);

    InstanceChannel(InstanceChannel&& other) noexcept;
    InstanceChannel& operator=(InstanceChannel&& other) noexcept;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;
    /// Stops listening and removes the socket file.
    ~InstanceChannel();

    /// The messages that arrived since the last call, without waiting; each without its line end.
    std::vector<std::string> Receive();

private:
    InstanceChannel(int fd, std::filesystem::path socket) : fd(fd), socket(std::move(socket)) {}
    int fd = -1;
    std::filesystem::path socket;
};

}  // namespace engine
