// The simulator as a test instrument: its standard-input commands seen by
// real surfaces on every transport and through SimProcess, and the words
// each connection keeps for itself.
#include "raw_peer.h"
#include "sim_process.h"
#include "surface.h"

#include "sim/sim_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr ParamId CLAIM = SIM_VIEW_FIRST + 4;

long heard(const Surface& s, ParamId id) {
    return std::count(s.changed_ids.begin(), s.changed_ids.end(), id);
}

// A simulator with a surface on each transport, every one through its full
// read, all run side by side.
class SimInstrumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start({"--serial"}));
        owned.push_back(std::make_unique<Surface>(LINK_TCP, sim.tcp_port));
        owned.push_back(std::make_unique<Surface>(LINK_UDP, sim.udp_port));
        owned.push_back(std::make_unique<Surface>(LINK_SERIAL, 0, sim.serial_path));
        for (auto& s : owned)
            surfaces.push_back(s.get());
        ASSERT_TRUE(run_until_each([](Surface& s) { return s.in_sync(); }, 10000));
    }
    // Runs every surface until pred holds for each; false (naming those it
    // does not hold for) when ms pass first.
    template <class Pred> testing::AssertionResult run_until_each(Pred&& pred, int ms = 5000) {
        const auto each = [&] {
            return std::all_of(surfaces.begin(), surfaces.end(),
                               [&](Surface* s) { return pred(*s); });
        };
        if (run_surfaces_until(surfaces, each, ms)) return testing::AssertionSuccess();
        auto failure = testing::AssertionFailure() << "not on";
        for (Surface* s : surfaces)
            if (!pred(*s)) failure << " " << transport(*s);
        return failure;
    }
    static const char* transport(const Surface& s) {
        return s.link->mode == LINK_TCP ? "TCP" : s.link->mode == LINK_UDP ? "UDP" : "serial";
    }

    SimProcess sim;
    std::vector<std::unique_ptr<Surface>> owned;
    std::vector<Surface*> surfaces;
};

// The surfaces hear the value as a change made elsewhere and write nothing
// back; the mixer holds it.
TEST_F(SimInstrumentTest, SetReachesEverySurfaceAsAChangeMadeElsewhere) {
    const ParamId level = param_id(CH_INPUT, 7, ALIAS_LEVEL);
    ASSERT_NE(sim.get(level), 4321);
    ASSERT_TRUE(sim.set(level, 4321));
    EXPECT_TRUE(run_until_each([&](Surface& s) { return param_get(*s.store, level) == 4321; }));
    for (Surface* s : surfaces)
        EXPECT_EQ(heard(*s, level), 1) << transport(*s);
    EXPECT_EQ(sim.get(level), 4321);
    const std::string status = sim.status();
    EXPECT_EQ(status_field(status, "writes"), 0) << status;
    EXPECT_EQ(status_field(status, "changed"), 1) << status;
    for (const char* key : {"tcp", "udp", "serial"})
        EXPECT_EQ(status_field(status, key), 1) << key << ": " << status;
    EXPECT_EQ(status_field(status, "surfaces"), 3) << status;
    EXPECT_EQ(status_field(status, "paused"), 0) << status;
}

// What a surface writes is what get reads back, and the status counts it.
TEST_F(SimInstrumentTest, GetReadsWhatASurfaceWrote) {
    Surface& writer = *surfaces[0];
    const ParamId pan = param_id(CH_BUS, 2, 0);
    param_set_linked(*writer.store, pan, 17, false);
    ASSERT_TRUE(run_until_each([&](Surface&) { return !queue_has(writer.store->sends, pan); }));
    EXPECT_EQ(sim.get(pan), 17);
    EXPECT_GE(status_field(sim.status(), "writes"), 1);
}

