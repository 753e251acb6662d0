// Art manifests and the palette: what they parse into, and errors that say where.
#include "tools/art/manifest.h"

#include <gtest/gtest.h>

#include "tools/art/palette.h"

namespace {

TEST(ManifestTest, EntriesTakeTheSizeAboveThemAndTheirOptions) {
    auto manifest = art::ParseManifest(R"(# pictures
apple   1f34e
size 160
chef    1f468-200d-1f373   # a sequence
panel   ui/panel.svg  size=192x128 border=60,64,60,60 pivot=0,1 ppu=50
)",
                                       "a.atlas.txt", nullptr);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->entries.size(), 3u);
    const auto& apple = manifest->entries[0];
    EXPECT_EQ(apple.codePoint, "1f34e");
    EXPECT_EQ(apple.width, 0);  // before any size line: the SVG's own size
    EXPECT_EQ(apple.line, 2);
    const auto& chef = manifest->entries[1];
    EXPECT_EQ(chef.codePoint, "1f468-200d-1f373");
    EXPECT_EQ(chef.width, 160);
    EXPECT_EQ(chef.height, 160);
    const auto& panel = manifest->entries[2];
    EXPECT_EQ(panel.svg, "ui/panel.svg");
    EXPECT_TRUE(panel.codePoint.empty());
    EXPECT_EQ(panel.width, 192);
    EXPECT_EQ(panel.height, 128);
    ASSERT_TRUE(panel.border);
    EXPECT_EQ((*panel.border)[1], 64.0f);
    EXPECT_EQ(panel.pivot[1], 1.0f);
    EXPECT_EQ(panel.pixelsPerUnit, 50.0f);
}

TEST(ManifestTest, ErrorsNameTheLine) {
    const struct {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"apple 1f34e\napple 1f34f\n", 2, "named twice"},
        {"Apple 1f34e\n", 1, "is not a name"},
        {"apple\n", 1, "NAME SOURCE"},
        {"apple 1F34E\n", 1, "neither a code point"},
        {"apple 1f34e-\n", 1, "neither a code point"},
        {"evil ../../etc/passwd.svg\n", 1, "neither a code point"},
        {"evil /etc/x.svg\n", 1, "neither a code point"},
        {"evil ui/./x.svg\n", 1, "neither a code point"},
        {"evil ui/x.png\n", 1, "neither a code point"},
        {"a 1f34e size=0\n", 1, "size expects"},
        {"a 1f34e size=4096\n", 1, "size expects"},
        {"a 1f34e size=10.5\n", 1, "size expects"},
        {"size 160 160\n", 1, "\"size\" expects"},
        {"a 1f34e border=1,2,3\n", 1, "border expects"},
        {"a 1f34e border=1,2,3,-4\n", 1, "border expects"},
        {"a 1f34e size=50 border=30,0,30,0\n", 1, "wider than its size"},
        {"a 1f34e pivot=0.5\n", 1, "pivot expects"},
        {"a 1f34e ppu=0\n", 1, "ppu expects"},
        {"a 1f34e colour=red\n", 1, "unknown option"},
        {"a 1f34e red\n", 1, "not key=value"},
    };
    for (const auto& c : cases) {
        art::ManifestError error;
        EXPECT_FALSE(art::ParseManifest(c.text, "Art/x.atlas.txt", &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_TRUE(error.Text().starts_with("Art/x.atlas.txt:" + std::to_string(c.line) + ": "))
            << error.Text();
        EXPECT_NE(error.Text().find(c.says), std::string::npos) << c.text << " -> " << error.Text();
    }
}

TEST(PaletteTest, TemplatesTakeColoursAndGroupValues) {
    std::string error;
    auto palette = art::ParsePalette(
        R"({"colors": {"ink": "#26304F", "gold": "#ffc93c"}, "type": {"title": 64}, "font": {"latin": "Noto Sans"}})",
        &error);
    ASSERT_TRUE(palette) << error;
    auto filled =
        art::FillTemplate(R"(<text fill="{{ink}}" font-size="{{type.title}}" font-family="{{font.latin}}"/>)",
                          *palette, "t.svg", &error);
    ASSERT_TRUE(filled) << error;
    EXPECT_EQ(*filled, R"(<text fill="#26304F" font-size="64" font-family="Noto Sans"/>)");
    EXPECT_EQ(*art::FillTemplate("no tokens {here}", *palette, "t.svg", &error), "no tokens {here}");

    EXPECT_FALSE(art::FillTemplate("<svg>\n<rect fill=\"{{inky}}\"/>", *palette, "ui/x.svg", &error));
    EXPECT_EQ(error, "ui/x.svg:2: \"inky\" is not in the palette");
    EXPECT_FALSE(art::FillTemplate("\n\n<rect fill=\"{{ink\"/>\n}}", *palette, "ui/x.svg", &error));
    EXPECT_EQ(error, "ui/x.svg:3: \"{{\" is not closed by \"}}\" on its line");
}

TEST(PaletteTest, BadPalettesAreRefused) {
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {"[]", "not a JSON object"},
        {"{", "not a JSON object"},
        {R"({"type": {"title": 64}})", "no \"colors\""},
        {R"({"colors": {"ink": "navy"}})", "/colors/ink"},
        {R"({"colors": {"ink": "#12345"}})", "/colors/ink"},
        {R"({"colors": {"ink": "#123456"}, "type": {"title": [64]}})", "/type/title"},
        {R"({"colors": {"ink": "#123456"}, "type": 3})", "/type is not an object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(art::ParsePalette(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
