// The single-instance socket: a listener gets each sender's line; stale sockets are replaced; bad
// messages are dropped.
#include "engine/platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using engine::InstanceChannel;
namespace fs = std::filesystem;

// Plays both sides of the single-instance socket from one thread: Listen claims the path, Send
// delivers one line, Receive hands over what has arrived. Because nothing runs in parallel, Send
// has to return before Receive is called, and messages have to wait in between. The socket path is
// derived from a runtime folder and a data folder, so each test's temporary folder keeps its
// sockets apart from those of other tests.
class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "instance_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        socket = InstanceChannel::SocketFor(folder, "/data/one");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path socket;
};

TEST_F(InstanceChannelTest, ALaterLaunchHandsItsLinkToTheListener) {
    EXPECT_FALSE(InstanceChannel::Send(socket, "zeviziviri://Ab3d")) << "nobody listens yet";
    auto listener = InstanceChannel::Listen(socket);
    ASSERT_TRUE(listener.has_value());
    EXPECT_TRUE(listener->Receive().empty());
    EXPECT_TRUE(InstanceChannel::Send(socket, "zeviziviri://Ab3d"));
    EXPECT_TRUE(InstanceChannel::Send(socket, ""));
    // Both messages come back in sending order. An empty message counts as a message: it gives a
    // vector with one empty string, while no message at all gives an empty vector.
    EXPECT_EQ(listener->Receive(), (std::vector<std::string>{"zeviziviri://Ab3d", ""}));
    EXPECT_TRUE(listener->Receive().empty());
    // Another data folder is another instance.
    EXPECT_NE(InstanceChannel::SocketFor(folder, "/data/two"), socket);
    EXPECT_FALSE(InstanceChannel::Send(InstanceChannel::SocketFor(folder, "/data/two"), "x"));
}

TEST_F(InstanceChannelTest, ASocketLeftByACrashedRunIsReplacedAndTheLastListenerCleansUp) {
    {
        // A bound socket whose process is gone: the file stays, nothing answers.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.c_str());
        // bind creates the file, and closing the descriptor does not remove it. As listen is never
        // called, a connection attempt is refused, which is how a dead socket differs from a live
        // one.
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    // Confirms the leftover is really there; without it Listen would have nothing to replace and
    // the test would prove nothing.
    ASSERT_TRUE(fs::exists(socket));
    {
        // The inner scope ends the listener's life before the last check, which expects its
        // destruction to remove the socket file.
        auto listener = InstanceChannel::Listen(socket);
        ASSERT_TRUE(listener.has_value());
        // While it runs, a second listener cannot take its place.
        EXPECT_FALSE(InstanceChannel::Listen(socket).has_value());
        EXPECT_TRUE(InstanceChannel::Send(socket, "hello"));
        EXPECT_EQ(listener->Receive(), std::vector<std::string>{"hello"});
    }
    EXPECT_FALSE(fs::exists(socket));
}

TEST_F(InstanceChannelTest, MessagesWithoutALineEndOrTooLongAreDropped) {
    auto listener = InstanceChannel::Listen(socket);
    ASSERT_TRUE(listener.has_value());
    // One byte over the limit is already refused on the sending side, so the oversized case below
    // has to go through a raw socket to reach the listener.
    EXPECT_FALSE(InstanceChannel::Send(socket, std::string(InstanceChannel::MAX_MESSAGE + 1, 'a')));
    // A raw client that writes too much, or no line end, before closing.
    for (const std::string& raw :
         {std::string(InstanceChannel::MAX_MESSAGE + 10, 'a') + "\n", std::string("no end")}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.c_str());
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(write(fd, raw.data(), raw.size()), static_cast<ssize_t>(raw.size()));
        close(fd);
    }
    // A good message sent after the two bad ones shows that they do not block the channel, and the
    // single-element result shows that neither left a partial line behind.
    EXPECT_TRUE(InstanceChannel::Send(socket, "after"));
    EXPECT_EQ(listener->Receive(), std::vector<std::string>{"after"});
}

TEST_F(InstanceChannelTest, TheRuntimeFolderIsPrivate) {
    const char* saved = getenv("XDG_RUNTIME_DIR");
    // The value is copied because setenv below may invalidate the pointer; afterwards the pointer
    // serves only to tell whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    // A folder others may enter is refused in favour of the private fallback.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    const fs::path runtime = InstanceChannel::RuntimeFolder();
    EXPECT_NE(runtime, folder);
    EXPECT_EQ(fs::status(runtime).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    // With only the owner's bits left, the same folder is accepted, so the earlier refusal was due
    // to the permissions and not to the path.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(InstanceChannel::RuntimeFolder(), folder);
    if (saved)
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
