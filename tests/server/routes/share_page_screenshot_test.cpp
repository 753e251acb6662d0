// The level page as a browser draws it: headless Chromium at a phone's size and at a link preview's
// 1200 x 630, checked in the DOM it built and in the pixels it drew. Skipped only when no Chromium is
// installed (scripts/packages.txt installs it).
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/routes/level_checks.h"
#include "tests/server/server_fixture.h"

namespace server_test {
namespace {

namespace fs = std::filesystem;

std::string FindChromium() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            fs::path candidate = fs::path(folder) / name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    }
    return {};
}

struct Rgb {
    int r, g, b;
};

// A level picture with colours the page itself never uses: a sky, the ground, a magenta ball and a
// lime stroke.
std::string LevelPicture() {
    const int size = 320;
    std::vector<unsigned char> rgb(size * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb c{200 - y / 4, 225 - y / 8, 255};
            if (y > 250) c = {120, 80, 40};
            const int dx = x - 110, dy = y - 150;
            if (dx * dx + dy * dy < 55 * 55) c = {255, 0, 255};
            if (y > 215 && y < 232 && x > 150 && x < 300) c = {190, 255, 0};
            unsigned char* p = &rgb[(y * size + x) * 3];
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
        }
    }
    return *server::EncodeJpeg(rgb.data(), size, size, 90);
}

class SharePageScreenshotTest : public ServerTest {
protected:
    void Adjust(server::Settings& s) override { s.storeUrl = "https://store.example/ostrilon"; }

    std::string PublishPicturedLevel() {
        Player author = Login("Mira");
        std::string id = Upload(author, "Bridge over the gap");
        Headers headers = {{"Corvane-Token", APP_TOKEN},
                           {"Content-Type", "multipart/form-data; boundary=XyZ"},
                           {"Social-Token", author.token}};
        std::string body = "--XyZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + id +
                           ".jpg\"\r\nContent-Type: image/jpeg\r\n\r\n" + LevelPicture() + "\r\n--XyZ--\r\n";
        EXPECT_EQ(Send(port, "POST", "/player/ugc/uploadUgcImage?id=" + id, headers, body).status, 200);
        return id;
    }

    // Runs Chromium headless with `what` ("--screenshot=FILE --window-size=W,H" or "--dump-dom") on the
    // page; its standard output goes to `out`. The paths are the test's own temporary files.
    bool RunChromium(const std::string& chromium, const std::string& what, const std::string& url,
                     const fs::path& out) {
        const fs::path profile = fs::path(tempDir) / "chromium-profile";
        std::string command = "timeout 120 '" + chromium + "' --headless --disable-gpu --hide-scrollbars " +
                              "--no-first-run --no-default-browser-check --user-data-dir='" +
                              profile.string() + "' " + (geteuid() == 0 ? "--no-sandbox " : "") + what +
                              " '" + url + "' > '" + out.string() + "' 2> '" +
                              (fs::path(tempDir) / "chromium.log").string() + "'";
        return std::system(command.c_str()) == 0;
    }
};

struct Count {
    int64_t matches = 0;
};

TEST_P(SharePageScreenshotTest, TitlePictureAndButtonsShowAtPhoneAndPreviewSizes) {
    const std::string chromium = FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "chromium is not installed: the share page screenshots were not checked";
    const std::string id = PublishPicturedLevel();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/level/" + id;

    // The DOM the browser built: the stored level's texts and links.
    const fs::path dom = fs::path(tempDir) / "dom.html";
    ASSERT_TRUE(RunChromium(chromium, "--dump-dom", url, dom));
    std::ifstream domIn(dom);
    const std::string html((std::istreambuf_iterator<char>(domIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<h1 id=\"title\">Bridge over the gap</h1>"), std::string::npos) << html;
    EXPECT_NE(html.find("id=\"picture\" src=\"http://127.0.0.1:" + std::to_string(port) + "/pictures/" + id +
                        ".jpg\""),
              std::string::npos);
    EXPECT_NE(html.find("href=\"zeviziviri://" + id + "\">Play in Ostrilon</a>"), std::string::npos);

    // What it drew, as a phone and as a link preview. Everything counted lies inside the window, so it
    // shows without scrolling.
    struct Size {
        const char* name;
        int width, height;
    };
    const fs::path keep = fs::path(OSTRILON_PAGE_SCREENS_DIR);
    fs::create_directories(keep);
    for (const Size& size : {Size{"share_page_phone", 390, 844}, Size{"share_page_preview", 1200, 630}}) {
        SCOPED_TRACE(size.name);
        const fs::path shot = keep / (std::string(size.name) + ".png");
        fs::remove(shot);
        ASSERT_TRUE(RunChromium(chromium,
                                "--screenshot='" + shot.string() + "' --window-size=" +
                                    std::to_string(size.width) + "," + std::to_string(size.height),
                                url, fs::path(tempDir) / "screenshot.out"));
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr) << shot;
        EXPECT_EQ(w, size.width);
        EXPECT_EQ(h, size.height);
        auto count = [&](auto match) {
            int64_t n = 0;
            for (int64_t i = 0; i < int64_t(w) * h; ++i)
                n += match(Rgb{pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2]}) ? 1 : 0;
            return n;
        };
        auto near = [](Rgb c, Rgb want, int tolerance) {
            return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
                   std::abs(c.b - want.b) <= tolerance;
        };
        const double area = double(w) * h;
        // The picture drawn large: its ball and its stroke (colours the page never uses) both show.
        const int64_t ball = count([&](Rgb c) { return c.r > 200 && c.g < 70 && c.b > 200; });
        const int64_t stroke = count([&](Rgb c) { return c.r > 150 && c.r < 230 && c.g > 215 && c.b < 70; });
        EXPECT_GT(ball / area, 0.015) << ball;
        EXPECT_GT(stroke, 500);
        // The play button's green, the get button's blue, and the title's ink.
        EXPECT_GT(count([&](Rgb c) { return near(c, {0x58, 0xD2, 0x6B}, 4); }), 4000);
        EXPECT_GT(count([&](Rgb c) { return near(c, {0x3F, 0x8C, 0xFF}, 4); }), 3000);
        EXPECT_GT(count([&](Rgb c) { return near(c, {0x26, 0x30, 0x4F}, 24); }), 400);
        stbi_image_free(pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SharePageScreenshotTest, testing::Values(Backend::SQLITE), BackendName);

}  // namespace
}  // namespace server_test
