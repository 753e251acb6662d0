// The atlas build end to end with rsvg-convert, and the atlases this build made from the manifests in the
// tree.
#include "tools/art/atlas_builder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "tests/tools/art/atlas_check.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class AtlasBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "atlas_builder_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        WriteFile(root / "Art/palette.json", R"({"colors": {"red": "#FF0000", "blue": "#0000FF"}})");
        WriteFile(
            root / "Art/ui/box.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="{{red}}"/></svg>)");
        WriteFile(
            root / "twemoji/1f535.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36"><rect width="36" height="36" fill="#0000FF"/></svg>)");
        options.atlas = "test";
        options.manifest = root / "Art/test.atlas.txt";
        options.palette = root / "Art/palette.json";
        options.twemoji = root / "twemoji";
        options.rsvg = OSTRILON_RSVG;
        options.output = root / "out";
        options.work = root / "work";
    }
    void TearDown() override { fs::remove_all(root); }

    Json Settings(const std::string& name) {
        return Json::parse(ReadFile(root / "out/Art/test" / (name + ".sprite.json")), nullptr, false);
    }

    fs::path root;
    art::AtlasOptions options;
};

TEST_F(AtlasBuilderTest, BuildsPagesSettingsAndAnIndex) {
    WriteFile(options.manifest, "box ui/box.svg border=10,5,10,5\nsize 30\ndot 1f535 pivot=0.5,0\n");
    std::string error;
    ASSERT_TRUE(art::BuildAtlas(options, &error)) << error;

    const Json index = Json::parse(ReadFile(root / "out/Art/atlases/test.atlas.json"));
    ASSERT_EQ(index["pages"].size(), 1u);
    const int pageHeight = index["pages"][0]["height"];
    const Json box = Settings("box");
    EXPECT_EQ(box["texture"], "Art/atlases/test_0.png");
    EXPECT_EQ(box["border"], Json({10.0, 5.0, 10.0, 5.0}));
    const Json& placed = index["sprites"]["box"];
    // Settings count rows from the bottom; the index counts them from the top.
    EXPECT_EQ(box["region"], Json({placed["x"], pageHeight - int(placed["y"]) - 20, 40, 20}));
    const Json dot = Settings("dot");
    EXPECT_EQ(dot["region"][2], 30);  // the Twemoji picture took the manifest's size
    EXPECT_EQ(dot["pivot"], Json({0.5, 0.0}));
    EXPECT_FALSE(dot.contains("border"));

    // The page holds the pictures where the index says, in the palette's colour.
    int w = 0, h = 0, n = 0;
    stbi_uc* page = stbi_load((root / "out/Art/atlases/test_0.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(page, nullptr);
    const int x = placed["x"], y = placed["y"];
    const stbi_uc* centre = page + ((y + 10) * w + x + 20) * 4;
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(centre[3], 255);
    const stbi_uc* gap = page + ((y + 10) * w + x - 1) * 4;  // in the padding: transparent, but red-tinted
    EXPECT_EQ(gap[3], 0);
    EXPECT_GT(gap[0], 200);
    stbi_image_free(page);
}

TEST_F(AtlasBuilderTest, ARebuildDropsWhatTheManifestNoLongerNames) {
    WriteFile(options.manifest, "box ui/box.svg\ndot 1f535\n");
    std::string error;
    ASSERT_TRUE(art::BuildAtlas(options, &error)) << error;
    WriteFile(options.manifest, "box ui/box.svg\n");
    ASSERT_TRUE(art::BuildAtlas(options, &error)) << error;
    EXPECT_TRUE(fs::exists(root / "out/Art/test/box.sprite.json"));
    EXPECT_FALSE(fs::exists(root / "out/Art/test/dot.sprite.json"));
}

TEST_F(AtlasBuilderTest, FailuresSayWhereAndWhatToDo) {
    const struct {
        const char* manifest;
        const char* says;
    } cases[] = {
        {"box ui/box.svg\ngone 1f9ff\n", "test.atlas.txt:2: cannot read"},
        {"box ui/box.svg\ngone 1f9ff\n", "run scripts/fetch_art.sh"},
        {"missing ui/missing.svg\n", "test.atlas.txt:1: cannot read"},
        {"box ui/box.svg size=5000\n", "test.atlas.txt:1: size expects"},
        {"bad ui/bad.svg\n", "bad.svg:1: \"green\" is not in the palette"},
        {"broken ui/broken.svg\n", "could not render"},
        {"big ui/box.svg size=2047\n", "does not fit a page"},
    };
    WriteFile(root / "Art/ui/bad.svg", R"(<svg width="4" height="4"><rect fill="{{green}}"/></svg>)");
    WriteFile(root / "Art/ui/broken.svg", "this is not an SVG");
    for (const auto& c : cases) {
        std::string error;
        WriteFile(options.manifest, "box ui/box.svg\n");
        ASSERT_TRUE(art::BuildAtlas(options, &error)) << error;  // a good build first, then a bad one
        WriteFile(options.manifest, c.manifest);
        EXPECT_FALSE(art::BuildAtlas(options, &error)) << c.manifest;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.manifest << " -> " << error;
        // A failed build leaves no index, not even the last good one, so the next build runs it again.
        EXPECT_FALSE(fs::exists(root / "out/Art/atlases/test.atlas.json"));
    }
}

// The atlases of this build: every manifest entry present, its settings pointing at a real page, the pages
// powers of two and the sprites apart by the padding.
TEST(BuiltAtlasTest, EveryManifestEntryIsInItsAtlas) {
    const fs::path art = fs::path(OSTRILON_SOURCE_DIR) / "assets" / "Art";
    const fs::path generated = OSTRILON_GENERATED_ASSETS_DIR;
    int atlases = 0;
    for (const auto& file : fs::directory_iterator(art)) {
        const std::string fileName = file.path().filename().string();
        if (!fileName.ends_with(".atlas.txt")) continue;
        ++atlases;
        const std::string atlas = fileName.substr(0, fileName.size() - std::string(".atlas.txt").size());
        art::ManifestError manifestError;
        auto manifest = art::ParseManifest(ReadFile(file.path()), file.path().string(), &manifestError);
        ASSERT_TRUE(manifest) << manifestError.Text();
        const Json index =
            Json::parse(ReadFile(generated / "Art/atlases" / (atlas + ".atlas.json")), nullptr, false);
        ASSERT_TRUE(index.is_object()) << atlas << ": no index; was the atlas built?";
        const int padding = index["padding"];
        EXPECT_GE(padding, 2);

        art::Packing packing;
        std::vector<art::PackSize> sizes;
        for (const Json& page : index["pages"]) {
            packing.pages.push_back({page["width"], page["height"]});
            EXPECT_TRUE(fs::exists(generated / page["file"].get<std::string>())) << page["file"];
        }
        for (const art::ArtEntry& entry : manifest->entries) {
            ASSERT_TRUE(index["sprites"].contains(entry.name)) << atlas << "/" << entry.name;
            const Json& s = index["sprites"][entry.name];
            sizes.push_back({s["width"], s["height"]});
            packing.places.push_back({s["page"], s["x"], s["y"]});
            if (entry.width > 0) {
                EXPECT_EQ(s["width"], entry.width) << entry.name;
            }
            const Json settings = Json::parse(
                ReadFile(generated / "Art" / atlas / (entry.name + ".sprite.json")), nullptr, false);
            ASSERT_TRUE(settings.is_object()) << entry.name;
            EXPECT_EQ(settings["texture"],
                      "Art/atlases/" + atlas + "_" + std::to_string(int(s["page"])) + ".png");
            EXPECT_EQ(settings.contains("border"), entry.border.has_value()) << entry.name;
        }
        EXPECT_EQ(index["sprites"].size(), manifest->entries.size());
        arttest::ExpectSoundPacking(sizes, packing, padding, 2048);
    }
    EXPECT_GE(atlases, 2);  // the UI kit and the Twemoji pictures
}

}  // namespace
