#include "core/link/discovery.h"

#include "../discovery_answer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> unpack(const char* block, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i, block += std::strlen(block) + 1)
        out.emplace_back(block);
    return out;
}

TEST(Discovery, BroadcastAddressesPerAdapter) {
    const AdapterAddress adapters[] = {
        {"eth0", "192.168.1.20"},  {"VMware Network Adapter", "172.16.0.1"},
        {"wlan0", "0.0.0.0"},      {"eth1", "10.0.0.7"},
        {"bad", "not-an-address"},
    };
    char block[DISCOVERY_BROADCAST_BLOCK];
    const int n = discovery_broadcast_list(adapters, 5, block, sizeof block);
    EXPECT_EQ(unpack(block, n), (std::vector<std::string>{"192.168.1.255", "10.0.0.255"}));
    char small[20];
    EXPECT_EQ(discovery_broadcast_list(adapters, 5, small, sizeof small), 1)
        << "what does not fit is left out";
}

TEST(Discovery, LoopbackAdapterOnly) {
    AdapterAddress a[8];
    const int n = discovery_host_adapters(a, 8, "lo");
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(a[0].address, "127.0.0.1");
    char block[DISCOVERY_BROADCAST_BLOCK];
    ASSERT_EQ(discovery_broadcast_list(a, n, block, sizeof block), 1);
    EXPECT_STREQ(block, "127.0.0.255");
}

TEST(Discovery, AnswersOfOurDevicesOnly) {
    const struct {
        std::vector<std::uint8_t> frame;
        bool ok;
        const char* name;
    } cases[] = {
        {discovery_answer(0, 0xE001, 0x27, "Stage Left"), true, "Stage Left"},
        {discovery_answer(0, 0xE001, 0x27, "unnamed"), true, "VORNE32"},
        {discovery_answer(0, 0xE001, 0x27, ""), true, ""},
        {discovery_answer(0, 0xE001, 0x27, std::string("FOH\0junk", 8)), true, "FOH"},
        {discovery_answer(0, 0xE001, 0x27, std::string(40, 'x')), true,
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {discovery_answer(0, 0xE001, 0x28, "other"), false, ""},
        {discovery_answer(0, 0xE002, 0x27, "other"), false, ""},
        {discovery_answer(6, 0xE001, 0x27, "type 6"), false, ""},
    };
    for (const auto& c : cases) {
        DiscoveredDevice d{};
        EXPECT_EQ(discovery_parse_answer(c.frame.data(), static_cast<int>(c.frame.size()), 42, &d),
                  c.ok);
        if (c.ok) {
            EXPECT_STREQ(d.name, c.name);
            EXPECT_EQ(d.address, 42u);
        }
    }
    std::vector<std::uint8_t> damaged = discovery_answer(0, 0xE001, 0x27, "x");
    damaged.back() ^= 1;
    DiscoveredDevice d{};
    EXPECT_FALSE(discovery_parse_answer(damaged.data(), static_cast<int>(damaged.size()), 1, &d));
    EXPECT_FALSE(discovery_parse_answer(damaged.data(), 3, 1, &d));
}

// A device on loopback that answers every request twice, and a stranger.
TEST(Discovery, CollectsEachDeviceOnceOverLoopback) {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::uint16_t port = ntohs(addr.sin_port);
    std::atomic<bool> got_request{false};
    std::thread device([&] {
        std::uint8_t buf[64];
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        timeval tv{2, 0};
        setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        const ssize_t n = recvfrom(s, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
        got_request = n == 6 && std::memcmp(buf, "\x80\x04\x00\x00\x25\x68", 6) == 0;
        for (const auto& f : {discovery_answer(0, 0xE001, 0x27, "first"),
                              discovery_answer(0, 0xE001, 0x27, "second"),
                              discovery_answer(0, 0xE001, 0x28, "stranger")})
            sendto(s, f.data(), f.size(), 0, reinterpret_cast<sockaddr*>(&from), fl);
    });
    const char block[] = "127.0.0.1";
    DiscoveredDevice found[DISCOVERY_MAX_DEVICES];
    testing::internal::CaptureStdout();
    const int n = discover_devices(block, 1, port, found, DISCOVERY_MAX_DEVICES);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "discover 127.0.0.1\n");
    device.join();
    close(s);
    EXPECT_TRUE(got_request);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(found[0].name, "first");
    EXPECT_EQ(found[0].address, htonl(INADDR_LOOPBACK));
}

} // namespace
