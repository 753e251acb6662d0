// Client addresses: address blocks, and forwarding headers believed only from trusted proxies.
#include <gtest/gtest.h>

#include "server/client_address.h"

namespace {

std::vector<server::Cidr> Blocks(std::initializer_list<const char*> texts) {
    std::vector<server::Cidr> blocks;
    for (const char* text : texts) {
        auto block = server::ParseCidr(text);
        EXPECT_TRUE(block) << text;
        if (block) blocks.push_back(*block);
    }
    return blocks;
}

TEST(ClientAddressTest, BlocksParseAndMatch) {
    for (const char* bad : {"", "10.0.0.0/33", "10.0.0/8", "::1/129", "10.0.0.0/", "10.0.0.0/8x", "proxy"})
        EXPECT_FALSE(server::ParseCidr(bad)) << bad;
    auto blocks = Blocks({"10.0.0.0/8", "192.168.1.7", "fd00::/8"});
    struct Case {
        const char* address;
        bool inside;
    };
    for (const Case& c : {Case{"10.200.3.4", true}, Case{"11.0.0.1", false}, Case{"192.168.1.7", true},
                          Case{"192.168.1.8", false}, Case{"fd12::1", true}, Case{"fe80::1", false},
                          Case{"::ffff:10.1.1.1", true}, Case{"not an address", false}})
        EXPECT_EQ(server::InAnyCidr(c.address, blocks), c.inside) << c.address;
}

TEST(ClientAddressTest, ForwardedAddressComesOnlyFromATrustedPeer) {
    auto trusted = Blocks({"10.0.0.0/8"});
    struct Case {
        const char* peer;
        const char* forwarded;
        const char* xForwardedFor;
        const char* client;
    };
    const Case cases[] = {
        {"203.0.113.9", "for=198.51.100.1", "198.51.100.1",
         "203.0.113.9"},                   // untrusted peer: headers ignored
        {"10.0.0.2", "", "", "10.0.0.2"},  // trusted, no header
        {"10.0.0.2", "", "198.51.100.1", "198.51.100.1"},
        {"10.0.0.2", "", "6.6.6.6, 198.51.100.1", "198.51.100.1"},  // a forged first entry is not believed
        {"10.0.0.2", "", "6.6.6.6, 198.51.100.1, 10.0.0.3", "198.51.100.1"},  // past a second proxy
        {"10.0.0.2", "", "2001:db8::5", "2001:db8::5"},
        {"10.0.0.2", "for=198.51.100.1;proto=https", "6.6.6.6", "198.51.100.1"},  // Forwarded wins
        {"10.0.0.2", "for=\"[2001:db8::5]:4711\"", "", "2001:db8::5"},
        {"10.0.0.2", "for=198.51.100.1:5000, for=10.0.0.3", "", "198.51.100.1"},
        {"10.0.0.2", "for=unknown", "", "10.0.0.2"},  // unreadable: the peer
        {"10.0.0.2", "", "garbage", "10.0.0.2"},
        {"10.0.0.2", "", "6.6.6.6, garbage, 198.51.100.1", "198.51.100.1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(server::ClientAddress(c.peer, c.forwarded, c.xForwardedFor, trusted), c.client)
            << c.peer << " | " << c.forwarded << " | " << c.xForwardedFor;
    EXPECT_EQ(server::ClientAddress("10.0.0.2", "", "198.51.100.1", {}), "10.0.0.2") << "no proxy trusted";
}

TEST(ClientAddressTest, LimitKeysGroupIpv6By64) {
    struct Case {
        const char* address;
        const char* key;
    };
    for (const Case& c : {Case{"2001:db8:1:2:aaaa::1", "2001:db8:1:2::/64"},
                          Case{"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
                          Case{"2001:db8:1:3::1", "2001:db8:1:3::/64"}, Case{"::1", "::/64"},
                          Case{"203.0.113.9", "203.0.113.9"}, Case{"::ffff:203.0.113.9", "203.0.113.9"},
                          Case{"not an address", "not an address"}})
        EXPECT_EQ(server::LimitKey(c.address), c.key) << c.address;
}

}  // namespace
