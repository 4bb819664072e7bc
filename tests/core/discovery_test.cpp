/*
 * Tests device discovery: turning adapter addresses into broadcast addresses, accepting only
 * answer frames of the console's own kind, and a full request-and-collect round over loopback.
 * LoopbackDevices plays the devices: a thread waits on a listening socket for the request, keeps a
 * copy of it, then sends each prepared answer from its own source address. Tests aim the discovery
 * at `port` and call finish before reading `request`. discover_devices takes a NUL-separated block
 * of broadcast addresses, as discovery_broadcast_list builds it, fills a DiscoveredDevice array
 * and returns how many devices it found.
 */
#include "core/link/discovery.h"

#include "../discovery_answer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Splits a block of n strings, each closed by its NUL, as discovery_broadcast_list writes them.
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
    // In 20 bytes the first address takes 14 with its NUL, and the second would need 11 more, so
    // only one is written.
    EXPECT_EQ(discovery_broadcast_list(adapters, 5, small, sizeof small), 1)
        << "what does not fit is left out";
}

TEST(Discovery, LoopbackAdapterOnly) {
    AdapterAddress a[8];
    // Only adapters named "lo" are listed.
    const int n = discovery_host_adapters(a, 8, "lo");
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(a[0].address, "127.0.0.1");
    char block[DISCOVERY_BROADCAST_BLOCK];
    ASSERT_EQ(discovery_broadcast_list(a, n, block, sizeof block), 1);
    EXPECT_STREQ(block, "127.0.0.255");
}

TEST(Discovery, AnswersOfOurDevicesOnly) {
    // Only answers built with 0, 0xE001 and 0x27 are accepted. The name is cut at its first NUL
    // and after 31 characters, and "unnamed" is reported as VORNE32. The address comes from the
    // caller (42), not from the frame.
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
    // Flipping one bit of the last byte makes an otherwise valid frame fail, and three bytes are
    // too few to parse.
    damaged.back() ^= 1;
    DiscoveredDevice d{};
    EXPECT_FALSE(discovery_parse_answer(damaged.data(), static_cast<int>(damaged.size()), 1, &d));
    EXPECT_FALSE(discovery_parse_answer(damaged.data(), 3, 1, &d));
}

