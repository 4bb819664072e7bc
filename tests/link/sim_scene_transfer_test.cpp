// The simulated mixer's scene slots over a bare TCP connection: an export
// walk reads back what the slot holds; an import is staged per connection
// and replaces the slot only when that connection commits it; malformed
// requests are ignored.
#include "scene_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned WALK_STEP = 60;

// What every import below writes: three values from identifier 200 on, a
// scene number that is not the slot's, a text and a name.
constexpr ParamId IMPORTED_ID = 200;
const std::vector<std::uint16_t> IMPORTED_VALUES = {11, 22, 33};
constexpr std::uint8_t IMPORTED_TEXT = 7;
const char* const IMPORTED_TEXT_VALUE = "Imported text";
const char* const IMPORTED_NAME = "From a file";

class SimSceneTransferTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sim.start()); }
    std::unique_ptr<ScenePeer> connect() {
        auto p = std::make_unique<ScenePeer>(sim.tcp_port);
        EXPECT_GE(p->raw.fd, 0);
        return p;
    }
    bool command(const std::string& line) { return sim.command(line) == line; }

    // Writes the import into scene through peer, every answer checked.
    static void stage(ScenePeer& peer, int scene) {
        const auto s = static_cast<std::uint8_t>(scene);
        EXPECT_EQ(peer.ask(SCENE_MSG_WRITE_VALUES,
                           values_payload(scene, 3, IMPORTED_ID, IMPORTED_VALUES)),
                  (SceneAnswer{SCENE_MSG_WRITE_VALUES, values_payload(scene, 0, IMPORTED_ID)}));
        EXPECT_EQ(peer.ask(SCENE_MSG_WRITE_VALUES, values_payload(scene, 1, ID_SCENE_NUMBER, {9})),
                  (SceneAnswer{SCENE_MSG_WRITE_VALUES, values_payload(scene, 0, ID_SCENE_NUMBER)}));
        EXPECT_EQ(peer.ask(SCENE_MSG_WRITE_TEXT,
                           Bytes{s, IMPORTED_TEXT} + text_bytes(IMPORTED_TEXT_VALUE)),
                  (SceneAnswer{SCENE_MSG_WRITE_TEXT, {s, IMPORTED_TEXT}}));
        EXPECT_EQ(peer.ask(SCENE_MSG_WRITE_NAME, Bytes{s} + text_bytes(IMPORTED_NAME)),
                  (SceneAnswer{SCENE_MSG_WRITE_NAME, {s}}));
    }
    static void commit(ScenePeer& peer, int scene) {
        const auto s = static_cast<std::uint8_t>(scene);
        EXPECT_EQ(peer.ask(SCENE_MSG_COMMIT, {s}), (SceneAnswer{SCENE_MSG_COMMIT, {s}}));
    }
    // The slot as it was made: the values at start, its own number, no
    // texts, its default name.
    testing::AssertionResult untouched(int scene) {
        for (ParamId id : {IMPORTED_ID, ParamId(IMPORTED_ID + 2)})
            if (slot_value(sim, scene, id) != sim.get(id))
                return testing::AssertionFailure() << "scene " << scene << " value " << id;
        if (slot_value(sim, scene, ID_SCENE_NUMBER) != scene)
            return testing::AssertionFailure() << "scene " << scene << " lost its number";
        if (slot_text(sim, scene, "text 7") != "")
            return testing::AssertionFailure() << "scene " << scene << " text";
        if (slot_text(sim, scene, "name") != "Scene" + std::to_string(scene))
            return testing::AssertionFailure() << "scene " << scene << " name";
        return testing::AssertionSuccess();
    }
    testing::AssertionResult imported(int scene) {
        for (int k = 0; k < 3; ++k)
            if (slot_value(sim, scene, IMPORTED_ID + k) != IMPORTED_VALUES[k])
                return testing::AssertionFailure() << "scene " << scene << " value " << k;
        if (slot_value(sim, scene, ID_SCENE_NUMBER) != scene)
            return testing::AssertionFailure() << "scene " << scene << " lost its number";
        if (slot_text(sim, scene, "text 7") != IMPORTED_TEXT_VALUE)
            return testing::AssertionFailure() << "scene " << scene << " text";
        if (slot_text(sim, scene, "name") != IMPORTED_NAME)
            return testing::AssertionFailure() << "scene " << scene << " name";
        return testing::AssertionSuccess();
    }

    SimProcess sim;
};

