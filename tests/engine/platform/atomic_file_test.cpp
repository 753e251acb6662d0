// Tests for atomic writes and whole-file reads: replacement, failures that keep the old file, no leftovers.
#include "engine/platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"

namespace {

using engine::ReadWholeFile;
using engine::WriteFileAtomically;
namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "atomic_file_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine::Log::SetStderrEnabled(false);
        sinkId = engine::Log::AddSink([this](engine::LogLevel level, std::string_view, std::string_view) {
            if (level == engine::LogLevel::ERROR) ++errors;
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sinkId);
        engine::Log::SetStderrEnabled(true);
        fs::remove_all(folder);
    }
    // Every entry of a folder, so leftover temporary files show up in failures.
    static std::vector<std::string> Entries(const fs::path& where) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    int sinkId = 0;
    int errors = 0;
};

TEST_F(AtomicFileTest, WriteCreatesFoldersReplacesContentAndLeavesNothingElse) {
    const fs::path file = folder / "saves" / "slot1" / "save.bin";
    ASSERT_TRUE(WriteFileAtomically(file, "first version, longer than the second"));
    const std::string binary("sec\0nd\xff", 7);
    ASSERT_TRUE(WriteFileAtomically(file, binary));
    EXPECT_EQ(ReadWholeFile(file), binary);
    EXPECT_EQ(Entries(file.parent_path()), std::vector<std::string>{"save.bin"});
    ASSERT_TRUE(WriteFileAtomically(file, ""));
    EXPECT_EQ(ReadWholeFile(file), std::string());
    EXPECT_EQ(errors, 0);
}

TEST_F(AtomicFileTest, RefusedWritesReturnFalseLogAndLeaveNoTemporary) {
    const fs::path directory = folder / "a-folder";
    fs::create_directories(directory / "inside");
    const fs::path regularFile = folder / "plain";
    ASSERT_TRUE(WriteFileAtomically(regularFile, "plain"));
    struct Case {
        const char* what;
        fs::path target;
    };
    const Case cases[] = {
        {"target is a folder", directory},
        {"parent is a regular file", regularFile / "child.txt"},
        {"no file name", folder / ""},
    };
    for (const Case& c : cases) {
        const int errorsBefore = errors;
        EXPECT_FALSE(WriteFileAtomically(c.target, "new")) << c.what;
        EXPECT_EQ(errors, errorsBefore + 1) << c.what;
    }
    EXPECT_TRUE(fs::is_directory(directory / "inside"));
    EXPECT_EQ(ReadWholeFile(regularFile), "plain");
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"a-folder", "plain"}));
}

// A write that fails halfway (here: a file size limit, as a full disk would) keeps the old file.
TEST_F(AtomicFileTest, WriteFailingMidwayKeepsTheOldFile) {
    const fs::path file = folder / "settings.json";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = WriteFileAtomically(file, std::string(4096, 'x'));
        _exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as a success";
    EXPECT_EQ(ReadWholeFile(file), "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"settings.json"});
}

TEST_F(AtomicFileTest, ReadOfMissingFileOrFolderIsEmpty) {
    EXPECT_EQ(ReadWholeFile(folder / "missing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder), std::nullopt);
    std::ofstream(folder / "empty").close();
    EXPECT_EQ(ReadWholeFile(folder / "empty"), std::string());
}

TEST_F(AtomicFileTest, ReadReturnsLargeFilesWhole) {
    std::string large;
    for (int i = 0; i < 100000; ++i)
        large += static_cast<char>(i * 31);
    ASSERT_TRUE(WriteFileAtomically(folder / "large.bin", large));
    EXPECT_EQ(ReadWholeFile(folder / "large.bin"), large);
}

}  // namespace
