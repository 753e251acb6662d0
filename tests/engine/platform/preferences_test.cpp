// Tests for the preferences store: typed round trips, deletion, type mismatches, reopening, kill -9.
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"

namespace {

using engine::Preferences;
namespace fs = std::filesystem;

// Runs the preferences store against real files in a temporary folder, through stores opened
// directly and through the shared default store. A log sink counts errors, so tests can check that
// failures are reported and that ordinary use stays quiet. Passing nullptr to SetDefaultForTests
// drops the default store, and the next Default() call opens it again in the current data folder.
// Tests use this to imitate a new run, so the data folder has to be set first.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "preferences_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The "prefs" folder is not created here, so opening this path also requires the store to
        // create its parent folder.
        file = folder / "prefs" / "preferences.db";
        engine::Log::SetStderrEnabled(false);
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed. Stderr output is off because several tests provoke errors on purpose.
        sinkId = engine::Log::AddSink([this](engine::LogLevel level, std::string_view, std::string_view) {
            if (level == engine::LogLevel::ERROR) ++errors;
        });
    }
    void TearDown() override {
        // The default store is dropped first, while the folder holding its files still exists.
        Preferences::SetDefaultForTests(nullptr);
        engine::Folders::ResetForTests();
        engine::Log::RemoveSink(sinkId);
        engine::Log::SetStderrEnabled(true);
        fs::remove_all(folder);
    }
    std::unique_ptr<Preferences> OpenStore() {
        auto store = Preferences::Open(file);
        // A fatal ASSERT cannot be used in a function that returns a value, so this only records
        // the failure; callers assert on the pointer before they use it.
        EXPECT_NE(store, nullptr);
        return store;
    }

    fs::path folder;
    fs::path file;
    int sinkId = 0;
    int errors = 0;
};

TEST_F(PreferencesTest, ValuesRoundTripPerType) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int value : ints) {
        ASSERT_TRUE(store->SetInt("level", value));
        // The fallback 42 is not among the tested values, so a read that fails cannot pass by
        // accident. The float loop relies on the same trick and compares exactly, without a
        // tolerance.
        EXPECT_EQ(store->GetInt("level", 42), value);
    }
    const float floats[] = {0.0f, -0.5f, 3.14159274f, 1e-30f, std::numeric_limits<float>::max()};
    for (float value : floats) {
        ASSERT_TRUE(store->SetFloat("volume", value));
        EXPECT_EQ(store->GetFloat("volume", 42.0f), value);
    }
    // These cover the empty string, quotes that would break SQL built by pasting text, an embedded
    // NUL and bytes outside ASCII. The NUL case passes its length, 3 + 1 + 6 = 10, because
    // construction from a plain literal would stop after "nul".
    const std::string strings[] = {"", "name", "quote ' and \"; DROP TABLE preferences; --",
                                   std::string("nul\0inside", 10), "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"};
    for (const std::string& value : strings) {
        ASSERT_TRUE(store->SetString("player", value));
        EXPECT_EQ(store->GetString("player", "fallback"), value);
    }
    EXPECT_EQ(errors, 0);
}

TEST_F(PreferencesTest, MissingKeysGiveFallbacksAndDeletesRemove) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetFloat("coins", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("coins", "none"), "none");

    // One key of each type is stored, so DeleteAll further down is checked on a string and a float
    // after the int has been deleted singly.
    store->SetInt("coins", 5);
    store->SetString("name", "Ada");
    store->SetFloat("music", 0.25f);
    EXPECT_TRUE(store->HasKey("coins"));
    EXPECT_TRUE(store->DeleteKey("coins"));
    EXPECT_TRUE(store->DeleteKey("coins"));  // deleting what is gone is not a failure
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(store->HasKey("name"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("name"));
    EXPECT_FALSE(store->HasKey("music"));
}

TEST_F(PreferencesTest, ReadingAnotherTypeGivesFallbackExceptIntAsFloat) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    store->SetInt("int", 3);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "12");
    // An int widens to a float, 3 to 3.0, but no other conversion takes place: 2.5 is not cut to
    // an int, and the text "12" is not parsed as a number.
    EXPECT_EQ(store->GetFloat("int", -1.0f), 3.0f);
    EXPECT_EQ(store->GetString("int", "fb"), "fb");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "fb"), "fb");
    EXPECT_EQ(store->GetInt("string", -1), -1);
    EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);
    // Setting another type replaces the key's type too.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

