/*
 * Tests the control port's allow list. A comma-separated text of addresses and prefix networks is
 * parsed into an OscAllowList, and the whole list is refused when any part is malformed or there
 * are too many entries. The list is then asked whether a sender's address is taken. An empty list
 * takes every sender, and loopback covers addresses starting with 127, such as 127.255.0.3.
 */
#include "core/osc/osc_allow.h"

#include <gtest/gtest.h>

namespace {

// A text that fails to parse is recorded as a test failure and yields 0.
std::uint32_t ip(const char* text) {
    std::uint32_t v = 0;
    EXPECT_TRUE(osc_ipv4_parse(text, &v)) << text;
    return v;
}

TEST(OscAllow, ListsTakeTheirAddressesAndNetworksOnly) {
    const struct {
        const char* list;
        const char* sender;
        bool taken;
    } cases[] = {
        {"192.168.1.20", "192.168.1.20", true},
        {"192.168.1.20", "192.168.1.21", false},
        {"10.0.0.1,192.168.1.0/24", "192.168.1.200", true},
        {"10.0.0.1,192.168.1.0/24", "192.168.2.1", false},
        {"10.0.0.1,192.168.1.0/24", "10.0.0.1", true},
        {"192.168.1.77/24", "192.168.1.5", true}, // host bits of a network are ignored
        {"0.0.0.0/0", "8.8.8.8", true},
        {"127.0.0.1/32", "127.0.0.2", false},
        {"172.16.0.0/12", "172.31.255.255", true},
        {"172.16.0.0/12", "172.32.0.0", false},
    };
    for (const auto& c : cases) {
        OscAllowList list;
        ASSERT_TRUE(osc_allow_parse(c.list, &list)) << c.list;
        EXPECT_EQ(osc_allow_has(list, ip(c.sender)), c.taken) << c.list << " " << c.sender;
    }
}

TEST(OscAllow, MalformedListsAreRefusedWhole) {
    for (const char* bad : {"", ",", "10.0.0.1,", "10.0.0.256", "10.0.0.1/33", "10.0.0.1/",
                            "10.0.0.1/-1", "10.0.0.1/ 8", "host.example", "10.0.0.1;10.0.0.2",
                            "1.1.1.1,2.2.2.2,3.3.3.3,4.4.4.4,5.5.5.5,6.6.6.6,7.7.7.7,8.8.8.8,"
                            "9.9.9.9,1.0.0.1,1.0.0.2,1.0.0.3,1.0.0.4,1.0.0.5,1.0.0.6,1.0.0.7,"
                            "1.0.0.8"}) {
        OscAllowList list;
        // count is preset to 3 so the test shows that a refused parse leaves the list empty. The
        // last list has 17 well-formed entries, so the limit is below that.
        list.count = 3;
        EXPECT_FALSE(osc_allow_parse(bad, &list)) << bad;
        EXPECT_EQ(list.count, 0) << bad;
    }
    OscAllowList list;
    EXPECT_FALSE(osc_allow_parse(nullptr, &list));
}

TEST(OscAllow, AnEmptyListTakesEveryoneAndLoopbackIsItsNetwork) {
    EXPECT_TRUE(osc_allow_has(OscAllowList{}, ip("203.0.113.9")));
    EXPECT_TRUE(osc_ipv4_loopback(ip("127.0.0.1")));
    EXPECT_TRUE(osc_ipv4_loopback(ip("127.255.0.3")));
    EXPECT_FALSE(osc_ipv4_loopback(ip("128.0.0.1")));
    EXPECT_FALSE(osc_ipv4_loopback(ip("0.0.0.0")));
}

} // namespace
