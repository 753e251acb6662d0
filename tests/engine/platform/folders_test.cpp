// Tests for the data, cache and assets folders: overrides, defaults from the environment, creation.
#include "engine/platform/folders.h"

#include <fstream>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using engine::Folders;
namespace fs = std::filesystem;

// Exercises the process-wide answers of engine::Folders by changing environment variables and
// calling its setters, then comparing the paths that come back. SetUp gives each test its own
// temporary folder and hides the two assets variables. TearDown puts the environment back.
// ResetForTests runs on both sides of a test, so a folder set or resolved in one test does not
// carry over into the next.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string; the finished path is then read back from the same buffer.
        std::string pattern = (fs::temp_directory_path() / "folders_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Values are saved before anything is unset, otherwise TearDown would restore the emptied
        // state. XDG_DATA_HOME is only saved here; the test that needs it sets it itself.
        SaveEnvironment("XDG_DATA_HOME");
        SaveEnvironment("OSTRILON_ASSETS");
        SaveEnvironment("OSTRILON_GENERATED_ASSETS");
        unsetenv("OSTRILON_ASSETS");
        unsetenv("OSTRILON_GENERATED_ASSETS");
        Folders::ResetForTests();
    }
    void TearDown() override {
        for (const auto& [name, value] : savedEnvironment) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        Folders::ResetForTests();
        fs::remove_all(folder);
    }
    void SaveEnvironment(const char* name) {
        const char* value = getenv(name);
        // The text is copied because a later setenv or unsetenv may invalidate the pointer from
        // getenv. An unset variable is stored as nullopt, which keeps it distinct from one set to
        // an empty string.
        savedEnvironment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    fs::path folder;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
};

TEST_F(FoldersTest, SetDataFolderCreatesItAndTheCacheInside) {
    const fs::path data = folder / "nested" / "data";
    Folders::SetDataFolder(data);
    EXPECT_EQ(Folders::DataFolder(), data);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(Folders::CacheFolder(), data / "cache");
    EXPECT_TRUE(fs::is_directory(data / "cache"));
}

TEST_F(FoldersTest, RelativeDataFolderIsMadeAbsolute) {
    const fs::path workingFolder = fs::current_path();
    fs::current_path(folder);
    Folders::SetDataFolder("relative/./data");
    // The working folder is restored before the checks, so they pass only if the path was resolved
    // against the folder that was current during SetDataFolder. The "./" step must be gone as
    // well, since path comparison goes element by element.
    fs::current_path(workingFolder);
    EXPECT_EQ(Folders::DataFolder(), folder / "relative" / "data");
    EXPECT_TRUE(fs::is_directory(folder / "relative" / "data"));
}

TEST_F(FoldersTest, DefaultDataFolderFollowsXdgDataHome) {
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const fs::path expected = folder / "Corvane" / "Ostrilon";
    EXPECT_EQ(Folders::DataFolder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(FoldersTest, AssetsFolderOverridesWinOverDiscovery) {
    setenv("OSTRILON_ASSETS", (folder / "from-env").c_str(), 1);
    EXPECT_EQ(Folders::AssetsFolder(), folder / "from-env");
    // The variable is still set at this point, so the result shows that an explicit call outranks
    // the environment.
    Folders::SetAssetsFolder(folder / "set");
    EXPECT_EQ(Folders::AssetsFolder(), folder / "set");
}

TEST_F(FoldersTest, AssetsFolderIsFoundAboveTheExecutable) {
    const fs::path sourceAssets = fs::path(OSTRILON_SOURCE_DIR) / "assets";
    const fs::path executable = fs::read_symlink("/proc/self/exe");
    // Discovery climbs from the executable's own folder, so it can reach the source assets only
    // when the binary lies below the source tree; elsewhere the test is skipped, not failed.
    if (!executable.string().starts_with(OSTRILON_SOURCE_DIR)) {
        GTEST_SKIP() << "the test executable is outside the source tree";
    }
    ASSERT_TRUE(fs::is_regular_file(sourceAssets / "assets.root"));
    EXPECT_EQ(Folders::AssetsFolder(), sourceAssets);
}

TEST_F(FoldersTest, AssetsSearchGoesBesideTheBinaryThenUpThenInstalledThenBuildTimeFolders) {
    const fs::path exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    const auto order = Folders::AssetsSearchOrder();
    const auto indexOf = [&order](const fs::path& place) {
        // A place that is not in the list gives order.size(), so the comparisons with end below
        // check presence. The source tree's position is left open; only its presence is required.
        return std::find(order.begin(), order.end(), place) - order.begin();
    };
    const auto beside = indexOf(exeFolder / "assets");
    const auto above = indexOf(exeFolder.parent_path() / "assets");
    const auto installed = indexOf(exeFolder.parent_path() / "share" / "ostrilon" / "assets");
    const auto sourceTree = indexOf(fs::path(OSTRILON_SOURCE_DIR) / "assets");
    const auto end = static_cast<std::ptrdiff_t>(order.size());
    EXPECT_EQ(beside, 0);
    EXPECT_LT(beside, above);
    EXPECT_LT(above, installed);
    EXPECT_LT(installed, end);
    EXPECT_LT(sourceTree, end);
    // The last place is the install prefix's data folder.
    EXPECT_EQ(order.back().parent_path().filename(), "ostrilon");
    EXPECT_TRUE(Folders::AssetsFound());
}

TEST_F(FoldersTest, GeneratedAssetsAreFoundBesideTheBuildTree) {
    // The test runs from the build tree, whose generated assets carry the marker file.
    const fs::path generated = Folders::GeneratedAssetsFolder();
    ASSERT_FALSE(generated.empty());
    EXPECT_EQ(generated.filename(), "assets-generated");
    EXPECT_TRUE(fs::is_regular_file(generated / "assets.root"));
    setenv("OSTRILON_GENERATED_ASSETS", (folder / "from-env").c_str(), 1);
    // The folder was already resolved once above, so the state is reset before the new variable is
    // expected to count.
    Folders::ResetForTests();
    EXPECT_EQ(Folders::GeneratedAssetsFolder(), folder / "from-env");
    Folders::SetGeneratedAssetsFolder(folder / "set");
    EXPECT_EQ(Folders::GeneratedAssetsFolder(), folder / "set");
}

}  // namespace
