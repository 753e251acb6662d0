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

TEST_F(AtomicFileTest, LeftoverTemporariesOfEndedWritersAreRemovedAndNothingElse) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);  // an ended writer, like a killed save
    const std::string ended = std::to_string(child), self = std::to_string(getpid()),
                      running = std::to_string(getppid());
    const std::vector<std::string> removed = {".draft.bin.tmp." + ended + ".0",
                                              ".draft.bin.tmp." + self + ".3",
                                              ".a.tmp.b.bin.tmp." + ended + ".12"};
    std::vector<std::string> kept = {".draft.bin.tmp." + running + ".0",  // its writer may be saving now
                                     "draft.bin",
                                     ".hidden",
                                     "draft.bin.tmp." + ended + ".0",
                                     ".draft.bin.tmp.x.0",
                                     ".draft.bin.tmp." + ended,
                                     ".tmp." + ended + ".0",
                                     ".draft.bin.tmp." + ended + ".0.old"};
    for (const auto& name : removed)
        std::ofstream(folder / name) << "partial";
    for (const auto& name : kept)
        std::ofstream(folder / name) << "keep";
    fs::create_directory(folder / (".dir.tmp." + ended + ".1"));
    kept.push_back(".dir.tmp." + ended + ".1");

    EXPECT_EQ(engine::RemoveLeftoverTemporaries(folder), 3);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Entries(folder), kept);
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(folder), 0);
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(folder / "missing"), 0);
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
