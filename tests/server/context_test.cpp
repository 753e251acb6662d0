// The session cache that identity checks read before the database.
#include <gtest/gtest.h>

#include "server/context.h"

namespace {

TEST(TokenCacheTest, ASessionIsNotServedPastItsEnd) {
    server::TokenCache cache;
    server::SocialUser user{"1001", "Ann", "CODE2345", 10};
    int64_t now = server::Context::NowSeconds();
    cache.Put("live", user, now + 3600);
    cache.Put("ended", user, now - 1);
    cache.Put("ends-now", user, now);
    EXPECT_EQ(cache.Get("live").value_or(server::SocialUser{}).id, "1001");
    EXPECT_FALSE(cache.Get("ended"));
    EXPECT_FALSE(cache.Get("ends-now"));  // a session is valid only before its end
    cache.EraseUser("1001");
    EXPECT_FALSE(cache.Get("live"));
}

}  // namespace
