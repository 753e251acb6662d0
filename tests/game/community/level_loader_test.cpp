// The local level store: draft files and their names, the index, marks, votes, completions, crash safety.
#include "game/community/level_loader.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/platform/atomic_file.h"
#include "game/model/level_store_files.h"
#include "tests/game/game_fixture.h"

namespace {

namespace fs = std::filesystem;
using OstrilonGame::DataHash;
using OstrilonGame::LevelLoader;
using OstrilonGame::LevelStoreFiles;

class LevelLoaderTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::SceneManager::CreateScene("game");
    }
    /// A store as the game builds it at start: it reads what earlier stores left on disk.
    LevelLoader& NewStore() { return *engine::GameObject::Create("Store")->AddComponent<LevelLoader>(); }
    fs::path Data() const { return root / "data"; }
    fs::path Index() const { return Data() / "Levels.bin"; }
    static std::string Read(const fs::path& file) {
        return engine::ReadWholeFile(file).value_or("<missing>");
    }
    static void Write(const fs::path& file, std::string_view bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Entry(const DataHash& h) {
        std::string out;
        for (uint64_t half : {h.low, h.high})
            for (int i = 0; i < 8; ++i)
                out.push_back(static_cast<char>((half >> (8 * i)) & 0xff));
        return out;
    }
    static std::string Repeat(std::string_view text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    }
    static std::string U16(unsigned v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }
    /// Every file under the data folder, relative to it, but the preferences store.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Data()))
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with("preferences.db"))
                files.push_back(fs::relative(entry.path(), Data()).string());
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(LevelLoaderTest, AnyNameStaysInsideLevelsAndReadsBackExactly) {
    const std::string names[] = {
        "../shop",
        "a/b",
        "..",
        ".",
        "con",
        "Levels",
        "..\\..\\evil",
        "%41",
        "A",  // "%41" must not decode onto this one
        " spaced out ",
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",  // Arabic "marhaba"
        Repeat("\xE6\xB5\x8B", 30),                  // the longest names the naming field takes: 30 CJK
        Repeat("\xF0\x9F\x98\x80", 30),              // ... or 30 emoji
        "\xD9",                                      // a byte that is not UTF-8 on its own
        "\xED\xA0\x80",                              // a surrogate, not well-formed UTF-8
        std::string("nul\0inside", 10),
        std::string("nul", 3),
        std::string(200, 'x'),  // the longest name that fits
    };
    {
        LevelLoader& store = NewStore();
        for (const std::string& name : names)
            EXPECT_TRUE(store.SaveContent(name, "text of " + name)) << name;
        EXPECT_EQ(store.SavedLevelCount(), static_cast<int>(std::size(names)));
    }
    // Every draft is a plain file directly inside Levels: nothing above it, nothing hidden, no sub-folder.
    const std::vector<std::string> files = DataFiles();
    ASSERT_EQ(files.size(), std::size(names));
    for (const std::string& file : files) {
        EXPECT_TRUE(file.starts_with("Levels/")) << file;
        EXPECT_EQ(file.find('/', 7), std::string::npos) << file;
        EXPECT_FALSE(file.substr(7).starts_with('.')) << file;
    }
    // After a restart the same names come back, each with its own text.
    LevelLoader& again = NewStore();
    std::vector<std::string> listed = again.SavedLevels();
    std::vector<std::string> expected(std::begin(names), std::end(names));
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    for (const std::string& name : names)
        EXPECT_EQ(again.GetLevelContent(name), "text of " + name) << name;
}

TEST_F(LevelLoaderTest, TheDumpListsTheDraftsWithTheirMarks) {
    EXPECT_EQ(LevelLoader::StateJson(), "");  // no store
    LevelLoader& store = NewStore();
    ASSERT_TRUE(store.SaveContent("Tower", "1\n"));
    ASSERT_TRUE(store.SaveContent("a\"b", "1\n"));
    store.SetLevelPassable("Tower", true);
    EXPECT_EQ(LevelLoader::StateJson(),
              R"([{"name":"Tower","passable":true},{"name":"a\"b","passable":false}])");
}

