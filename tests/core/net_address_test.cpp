// Network values as a user types them: addresses read strictly and written
// canonical, masks contiguous, names and keys within what the device holds.
#include "core/net/net_address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NetAddress, AddressesAreFourPartsOfZeroTo255) {
    const struct {
        const char* text;
        const char* canonical; // null: refused
    } cases[] = {
        {"10.0.0.1", "10.0.0.1"},
        {"192.168.1.255", "192.168.1.255"},
        {"0.0.0.0", "0.0.0.0"},
        {"010.001.000.009", "10.1.0.9"},
        {"192.168.1.256", nullptr},
        {"192.168.100.1000", nullptr}, // not cut to .100
        {"192.168..1", nullptr},
        {"192.168.1", nullptr},
        {"192.168.1.1.1", nullptr},
        {"192.168.1.1.", nullptr},
        {"1a.0.0.1", nullptr},
        {" 10.0.0.1", nullptr},
        {"10.0.0.1 ", nullptr},
        {"10.0.0.-1", nullptr},
        {"", nullptr},
        {"10.0.0.1\nETH_IP=1.2.3.4", nullptr},
    };
    for (const auto& c : cases) {
        // Seeded with a non-zero pattern so the canonical-text check catches a parse that reports
        // success without writing its result.
        std::uint32_t ip = 0xDEADBEEF;
        const bool ok = net_ipv4_parse(c.text, &ip);
        EXPECT_EQ(ok, c.canonical != nullptr) << c.text;
        if (!ok || !c.canonical) continue;
        char back[NET_ADDRESS_TEXT];
        net_ipv4_text(ip, back);
        EXPECT_STREQ(back, c.canonical) << c.text;
    }
}

TEST(NetAddress, MasksAreOnesThenZeros) {
    for (const char* good :
         {"255.255.255.0", "255.255.255.255", "0.0.0.0", "255.255.252.0", "128.0.0.0"}) {
        std::uint32_t m = 0;
        ASSERT_TRUE(net_ipv4_parse(good, &m));
        EXPECT_TRUE(net_mask_ok(m)) << good;
    }
    for (const char* bad : {"255.0.255.0", "255.255.255.1", "0.0.0.255", "254.255.255.0"}) {
        std::uint32_t m = 0;
        ASSERT_TRUE(net_ipv4_parse(bad, &m));
        EXPECT_FALSE(net_mask_ok(m)) << bad;
    }
}

// SSIDs take 1 to 32 bytes and keys 8 to 63, and a newline is refused in either even when the
// length fits. The last key is refused although its 11 bytes are in range, so the key check looks
// at byte values, unlike the SSID check, which takes bytes above 0x7F.
TEST(NetAddress, NamesAndKeysFitTheDevice) {
    EXPECT_TRUE(net_ssid_ok("Studio"));
    EXPECT_TRUE(net_ssid_ok(std::string(32, 'x')));
    EXPECT_TRUE(net_ssid_ok("\xE6\xBC\x94\xE5\x87\xBA")); // UTF-8 is bytes to the device
    EXPECT_FALSE(net_ssid_ok(std::string(33, 'x')));
    EXPECT_FALSE(net_ssid_ok(""));
    EXPECT_FALSE(net_ssid_ok("FOH\nETH_IP=1.2.3.4"));
    EXPECT_TRUE(net_key_ok("12345678"));
    EXPECT_TRUE(net_key_ok(std::string(63, 'k')));
    EXPECT_TRUE(net_key_ok("pass word!"));
    EXPECT_FALSE(net_key_ok("1234567"));
    EXPECT_FALSE(net_key_ok(std::string(64, 'k')));
    EXPECT_FALSE(net_key_ok("12345678\n"));
    EXPECT_FALSE(net_key_ok("\xC3\xA9t\xC3\xA9t\xC3\xA9t\xC3\xA9"));
}

} // namespace
