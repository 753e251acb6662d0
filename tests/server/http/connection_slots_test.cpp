// Connection slots: the per-address share, the trusted proxies' exemption and which idle connection
// makes room when every slot is taken.
#include "server/http/connection_slots.h"

#include <gtest/gtest.h>

namespace {

using server::ConnectionSlots;
using Clock = ConnectionSlots::Clock;

Clock::time_point At(int seconds) {
    return Clock::time_point() + std::chrono::seconds(seconds);
}

TEST(ConnectionSlotsTest, AnAddressGetsAtMostAnEighthOfTheSlotsUnlessItIsATrustedProxy) {
    ConnectionSlots slots(64, 256, {*server::ParseCidr("10.0.0.0/8")});
    EXPECT_EQ(slots.PerAddress(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(slots.Open("192.0.2.1").admitted) << i;
    EXPECT_FALSE(slots.Open("192.0.2.1").admitted);
    EXPECT_TRUE(slots.Open("192.0.2.2").admitted);
    // One IPv6 subscriber's /64 is one address.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(slots.Open("2001:db8:1:2::" + std::to_string(i + 1)).admitted) << i;
    EXPECT_FALSE(slots.Open("2001:db8:1:2::ff").admitted);
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(slots.Open("10.1.2.3").admitted) << i;
    EXPECT_EQ(slots.Open(), 57u);
    EXPECT_EQ(ConnectionSlots(64, 3).PerAddress(), 3u);  // a smaller cap asked stays
}

TEST(ConnectionSlotsTest, WhenFullTheSilentConnectionIdleLongestMakesRoomThenKeptAliveOnes) {
    ConnectionSlots slots(4, 4);
    uint64_t silentOld = slots.Open("192.0.2.1", At(1)).id;
    uint64_t kept = slots.Open("192.0.2.2", At(0)).id;
    uint64_t silentNew = slots.Open("192.0.2.3", At(5)).id;
    uint64_t busy = slots.Open("192.0.2.4", At(0)).id;
    // `kept` answered a request and has idled since 2 s; `busy` is handling one.
    slots.Busy(kept);
    slots.Waiting(kept, At(2));
    slots.Busy(busy);

    std::vector<uint64_t> victims;
    for (int i = 0; i < 3; ++i) {
        auto admission = slots.Open("198.51.100." + std::to_string(10 + i), At(10));
        ASSERT_TRUE(admission.admitted);
        ASSERT_TRUE(admission.victim);
        EXPECT_TRUE(slots.ShouldClose(*admission.victim));
        victims.push_back(*admission.victim);
        slots.Busy(admission.id);  // the newcomers are handling their requests
    }
    EXPECT_EQ(victims, (std::vector<uint64_t>{silentOld, silentNew, kept}));
    EXPECT_FALSE(slots.ShouldClose(busy));
    // Nothing idle is left (the victims' slots are promised): the next one is refused.
    EXPECT_FALSE(slots.Open("198.51.100.2", At(11)).admitted);
    for (uint64_t victim : victims)
        slots.Close(victim);
    EXPECT_EQ(slots.Open(), 4u);
    EXPECT_FALSE(slots.Open("198.51.100.2", At(12)).admitted);
    slots.Close(busy);
    EXPECT_TRUE(slots.Open("198.51.100.2", At(13)).admitted);
}

}  // namespace
