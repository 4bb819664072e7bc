// The simulator's scene fault switches, over a bare TCP connection: a
// request acted on only on its nth transmission, late answers, silence,
// silence after some transfers, and answers for another scene. And the
// surface's own call sender against a mixer that acts on the third call.
#include "scene_peer.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// A value scene 2 holds and the mixer does not, to tell a call that was
// acted on.
constexpr ParamId MARK = 300;
constexpr std::uint16_t MARK_VALUE = 4321;

SceneAnswer name_of(int scene, const std::string& name) {
    return {SCENE_MSG_READ_NAME, Bytes{static_cast<std::uint8_t>(scene)} + text_bytes(name)};
}

class SimSceneFaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ASSERT_TRUE(
            command("scene 2 set " + std::to_string(MARK) + " " + std::to_string(MARK_VALUE)));
        peer = std::make_unique<ScenePeer>(sim.tcp_port);
        ASSERT_GE(peer->raw.fd, 0);
    }
    bool command(const std::string& line) { return sim.command(line) == line; }
    bool fault(const std::string& name, int value) {
        return command("scene-fault " + name + " " + std::to_string(value));
    }
    bool called() { return sim.get(MARK) == MARK_VALUE; }

    SimProcess sim;
    std::unique_ptr<ScenePeer> peer;
};

TEST_F(SimSceneFaultTest, NthActsAndAnswersOnlyOnThatTransmission) {
    ASSERT_TRUE(fault("nth", 3));
    EXPECT_TRUE(peer->unanswered(MSG_SCENE_CALL, {2}));
    EXPECT_TRUE(peer->unanswered(MSG_SCENE_CALL, {2}));
    EXPECT_FALSE(called()) << "acted on the second call";
    EXPECT_EQ(peer->ask(MSG_SCENE_CALL, {2}), (SceneAnswer{MSG_SCENE_CALL, {2}}));
    EXPECT_TRUE(called());
    EXPECT_TRUE(peer->unanswered(MSG_SCENE_CALL, {2})) << "the fourth";

    // Another request starts the count again; the heartbeats in between
    // are no scene traffic and do not.
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {1}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {1}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {4}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {1}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {1}));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {1}), name_of(1, "Scene1"));

    // Counted per connection.
    ScenePeer other(sim.tcp_port);
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {5}));
    EXPECT_TRUE(other.unanswered(SCENE_MSG_READ_NAME, {5}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {5}));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {5}), name_of(5, "Scene5"));

    ASSERT_TRUE(fault("nth", 0));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {6}), name_of(6, "Scene6"));
}

// A late answer comes after what was asked later; meanwhile the simulator
// serves the rest, and one for a connection that went away is dropped.
TEST_F(SimSceneFaultTest, LateAnswersComeLateWhileTheRestIsServed) {
    constexpr int LATE_MS = 800;
    ASSERT_TRUE(fault("late", LATE_MS));
    {
        ScenePeer gone(sim.tcp_port);
        ASSERT_TRUE(gone.send(SCENE_MSG_READ_NAME, {3}));
    }
    const auto sent = Clock::now();
    ASSERT_TRUE(peer->send(MSG_SCENE_CALL, {2}));
    ASSERT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {1}));
    EXPECT_TRUE(called()) << "a late answer, but the call is acted on at once";
    EXPECT_EQ(peer->next(), (SceneAnswer{MSG_SCENE_CALL, {2}}));
    EXPECT_EQ(peer->next(), name_of(1, "Scene1"));
    // Due by the simulator's millisecond clock from when it took the call.
    EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(LATE_MS - 2));
    EXPECT_EQ(status_field(sim.status(), "tcp"), 1);

    ASSERT_TRUE(fault("late", 0));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {1}), name_of(1, "Scene1"));
}

TEST_F(SimSceneFaultTest, SilentNeitherAnswersNorActs) {
    ASSERT_TRUE(fault("silent", 1));
    ASSERT_TRUE(sim.set(MARK, 1));
    EXPECT_TRUE(peer->unanswered(MSG_SCENE_SAVE, {5}));
    EXPECT_TRUE(peer->unanswered(MSG_SCENE_CALL, {2}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_VALUES, values_payload(1, 60, 0)));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_TEXT, {1, 0}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {1}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_WRITE_NAME, Bytes{1} + text_bytes("Silenced")));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_COMMIT, {1}));
    EXPECT_EQ(sim.get(MARK), 1) << "called";
    EXPECT_NE(slot_value(sim, 5, MARK), 1) << "saved";

    ASSERT_TRUE(fault("silent", 0));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {1}), name_of(1, "Scene1")) << "renamed";
}