TEST_F(LevelLoaderTest, NamesThatCannotBeStoredAreRefusedAndWriteNothing) {
    LevelLoader& store = NewStore();
    gametest::LogCapture log;
    const std::string refused[] = {"", std::string(201, 'x'), std::string(67, '\xD9'),
                                   Repeat("\xF0\x9F\x98\x80", 51)};
    for (const std::string& name : refused) {
        EXPECT_FALSE(store.SaveContent(name, "text")) << name.size();
        EXPECT_FALSE(store.IsLevelExists(name));
    }
    EXPECT_EQ(store.SavedLevelCount(), 0);
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "the name is too long"));
}

TEST_F(LevelLoaderTest, FileNamesTheStoreNeverWritesAreNotDrafts) {
    const char* foreign[] = {"a.txt",   ".bin", "%2e%2e.bin", "%41.bin",    "a%2.bin",  "a%G1.bin",
                             "a.b.bin", "a%2",  "a/b.bin",    "%D9%85.bin", "\xD9.bin", "\xED\xA0\x80.bin"};
    for (const char* file : foreign)
        EXPECT_EQ(LevelStoreFiles::LevelNameFromFile(file), std::nullopt) << file;
    EXPECT_EQ(LevelStoreFiles::LevelNameFromFile("%2E%2E%2Fshop.bin"), "../shop");
    EXPECT_EQ(LevelStoreFiles::LevelNameFromFile("\xD9\x85%D9.bin"), "\xD9\x85\xD9");

    // Such a file in the folder is left alone and not listed.
    Write(Data() / "Levels" / "notes.txt.bin", "mine");
    Write(Data() / "Levels" / "Tower.bin", "1\n");
    fs::create_directories(Data() / "Levels" / "Folder.bin");
    gametest::LogCapture log;
    LevelLoader& store = NewStore();
    EXPECT_EQ(store.SavedLevels(), std::vector<std::string>{"Tower"});
    EXPECT_TRUE(log.Has(engine::LogLevel::WARNING, "[Corvane]", "notes.txt.bin"));
    EXPECT_EQ(Read(Data() / "Levels" / "notes.txt.bin"), "mine");
}

TEST_F(LevelLoaderTest, SavingAddsANameOnceAndAChangeClearsItsMark) {
    LevelLoader& store = NewStore();
    EXPECT_FALSE(fs::exists(store.DirectoryPath()));
    ASSERT_TRUE(store.SaveContent("Tower", "1\n"));
    ASSERT_TRUE(store.SaveContent("Tower", "2\n"));
    EXPECT_EQ(store.SavedLevels(), std::vector<std::string>{"Tower"});
    EXPECT_FALSE(store.IsLevelPassable("Tower"));
    EXPECT_EQ(store.GetLevelContent("Tower"), "2\n");
    EXPECT_FALSE(store.IsDataChanged());

    store.SetLevelPassable("Tower", true);
    EXPECT_TRUE(store.IsLevelPassable("Tower"));
    ASSERT_TRUE(store.SaveData());
    ASSERT_TRUE(store.SaveContent("Tower", "3\n"));
    EXPECT_FALSE(store.IsLevelPassable("Tower"));
    EXPECT_TRUE(store.IsDataChanged());

    // Unknown drafts take no mark; missing drafts read empty.
    store.SetLevelPassable("Ghost", true);
    EXPECT_FALSE(store.IsLevelPassable("Ghost"));
    EXPECT_EQ(store.GetLevelContent("Ghost"), "");
    EXPECT_EQ(store.GetLevelName(-1), "");
    EXPECT_EQ(store.GetLevelName(store.SavedLevelCount()), "");
    EXPECT_EQ(store.GetLevelName(0), "Tower");
}