TEST_F(PreferencesTest, ValuesSurviveReopeningInWalMode) {
    {
        // The scope closes the first store, so the values read below come from a newly opened one
        // and not from memory.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        store->SetInt("stage", 12);
        store->SetFloat("sfx", 0.75f);
        store->SetString("lang", "ar");
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("stage"), 12);
    EXPECT_EQ(store->GetFloat("sfx"), 0.75f);
    EXPECT_EQ(store->GetString("lang"), "ar");
    // Bytes 18 and 19 of an SQLite header are 2 once the file is in WAL mode.
    const auto header = engine::ReadWholeFile(file);
    // The size check guards the two index reads below, the higher of which is 19.
    ASSERT_TRUE(header && header->size() >= 20);
    EXPECT_EQ((*header)[18], 2);
    EXPECT_EQ((*header)[19], 2);
}

TEST_F(PreferencesTest, SetValueSurvivesKillRightAfterTheSet) {
    // No store is open in the parent at this point, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = Preferences::Open(file);
        // The child cannot report through gtest, so it uses exit codes. It calls _exit so that the
        // exit handlers and buffered output inherited from the parent do not run a second time.
        if (!store || !store->SetInt("before", 1)) _exit(1);
        store->SetString("token", "kept");
        store->SetInt("solved", 37);
        // SIGKILL cannot be caught, so no destructor or flush runs in the child. Only what each
        // Set call had already handed to the system can be found afterwards.
        raise(SIGKILL);
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checks that the child died from a signal and did not leave through _exit, which would mean
    // that the store failed to open or the first write failed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_EQ(store->GetString("token"), "kept");
    EXPECT_EQ(store->GetInt("solved", -1), 37);
}

TEST_F(PreferencesTest, OpenRefusesFoldersAndForeignFiles) {
    fs::create_directories(folder / "a-folder");
    ASSERT_TRUE(engine::WriteFileAtomically(folder / "not-a-db", std::string(4096, 'z')));
    ASSERT_TRUE(engine::WriteFileAtomically(folder / "plain", "x"));
    // The three refusals have different causes: the path is a folder, the content is not a
    // database, and the parent "plain" is a regular file, so no folder can be made there.
    const fs::path refused[] = {folder / "a-folder", folder / "not-a-db", folder / "plain" / "child.db"};
    for (const fs::path& path : refused) {
        // The counter grows over the whole test, so each path is compared with the count just
        // before it; that way every refusal must log an error of its own.
        const int errorsBefore = errors;
        EXPECT_EQ(Preferences::Open(path), nullptr) << path;
        EXPECT_GT(errors, errorsBefore) << path;
    }
    // A refused file must keep its bytes; opening it directly neither overwrites it nor moves it.
    EXPECT_EQ(engine::ReadWholeFile(folder / "not-a-db"), std::string(4096, 'z'));
}

TEST_F(PreferencesTest, DefaultStoreLivesInTheDataFolder) {
    engine::Folders::SetDataFolder(folder / "data");
    Preferences::SetDefaultForTests(nullptr);
    ASSERT_TRUE(Preferences::Default().SetInt("opened", 1));
    EXPECT_EQ(&Preferences::Default(), &Preferences::Default());
    // Dropping the store makes the next Default() reopen it, so the value must come from the file.
    Preferences::SetDefaultForTests(nullptr);
    EXPECT_EQ(Preferences::Default().GetInt("opened"), 1);
    EXPECT_TRUE(fs::is_regular_file(folder / "data" / "preferences.db"));

    // A store passed in takes the place of the default one. It lives in another file, where
    // "opened" was never set.
    Preferences::SetDefaultForTests(Preferences::Open(file));
    EXPECT_FALSE(Preferences::Default().HasKey("opened"));
}

TEST_F(PreferencesTest, UnopenableDefaultFallsBackToMemory) {
    engine::Folders::SetDataFolder(folder / "data");
    fs::create_directories(folder / "data" / "preferences.db");  // a folder where the file should be
    Preferences::SetDefaultForTests(nullptr);
    Preferences& store = Preferences::Default();
    EXPECT_GT(errors, 0);
    // With no usable file the default store still accepts writes, so callers of Default() need no
    // special case, but the values last only as long as the store does.
    EXPECT_EQ(store.Location(), ":memory:");
    EXPECT_TRUE(store.SetInt("volatile", 4));
    EXPECT_EQ(store.GetInt("volatile"), 4);
}