// A name set on standard input, or written by one surface, reaches every
// other surface; names are cut to 31 bytes between characters.
TEST_F(SimInstrumentTest, NamesReachEverySurfaceCutBetweenCharacters) {
    std::string drums;
    for (int k = 0; k < 11; ++k)
        drums += "鼓";                                             // 33 bytes
    const std::string letters = "abcdefghijklmnopqrstuvwxyz01234"; // 31 bytes
    const struct {
        int code;
        std::string text, stored;
    } cases[] = {
        {0, "Kick", "Kick"},
        {12, "Lead vocal 主唱", "Lead vocal 主唱"},
        {33, drums, drums.substr(0, 30)},
        {63, letters + "é", letters},
        {40, "", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sim.name(c.code, c.text)) << c.text;
        EXPECT_TRUE(run_until_each([&](Surface& s) {
            return c.stored == custom_channel_name(*s.engine, c.code);
        })) << c.code;
    }
    Engine& writer = *surfaces[0]->engine;
    set_custom_channel_name(writer, 9, "Snare");
    EXPECT_TRUE(run_until_each([&](Surface& s) {
        return !queue_has(writer.channel_name_writes, 9) &&
               std::string(custom_channel_name(*s.engine, 9)) == "Snare";
    }));
}

// A surface that goes offline during a pause comes back by itself and reads
// the value set meanwhile, which it never heard as a change.
TEST_F(SimInstrumentTest, SurfacesRideOutAPauseAndReadWhatChangedMeanwhile) {
    const ParamId mute = param_id(CH_INPUT, 2, ALIAS_ON);
    const std::uint16_t muted = param_get(*surfaces[0]->store, mute) ? 0 : 1;
    ASSERT_TRUE(sim.pause(8));
    ASSERT_TRUE(sim.set(mute, muted));
    EXPECT_TRUE(run_until_each([](Surface& s) { return !s.engine->link_online; }, 9000));
    EXPECT_TRUE(run_until_each(
        [&](Surface& s) { return s.in_sync() && param_get(*s.store, mute) == muted; }, 15000));
    for (Surface* s : surfaces)
        EXPECT_EQ(heard(*s, mute), 0) << transport(*s);
}

