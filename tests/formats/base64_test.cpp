// Base64 against the RFC 4648 test vectors, and strict decoding.
#include <gtest/gtest.h>

#include "formats/base64.h"

namespace {

TEST(Base64Test, RfcVectorsRoundTrip) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(formats::EncodeBase64(plain), encoded);
        EXPECT_EQ(formats::DecodeBase64(encoded), plain);
    }
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    EXPECT_EQ(formats::DecodeBase64(formats::EncodeBase64(bytes)), bytes);
    EXPECT_EQ(formats::EncodeBase64("\xFB\xFF"), "+/8=");
    EXPECT_EQ(formats::EncodeBase64Url("\xFB\xFF"), "-_8");
    EXPECT_EQ(formats::DecodeBase64Url("-_8"), "\xFB\xFF");
}

TEST(Base64Test, StrictDecodingRefusesNonCanonicalText) {
    for (const char* bad :
         {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9v", "Zh==", "Zm9=", "=Zm9", "Zg==Zg==", "Zm9v*A==", "-_8="}) {
        EXPECT_FALSE(formats::DecodeBase64(bad)) << bad;
    }
    EXPECT_FALSE(formats::DecodeBase64Url("Zg=="));
    EXPECT_FALSE(formats::DecodeBase64Url("A"));
}

}  // namespace
