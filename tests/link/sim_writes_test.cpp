// What the simulator does with written values when told to misbehave: the
// acknowledgements it withholds for a range of identifiers, and the values
// it clamps to their kinds' ranges, from the command line and at run time.
#include "surface_peer.h"

#include "core/params/slot_role.h"
#include "core/protocol/frame.h"

#include <gtest/gtest.h>

#include <string>

TEST(SimWrites, WithheldAcknowledgementsStillStoreTheValue) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--no-ack", "100-199"}));
    auto peer = connect_surface(sim);
    ASSERT_TRUE(peer);
    EXPECT_EQ(write_pairs(*peer, {{99, 1}, {100, 2}, {150, 3}, {199, 4}, {200, 5}}),
              (Pairs{{99, 1}, {200, 5}}));
    for (auto [id, value] : Pairs{{99, 1}, {100, 2}, {150, 3}, {199, 4}, {200, 5}})
        EXPECT_EQ(sim.get(id), static_cast<std::uint16_t>(value)) << id;
    EXPECT_TRUE(write_pairs(*peer, {{120, 9}}).empty()) << "a frame with nothing to acknowledge";

    // At run time: one identifier, then none.
    EXPECT_EQ(sim.command("no-ack 3000"), "no-ack 3000-3000");
    EXPECT_EQ(write_pairs(*peer, {{120, 8}, {3000, 1}, {3001, 1}}), (Pairs{{120, 8}, {3001, 1}}));
    EXPECT_EQ(sim.command("no-ack off"), "no-ack off");
    EXPECT_EQ(write_pairs(*peer, {{3000, 2}}), (Pairs{{3000, 2}}));
}

TEST(SimWrites, ClampingKeepsValuesWithinTheirKindsAndAcknowledgesWhatWasKept) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--clamp"}));
    auto peer = connect_surface(sim);
    ASSERT_TRUE(peer);
    const unsigned fader = role_id(CH_INPUT, 0, ROLE_LEVEL);
    const unsigned gate = role_id(CH_INPUT, 1, ROLE_GATE_ON);
    const unsigned delay = role_id(CH_INPUT, 2, ROLE_DELAY);
    const struct {
        unsigned id, written, kept;
    } cases[] = {
        {fader, 1000, 1000},                    // -20 dB: within the range
        {fader, 0xC000 | 16383, 0xC000 | 1300}, // past +10 dB; the switches stay
        {gate, 7, 1},                           // a switch
        {delay, 100, 100},                      // 10.0 ms, the top
        {delay, 500, 100},                      // 50.0 ms
    };
    for (const auto& c : cases) {
        EXPECT_EQ(write_pairs(*peer, {{c.id, c.written}}), (Pairs{{c.id, c.kept}})) << c.id;
        EXPECT_EQ(sim.get(c.id), static_cast<std::uint16_t>(c.kept)) << c.id;
    }
    EXPECT_EQ(sim.command("clamp 0"), "clamp 0");
    EXPECT_EQ(write_pairs(*peer, {{delay, 500}}), (Pairs{{delay, 500}}));
}

TEST(SimWrites, BadSwitchesAreRefused) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    for (const char* line : {"no-ack", "no-ack 5-3", "no-ack 5863", "no-ack 1-x", "no-ack -1",
                             "no-ack 1-2 3", "clamp 2", "clamp"})
        EXPECT_EQ(sim.command(line).rfind("error: ", 0), 0u) << line;
    SimProcess bad;
    EXPECT_FALSE(bad.start({"--no-ack", "9-2"}));
}
