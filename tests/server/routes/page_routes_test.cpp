// The level pages over HTTP: built from the stored level, cached within a bound, HEAD like GET,
// revalidation with ETag, the stylesheet and the site icon.
#include <algorithm>
#include <cstdint>

#include "formats/base64.h"
#include "formats/request_hash.h"
#include "server/clock.h"
#include "server/routes/level_checks.h"
#include "server/storage/storage.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

class PageRoutesTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override { s.storeUrl = "https://store.example/ostrilon"; }

    // Publishes a level with a picture and returns its id.
    std::string PicturedLevel(const Player& author, const std::string& name) {
        std::string id = Upload(author, name);
        std::vector<unsigned char> rgb(16 * 16 * 3, 180);
        std::string jpeg = *server::EncodeJpeg(rgb.data(), 16, 16, 80);
        Headers headers = {{"Corvane-Token", APP_TOKEN},
                           {"Content-Type", "multipart/form-data; boundary=XyZ"},
                           {"Social-Token", author.token}};
        std::string body = "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + id +
                           ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + jpeg + "\r\n--XyZ--\r\n";
        EXPECT_EQ(Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers, body).status, 200);
        return id;
    }
};

TEST_P(PageRoutesTest, TheLevelPageIsBuiltFromTheStoredLevel) {
    Player alice = Login("Alice <3");
    const std::string id = PicturedLevel(alice, "<b>Tall & \"Thin\"</b>");
    const std::string base = app->GetContext().publicUrl;
    HttpAnswer page = Send(port, "GET", "/level/" + id);
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_EQ(page.headers["content-type"], "text/html; charset=utf-8");
    EXPECT_EQ(page.headers["x-frame-options"], "DENY");
    const std::string& policy = page.headers["content-security-policy"];
    EXPECT_NE(policy.find("default-src 'none'"), std::string::npos);
    EXPECT_NE(policy.find("style-src 'self'"), std::string::npos);
    EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos);
    const std::string& html = page.body;
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("<h1 id=\"title\">&lt;b&gt;Tall &amp; &quot;Thin&quot;&lt;/b&gt;</h1>"),
              std::string::npos);
    EXPECT_NE(html.find("A puzzle by Alice &lt;3"), std::string::npos);
    EXPECT_NE(html.find("<meta property=\"og:image\" content=\"" + base + "pictures/" + id + ".jpg\">"),
              std::string::npos);
    EXPECT_NE(html.find("<meta property=\"og:url\" content=\"" + base + "level/" + id + "\">"),
              std::string::npos);
    EXPECT_NE(html.find("href=\"zeviziviri://" + id + "\">Play in Ostrilon</a>"), std::string::npos);
    EXPECT_NE(html.find("href=\"https://store.example/ostrilon\">Get Ostrilon</a>"), std::string::npos);

    // Unknown and malformed ids get the not-found page, never a server error.
    for (const char* target :
         {"/level/NoSuchLevel", "/level/", "/level/..%2Fx", "/level/a%20b", "/level/x/y"}) {
        HttpAnswer missing = Send(port, "GET", target);
        EXPECT_TRUE(missing.status == 404 || missing.status == 400) << target << " " << missing.status;
        if (missing.status == 404) {
            EXPECT_NE(missing.body.find("Level not found"), std::string::npos) << target;
        }
    }
}

