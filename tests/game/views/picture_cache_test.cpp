// Row pictures: decoded and scaled on the worker, kept files used without the network, refusals of what
// is not a picture or too large, and the disk bound dropping the oldest files.
#include "game/views/picture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/render/image.h"
#include "engine/ui/ui_sprite.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::PictureCache;

std::string Jpeg(int w, int h) {
    engine::Image image(w, h, {200, 80, 40, 255});
    return image.EncodeJpeg(80);
}

class PictureCacheTest : public gametest::GameFixture {
protected:
    std::filesystem::path Folder() { return root / "pictures"; }
    // Polls like the frames do until `cache` has nothing on its way (the worker is a real thread).
    void Drain(PictureCache& cache) {
        for (int i = 0; i < 10000 && cache.IsBusy(); ++i) {
            cache.Poll();
            if (cache.IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(PictureCacheTest, DecodeForRowScalesDownAndRefusesWhatIsNoPicture) {
    engine::Image row = PictureCache::DecodeForRow(Jpeg(512, 256));
    EXPECT_EQ(row.width, PictureCache::ROW_SIDE);
    EXPECT_EQ(row.height, PictureCache::ROW_SIDE / 2);
    EXPECT_NEAR(row.GetPixel(10, 10).r, 200, 6);
    EXPECT_EQ(PictureCache::DecodeForRow(Jpeg(64, 32)).width, 64);  // small ones stay as they are
    EXPECT_TRUE(PictureCache::DecodeForRow("{\"not\": \"a picture\"}").Empty());
    EXPECT_TRUE(PictureCache::DecodeForRow(std::string(PictureCache::MAX_PICTURE_BYTES + 1, '\xFF')).Empty());
    EXPECT_TRUE(PictureCache::DecodeForRow(Jpeg(PictureCache::MAX_SIDE + 8, 8)).Empty());
}

TEST_F(PictureCacheTest, AKeptFileBecomesASpriteWithoutTheNetwork) {
    PictureCache cache(Folder());
    const std::string url = "http://127.0.0.1:9/pictures/abc.jpg";  // nothing answers there
    std::ofstream(cache.FileFor(url), std::ios::binary) << Jpeg(300, 300);
    EXPECT_EQ(cache.SpriteFor("abc", url), "");  // the default picture while it decodes
    Drain(cache);
    EXPECT_EQ(cache.SpriteFor("abc", url), "ugc/abc");
    const engine::UiSprite* sprite = engine::UiSprites::Find("ugc/abc");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->size.x, PictureCache::ROW_SIDE);
    // Addresses that are not the web's are never fetched, and a level without a picture keeps the default.
    EXPECT_EQ(cache.SpriteFor("local", "file:///etc/passwd"), "");
    EXPECT_EQ(cache.SpriteFor("none", ""), "");
    EXPECT_FALSE(cache.IsBusy());
}

TEST_F(PictureCacheTest, TheDiskBoundDropsTheOldestFiles) {
    PictureCache cache(Folder(), 2500);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < 4; ++i) {
        auto file = Folder() / ("p" + std::to_string(i) + ".jpg");
        std::ofstream(file, std::ios::binary) << std::string(1000, 'x');
        std::filesystem::last_write_time(file, now - std::chrono::minutes(10 - i));
    }
    EXPECT_EQ(cache.DiskBytes(), 4000u);
    cache.TrimDisk();
    EXPECT_EQ(cache.DiskBytes(), 2000u);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "p0.jpg"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "p1.jpg"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "p3.jpg"));
}

}  // namespace
