// ICO packing: the header and entries browsers read, and the pictures it refuses.
#include "tools/ico/ico.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The signature and IHDR chunk of a PNG of the given size (enough for the packer, which copies the rest).
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png += static_cast<char>((v >> shift) & 0xFF);
    return png + std::string("\x08\x06\0\0\0", 5);
}

unsigned Byte(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]);
}
unsigned Le32(const std::string& s, size_t at) {
    return Byte(s, at) | Byte(s, at + 1) << 8 | Byte(s, at + 2) << 16 | Byte(s, at + 3) << 24;
}

TEST(IcoTest, PacksEachPngWithItsSizeAndOffset) {
    const std::string small = PngHeader(16, 16), large = PngHeader(256, 256);
    std::string error;
    auto ico = tools::BuildIco({small, large}, &error);
    ASSERT_TRUE(ico) << error;
    EXPECT_EQ(ico->substr(0, 6), std::string("\0\0\1\0\2\0", 6));
    EXPECT_EQ(Byte(*ico, 6), 16u);
    EXPECT_EQ(Byte(*ico, 6 + 16), 0u);  // 256 is written as 0
    EXPECT_EQ(Le32(*ico, 6 + 8), small.size());
    EXPECT_EQ(Le32(*ico, 6 + 12), 6u + 32u);
    EXPECT_EQ(Le32(*ico, 22 + 12), 6u + 32u + small.size());
    EXPECT_EQ(ico->substr(38), small + large);
}

TEST(IcoTest, RefusesWhatIsNoIconPicture) {
    struct Case {
        std::vector<std::string> pictures;
        const char* error;
    };
    const Case cases[] = {
        {{}, "1 to 64 pictures"},
        {{PngHeader(16, 16), "GIF89a not a png at all"}, "picture 2 is not a PNG"},
        {{PngHeader(512, 512)}, "picture 1 is larger than 256 pixels"},
        {{PngHeader(0, 16)}, "picture 1 is not a PNG"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(tools::BuildIco(c.pictures, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
