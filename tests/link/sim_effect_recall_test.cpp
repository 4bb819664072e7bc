// The simulated mixer's effect buttons: a surface's choice of button n on an
// effect channel recalls record n of the mixer's effect memory into the
// channel's type, PARAM1 and PARAM2, and every surface hears them.
#include "sim_process.h"
#include "surface.h"

#include "core/params/slot_role.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

ParamId type_id(unsigned channel) {
    return role_id(CH_EFFECT, channel, ROLE_EFFECT_TYPE);
}
ParamId param1_id(unsigned channel) {
    return role_id(CH_EFFECT, channel, ROLE_EFFECT_PARAM1);
}
ParamId param2_id(unsigned channel) {
    return role_id(CH_EFFECT, channel, ROLE_EFFECT_PARAM2);
}
ParamId button_id(unsigned channel) {
    return static_cast<ParamId>(ID_EFFECT_BUTTON + channel);
}

long heard(const Surface& s, ParamId id) {
    return std::count(s.changed_ids.begin(), s.changed_ids.end(), id);
}

// A writer on TCP and a listener on UDP, both through their full read.
class SimEffectRecallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        writer = std::make_unique<Surface>(LINK_TCP, sim.tcp_port);
        listener = std::make_unique<Surface>(LINK_UDP, sim.udp_port);
        ASSERT_TRUE(run([&] { return writer->in_sync() && listener->in_sync(); }, 10000));
    }
    template <class Cond> bool run(Cond&& cond, int ms = 5000) {
        return run_surfaces_until({writer.get(), listener.get()}, std::forward<Cond>(cond), ms);
    }
    // Chooses a button as the effects editor does: the pair goes out at once.
    void choose(unsigned channel, std::uint16_t button) {
        writer->changed_ids.clear();
        listener->changed_ids.clear();
        send_pair_now(*writer->engine, button_id(channel), button);
    }
    // A value written after everything before it: once the listener has it,
    // whatever the mixer sent for earlier writes has arrived too.
    bool listener_caught_up() {
        const ParamId marker = param_id(CH_INPUT, 0, ALIAS_LEVEL);
        const std::uint16_t value = param_get(*listener->store, marker) == 700 ? 701 : 700;
        send_pair_now(*writer->engine, marker, value);
        return run([&] { return param_get(*listener->store, marker) == value; });
    }

    SimProcess sim;
    std::unique_ptr<Surface> writer, listener;
};

TEST_F(SimEffectRecallTest, AButtonRecallsItsRecordForEverySurface) {
    const struct {
        unsigned channel;
        std::uint16_t button;
        std::uint16_t type, param1, param2;
    } cases[] = {
        {1, 10, 26, 70, 50}, // channel 1's own memory
        {0, 10, 10, 30, 50},
        {3, 12, 28, 35, 50}, // the shared memory, the upper half's types
        {2, 3, 3, 8, 80},
    };
    for (const auto& c : cases) {
        choose(c.channel, c.button);
        const auto recalled = [&](Surface& s) {
            return param_get(*s.store, type_id(c.channel)) == c.type &&
                   param_get(*s.store, param1_id(c.channel)) == c.param1 &&
                   param_get(*s.store, param2_id(c.channel)) == c.param2;
        };
        EXPECT_TRUE(run([&] { return recalled(*writer) && recalled(*listener); }))
            << "channel " << c.channel << " button " << c.button;
        EXPECT_EQ(sim.get(type_id(c.channel)), c.type);
        EXPECT_EQ(sim.get(param1_id(c.channel)), c.param1);
        EXPECT_EQ(sim.get(param2_id(c.channel)), c.param2);
        EXPECT_EQ(sim.get(button_id(c.channel)), c.button);
        ASSERT_TRUE(listener_caught_up());
        // Each surface hears every word once, the button word included.
        for (ParamId id : {type_id(c.channel), param1_id(c.channel), param2_id(c.channel),
                           button_id(c.channel)}) {
            EXPECT_EQ(heard(*writer, id), 1) << "writer, identifier " << id;
            EXPECT_EQ(heard(*listener, id), 1) << "listener, identifier " << id;
        }
    }
    EXPECT_EQ(writer->store->values_abandoned, 0u);
}

// A bad record, or a button past 16, recalls nothing: the button word is
// stored and reported as any other write.
TEST_F(SimEffectRecallTest, ABadRecordRecallsNothing) {
    const struct {
        ParamId word; // of the effect memory, set before the choice (ID_UNDEF: none)
        std::uint16_t value;
        unsigned channel;
        std::uint16_t button;
    } cases[] = {
        {5379 + 45, 17, 1, 10},  // effect number past 16
        {5379 + 45, 0, 1, 10},   // effect number 0
        {5379 + 46, 101, 1, 10}, // PARAM1 past EARLY REF.'s 100
        {5218 + 46, 101, 3, 10}, // the shared record, too much for channel 3
        {5218 + 47, 101, 0, 10}, // PARAM2 past 100
        {ID_UNDEF, 0, 0, 17},    // no button 17
        {ID_UNDEF, 0, 2, 0},     // nor 0
    };
    for (const auto& c : cases) {
        if (c.word != ID_UNDEF) {
            ASSERT_TRUE(sim.set(c.word, c.value));
        }
        choose(c.channel, c.button);
        const auto heard_button = [&] {
            return param_get(*listener->store, button_id(c.channel)) == c.button;
        };
        ASSERT_TRUE(run(heard_button)) << "word " << c.word;
        ASSERT_TRUE(listener_caught_up());
        EXPECT_EQ(sim.get(button_id(c.channel)), c.button) << "word " << c.word;
        // The channel keeps its factory type and parameters, and nobody
        // hears of them.
        for (ParamId id : {type_id(c.channel), param1_id(c.channel), param2_id(c.channel)}) {
            EXPECT_EQ(sim.get(id), param_default(*writer->store, id))
                << "word " << c.word << ", identifier " << id;
            EXPECT_EQ(heard(*writer, id), 0) << "word " << c.word << ", identifier " << id;
            EXPECT_EQ(heard(*listener, id), 0) << "word " << c.word << ", identifier " << id;
        }
        if (c.word != ID_UNDEF) {
            ASSERT_TRUE(sim.set(c.word, param_default(*writer->store, c.word)));
        }
    }
}

} // namespace