TEST_F(LevelLoaderTest, AFailedDraftSaveKeepsTheOldDraftAndSaysSo) {
    LevelLoader& store = NewStore();
    ASSERT_TRUE(store.SaveContent("Tower", "old"));
    store.SetLevelPassable("Tower", true);
    // A folder where the new file should go: the write cannot replace it.
    fs::create_directories(store.DirectoryPath() / "Bridge.bin");
    gametest::LogCapture log;
    EXPECT_FALSE(store.SaveContent("Bridge", "new"));
    EXPECT_FALSE(store.IsLevelExists("Bridge"));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "Cannot save file with path: "));

    // "Levels" itself is not a folder: nothing can be saved, the earlier state is untouched.
    fs::remove_all(store.DirectoryPath());
    Write(store.DirectoryPath(), "a file");
    EXPECT_FALSE(store.SaveContent("Tower", "newer"));
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Corvane]", "Cannot create directory, due to error: "));
    EXPECT_TRUE(store.IsLevelPassable("Tower"));
    EXPECT_EQ(Read(store.DirectoryPath()), "a file");
}

TEST_F(LevelLoaderTest, RenameKeepsThePlaceAndTheMarkAndReplacesATakenName) {
    LevelLoader& store = NewStore();
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(store.SaveContent(name, std::string("text ") + name));
    store.SetLevelPassable("B", true);
    store.SetLevelPassable("C", true);

    EXPECT_FALSE(store.Rename("B", "B"));
    EXPECT_FALSE(store.Rename("Missing", "D"));
    ASSERT_TRUE(store.Rename("B", "../B2"));
    EXPECT_EQ(store.SavedLevels(), (std::vector<std::string>{"A", "../B2", "C"}));
    EXPECT_TRUE(store.IsLevelPassable("../B2"));
    EXPECT_FALSE(store.IsLevelPassable("B"));
    EXPECT_EQ(store.GetLevelContent("../B2"), "text B");
    EXPECT_EQ(store.GetLevelContent("B"), "");

    // Onto a taken name: one entry is left, holding the moved text, with the moved draft's (lack of) mark.
    ASSERT_TRUE(store.Rename("A", "C"));
    EXPECT_EQ(store.SavedLevels(), (std::vector<std::string>{"C", "../B2"}));
    EXPECT_EQ(store.GetLevelContent("C"), "text A");
    EXPECT_FALSE(store.IsLevelPassable("C"));
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"Levels/%2E%2E%2FB2.bin", "Levels/C.bin"}));

    store.DeleteLevel("../B2");
    store.DeleteLevel("Unknown");
    EXPECT_EQ(store.SavedLevels(), std::vector<std::string>{"C"});
    EXPECT_FALSE(store.IsLevelPassable("../B2"));
    EXPECT_EQ(DataFiles(), std::vector<std::string>{"Levels/C.bin"});
}

TEST_F(LevelLoaderTest, MarksAndVotesSurviveARestartThroughTheIndex) {
    {
        LevelLoader& store = NewStore();
        ASSERT_TRUE(store.SaveContent("Tower", "1\n"));
        ASSERT_TRUE(store.SaveContent("Bridge", "1\n"));
        store.SetLevelPassable("Tower", true);
        store.CheckOnlineHash("ugc42");
        // Logged out, cloud save pushes the same vote at every sync: it is still kept once.
        store.UpdateVotedListID({"ugc42"});
        store.UpdateVotedListID({"ugc42"});
        store.SubmitVoteLevel("ugc42", true, false);  // forceSave writes the index at once
        EXPECT_FALSE(store.IsDataChanged());
    }
    EXPECT_EQ(fs::file_size(Index()), 2u + 2 + 16 + 2 + 16);
    LevelLoader& store = NewStore();
    EXPECT_TRUE(store.IsLevelPassable("Tower"));
    EXPECT_FALSE(store.IsLevelPassable("Bridge"));
    // A vote comes back as an id only once the id is met again; IsVoted also needs a logged-in player.
    EXPECT_TRUE(store.VotedLevel().empty());
    store.CheckOnlineHash("ugc7");
    store.CheckOnlineHash("ugc42");
    EXPECT_EQ(store.VotedLevel(), std::vector<std::string>{"ugc42"});
    EXPECT_FALSE(store.IsVoted("ugc42"));
}