TEST_P(PageRoutesTest, HeadIsAnsweredLikeGetWithoutABody) {
    Player alice = Login("Alice");
    const std::string id = PicturedLevel(alice, "Heady");
    const std::string share = "/player/share?data=" + formats::EncodeBase64("{\"og:title\": \"T\"}");
    const Headers app = {{"Corvane-Token", APP_TOKEN}};
    struct Case {
        std::string target;
        Headers headers;
    };
    const Case cases[] = {
        {"/level/" + id, {}}, {"/level/NoSuchLevel", {}}, {share, {}},     {"/pictures/" + id + ".jpg", {}},
        {"/favicon.ico", {}}, {"/static/share.css", {}},  {"/health", {}}, {"/rc/config", app},
        {"/rc/config", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        HttpAnswer get = Send(port, "GET", c.target, c.headers);
        HttpAnswer head = Send(port, "HEAD", c.target, c.headers);
        ASSERT_NE(get.status, 0);
        EXPECT_EQ(head.status, get.status);
        EXPECT_EQ(head.headers["content-type"], get.headers["content-type"]);
        EXPECT_EQ(head.headers["content-length"], std::to_string(get.body.size()));
        EXPECT_EQ(head.headers["etag"], get.headers["etag"]);
        EXPECT_TRUE(head.body.empty());
    }
    // A path with no GET route still refuses HEAD.
    EXPECT_EQ(Send(port, "HEAD", "/player/ugc/upload").status, 405);
    EXPECT_EQ(Send(port, "HEAD", "/no/such/path").status, 404);
}

TEST_P(PageRoutesTest, PagesAndPicturesRevalidateWithTheirETag) {
    Player alice = Login("Alice");
    const std::string id = PicturedLevel(alice, "Cached");
    const std::string share = "/player/share?data=" + formats::EncodeBase64("{\"og:title\": \"T\"}");
    for (const std::string& target : {"/level/" + id, share, "/pictures/" + id + ".jpg",
                                      std::string("/favicon.ico"), std::string("/static/share.css")}) {
        SCOPED_TRACE(target);
        HttpAnswer first = Send(port, "GET", target);
        ASSERT_EQ(first.status, 200);
        const std::string tag = first.headers["etag"];
        ASSERT_GE(tag.size(), 3u);
        EXPECT_EQ(tag.front(), '"');
        EXPECT_NE(first.headers["cache-control"].find("public, max-age="), std::string::npos);
        // The same tag (also in a list, or weak) gives 304 without a body; another gives the whole answer.
        for (const std::string& match : {tag, "\"other\", " + tag, "W/" + tag, std::string("*")}) {
            HttpAnswer again = Send(port, "GET", target, {{"If-None-Match", match}});
            EXPECT_EQ(again.status, 304) << match;
            EXPECT_TRUE(again.body.empty());
            EXPECT_EQ(again.headers["etag"], tag);
            EXPECT_EQ(again.headers["cache-control"], first.headers["cache-control"]);
        }
        HttpAnswer changed = Send(port, "GET", target, {{"If-None-Match", "\"0123\""}});
        EXPECT_EQ(changed.status, 200);
        EXPECT_EQ(changed.body, first.body);
    }
    // A renamed level is a new page: the old tag no longer matches.
    HttpAnswer before = Send(port, "GET", "/level/" + id);
    HttpAnswer update = Put("/player/ugc/update?id=" + id + "&h=" + formats::LevelHash(id, SALT),
                            LevelBody(alice, "Renamed", formats::EncodeBase64(SampleLevelText()), 1), &alice);
    ASSERT_EQ(update.status, 200) << update.body;
    HttpAnswer after = Send(port, "GET", "/level/" + id, {{"If-None-Match", before.headers["etag"]}});
    EXPECT_EQ(after.status, 200);
    EXPECT_NE(after.body.find("Renamed"), std::string::npos);
    // Answers that are not public are never turned into 304.
    EXPECT_EQ(Send(port, "GET", "/level/NoSuchLevel", {{"If-None-Match", "*"}}).status, 404);
}

TEST_P(PageRoutesTest, TheSiteIconAndTheStylesheetAreServed) {
    HttpAnswer icon = Send(port, "GET", "/favicon.ico");
    ASSERT_EQ(icon.status, 200);
    EXPECT_EQ(icon.headers["content-type"], "image/x-icon");
    const std::string& ico = icon.body;
    ASSERT_GE(ico.size(), 6u);
    auto u16 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(ico[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(ico[at + 1])) << 8;
    };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(u16(0), 0u);
    EXPECT_EQ(u16(2), 1u);  // an icon
    const unsigned count = u16(4);
    ASSERT_GE(count, 2u);
    std::vector<unsigned> widths;
    for (unsigned i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * i;
        ASSERT_LE(entry + 16, ico.size());
        widths.push_back(static_cast<unsigned char>(ico[entry]));
        const unsigned size = u32(entry + 8), offset = u32(entry + 12);
        ASSERT_LE(size_t(offset) + size, ico.size());
        EXPECT_EQ(ico.substr(offset, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << "entry " << i;
    }
    EXPECT_NE(std::find(widths.begin(), widths.end(), 16u), widths.end());
    EXPECT_NE(std::find(widths.begin(), widths.end(), 32u), widths.end());

    HttpAnswer css = Send(port, "GET", "/static/share.css");
    ASSERT_EQ(css.status, 200);
    EXPECT_EQ(css.headers["content-type"], "text/css; charset=utf-8");
    EXPECT_NE(css.body.find(".button"), std::string::npos);
}

OSTRILON_SERVER_SUITE(PageRoutesTest);

// The page cache steps on a clock of its own, so the 10 s bound is crossed without waiting.
class LevelPageCacheTest : public PageRoutesTest {
protected:
    const server::Clock& CacheClock() override { return clock; }
    std::string PageOf(const std::string& id, int* status = nullptr) {
        HttpAnswer page = Send(port, "GET", "/level/" + id);
        if (status) *status = page.status;
        return page.body;
    }
    static bool Has(const std::string& html, const std::string& part) {
        return html.find(part) != std::string::npos;
    }
    server::ManualClock clock;
    static constexpr auto PAST_THE_BOUND = std::chrono::milliseconds(10001);
};

TEST_P(LevelPageCacheTest, APageIsServedFromTheCacheButNeverPastItsBound) {
    Player alice = Login("Alice");
    const std::string id = Upload(alice, "Before");
    ASSERT_TRUE(Has(PageOf(id), "Before"));

    // A change no one announced (as when another server's news is lost) is not seen at once...
    server::Storage& storage = *app->GetContext().storage;
    auto level = storage.GetLevel(id);
    ASSERT_TRUE(level);
    level->name = "Behind";
    ASSERT_TRUE(storage.UpdateLevel(*level));
    EXPECT_TRUE(Has(PageOf(id), "Before"));
    // ...but once the bound has passed, the next request reads it anew.
    clock.Advance(PAST_THE_BOUND);
    EXPECT_TRUE(Has(PageOf(id), "Behind"));

    // A picture and an update through this server show at the next request.
    std::vector<unsigned char> rgb(16 * 16 * 3, 90);
    std::string jpeg = *server::EncodeJpeg(rgb.data(), 16, 16, 80);
    Headers headers = {{"Corvane-Token", APP_TOKEN},
                       {"Content-Type", "multipart/form-data; boundary=XyZ"},
                       {"Social-Token", alice.token}};
    std::string body = "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + id +
                       ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + jpeg + "\r\n--XyZ--\r\n";
    ASSERT_EQ(Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers, body).status, 200);
    EXPECT_TRUE(Has(PageOf(id), "pictures/" + id + ".jpg"));
    ASSERT_EQ(Put("/player/ugc/update?id=" + id + "&h=" + formats::LevelHash(id, SALT),
                  LevelBody(alice, "After", formats::EncodeBase64(SampleLevelText()), 1), &alice)
                  .status,
              200);
    EXPECT_TRUE(Has(PageOf(id), "After"));
}

TEST_P(LevelPageCacheTest, AnUnknownIdIsCachedOnlyWithinTheBound) {
    const std::string id = "LaterLevel0000AB";
    int status = 0;
    EXPECT_TRUE(Has(PageOf(id, &status), "Level not found"));
    EXPECT_EQ(status, 404);

    // The id appears without an announcement: the cached "not found" holds until the bound.
    server::LevelRecord level;
    level.id = id;
    level.category = "protect";
    level.externalUserId = "fb_someone";
    level.name = "Arrived";
    level.creatorName = "Someone";
    level.data = formats::EncodeBase64(SampleLevelText());
    level.platform = "desktop";
    level.minBuild = 1;
    level.createdAt = level.updatedAt = server::Context::NowMillis();
    ASSERT_TRUE(app->GetContext().storage->InsertLevel(level));
    PageOf(id, &status);
    EXPECT_EQ(status, 404);
    clock.Advance(PAST_THE_BOUND);
    EXPECT_TRUE(Has(PageOf(id, &status), "Arrived"));
    EXPECT_EQ(status, 200);
}

OSTRILON_SERVER_SUITE(LevelPageCacheTest);

}  // namespace
}  // namespace server_test
