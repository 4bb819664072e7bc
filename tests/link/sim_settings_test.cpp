// How the mixer takes a surface's settings: the surface lock at start and a
// forced lock it may ignore, and the switches of the reset, the lock and the
// scan list refused when they are wrong.
#include "surface_peer.h"

#include "core/params/param_id.h"
#include "core/protocol/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The surface lock as a surface reads it, or -1 when no answer came.
int lock_read(RawPeer& peer) {
    std::uint8_t ask[2];
    be16_put(ask, ID_SURFACE_LOCK);
    if (!peer.send_frame(MSG_REQUEST, ask, sizeof ask)) return -1;
    const std::string answer = next_payload(peer, MSG_REQUEST);
    if (answer.size() != 4) return -1;
    return be16_at(reinterpret_cast<const std::uint8_t*>(answer.data()) + 2);
}

} // namespace

TEST(SimSettings, LockAtStartAndForcedLock) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string command; // run first; "" none
        bool force;          // a surface forces the lock
        int lock;
    } cases[] = {
        {"at start", {}, "", false, 0},
        {"locked at start", {"--locked"}, "", false, 1},
        {"forced", {}, "", true, 1},
        {"forced, ignored", {"--ignore-forcelock"}, "", true, 0},
        {"forced, ignored no more", {"--ignore-forcelock"}, "forcelock-ignore 0", true, 1},
        {"forced, ignored at run time", {}, "forcelock-ignore 1", true, 0},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.start(c.args)) << c.what;
        auto peer = connect_surface(sim);
        ASSERT_TRUE(peer) << c.what;
        if (!c.command.empty()) {
            EXPECT_EQ(sim.command(c.command), c.command) << c.what;
        }
        if (c.force) {
            EXPECT_EQ(ask_text(*peer, MSG_TEXT_SET, "CMD=FORCELOCK"), "CMD=FORCELOCK\nRESULT=OK")
                << c.what;
        }
        EXPECT_EQ(lock_read(*peer), c.lock) << c.what;
    }
}

// Refused lines change nothing: the scan list is still the default one.
TEST(SimSettings, BadSwitchesAreRefused) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    for (const char* line :
         {"reset-fault", "reset-fault maybe", "reset-fault off now", "forcelock-ignore",
          "forcelock-ignore 2", "wlan-clear now", "wlan-add bad\\q", "wlan-add nul\\x00",
          "wlan-add short\\x4", "wlan-add hex\\xZZ", "wlan-add end\\"})
        EXPECT_EQ(sim.command(line).rfind("error: ", 0), 0u) << line;
    auto peer = connect_surface(sim);
    ASSERT_TRUE(peer);
    const std::uint8_t none = 0;
    ASSERT_TRUE(peer->send_frame(MSG_WLAN_LIST, &none, 0));
    EXPECT_EQ(next_payload(*peer, MSG_WLAN_LIST), std::string("\3Studio\0Backstage\0FOH-5G\0", 25));

    const std::vector<std::vector<std::string>> bad_starts = {
        {"--reset-fault", "maybe"}, {"--reset-fault"},     {"--reset-delay", "60001"},
        {"--reset-delay", "-1"},    {"--wlan", "a\\x00b"}, {"--wlan"},
    };
    for (const auto& args : bad_starts) {
        SimProcess bad;
        EXPECT_FALSE(bad.start(args)) << args[0];
    }
}
