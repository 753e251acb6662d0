// New-version answer, remote configuration, health, share page, analytics.
#include <fstream>

#include "formats/base64.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

using nlohmann::json;

class ServiceRoutesTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override {
        s.configFile = tempDir + "/config.json";
        std::ofstream(s.configFile) << "{\"levels\": [1, 2, 3]}";
    }
};

TEST_P(ServiceRoutesTest, BuildConfigAndHealth) {
    HttpAnswer build = Post("/rc/build", json{{"bundleId", "com.ostrilon"}, {"platform", "android"}}.dump());
    ASSERT_EQ(build.status, 200);
    EXPECT_EQ(Json(build), (json{{"message", "42"}}));
    EXPECT_EQ(Post("/rc/build", "{\"bundleId\": 1}").status, 400);
    HttpAnswer config = Get("/rc/config");
    ASSERT_EQ(config.status, 200);
    EXPECT_EQ(Json(config), (json{{"levels", {1, 2, 3}}}));
    HttpAnswer health = Send(port, "GET", "/health");
    ASSERT_EQ(health.status, 200);
    EXPECT_EQ(Json(health)["status"], "ok");
    EXPECT_EQ(Json(health)["schema"], 8);
}

TEST_P(ServiceRoutesTest, SharePageCarriesTheTagsEscaped) {
    nlohmann::ordered_json tags = {{"al:ios:url", "zeviziviri://Abc123"},
                                   {"al:android:url", "zeviziviri://Abc123"},
                                   {"al:android:package", "com.ostrilon"},
                                   {"og:description", "Can you <solve> \"this\" & that?"},
                                   {"og:image", "http://127.0.0.1/pictures/Abc123.jpg?a=1&b=2"},
                                   {"og:title", "<script>alert('x')</script>"},
                                   {"og:type", "website"},
                                   {"al:web:url", "https://ostrilon.example/"},
                                   {"al:web:should_fallback", "false"}};
    HttpAnswer page = Send(port, "GET", "/player/share?data=" + formats::EncodeBase64(tags.dump()));
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_EQ(page.headers["content-type"], "text/html; charset=utf-8");
    EXPECT_EQ(page.headers["x-frame-options"], "DENY");
    EXPECT_EQ(page.headers["x-content-type-options"], "nosniff");
    EXPECT_NE(page.headers["content-security-policy"].find("default-src 'none'"), std::string::npos);
    EXPECT_NE(page.headers["content-security-policy"].find("frame-ancestors 'none'"), std::string::npos);
    const std::string& html = page.body;
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(
        html.find("<meta property=\"og:title\" content=\"&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\">"),
        std::string::npos);
    EXPECT_NE(html.find("content=\"Can you &lt;solve&gt; &quot;this&quot; &amp; that?\""), std::string::npos);
    EXPECT_NE(html.find("<meta property=\"al:android:url\" content=\"zeviziviri://Abc123\">"),
              std::string::npos);
    EXPECT_NE(html.find("<img id=\"picture\" src=\"http://127.0.0.1/pictures/Abc123.jpg?a=1&amp;b=2\""),
              std::string::npos);
    EXPECT_NE(html.find("href=\"zeviziviri://Abc123\""), std::string::npos);
    EXPECT_NE(html.find("href=\"https://ostrilon.example/\""), std::string::npos);
    EXPECT_EQ(Send(port, "GET", "/player/share?data=%%%").status, 400);
    EXPECT_EQ(Send(port, "GET", "/player/share?data=bm9wZQ==").status, 400);
    EXPECT_EQ(Send(port, "GET", "/player/share?data=" + formats::EncodeBase64("{\"og:title\": 5}")).status,
              400);
}

TEST_P(ServiceRoutesTest, AnalyticsIsParsedStrictly) {
    EXPECT_EQ(
        Post("/analytics/events", "[{\"name\": \"ugc_attempt\", \"value\": \"x\", \"time\": 5}]").status,
        200);
    EXPECT_EQ(Post("/analytics/events", "{\"name\": \"a\"}").status, 400);
    EXPECT_EQ(Post("/analytics/events", "[{\"value\": \"x\"}]").status, 400);
    EXPECT_EQ(Post("/analytics/events", "[1]").status, 400);
    EXPECT_EQ(Post("/analytics/events", "[{\"name\": \"a\", \"value\": {}}]").status, 400);
}

OSTRILON_SERVER_SUITE(ServiceRoutesTest);

}  // namespace
}  // namespace server_test