// Bad lines are refused with a reason and change nothing; the simulator
// serves on. A line too long is refused whole: its tail is never read as a
// command of its own.
TEST_F(SimInstrumentTest, BadCommandsAreRefusedAndTheMixerServesOn) {
    const struct {
        std::string line;
        const char* answer;
    } cases[] = {
        {"bogus 1", "error: unknown command 'bogus'"},
        {"set 5863 1", "error: identifier 5863 out of range"},
        {"set 100 65536", "error: value 65536 out of range"},
        {"set 100 -1", "error: value -1 out of range"},
        {"set 100 0x10", "error: '0x10' is not a number"},
        {"set 100", "error: usage: set ID VALUE"},
        {"set 100 1 2", "error: usage: set ID VALUE"},
        {"set 20 1", "error: identifier 20 is a meter word"},
        {"get 70000", "error: identifier 70000 out of range"},
        {"get 5212", "error: identifier 5212 is kept per connection"},
        {"set 5208 1", "error: identifier 5208 is kept per connection"},
        {"name 64 x", "error: channel code 64 out of range"},
        {"name", "error: usage: name CODE TEXT"},
        {"pause 601", "error: pause 601 out of range"},
        {"pause -5", "error: pause -5 out of range"},
        {"status now", "error: usage: status"},
        {"flood 0 10", "error: count 0 out of range"},
        {std::string(1100, 's'), "error: line longer than 1023 characters"},
        {std::string(2100, 'x') + "quit", "error: line longer than 1023 characters"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim.command(c.line).rfind(c.answer, 0), 0u) << c.line;
    const std::string status = sim.status();
    EXPECT_EQ(status_field(status, "changed"), 0) << status;
    EXPECT_EQ(status_field(status, "paused"), 0) << status;
    Surface& s = *surfaces[0];
    const ParamId level = param_id(CH_INPUT, 0, ALIAS_LEVEL);
    param_set_linked(*s.store, level, 555, false);
    EXPECT_TRUE(run_until_each([&](Surface& other) {
        return !queue_has(s.store->sends, level) && param_get(*other.store, level) == 555;
    }));
    EXPECT_EQ(sim.get(level), 555);
}

// Each connection has an identity of its own and reads back the claim it
// wrote; no other connection hears of it, while a shared value written with
// it still reaches them.
TEST_F(SimInstrumentTest, OwnWordsStayWithTheirConnection) {
    std::set<std::uint16_t> identities;
    for (Surface* s : surfaces)
        identities.insert(param_get(*s->store, SIM_VIEW_FIRST));
    EXPECT_EQ(identities.size(), surfaces.size()) << "connections share an identity";
    EXPECT_EQ(identities.count(0), 0u);

    // The claim goes out at once: a queued one could take the mixer's answer
    // to the heartbeat poll of these words before it is sent.
    Surface& claimer = *surfaces[0];
    const ParamId level = param_id(CH_INPUT, 9, ALIAS_LEVEL);
    send_pair_now(*claimer.engine, CLAIM, 1);
    param_set_linked(*claimer.store, level, 640, false);
    ASSERT_TRUE(run_until_each([&](Surface& s) {
        return !queue_has(claimer.store->sends, level) && param_get(*s.store, level) == 640;
    }));
    for (Surface* s : surfaces) {
        EXPECT_EQ(heard(*s, CLAIM), 0) << transport(*s);
        param_store_only(*s->store, CLAIM, 7); // forgotten here, asked for again
        param_request(*s->store, CLAIM);
    }
    const auto own = [&](Surface& s) { return std::uint16_t(&s == &claimer ? 1 : 0); };
    EXPECT_TRUE(run_until_each([&](Surface& s) { return param_get(*s.store, CLAIM) == own(s); }));
}

// What a peer asks for while the mixer is paused is answered only when the
// pause ends, over the same socket or line.
TEST(SimInstrument, PauseHoldsAnswersBackAndKeepsEveryLineOpen) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--serial"}));
    struct Line {
        const char* transport;
        std::unique_ptr<RawPeer> peer;
    };
    Line lines[] = {
        {"TCP", std::make_unique<RawPeer>(SOCK_STREAM, "127.0.0.1", sim.tcp_port)},
        {"UDP", std::make_unique<RawPeer>(SOCK_DGRAM, "127.0.0.1", sim.udp_port)},
        {"serial", std::make_unique<RawPeer>(sim.serial_path)},
    };
    std::uint8_t ask[2];
    be16_put(ask, ID_HEARTBEAT);
    // The answer to one request within ms: the time it took.
    const auto answered = [&](RawPeer& p, int ms) -> std::optional<milliseconds> {
        const auto start = Clock::now();
        std::uint8_t f[FRAME_MAX];
        while (Clock::now() - start < milliseconds(ms)) {
            const int n = p.next_frame(f, ms);
            if (n == 9 && f[2] == MSG_REQUEST && be16_at(f + 3) == ID_HEARTBEAT)
                return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        }
        return std::nullopt;
    };
    for (auto& l : lines) {
        ASSERT_GE(l.peer->fd, 0) << l.transport;
        ASSERT_TRUE(l.peer->send_frame(MSG_REQUEST, ask, 2)) << l.transport;
        EXPECT_TRUE(answered(*l.peer, 2000)) << l.transport << " before the pause";
    }
    ASSERT_TRUE(sim.pause(2));
    const auto paused_at = Clock::now();
    EXPECT_GE(status_field(sim.status(), "paused"), 1); // standard input is still served
    for (auto& l : lines)
        ASSERT_TRUE(l.peer->send_frame(MSG_REQUEST, ask, 2)) << l.transport;
    for (auto& l : lines) {
        const auto took = answered(*l.peer, 8000);
        ASSERT_TRUE(took) << l.transport << ": no answer after the pause";
        const auto since_pause = std::chrono::duration_cast<milliseconds>(Clock::now() - paused_at);
        EXPECT_GE(since_pause, milliseconds(1800)) << l.transport << " answered during the pause";
    }
    EXPECT_EQ(status_field(sim.status(), "paused"), 0);
    // A pause can be ended early.
    ASSERT_TRUE(sim.pause(600));
    ASSERT_TRUE(sim.pause(0));
    ASSERT_TRUE(lines[0].peer->send_frame(MSG_REQUEST, ask, 2));
    EXPECT_TRUE(answered(*lines[0].peer, 2000));
}

} // namespace