// The surface's walk: chunks of 60 from 0, then start 5863 with count 43;
// then the 64 texts and the name.
TEST_F(SimSceneTransferTest, AnExportReadsWhatTheSlotHolds) {
    ASSERT_TRUE(command("scene 3 set 100 1234"));
    ASSERT_TRUE(command("scene 3 set 5861 77"));
    ASSERT_TRUE(command("scene 3 settext 5 Hello world"));
    ASSERT_TRUE(command("scene 3 settext 63 Last one"));
    ASSERT_TRUE(command("scene 3 rename Gig night"));
    // The slot's own copy, not the live values.
    ASSERT_TRUE(sim.set(101, 999));
    auto peer = connect();

    // By identifier; past 5862 only what the walk's last chunks cover.
    std::vector<std::uint16_t> values(PARAM_COUNT + 43);
    unsigned start = 0, count = WALK_STEP;
    for (;;) {
        const auto a = peer->ask(SCENE_MSG_READ_VALUES, values_payload(3, count, start));
        ASSERT_TRUE(a) << "start " << start;
        ASSERT_EQ(a->type, SCENE_MSG_READ_VALUES);
        ASSERT_EQ(a->payload.size(), 4 + 2 * count) << "start " << start;
        ASSERT_EQ(Bytes(a->payload.begin(), a->payload.begin() + 4),
                  values_payload(3, count, start));
        for (unsigned k = 0; k < count; ++k)
            values[start + k] = be16_at(a->payload.data() + 4 + 2 * k);
        const unsigned next = std::min<unsigned>(start + WALK_STEP, PARAM_COUNT);
        if (next == start) break;
        count = next - start;
        start = next;
    }
    EXPECT_EQ(start, static_cast<unsigned>(PARAM_COUNT));
    EXPECT_EQ(count, 43u);
    EXPECT_EQ(values[100], 1234);
    EXPECT_EQ(values[5861], 77);
    EXPECT_EQ(values[ID_SCENE_NUMBER], 3);
    EXPECT_NE(values[101], 999);
    for (ParamId id : {0, 75, 101, 2000, 5000, 5862})
        EXPECT_EQ(slot_value(sim, 3, id), values[id]) << "identifier " << id;
    for (std::size_t id = PARAM_COUNT; id < values.size(); ++id)
        EXPECT_EQ(values[id], 0) << "identifier " << id;

    for (std::uint8_t k = 0; k < SCENE_TEXT_COUNT; ++k) {
        const auto a = peer->ask(SCENE_MSG_READ_TEXT, {3, k});
        const std::string want = k == 5 ? "Hello world" : k == 63 ? "Last one" : "";
        EXPECT_EQ(a, (SceneAnswer{SCENE_MSG_READ_TEXT, Bytes{3, k} + text_bytes(want)}))
            << "text " << int(k);
    }
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_NAME, {3}),
              (SceneAnswer{SCENE_MSG_READ_NAME, Bytes{3} + text_bytes("Gig night")}));
}

TEST_F(SimSceneTransferTest, ACommitReplacesTheSlotWithTheStagedImport) {
    auto peer = connect();
    stage(*peer, 4);
    EXPECT_TRUE(untouched(4)) << "before the commit";
    commit(*peer, 4);
    EXPECT_TRUE(imported(4));
    // A repeated commit is answered and changes nothing more.
    ASSERT_TRUE(command("scene 4 rename Renamed after"));
    commit(*peer, 4);
    EXPECT_EQ(slot_text(sim, 4, "name"), "Renamed after");
    EXPECT_TRUE(untouched(5));
}

// What a connection stages is its own: it goes when the connection goes,
// moves on when the connection writes another scene, and nothing commits a
// scene it did not stage.
TEST_F(SimSceneTransferTest, AnImportNotCommittedLeavesTheSlotAlone) {
    {
        auto gone = connect();
        stage(*gone, 6);
    }
    auto peer = connect();
    commit(*peer, 6);
    EXPECT_TRUE(untouched(6)) << "staged by a connection that went away";

    stage(*peer, 7);
    EXPECT_EQ(peer->ask(SCENE_MSG_WRITE_NAME, Bytes{8} + text_bytes("Elsewhere")),
              (SceneAnswer{SCENE_MSG_WRITE_NAME, {8}}));
    commit(*peer, 7);
    EXPECT_TRUE(untouched(7)) << "the stage moved on to scene 8";
    commit(*peer, 8);
    EXPECT_EQ(slot_text(sim, 8, "name"), "Elsewhere");
    EXPECT_EQ(slot_value(sim, 8, IMPORTED_ID), sim.get(IMPORTED_ID)) << "scene 7's values went too";
}