TEST_F(LevelLoaderTest, IndexFilesOfEveryShapeLoadWhatTheyHold) {
    const DataHash tower = LevelStoreFiles::HashOf("Tower");
    const DataHash bridge = LevelStoreFiles::HashOf("Bridge");
    EXPECT_EQ(tower, DataHash::FromName("Tower"));
    struct Case {
        const char* what;
        std::string bytes;
        bool towerPassable, bridgePassable, logged;
    };
    const Case cases[] = {
        {"version 1, no vote section", U16(1) + U16(1) + Entry(tower), true, false, false},
        {"version 2", U16(2) + U16(2) + Entry(tower) + Entry(bridge) + U16(0), true, true, false},
        {"repeated entries", U16(2) + U16(3) + Entry(tower) + Entry(tower) + Entry(tower) + U16(0), true,
         false, false},
        {"cut inside the second entry", U16(2) + U16(2) + Entry(tower) + Entry(bridge).substr(0, 9), true,
         false, true},
        {"count larger than the file", U16(2) + U16(65535) + Entry(bridge), false, true, true},
        {"no vote count", U16(2) + U16(1) + Entry(tower), true, false, true},
        {"one byte", std::string(1, '\x02'), false, false, true},
        {"empty", "", false, false, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(Data() / "Levels");
        Write(Data() / "Levels" / "Tower.bin", "t");
        Write(Data() / "Levels" / "Bridge.bin", "b");
        Write(Index(), c.bytes);
        gametest::LogCapture log;
        LevelLoader& store = NewStore();
        EXPECT_EQ(store.SavedLevelCount(), 2) << c.what;  // a bad index never costs a draft
        EXPECT_EQ(store.IsLevelPassable("Tower"), c.towerPassable) << c.what;
        EXPECT_EQ(store.IsLevelPassable("Bridge"), c.bridgePassable) << c.what;
        EXPECT_EQ(log.Has(engine::LogLevel::ERROR, "[Load Data]", ""), c.logged) << c.what;
    }
    // Repeated entries are written once again.
    Write(Index(), U16(2) + U16(2) + Entry(tower) + Entry(tower) + U16(2) + Entry(bridge) + Entry(bridge));
    LevelLoader& store = NewStore();
    store.SetLevelPassable("Bridge", true);
    ASSERT_TRUE(store.SaveData());
    EXPECT_EQ(Read(Index()), U16(2) + U16(2) + Entry(tower) + Entry(bridge) + U16(1) + Entry(bridge));
}

TEST_F(LevelLoaderTest, IndexCountsAreCutAtSixteenBits) {
    std::vector<DataHash> many(LevelStoreFiles::MAX_INDEX_ENTRIES + 5);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = DataHash{i, ~i};
    const std::string bytes = LevelStoreFiles::SerializeIndex(many, {many[0]});
    EXPECT_EQ(bytes.size(), 2u + 2 + 16 * 65535 + 2 + 16);
    LevelStoreFiles::Index index;
    ASSERT_TRUE(LevelStoreFiles::ParseIndex(bytes, index, nullptr));
    EXPECT_EQ(index.passable.size(), 65535u);
    EXPECT_EQ(index.passable.back(), many[65534]);
    EXPECT_EQ(index.voted, std::vector<DataHash>{many[0]});
}

TEST_F(LevelLoaderTest, AFailedIndexSaveStaysDirtyAndIsRetried) {
    LevelLoader& store = NewStore();
    ASSERT_TRUE(store.SaveContent("Tower", "1\n"));
    store.SetLevelPassable("Tower", true);
    fs::create_directories(Index());  // a folder in the way
    gametest::LogCapture log;
    EXPECT_FALSE(store.SaveData());
    EXPECT_TRUE(store.IsDataChanged());
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Save Data]", "Levels.bin"));
    fs::remove(Index());
    EXPECT_TRUE(store.SaveData());
    EXPECT_FALSE(store.IsDataChanged());
    EXPECT_TRUE(NewStore().IsLevelPassable("Tower"));
}

