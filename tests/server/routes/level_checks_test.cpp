// Level name, text and picture checks.
#include <gtest/gtest.h>

#include <vector>

#include "formats/base64.h"
#include "server/routes/level_checks.h"

namespace {

// Calls the upload validators directly, without a server or database. A refused value gives an
// empty or false result, while an accepted name comes back trimmed and an accepted picture comes
// back re-encoded. Pictures have two checks of different depth: one looks at the markers, the
// other has to decode the whole image, so some bytes pass the first and fail the second.
TEST(LevelChecksTest, NamesAreTrimmedLimitedAndFiltered) {
    server::NameFilter words;
    words.LoadList("bad\nvery bad");
    std::string reason;
    EXPECT_EQ(server::CheckLevelName("  Tower  ", words, &reason), "Tower");
    EXPECT_EQ(server::CheckLevelName("Ærø på tur", words, &reason), "Ærø på tur");
    EXPECT_EQ(server::CheckLevelName(std::string(30, 'x'), words, &reason)->size(), 30u);
    // Thirty characters, not bytes.
    std::string thirtyWide;
    // Each é takes two bytes in UTF-8, so this name is 60 bytes long and still allowed; one more
    // makes 31 characters.
    for (int i = 0; i < 30; ++i)
        thirtyWide += "é";
    EXPECT_TRUE(server::CheckLevelName(thirtyWide, words, &reason));
    EXPECT_FALSE(server::CheckLevelName(thirtyWide + "é", words, &reason));
    EXPECT_FALSE(server::CheckLevelName("", words, &reason));
    EXPECT_FALSE(server::CheckLevelName(" \t ", words, &reason));
    EXPECT_FALSE(server::CheckLevelName("BAD level", words, &reason));
    EXPECT_FALSE(server::CheckLevelName("Very Bad", words, &reason));
    EXPECT_TRUE(server::CheckLevelName("badminton", words, &reason));
    // The literal is split because "\x01b" would be read as one hex escape.
    EXPECT_FALSE(
        server::CheckLevelName("a\x01"
                               "b",
                               words, &reason));
    // The first byte opens a two-byte UTF-8 sequence that the second does not continue.
    EXPECT_FALSE(server::CheckLevelName("\xC3\x28", words, &reason));
}

TEST(LevelChecksTest, DataMustBeBase64OfALevelText) {
    std::string reason;
    EXPECT_TRUE(server::CheckLevelData(formats::EncodeBase64("0\n0 0 0\n"), &reason)) << reason;
    // "1,5" counts as a single number, so the comma is taken as a decimal sign. Fan has seven
    // numbers here; the refused text below gives it eight.
    EXPECT_TRUE(server::CheckLevelData(formats::EncodeBase64("2\n1,5 -2 0\nFan 0 0 0 3 0 0 0\n"), &reason))
        << reason;
    // Record lengths follow the item catalogue: the fan has one size field, unknown items have none.
    EXPECT_FALSE(server::CheckLevelData(formats::EncodeBase64("0\n0 0 0\nFan 0 0 0 3 1 0 0 0\n"), &reason));
    EXPECT_FALSE(
        server::CheckLevelData(formats::EncodeBase64("0\n0 0 0\nNoSuchItem 0 0 0 0 0 0\n"), &reason));
    EXPECT_FALSE(server::CheckLevelData("@@@@", &reason));
    // The second line has two numbers where the accepted texts have three.
    EXPECT_FALSE(server::CheckLevelData(formats::EncodeBase64("0\n0 0\n"), &reason));
    EXPECT_FALSE(server::CheckLevelData(formats::EncodeBase64(std::string(70000, '\n')), &reason));
}

TEST(LevelChecksTest, PicturesMustBeJpeg) {
    // The lengths 15 and 14 must be given because the bytes contain zeros, at which a plain C
    // string would end.
    std::string jpeg = std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00", 15) +
                       std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x01\x02\xFF\xD9", 14);
    std::string reason;
    EXPECT_TRUE(server::CheckJpeg(jpeg, &reason)) << reason;
    EXPECT_FALSE(server::CheckJpeg("\x89PNG\r\n\x1a\n", &reason));
    // Dropping the last two bytes removes the end marker.
    EXPECT_FALSE(server::CheckJpeg(jpeg.substr(0, jpeg.size() - 2), &reason));
    EXPECT_FALSE(server::CheckJpeg(std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8), &reason));
}

// Fills three bytes per pixel, row by row, with a different slope for each colour. Pixel (63, 47)
// has (63 + 47 * 3) / 16 = 12 in the third channel; in the 2048 square the values pass 255 and
// wrap in the cast. The result is dereferenced unchecked, so the encoder must succeed.
std::string Gradient(int width, int height) {
    std::vector<unsigned char> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k)
                rgb[(size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(k)] =
                    static_cast<unsigned char>((x + y * (k + 1)) / 16);
    return *server::EncodeJpeg(rgb.data(), width, height, 90);
}

TEST(LevelChecksTest, PicturesAreDecodedWholeAndEncodedAnew) {
    std::string good = Gradient(64, 48);
    // A comment segment right after SOI: kept by a byte check, gone after re-encoding.
    std::string commented =
        good.substr(0, 2) + std::string("\xFF\xFE\x00\x14<script>x</script>", 22) + good.substr(2);
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    // The bytes without image data are the ones CheckJpeg accepts above; decoding refuses them.
    // The cut picture gets its end marker back, so the missing data shows only on decoding. A
    // width of 2048 is still allowed, 2049 is not.
    const Case cases[] = {
        {"a real JPEG", good, true},
        {"with a comment", commented, true},
        {"markers without image data",
         std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00", 15) +
             std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x01\x02\xFF\xD9", 14),
         false},
        {"cut in the middle", good.substr(0, good.size() / 2) + "\xFF\xD9", false},
        {"wider than 2048", Gradient(2049, 2), false},
        {"2048 square", Gradient(2048, 2048), true},
        {"not a JPEG", "\x89PNG\r\n\x1a\n", false},
    };
    for (const Case& c : cases) {
        std::string reason;
        auto out = server::ReencodeJpeg(c.bytes, &reason);
        EXPECT_EQ(out.has_value(), c.accepted) << c.what << ": " << reason;
        // A refused picture has no output to look at.
        if (!out) continue;
        EXPECT_TRUE(server::CheckJpeg(*out, &reason)) << c.what;
        EXPECT_EQ(out->find("<script>"), std::string::npos) << c.what;
    }
}

}  // namespace
