// The draft files on their own: names that read back exactly, bad names, listing, and a kill mid-save.
#include "game/model/draft_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using OstrilonGame::DraftStore;

class DraftStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ostrilon-drafts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    fs::path Folder() const { return root / "Levels"; }
};

TEST_F(DraftStoreTest, EveryNameReadsBackExactlyAndStaysInsideTheFolder) {
    const DraftStore store(Folder());
    const std::vector<std::string> names{"Tower",
                                         "a/b",
                                         "..",
                                         ".hidden",
                                         "50%",
                                         "x y-z_",
                                         std::string("\xC3\x9C") + "ber \xE5\xA1\x94",
                                         std::string("nul\0byte", 8),
                                         "C:\\level"};
    for (const std::string& name : names)
        ASSERT_TRUE(store.Save(name, "text of " + name)) << name;
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().parent_path(), Folder()) << entry.path();
    std::vector<std::string> listed = store.Names();
    EXPECT_EQ(listed.size(), names.size());
    for (const std::string& name : names) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
        EXPECT_EQ(store.Load(name), "text of " + name);
    }
    // A second store on the same folder lists in the same (file name) order.
    EXPECT_EQ(DraftStore(Folder()).Names(), listed);
}

TEST_F(DraftStoreTest, BadNamesAndMissingDraftsChangeNothing) {
    const DraftStore store(Folder());
    EXPECT_FALSE(store.Save("", "x"));
    EXPECT_FALSE(store.Save(std::string(201, 'a'), "x"));
    EXPECT_FALSE(fs::exists(Folder()));  // nothing was written, not even the folder
    EXPECT_EQ(store.Load("Tower"), std::nullopt);
    ASSERT_TRUE(store.Save("Tower", "old"));
    EXPECT_EQ(store.Load("Nowhere"), std::nullopt);
    EXPECT_FALSE(store.Rename("Nowhere", "Tower"));
    EXPECT_FALSE(store.Rename("Tower", "Tower"));
    EXPECT_FALSE(store.Rename("Tower", ""));
    store.Remove("Nowhere");
    EXPECT_EQ(store.Names(), std::vector<std::string>{"Tower"});
    EXPECT_EQ(store.Load("Tower"), "old");
}

TEST_F(DraftStoreTest, RenameReplacesTheTargetAndRemoveDeletes) {
    const DraftStore store(Folder());
    ASSERT_TRUE(store.Save("A", "a"));
    ASSERT_TRUE(store.Save("B", "b"));
    ASSERT_TRUE(store.Rename("A", "B"));
    EXPECT_EQ(store.Names(), std::vector<std::string>{"B"});
    EXPECT_EQ(store.Load("B"), "a");
    store.Remove("B");
    EXPECT_EQ(store.Names(), std::vector<std::string>{});
}

TEST_F(DraftStoreTest, ListingSkipsTemporaryHiddenAndForeignFiles) {
    const DraftStore store(Folder());
    ASSERT_TRUE(store.Save("Tower", "t"));
    for (const char* file :
         {".Tower.bin.tmp123", "notes.txt", "lower%2fcase.bin", "a.b.bin", "Tower.bin.bak"})
        std::ofstream(Folder() / file) << "x";
    fs::create_directory(Folder() / "Folder.bin");
    EXPECT_EQ(store.Names(), std::vector<std::string>{"Tower"});
    EXPECT_EQ(DraftStore(root / "missing").Names(), std::vector<std::string>{});
}

TEST_F(DraftStoreTest, AKillBetweenTheSyncAndTheRenameLeavesTheOldDraft) {
#ifdef NDEBUG
    GTEST_SKIP() << "the pause inside the draft save is compiled into debug builds only";
#endif
    const std::string oldText = "old draft\n";
    const std::string newText = std::string(100000, 'x');
    ASSERT_TRUE(DraftStore(Folder()).Save("Tower", oldText));
    const fs::path marker = root / "paused";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("OSTRILON_DEBUG_PAUSE_DRAFT_SAVE", marker.c_str(), 1);
        DraftStore::InstallDebugPause(Folder());
        DraftStore(Folder()).Save("Tower", newText);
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
    const DraftStore store(Folder());
    EXPECT_EQ(store.Names(), std::vector<std::string>{"Tower"});  // the left-over temporary file is no draft
    EXPECT_EQ(store.Load("Tower"), oldText);
    ASSERT_TRUE(store.Save("Tower", newText));
    EXPECT_EQ(store.Load("Tower"), newText);
}

}  // namespace