TEST_F(SimSceneFaultTest, StopAfterAnswersSomeTransfersThenNone) {
    ASSERT_TRUE(fault("stop-after", 2));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {1}), name_of(1, "Scene1"));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_TEXT, {1, 0}), (SceneAnswer{SCENE_MSG_READ_TEXT, {1, 0}}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {2}));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_WRITE_NAME, Bytes{1} + text_bytes("Late")));
    // Calls are no transfers.
    EXPECT_EQ(peer->ask(MSG_SCENE_CALL, {2}), (SceneAnswer{MSG_SCENE_CALL, {2}}));

    // Set again, it counts again.
    ASSERT_TRUE(fault("stop-after", 1));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {2}), name_of(2, "Scene2"));
    EXPECT_TRUE(peer->unanswered(SCENE_MSG_READ_NAME, {2}));
    ASSERT_TRUE(fault("stop-after", 0));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {3}), name_of(3, "Scene3"));
}

TEST_F(SimSceneFaultTest, WrongAnswersNameTheNextSceneAndNothingIsDone) {
    ASSERT_TRUE(fault("wrong", 1));
    ASSERT_TRUE(sim.set(MARK, 1));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {3}), name_of(4, "Scene3"));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {16}), name_of(1, "Scene16"));
    EXPECT_EQ(peer->ask(MSG_SCENE_CALL, {2}), (SceneAnswer{MSG_SCENE_CALL, {3}}));
    EXPECT_EQ(sim.get(MARK), 1) << "called";
    EXPECT_EQ(peer->ask(MSG_SCENE_SAVE, {5}), (SceneAnswer{MSG_SCENE_SAVE, {6}}));
    EXPECT_NE(slot_value(sim, 5, MARK), 1) << "saved";
    EXPECT_EQ(peer->ask(SCENE_MSG_WRITE_NAME, Bytes{3} + text_bytes("Wrong")),
              (SceneAnswer{SCENE_MSG_WRITE_NAME, {4}}));
    EXPECT_EQ(peer->ask(SCENE_MSG_COMMIT, {3}), (SceneAnswer{SCENE_MSG_COMMIT, {4}}));
    EXPECT_EQ(slot_text(sim, 3, "name"), "Scene3");
    EXPECT_EQ(slot_text(sim, 4, "name"), "Scene4");

    ASSERT_TRUE(fault("wrong", 0));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {3}), name_of(3, "Scene3"));
}

// Each switch given at start, then turned off at run time: two name reads
// are answered at once and rightly only once it is off.
TEST(SimSceneFaultOptionTest, EverySwitchStartsFromTheCommandLine) {
    const struct {
        std::vector<std::string> args;
        const char* name;
        int settle_ms; // for answers still held back once it is off
    } cases[] = {
        {{"--scene-nth", "2"}, "nth", 0},  {{"--scene-late", "300"}, "late", 1000},
        {{"--scene-silent"}, "silent", 0}, {{"--scene-stop-after", "1"}, "stop-after", 0},
        {{"--scene-wrong"}, "wrong", 0},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.start(c.args)) << c.name;
        ScenePeer peer(sim.tcp_port);
        const auto answered = [&] {
            bool right = true;
            for (int scene : {1, 2})
                right = peer.answers(SCENE_MSG_READ_NAME, {std::uint8_t(scene)}) ==
                            std::vector{name_of(scene, "Scene" + std::to_string(scene))} &&
                        right;
            return right;
        };
        EXPECT_FALSE(answered()) << c.name;
        const std::string off = std::string("scene-fault ") + c.name + " 0";
        ASSERT_EQ(sim.command(off), off);
        peer.drain(c.settle_ms);
        EXPECT_TRUE(answered()) << c.name;
    }
}

// The surface sends a call three times about 2 s apart and takes no answer
// to the third: against a mixer that acts on the third, the call fails at
// the surface though the mixer made it.
TEST_F(SimSceneFaultTest, TheSurfaceGivesUpOnACallActedOnTheThirdTime) {
    ASSERT_TRUE(fault("nth", 3));
    Surface s(LINK_TCP, sim.tcp_port);
    ASSERT_TRUE(s.synced());
    scene_call(*s.engine, 2);
    ASSERT_TRUE(s.run_until([&] { return pending_scene_call(*s.engine) == 0; }, 10000));
    EXPECT_TRUE(s.run_until([&] { return called(); }, 3000));
    s.run_until([] { return false; }, 500); // an answer would have come by now
    EXPECT_EQ(s.engine->status[STATUS_SCENE_CALLED], 0);
}

} // namespace