// Two connections import into one slot side by side: each commit puts
// exactly that connection's import in the slot.
TEST_F(SimSceneTransferTest, EachConnectionStagesItsOwnCopy) {
    auto first = connect();
    auto second = connect();
    stage(*first, 9);
    EXPECT_EQ(second->ask(SCENE_MSG_WRITE_VALUES, values_payload(9, 1, IMPORTED_ID + 1, {500})),
              (SceneAnswer{SCENE_MSG_WRITE_VALUES, values_payload(9, 0, IMPORTED_ID + 1)}));
    EXPECT_EQ(second->ask(SCENE_MSG_WRITE_NAME, Bytes{9} + text_bytes("Second")),
              (SceneAnswer{SCENE_MSG_WRITE_NAME, {9}}));

    commit(*first, 9);
    EXPECT_TRUE(imported(9)) << "the second connection's writes got in";

    commit(*second, 9);
    EXPECT_EQ(slot_value(sim, 9, IMPORTED_ID + 1), 500);
    EXPECT_EQ(slot_text(sim, 9, "name"), "Second");
    // The second began from the slot before the first's commit.
    EXPECT_EQ(slot_value(sim, 9, IMPORTED_ID), sim.get(IMPORTED_ID));
    EXPECT_EQ(slot_text(sim, 9, "text 7"), "");
}

// A request with a bad length, a count whose answer would not fit a frame,
// or a scene or index out of range gets no answer and changes nothing; the
// simulator carries on.
TEST_F(SimSceneTransferTest, MalformedRequestsAreIgnored) {
    const struct {
        const char* why;
        std::uint8_t type;
        Bytes payload;
    } cases[] = {
        {"read values, 3 bytes", SCENE_MSG_READ_VALUES, {1, 10, 0}},
        {"read values, 5 bytes", SCENE_MSG_READ_VALUES, {1, 10, 0, 0, 0}},
        {"read values, 124 of them", SCENE_MSG_READ_VALUES, values_payload(1, 124, 0)},
        {"read values, scene 0", SCENE_MSG_READ_VALUES, values_payload(0, 10, 0)},
        {"read values, scene 17", SCENE_MSG_READ_VALUES, values_payload(17, 10, 0)},
        {"write values, one short", SCENE_MSG_WRITE_VALUES,
         values_payload(1, 2, IMPORTED_ID, {1}) + Bytes{2}},
        {"write values, no start", SCENE_MSG_WRITE_VALUES, {1, 0}},
        {"read text, no index", SCENE_MSG_READ_TEXT, {1}},
        {"read text, index 64", SCENE_MSG_READ_TEXT, {1, 64}},
        {"write text, index 64", SCENE_MSG_WRITE_TEXT, Bytes{1, 64} + text_bytes("x")},
        {"write text, no index", SCENE_MSG_WRITE_TEXT, {1}},
        {"write name, scene 17", SCENE_MSG_WRITE_NAME, Bytes{17} + text_bytes("x")},
        {"read name, nothing", SCENE_MSG_READ_NAME, {}},
        {"read name, 2 bytes", SCENE_MSG_READ_NAME, {1, 0}},
        {"commit, nothing", SCENE_MSG_COMMIT, {}},
        {"commit, scene 0", SCENE_MSG_COMMIT, {0}},
        {"call, scene 17", MSG_SCENE_CALL, {17}},
        {"save, nothing", MSG_SCENE_SAVE, {}},
    };
    auto peer = connect();
    for (const auto& c : cases)
        EXPECT_TRUE(peer->unanswered(c.type, c.payload)) << c.why;
    commit(*peer, 1);
    EXPECT_TRUE(untouched(1));
    EXPECT_EQ(peer->ask(SCENE_MSG_READ_VALUES, values_payload(1, 123, 0))->payload.size(),
              4u + 2 * 123);
}

} // namespace