// Default-store files that are not databases: each is kept aside and a fresh store takes its place.
struct BadStoreCase {
    // Becomes the suffix of the test's name, so it must be unique within the list and made of
    // characters gtest allows there.
    const char* name;
    // The exact content written as the default store's file, and later expected unchanged in the
    // copy set aside.
    std::string bytes;
};

// Adds a parameter to the preferences fixture, so the cases run with the same temporary folder,
// error counter and cleanup.
class BadDefaultStoreTest : public PreferencesTest, public ::testing::WithParamInterface<BadStoreCase> {};

TEST_P(BadDefaultStoreTest, IsKeptAsideAndAFreshStoreIsKeptOnDisk) {
    const fs::path data = folder / "data";
    engine::Folders::SetDataFolder(data);
    ASSERT_TRUE(engine::WriteFileAtomically(data / "preferences.db", GetParam().bytes));
    Preferences::SetDefaultForTests(nullptr);
    Preferences& store = Preferences::Default();
    EXPECT_EQ(store.Location(), (data / "preferences.db").string());
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_TRUE(store.SetInt("totalCash", 40));
    EXPECT_GT(errors, 0);

    // The name set aside has a varying ending, so the folder is searched by prefix. Exactly one
    // match is required, and its bytes must equal the original, so nothing the user had is lost.
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("preferences.db.bad-"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(aside[0]), GetParam().bytes);

    Preferences::SetDefaultForTests(nullptr);  // the next run uses the fresh file
    EXPECT_EQ(Preferences::Default().GetInt("totalCash"), 40);
}

// The cases fail at different depths: plain text, a valid 16-byte SQLite signature followed by
// 4080 bytes of noise (4096 in total), and 512 zero bytes followed by 11 letters. The signature
// passes its length explicitly so that its closing NUL is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, BadDefaultStoreTest,
    ::testing::Values(BadStoreCase{"Text", std::string(4096, 'z')},
                      BadStoreCase{"SqliteHeaderThenNoise",
                                   std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f')},
                      BadStoreCase{"OnePage", std::string(512, '\0') + "preferences"}),
    [](const ::testing::TestParamInfo<BadStoreCase>& c) { return std::string(c.param.name); });

TEST_F(PreferencesTest, AStoreThatCannotBeWrittenIsReadAndSaysSoOnce) {
    const fs::path data = folder / "data";
    engine::Folders::SetDataFolder(data);
    {
        // The scope closes this store before the folders below are made. SQLite normally removes
        // its -wal and -shm files when the last connection closes, which leaves those names free.
        auto saved = Preferences::Open(data / "preferences.db");
        ASSERT_TRUE(saved);
        ASSERT_TRUE(saved->SetInt("totalCash", 250));
    }
    // Folders where SQLite's journal files must go refuse writing even to root, as a read-only folder does.
    fs::create_directories(data / "preferences.db-wal");
    fs::create_directories(data / "preferences.db-shm");
    int warnings = 0;
    // This sink refers to a local variable, so it has to be removed before the test returns. Only
    // EXPECT checks stand between the two calls, as a failing ASSERT would return early and leave
    // the sink registered.
    const int sink =
        engine::Log::AddSink([&](engine::LogLevel level, std::string_view, std::string_view text) {
            if (level == engine::LogLevel::WARNING &&
                text.find("nothing will be saved") != std::string_view::npos)
                ++warnings;
        });
    Preferences::SetDefaultForTests(nullptr);
    Preferences& store = Preferences::Default();
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.GetInt("totalCash"), 250);
    // Errors logged while opening are accepted; the count is taken here so that the refused
    // changes below can be shown to add none.
    const int errorsAtOpen = errors;
    EXPECT_FALSE(store.SetInt("totalCash", 300));
    EXPECT_FALSE(store.DeleteKey("totalCash"));
    EXPECT_EQ(store.GetInt("totalCash"), 250);
    EXPECT_EQ(errors, errorsAtOpen);
    // Two changes were refused, yet the warning appears once, so a game that saves often does not
    // flood the log.
    EXPECT_EQ(warnings, 1);
    engine::Log::RemoveSink(sink);
}

}  // namespace
