// Password hashing: the stand-in hash that unknown accounts are checked against.
#include <gtest/gtest.h>

#include "server/password.h"

namespace {

TEST(PasswordTest, UnknownAccountsAreCheckedAgainstAHashOfTheCurrentCost) {
    server::PasswordHasher hasher({1, 8}, 1);
    const std::string& dummy = hasher.DummyHash();
    // A real Argon2id hash at the current cost, so checking against it takes as long as a real one.
    EXPECT_EQ(dummy.rfind("$argon2id$", 0), 0u) << dummy;
    EXPECT_FALSE(hasher.NeedsRehash(dummy));
    for (const char* guess : {"", "password", "correct horse"})
        EXPECT_FALSE(server::PasswordHasher::Verify(dummy, guess)) << guess;
    EXPECT_NE(server::PasswordHasher({1, 8}, 1).DummyHash(), dummy);  // a random secret each start
}

}  // namespace
