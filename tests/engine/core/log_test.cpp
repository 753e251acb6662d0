// Tests for the log: line format, the ring of recent lines, levels, sinks, the log file and threads.
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <thread>

namespace {

using engine::Log;
using engine::LogLevel;

// Exercises the process-wide log through its outputs: the ring of recent lines, the sinks and the
// file. Since that state is static, SetUp silences stderr, restores the level and empties the
// ring, and TearDown closes the file and puts the defaults back. Sinks are not reset here, so a
// test that adds one must remove it itself, above all because the sinks capture locals by
// reference.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        Log::SetMinimumLevel(LogLevel::INFO);
        Log::ClearRecent();
        std::string pattern = (std::filesystem::temp_directory_path() / "log_test.XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder, so it needs a writable buffer,
        // and `pattern` holds the real name only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // Closed before the folder is removed, so that no later line goes to a deleted file.
        Log::CloseFile();
        Log::SetMinimumLevel(LogLevel::INFO);
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(folder);
    }
    // A file that cannot be opened gives an empty list, which the callers' size checks then
    // report.
    static std::vector<std::string> ReadLines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder;
};

TEST_F(LogTest, FormatsPrefixTagAndMessage) {
    struct Case {
        LogLevel level;
        std::string_view tag;
        std::string_view message;
        std::string_view expected;
    };
    // A tag that already has both brackets is kept, while a lone "[" is wrapped like any other
    // text. Line breaks in a message are written as \n and \r, so one message stays one line.
    const Case cases[] = {
        {LogLevel::INFO, "Corvane", "hello", "I [Corvane] hello"},
        {LogLevel::IMPORTANT, "[Corvane]", "already bracketed", "! [Corvane] already bracketed"},
        {LogLevel::WARNING, "[", "half a bracket", "W [[] half a bracket"},
        {LogLevel::ERROR, "Net", "two\nlines\r", "E [Net] two\\nlines\\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::FormatBody(c.level, c.tag, c.message), c.expected) << c.message;
    }
}

TEST_F(LogTest, WrittenLineCarriesUtcTimeStamp) {
    Log::Warning("Corvane", "a line");
    const auto recent = Log::Recent();
    ASSERT_EQ(recent.size(), 1u);
    const std::regex shape(R"(W \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \[Corvane\] a line)");
    EXPECT_TRUE(std::regex_match(recent[0], shape)) << recent[0];
}

TEST_F(LogTest, RecentKeepsTheLastTwoHundredOldestFirst) {
    for (int i = 0; i < 250; ++i)
        Log::Info("Ring", std::to_string(i));
    const auto all = Log::Recent(1000);
    ASSERT_EQ(all.size(), 200u);
    EXPECT_TRUE(all.front().ends_with("[Ring] 50"));
    EXPECT_TRUE(all.back().ends_with("[Ring] 249"));
    // A smaller count takes the newest lines but still lists them oldest first: 247, 248, 249.
    const auto lastThree = Log::Recent(3);
    ASSERT_EQ(lastThree.size(), 3u);
    EXPECT_TRUE(lastThree[0].ends_with("[Ring] 247"));
    EXPECT_TRUE(lastThree[2].ends_with("[Ring] 249"));
}

TEST_F(LogTest, MinimumLevelDropsLowerLinesEverywhere) {
    int sinkCalls = 0;
    const int id = Log::AddSink([&](LogLevel, std::string_view, std::string_view) { ++sinkCalls; });
    Log::SetMinimumLevel(LogLevel::WARNING);
    Log::Info("Level", "dropped");
    Log::Important("Level", "dropped too");
    Log::Warning("Level", "kept");
    Log::Error("Level", "kept too");
    Log::RemoveSink(id);
    // Two of the four lines reach the sink, and the same two reach the ring: the level is applied
    // before either.
    EXPECT_EQ(sinkCalls, 2);
    const auto recent = Log::Recent();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_TRUE(recent[0].ends_with("[Level] kept"));
}

TEST_F(LogTest, SinkSeesLinesUntilRemovedAndMayLogItself) {
    std::vector<std::string> seen;
    const int id = Log::AddSink([&](LogLevel level, std::string_view tag, std::string_view message) {
        seen.push_back(Log::FormatBody(level, tag, message));
        Log::Info("Sink", "logged from a sink");  // must not deadlock or recurse
    });
    Log::Error("Tag", "first");
    Log::RemoveSink(id);
    Log::Error("Tag", "after removal");
    EXPECT_EQ(seen, std::vector<std::string>{"E [Tag] first"});
    // Two lines, not three: what the sink logged during its own call is dropped from the ring as
    // well as kept from the sinks.
    EXPECT_EQ(Log::Recent().size(), 2u);
}

TEST_F(LogTest, FileGetsEveryLineAndReopenKeepsThePreviousRun) {
    const auto file = folder / "ostrilon.log";
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("Run", "one");
    // Opening the same path again moves the existing file to ".1" and starts an empty one, so
    // "one" and "two" end up in different files.
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("Run", "two");
    Log::CloseFile();
    Log::Info("Run", "not in any file");

    const auto previous = ReadLines(folder / "ostrilon.log.1");
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_TRUE(previous[0].ends_with("[Run] one"));
    const auto current = ReadLines(file);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_TRUE(current[0].ends_with("[Run] two"));
}

TEST_F(LogTest, ReopeningKeepsAFewGenerationsNewestFirst) {
    const auto file = folder / "ostrilon.log";
    // One run more than is kept: the first run's log is the one dropped.
    for (int run = 1; run <= Log::KEPT_LOGS + 2; ++run) {
        ASSERT_TRUE(Log::OpenFile(file));
        Log::Info("Run", std::to_string(run));
    }
    Log::CloseFile();
    const int last = Log::KEPT_LOGS + 2;
    // The last run is in the unnumbered file and generation n holds run last - n. If KEPT_LOGS
    // were 3, five runs would leave run 5 current, runs 4, 3 and 2 as .1 to .3, and run 1 gone.
    ASSERT_EQ(ReadLines(file).size(), 1u);
    EXPECT_TRUE(ReadLines(file)[0].ends_with("[Run] " + std::to_string(last)));
    for (int n = 1; n <= Log::KEPT_LOGS; ++n) {
        const auto lines = ReadLines(folder / ("ostrilon.log." + std::to_string(n)));
        ASSERT_EQ(lines.size(), 1u) << "generation " << n;
        EXPECT_TRUE(lines[0].ends_with("[Run] " + std::to_string(last - n))) << "generation " << n;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / ("ostrilon.log." + std::to_string(Log::KEPT_LOGS + 1))));
}

