// MD5 against the RFC 1321 test suite, and the request hash.
#include <gtest/gtest.h>

#include "formats/md5.h"
#include "formats/request_hash.h"

namespace {

TEST(Md5Test, Rfc1321Suite) {
    EXPECT_EQ(formats::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(formats::Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(formats::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(formats::Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(formats::Md5Hex("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
    EXPECT_EQ(
        formats::Md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57edf4a22be3c955ac49da2e2107b67a");
    formats::Md5Digest d = formats::Md5("abc");
    EXPECT_EQ(d[0], 0x90);
    EXPECT_EQ(d[15], 0x72);
}

TEST(RequestHashTest, IdsEachFollowedByAColonThenTheSalt) {
    EXPECT_EQ(formats::LevelHash("L1", "SaltSaltSalt"), formats::Md5Hex("L1:SaltSaltSalt"));
    EXPECT_EQ(formats::VoteHash("fb_7", "L1", "SaltSaltSalt"), formats::Md5Hex("fb_7:L1:SaltSaltSalt"));
    EXPECT_NE(formats::LevelHash("L1", "SaltSaltSalt"), formats::VoteHash("fb_7", "L1", "SaltSaltSalt"));
    std::string hash = formats::VoteHash("fb_7", "L1", "SaltSaltSalt");
    EXPECT_EQ(hash.size(), 32u);
    EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(formats::HashEquals(hash, hash));
    EXPECT_FALSE(formats::HashEquals(hash, hash.substr(1)));
}

}  // namespace
