// The simulator's control panel over TCP: its commands reach the surface
// that owns the panel as type-96 pairs, it keeps and acknowledges the
// positions and lamp words surfaces send it, and refuses bad lines.
#include "raw_peer.h"
#include "sim_process.h"

#include "core/protocol/frame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<unsigned, unsigned>>;

Pairs pairs_of(const std::uint8_t* frame, int n) {
    Pairs out;
    for (int i = 0; i < frame_pair_count(n); ++i)
        out.emplace_back(be16_at(frame + 3 + 4 * i), be16_at(frame + 5 + 4 * i));
    return out;
}

// The pairs of the next frame of the given type within ms; empty if none.
Pairs next_of_type(RawPeer& peer, std::uint8_t type, int ms) {
    std::uint8_t f[FRAME_MAX];
    int n;
    while ((n = peer.next_frame(f, ms)) > 0)
        if (f[2] == type) return pairs_of(f, n);
    return {};
}

// A TCP surface the simulator has accepted: its handshake was answered.
std::unique_ptr<RawPeer> surface(const SimProcess& sim) {
    auto peer = std::make_unique<RawPeer>(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
    const std::uint8_t hello = 0;
    if (!peer->send_frame(MSG_HANDSHAKE, &hello, 1) ||
        next_of_type(*peer, MSG_HANDSHAKE, 2000).empty())
        return nullptr;
    return peer;
}

} // namespace

TEST(SimPanel, CommandsReachTheMostRecentSurfaceAsPanelPairs) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    auto first = surface(sim);
    auto owner = surface(sim);
    ASSERT_TRUE(first && owner);
    const struct {
        const char* line;
        unsigned control, value;
    } cases[] = {
        {"panel key 50", 1, 50},   {"panel key 32823", 1, 0x8037}, // scene key 55 with its save bit
        {"panel fader 2 0", 2, 0}, {"panel fader 52 16383", 52, 16383},
        {"panel enc 53 1", 53, 1}, {"panel enc 103 -3", 103, 0xFFFD},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sim.command(c.line), c.line);
        EXPECT_EQ(next_of_type(*owner, MSG_PANEL_INPUT, 2000), (Pairs{{c.control, c.value}}))
            << c.line;
    }
    EXPECT_TRUE(next_of_type(*first, MSG_PANEL_INPUT, 200).empty());
    // With the owner gone the panel belongs to the one left.
    owner.reset();
    for (int i = 0; i < 50 && status_field(sim.status(), "tcp") != 1; ++i)
        usleep(20000);
    EXPECT_EQ(sim.command("panel key 7"), "panel key 7");
    EXPECT_EQ(next_of_type(*first, MSG_PANEL_INPUT, 2000), (Pairs{{1, 7}}));
}

TEST(SimPanel, PositionsAreKeptAndAcknowledgedLampsOnlyKept) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    auto peer = surface(sim);
    ASSERT_TRUE(peer);
    // Position 3, lamp word 2, and controls on either side of both ranges.
    const std::uint8_t out[] = {0, 107, 0x12, 0x34, 0, 159, 0xF0, 0x0F, 0, 155, 0, 1,
                                0, 156, 0,    2,    0, 165, 0,    3,    0, 103, 0, 4};
    ASSERT_TRUE(peer->send_frame(MSG_PANEL_OUTPUT, out, sizeof out));
    EXPECT_EQ(next_of_type(*peer, MSG_PANEL_OUTPUT, 2000), (Pairs{{107, 0x1234}}));
    std::string show = sim.command("panel show");
    EXPECT_EQ(show.rfind("panel pairs=1 words=1 positions - - - 4660 - ", 0), 0u) << show;
    EXPECT_NE(show.find(" lamps - - 61455 - - - - -"), std::string::npos) << show;

    EXPECT_EQ(sim.command("panel-fault drop-echo 1"), "panel-fault drop-echo 1");
    const std::uint8_t moved[] = {0, 104, 0, 9};
    ASSERT_TRUE(peer->send_frame(MSG_PANEL_OUTPUT, moved, sizeof moved));
    EXPECT_TRUE(next_of_type(*peer, MSG_PANEL_OUTPUT, 300).empty());
    EXPECT_EQ(sim.command("panel show").rfind("panel pairs=2 words=1 positions 9 - - 4660 ", 0),
              0u);
}

TEST(SimPanel, BadLinesAreRefusedAndNothingIsSent) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--panel-drop-echo"}));
    EXPECT_EQ(sim.command("panel key 1"), "error: no surface connected");
    auto peer = surface(sim);
    ASSERT_TRUE(peer);
    const std::pair<const char*, const char*> cases[] = {
        {"panel", "error: usage: panel key|fader|enc|show ..."},
        {"panel key", "error: usage: panel key CODE"},
        {"panel key 65536", "error: key code 65536 out of range (0 to 65535)"},
        {"panel fader 1 5", "error: fader control 1 out of range (2 to 52)"},
        {"panel fader 53 5", "error: fader control 53 out of range (2 to 52)"},
        {"panel enc 52 1", "error: encoder control 52 out of range (53 to 103)"},
        {"panel enc 53 -32769", "error: step -32769 out of range (-32768 to 32767)"},
        {"panel show 1", "error: usage: panel show"},
        {"panel-fault drop-echo 2", "error: drop-echo 2 out of range (0 to 1)"},
        {"panel-fault drop 1", "error: usage: panel-fault drop-echo 0|1"},
    };
    for (const auto& [line, answer] : cases)
        EXPECT_EQ(sim.command(line), answer) << line;
    EXPECT_TRUE(next_of_type(*peer, MSG_PANEL_INPUT, 200).empty());
    // Started without acknowledging, positions are only kept.
    const std::uint8_t out[] = {0, 154, 0, 5};
    ASSERT_TRUE(peer->send_frame(MSG_PANEL_OUTPUT, out, sizeof out));
    EXPECT_TRUE(next_of_type(*peer, MSG_PANEL_OUTPUT, 300).empty());
    EXPECT_NE(sim.command("panel show").find(" 5 lamps"), std::string::npos);
}