sockaddr_in loopback(const char* ip, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

// Port 0 lets the system choose a port. If bind fails, the socket is closed and -1 returned.
int bound_udp(const char* ip, std::uint16_t port = 0) {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = loopback(ip, port);
    if (bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// One datagram a device sends once it has heard the request: from a
// loopback address of its own, to the requester or to another address on
// the requester's port.
struct Answer {
    const char* from;
    std::vector<std::uint8_t> frame;
    const char* to = nullptr; // nullptr: the requester's own address
};

// Devices on loopback behind one listening socket: they wait for the
// discovery request, send their answers, and with `chatter` keep repeating
// them every 20 ms until the test ends (5 s at most).
class LoopbackDevices {
  public:
    // Reads back the port the listener got, which tests pass to the discovery.
    explicit LoopbackDevices(const char* listen_at) : listener_(bound_udp(listen_at)) {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }

    // Stops any chatter and joins the thread before closing the listener that the thread reads.
    ~LoopbackDevices() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }

    void serve(std::vector<Answer> answers, bool chatter = false) {
        thread_ = std::thread([this, answers = std::move(answers), chatter] {
            // A two-second receive timeout lets the thread go on even if no request comes;
            // `request` then stays empty.
            timeval tv{2, 0};
            setsockopt(listener_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            std::uint8_t buf[64];
            sockaddr_in requester{};
            socklen_t rl = sizeof requester;
            const ssize_t n = recvfrom(listener_, buf, sizeof buf, 0,
                                       reinterpret_cast<sockaddr*>(&requester), &rl);
            request.assign(buf, buf + (n > 0 ? n : 0));
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            do {
                for (const Answer& a : answers) {
                    // Each answer uses a fresh socket bound to its `from` address, so the
                    // discovery sees it arrive from there.
                    const int s = bound_udp(a.from);
                    sockaddr_in to = requester;
                    if (a.to) inet_pton(AF_INET, a.to, &to.sin_addr);
                    sendto(s, a.frame.data(), a.frame.size(), 0, reinterpret_cast<sockaddr*>(&to),
                           sizeof to);
                    close(s);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            } while (chatter && !stop_ && std::chrono::steady_clock::now() < until);
        });
    }

    // Waits for the device thread; afterwards `request` holds what it heard.
    void finish() {
        // Joining orders the thread's write of `request` before the caller reads it.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    std::uint16_t port = 0;
    std::vector<std::uint8_t> request;

  private:
    int listener_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

const std::vector<std::uint8_t> REQUEST = {0x80, 0x04, 0x00, 0x00, 0x25, 0x68};

// A device on loopback that answers every request twice, and a stranger.
TEST(Discovery, CollectsEachDeviceOnceOverLoopback) {
    LoopbackDevices devices("127.0.0.1");
    // Two valid answers come from one address, plus one of another kind. Only the first answer
    // from an address counts, so a single device named "first" is found, with its address in
    // network byte order.
    devices.serve({{"127.0.0.1", discovery_answer(0, 0xE001, 0x27, "first")},
                   {"127.0.0.1", discovery_answer(0, 0xE001, 0x27, "second")},
                   {"127.0.0.1", discovery_answer(0, 0xE001, 0x28, "stranger")}});
    const char block[] = "127.0.0.1";
    DiscoveredDevice found[DISCOVERY_MAX_DEVICES];
    testing::internal::CaptureStdout();
    const int n = discover_devices(block, 1, devices.port, found, DISCOVERY_MAX_DEVICES);
    // The discovery prints one line for the broadcast address it uses.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "discover 127.0.0.1\n");
    devices.finish();
    EXPECT_EQ(devices.request, REQUEST);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(found[0].name, "first");
    EXPECT_EQ(found[0].address, htonl(INADDR_LOOPBACK));
}

// A peer that never stops sending (answers and junk every 20 ms, as a
// simulator streaming changes would) cannot keep the discovery waiting.
TEST(Discovery, EndsOnItsOwnWhileAPeerKeepsSending) {
    LoopbackDevices devices("127.0.0.1");
    // The answers repeat every 20 ms, together with a frame of type 37 that is not an answer.
    devices.serve({{"127.0.0.1", discovery_answer(0, 0xE001, 0x27, "chatty")},
                   {"127.0.0.1", discovery_answer(37, 0xE001, 0x27, "junk")}},
                  true);
    const char block[] = "127.0.0.1";
    DiscoveredDevice found[DISCOVERY_MAX_DEVICES];
    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    const int n = discover_devices(block, 1, devices.port, found, DISCOVERY_MAX_DEVICES);
    const auto took = std::chrono::steady_clock::now() - start;
    testing::internal::GetCapturedStdout();
    devices.finish();
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(found[0].name, "chatty");
    // Pause and collecting time are 1.2 s; the peer would go on for 5 s.
    EXPECT_LT(took, std::chrono::milliseconds(3000));
}

// Held to the loopback adapter, the discovery sends from 127.0.0.1 and hears
// only answers sent there; an answer to another local address of the host
// reaches only an unbound socket.
TEST(Discovery, ChosenAdapterHearsOnlyItsOwnAddress) {
    const struct {
        bool on_lo;
        std::vector<std::string> names;
    } cases[] = {{true, {"mine"}}, {false, {"mine", "elsewhere"}}};
    for (const auto& c : cases) {
        LoopbackDevices devices("127.0.0.255");
        devices.serve({{"127.0.0.1", discovery_answer(0, 0xE001, 0x27, "mine")},
                       {"127.0.0.3", discovery_answer(0, 0xE001, 0x27, "elsewhere"), "127.0.0.2"}});
        DiscoveredDevice found[DISCOVERY_MAX_DEVICES];
        testing::internal::CaptureStdout();
        const char block[] = "127.0.0.255";
        const int n = c.on_lo
                          ? discover_on_host("lo", devices.port, found, DISCOVERY_MAX_DEVICES)
                          : discover_devices(block, 1, devices.port, found, DISCOVERY_MAX_DEVICES);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "discover 127.0.0.255\n");
        devices.finish();
        EXPECT_EQ(devices.request, REQUEST);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.emplace_back(found[i].name);
        EXPECT_EQ(names, c.names) << (c.on_lo ? "held to lo" : "unbound");
    }
}

} // namespace
