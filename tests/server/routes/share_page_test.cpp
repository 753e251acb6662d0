// The share pages as phones and link previews read them: viewport, site name and address, the play and
// get buttons, stored texts escaped, and the stylesheet in the game's palette.
#include "server/routes/share_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "formats/base64.h"

namespace {

const server::SiteLinks SITE{"https://play.example/", ""};

std::string Page(const nlohmann::ordered_json& tags, const server::SiteLinks& site = SITE) {
    std::string reason;
    auto page = server::BuildSharePage(formats::EncodeBase64(tags.dump()), site, &reason);
    EXPECT_TRUE(page.has_value()) << reason;
    return page.value_or("");
}

bool Has(const std::string& html, const std::string& part) {
    return html.find(part) != std::string::npos;
}

TEST(SharePageTest, FitsPhonesNamesTheSiteAndOffersThePlayButton) {
    const nlohmann::ordered_json tags = {{"al:android:url", "zeviziviri://Abc123"}, {"og:title", "Tricky"}};
    const std::string html = Page(tags);
    EXPECT_TRUE(Has(html, "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    EXPECT_TRUE(Has(html, "<meta property=\"og:site_name\" content=\"Ostrilon\">"));
    EXPECT_TRUE(
        Has(html, "<a class=\"button play\" id=\"play\" href=\"zeviziviri://Abc123\">Play in Ostrilon</a>"));
    EXPECT_TRUE(Has(html, "<link rel=\"stylesheet\" href=\"../static/share.css\">"));
    EXPECT_TRUE(Has(html, "<link rel=\"icon\" href=\"../favicon.ico\">"));
    // The page's own public address, with the payload percent-encoded (Base64 has "+", "/" and "=").
    const std::string data = formats::EncodeBase64(tags.dump());
    std::string encoded;
    for (char c : data)
        encoded += c == '+' ? "%2B" : c == '/' ? "%2F" : c == '=' ? "%3D" : std::string(1, c);
    EXPECT_TRUE(Has(html, "<meta property=\"og:url\" content=\"https://play.example/player/share?data=" +
                              encoded + "\">"));
    // The viewport comes before anything is laid out.
    EXPECT_LT(html.find("name=\"viewport\""), html.find("<body>"));
}

TEST(SharePageTest, KeepsTheSiteNameThePayloadGivesButNotItsAddressAndOffersNoButtonForABadLink) {
    const std::string html = Page({{"og:site_name", "Mine"},
                                   {"og:url", "https://elsewhere.example/"},
                                   {"al:android:url", "zeviziviri://../x"}});
    EXPECT_TRUE(Has(html, "<meta property=\"og:site_name\" content=\"Mine\">"));
    EXPECT_FALSE(Has(html, "content=\"Ostrilon\""));
    EXPECT_FALSE(Has(html, "elsewhere.example"));
    EXPECT_FALSE(Has(html, "Play in Ostrilon"));
    EXPECT_FALSE(Has(html, "Get Ostrilon"));  // no store set and none in the payload
}

TEST(SharePageTest, GetOstrilonOpensOnlyTheConfiguredStore) {
    const nlohmann::ordered_json tags = {{"al:web:url", "https://payload.example/"}};
    // Without a store setting there is no button, whatever the payload names.
    EXPECT_FALSE(Has(Page(tags), "Get Ostrilon"));
    EXPECT_FALSE(Has(Page(tags), "payload.example"));
    const std::string stored = Page(tags, {"https://play.example/", "https://store.example/app?id=1&x=2"});
    EXPECT_TRUE(Has(stored, "href=\"https://store.example/app?id=1&amp;x=2\">Get Ostrilon</a>"));
    EXPECT_TRUE(
        Has(stored, "<meta property=\"al:web:url\" content=\"https://store.example/app?id=1&amp;x=2\">"));
    EXPECT_FALSE(Has(stored, "payload.example"));
}

TEST(SharePageTest, APayloadShowsOnlyPicturesOfThisServer) {
    struct Case {
        const char* image;
        bool shown;
    };
    for (const Case& c : {Case{"https://play.example/pictures/Lv42.jpg", true},
                          Case{"https://evil.example/pictures/Lv42.jpg", false},
                          Case{"https://play.example.evil.example/pictures/Lv42.jpg", false},
                          Case{"https://play.example/pictures/Lv42.jpg?x=1", false},
                          Case{"https://play.example/pictures/../graph/1/picture", false},
                          Case{"https://play.example/pictures/.jpg", false},
                          Case{"https://play.example/other/Lv42.jpg", false}, Case{"Lv42.jpg", false}}) {
        const std::string html = Page({{"og:image", c.image}});
        EXPECT_EQ(Has(html, "<img id=\"picture\" src=\"" + server::HtmlEscape(c.image) + "\""), c.shown)
            << c.image;
        // The preview tag follows the same rule.
        EXPECT_EQ(Has(html, "og:image"), c.shown) << c.image;
    }
}

TEST(SharePageTest, TheLevelPageShowsTheStoredLevelWithEveryTextEscaped) {
    struct Case {
        std::string name, creator;
        std::string nameHtml, creatorHtml;
    };
    const Case cases[] = {
        {"Bridge", "Ann", "Bridge", "Ann"},
        {"<script>alert(1)</script>", "Bob", "&lt;script&gt;alert(1)&lt;/script&gt;", "Bob"},
        {"\"><img src=x onerror=alert(1)>", "O'Neil & Co", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;",
         "O&#39;Neil &amp; Co"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string html =
            server::BuildLevelPage({"Lv_42", c.name, c.creator, "https://play.example/pictures/Lv_42.jpg"},
                                   {"https://play.example/", "https://store.example/"});
        EXPECT_FALSE(Has(html, "<script"));
        EXPECT_FALSE(Has(html, "<img src=x"));
        EXPECT_TRUE(Has(html, "<h1 id=\"title\">" + c.nameHtml + "</h1>"));
        EXPECT_TRUE(Has(html, "<title>" + c.nameHtml + " \xC2\xB7 Ostrilon</title>"));
        EXPECT_TRUE(Has(html, "<meta property=\"og:title\" content=\"" + c.nameHtml + "\">"));
        EXPECT_TRUE(Has(html, "<p class=\"byline\">A puzzle by " + c.creatorHtml + "</p>"));
        EXPECT_TRUE(Has(html, "<img id=\"picture\" src=\"https://play.example/pictures/Lv_42.jpg\""));
        EXPECT_TRUE(
            Has(html, "<meta property=\"og:image\" content=\"https://play.example/pictures/Lv_42.jpg\">"));
        EXPECT_TRUE(Has(html, "<meta property=\"og:url\" content=\"https://play.example/level/Lv_42\">"));
        EXPECT_TRUE(Has(html, "<meta property=\"og:site_name\" content=\"Ostrilon\">"));
        EXPECT_TRUE(Has(html, "<meta property=\"al:android:url\" content=\"zeviziviri://Lv_42\">"));
        EXPECT_TRUE(Has(html, "href=\"zeviziviri://Lv_42\">Play in Ostrilon</a>"));
        EXPECT_TRUE(Has(html, "href=\"https://store.example/\">Get Ostrilon</a>"));
    }
    // Without a picture the page draws its own panel and tells previews of no image.
    const std::string bare = server::BuildLevelPage({"Lv_1", "Plain", "", ""}, SITE);
    EXPECT_TRUE(Has(bare, "class=\"placeholder\""));
    EXPECT_FALSE(Has(bare, "og:image"));
    EXPECT_TRUE(Has(bare, "A community puzzle"));
}

TEST(SharePageTest, TheNoticePagesOfferNoPlayButton) {
    const server::SiteLinks site{"https://play.example/", "https://store.example/"};
    const std::string missing = server::BuildMissingLevelPage(site);
    const std::string broken = server::BuildBrokenLinkPage("data is not <valid> Base64", site);
    EXPECT_TRUE(Has(missing, "Level not found"));
    EXPECT_TRUE(Has(broken, "This link is damaged"));
    EXPECT_TRUE(Has(broken, "(data is not &lt;valid&gt; Base64)"));
    for (const std::string& html : {missing, broken}) {
        EXPECT_FALSE(Has(html, "zeviziviri://"));
        EXPECT_TRUE(Has(html, "Get Ostrilon"));
        EXPECT_TRUE(Has(html, "<link rel=\"stylesheet\" href=\"../static/share.css\">"));
        EXPECT_TRUE(Has(html, "<meta name=\"robots\" content=\"noindex\">"));
    }
}

TEST(SharePageTest, TheStylesheetUsesOnlyThePalettesColours) {
    std::ifstream in(std::string(OSTRILON_SOURCE_DIR) + "/assets/Art/palette.json");
    ASSERT_TRUE(in);
    const auto palette = nlohmann::json::parse(in);
    std::set<std::string> colours;
    for (const auto& [name, value] : palette["colors"].items()) {
        std::string hex = value.get<std::string>();
        for (char& ch : hex)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        colours.insert(hex);
    }
    const std::string css(server::ShareStylesheet());
    ASSERT_FALSE(css.empty());
    const std::regex colour("#([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?\\b");
    int found = 0;
    for (auto it = std::sregex_iterator(css.begin(), css.end(), colour); it != std::sregex_iterator(); ++it) {
        std::string hex = "#" + (*it)[1].str();
        for (char& ch : hex)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(colours.count(hex)) << hex << " is not a palette colour";
        ++found;
    }
    EXPECT_GT(found, 5);
    EXPECT_FALSE(Has(css, "rgb(")) << "colours are written as palette hex values";
}

}  // namespace