TEST_F(LogTest, UnopenableFileIsReportedAndLogged) {
    // The parent folder does not exist and OpenFile does not create it. The failure shows both in
    // the result and as an error line in the ring.
    EXPECT_FALSE(Log::OpenFile(folder / "missing" / "ostrilon.log"));
    const auto recent = Log::Recent();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back().substr(0, 2), "E ");
}

TEST_F(LogTest, ConcurrentWritersProduceWholeLines) {
    const auto file = folder / "threads.log";
    ASSERT_TRUE(Log::OpenFile(file));
    // Atomic because the sink runs on whichever thread is logging, possibly several at once.
    std::atomic<int> sinkCalls{0};
    const int id = Log::AddSink([&](LogLevel, std::string_view, std::string_view) { ++sinkCalls; });
    constexpr int THREADS = 4;
    constexpr int LINES = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < LINES; ++i)
                Log::Info("T" + std::to_string(t), "line " + std::to_string(i));
        });
    }
    // All writers must finish before the sink is removed and the file closed, or the counts below
    // would fall short of 4 * 500 = 2000.
    for (auto& writer : writers)
        writer.join();
    Log::RemoveSink(id);
    Log::CloseFile();

    EXPECT_EQ(sinkCalls.load(), THREADS * LINES);
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(THREADS * LINES));
    const std::regex shape(R"(I \S+ \[T\d\] line \d+)");
    // The order between threads is left open; only whole lines are required, since two mixed lines
    // would not match the pattern. ASSERT stops at the first bad line instead of reporting up to
    // 2000.
    for (const auto& line : lines)
        ASSERT_TRUE(std::regex_match(line, shape)) << line;
}

}  // namespace
