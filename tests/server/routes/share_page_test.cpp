// The share page as phones and link previews read it: viewport, site name, the play button.
#include "server/routes/share_page.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "formats/base64.h"

namespace {

std::string Page(const nlohmann::ordered_json& tags) {
    std::string reason;
    auto page = server::BuildSharePage(formats::EncodeBase64(tags.dump()), &reason);
    EXPECT_TRUE(page.has_value()) << reason;
    return page.value_or("");
}

TEST(SharePageTest, FitsPhonesNamesTheSiteAndOffersThePlayButton) {
    const std::string html = Page({{"al:android:url", "zeviziviri://Abc123"}, {"og:title", "Tricky"}});
    EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
              std::string::npos);
    EXPECT_NE(html.find("<meta property=\"og:site_name\" content=\"Ostrilon\">"), std::string::npos);
    EXPECT_NE(html.find("<a class=\"play\" href=\"zeviziviri://Abc123\">Play in Ostrilon</a>"),
              std::string::npos);
    // The viewport comes before anything is laid out.
    EXPECT_LT(html.find("name=\"viewport\""), html.find("<body>"));
}

TEST(SharePageTest, KeepsTheSiteNameThePayloadGivesAndOffersNoButtonForABadLink) {
    const std::string html = Page({{"og:site_name", "Mine"}, {"al:android:url", "zeviziviri://../x"}});
    EXPECT_NE(html.find("<meta property=\"og:site_name\" content=\"Mine\">"), std::string::npos);
    EXPECT_EQ(html.find("content=\"Ostrilon\""), std::string::npos);
    EXPECT_EQ(html.find("Play in Ostrilon"), std::string::npos);
}

}  // namespace
