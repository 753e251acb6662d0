// Tests for resource lookup across the source assets folder and the generated one.
#include "engine/core/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/platform/folders.h"

namespace {

using engine::Folders;
using engine::Resources;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "resources_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Folders::SetAssetsFolder(folder / "assets");
        Folders::SetGeneratedAssetsFolder(folder / "generated");
        Resources::ClearCache();
    }
    void TearDown() override {
        Resources::ClearCache();
        Folders::ResetForTests();
        fs::remove_all(folder);
    }
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::string Text(std::string_view path) {
        auto text = Resources::LoadText(path);
        return text ? *text : "<none>";
    }

    fs::path folder;
};

TEST_F(ResourcesTest, GeneratedRootIsSearchedAfterTheSourceAssets) {
    Write(folder / "generated" / "Art" / "ui" / "panel.sprite.json", "generated");
    Write(folder / "generated" / "Data" / "both.txt", "generated");
    Write(folder / "assets" / "Data" / "both.txt", "source");
    EXPECT_EQ(Text("Art/ui/panel.sprite.json"), "generated");
    EXPECT_EQ(Text("Data/both"), "source");
    EXPECT_EQ(Resources::Locate("Art/ui/panel", {".png", ".sprite.json"}),
              folder / "generated" / "Art" / "ui" / "panel.sprite.json");
}

TEST_F(ResourcesTest, EveryExtensionOfTheSourceRootWinsOverTheGeneratedRoot) {
    // "Sounds/pop" names the source's pop.ogg even though the generated root has pop.wav, tried first.
    Write(folder / "generated" / "Sounds" / "pop.wav", "wav");
    Write(folder / "assets" / "Sounds" / "pop.ogg", "ogg");
    EXPECT_EQ(Resources::Locate("Sounds/pop", {"", ".wav", ".ogg"}),
              folder / "assets" / "Sounds" / "pop.ogg");
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefusedInBoth) {
    Write(folder / "secret.txt", "secret");
    EXPECT_EQ(Text("../secret"), "<none>");
    EXPECT_EQ(Text("Art/../../secret"), "<none>");
    EXPECT_EQ(Text("/" + (folder / "secret.txt").string()), "<none>");
}

TEST_F(ResourcesTest, NoSecondRootLooksOnlyInTheSourceAssets) {
    Folders::SetGeneratedAssetsFolder({});
    Write(folder / "assets" / "Data" / "a.txt", "a");
    EXPECT_EQ(Text("Data/a"), "a");
    EXPECT_EQ(Text("Data/missing"), "<none>");
}

}  // namespace