TEST_F(LevelLoaderTest, WinningAnOnlineLevelNeverMarksADraft) {
    LevelLoader& store = NewStore();
    ASSERT_TRUE(store.SaveContent("Tower", "mine"));
    store.SetEditLevelName("Tower");
    store.SetActiveOnlineLevel("ugc9", "Tower", "theirs", "Mia");
    EXPECT_TRUE(store.IsOnlineLevel());
    EXPECT_EQ(store.GetEditLevelContent(), "theirs");
    store.SetLevelPassable("Tower", true);
    EXPECT_FALSE(store.IsLevelPassable("Tower"));
    EXPECT_FALSE(store.SaveEditLevel("theirs, edited"));
    EXPECT_EQ(store.GetLevelContent("Tower"), "mine");

    store.ClearActiveContent();
    EXPECT_FALSE(store.HasActivedLevel());
    EXPECT_EQ(store.CreatorName(), "");
    EXPECT_EQ(store.GetEditLevelContent(), "mine");
    EXPECT_TRUE(store.SaveEditLevel("mine, edited"));
    store.SetLevelPassable("Tower", true);
    EXPECT_TRUE(store.IsLevelPassable("Tower"));
}

TEST_F(LevelLoaderTest, AFirstCompletionIsRememberedAcrossRestarts) {
    {
        LevelLoader& store = NewStore();
        EXPECT_TRUE(store.FinishedLevel("ugc1"));
        EXPECT_FALSE(store.FinishedLevel("ugc1"));
        EXPECT_TRUE(store.FinishedLevel("ugc2"));
        EXPECT_FALSE(store.FinishedLevel(""));
        EXPECT_FALSE(store.FinishedLevel("x,y"));  // would come back as two other ids
        EXPECT_EQ(store.GenerateCompletedStr(), "ugc1,ugc2");
    }
    OpenPreferences();
    LevelLoader& store = NewStore();
    EXPECT_EQ(store.CompletedCount(), 2);
    EXPECT_TRUE(store.IsCompleted("ugc2"));
    EXPECT_FALSE(store.FinishedLevel("ugc2"));

    engine::Preferences::Default().SetString("UGC_completed", "a,,b");
    LevelLoader& odd = NewStore();
    EXPECT_EQ(odd.CompletedCount(), 3);
    EXPECT_TRUE(odd.IsCompleted(""));
    EXPECT_EQ(odd.GenerateCompletedStr(), "a,,b");
}

// The game killed while a draft is being written leaves the old or the new draft whole.
TEST_F(LevelLoaderTest, AKillInTheMiddleOfSavingLeavesAWholeDraft) {
#ifdef NDEBUG
    GTEST_SKIP() << "the pause inside the draft save is compiled into debug builds only";
#endif
    const std::string oldText = "2\n-1 2,5 0\nPlatformRectangle 1.5 -1 0 3 0.5 0 0 0\n";
    const std::string newText = oldText + std::string(100000, 'x') + "\n";
    ASSERT_TRUE(NewStore().SaveContent("Tower", oldText));
    const fs::path marker = root / "paused";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The debug pause holds the save between the synced temporary file and the rename.
        setenv("OSTRILON_DEBUG_PAUSE_DRAFT_SAVE", marker.c_str(), 1);
        LevelLoader& store = NewStore();
        store.SaveContent("Tower", newText);
        _exit(3);  // the pause never returns
    }
    bool paused = false;
    for (int i = 0; i < 1000 && !paused; ++i) {
        paused = fs::exists(marker);
        if (!paused) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(paused) << "the save never reached the pause";
    ASSERT_TRUE(WIFSIGNALED(status));
    LevelLoader& store = NewStore();
    EXPECT_EQ(store.SavedLevels(),
              std::vector<std::string>{"Tower"});  // the left-over temporary file is no draft
    EXPECT_EQ(store.GetLevelContent("Tower"), oldText);
    ASSERT_TRUE(store.SaveContent("Tower", newText));
    EXPECT_EQ(NewStore().GetLevelContent("Tower"), newText);
}

}  // namespace
