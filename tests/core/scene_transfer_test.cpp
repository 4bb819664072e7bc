// The scene transfer against a small device model that answers every
// request the way the mixer does, and against replies that must be ignored.
#include "core/scene/scene_transfer.h"

#include "engine_fixture.h"

#include <cstring>
#include <string>

namespace {

// One scene slot as the device keeps it, and what arrived for it.
struct SlotModel {
    // Sized one chunk past PARAM_COUNT so a write chunk that runs beyond the last identifier still
    // lands inside the array. The import test reads that tail back to see that only zeros were
    // sent there.
    std::uint16_t values[PARAM_COUNT + SCENE_CHUNK] = {};
    std::string texts[SCENE_TEXT_COUNT];
    std::string name = "Walk-in";
    // Set only when answer() handles a commit; the import test holds that answer back and checks
    // that this stays false.
    bool committed = false;
};

// The fixture plays the device. Requests the engine sends collect in `sent`, answer() turns each
// into the device's reply, and reply() feeds it back.
struct SceneTransferTest : EngineFixture {
    std::unique_ptr<SceneTransfer> t = std::make_unique<SceneTransfer>();
    SlotModel slot;
    // Index into `sent`: everything before it has had its answer, so each request is answered once
    // and in order.
    std::size_t answered_up_to = 0; // requests in `sent` already answered

    void SetUp() override {
        EngineFixture::SetUp();
        *t = SceneTransfer{};
        // id * 7 + 3 gives each identifier a value that differs from its neighbours (id 0 gives 3,
        // id 1 gives 10), so a value stored under the wrong identifier shows as a mismatch.
        for (int id = 0; id < PARAM_COUNT; ++id)
            slot.values[id] = static_cast<std::uint16_t>(id * 7 + 3);
        for (int i = 0; i < SCENE_TEXT_COUNT; ++i)
            slot.texts[i] = "text " + std::to_string(i);
    }

    bool reply(std::uint8_t type, const Bytes& payload) {
        const Bytes f = make_frame(type, payload);
        // Wraps the payload in a frame of the given type and returns whether the transfer took it
        // as the answer to the request it is waiting on.
        return scene_transfer_reply(*t, *engine, f.data(), static_cast<int>(f.size()), now);
    }

    // The device's answer to one request, stored or applied as it would.
    Bytes answer(const Bytes& req, std::uint8_t* type) {
        *type = req[2];
        // A request frame has three bytes before its payload and two after it, so the payload
        // starts at index 3 and is size minus 5 long. Byte 2 is the message type.
        const std::uint8_t* p = req.data() + 3;
        const int len = static_cast<int>(req.size()) - 5;
        // Every reply begins with the scene byte of its request.
        Bytes out(p, p + 1);
        switch (*type) {
        case SCENE_MSG_READ_VALUES: {
            // Value requests hold scene, count and a big-endian start. The reply echoes count and
            // start, then gives count big-endian values, with zero for identifiers past
            // PARAM_COUNT. For example, count 60 at start 120 gives a payload of 4 + 120 bytes.
            const int count = p[1], start = be16_at(p + 2);
            out.insert(out.end(), p + 1, p + 4);
            for (int k = 0; k < count; ++k) {
                const int id = start + k;
                const std::uint16_t v = id < PARAM_COUNT ? slot.values[id] : 0;
                out.push_back(static_cast<std::uint8_t>(v >> 8));
                out.push_back(static_cast<std::uint8_t>(v));
            }
            break;
        }
        case SCENE_MSG_WRITE_VALUES: {
            const int count = p[1], start = be16_at(p + 2);
            // A write must carry exactly two bytes per value after its four-byte header.
            EXPECT_EQ(len, 4 + 2 * count);
            for (int k = 0; k < count; ++k)
                slot.values[start + k] = be16_at(p + 4 + 2 * k);
            // The acknowledgement is scene, a zero, then the two start bytes, with no values.
            out.push_back(0);
            out.insert(out.end(), p + 2, p + 4);
            break;
        }
        case SCENE_MSG_READ_TEXT:
            out.push_back(p[1]);
            out.insert(out.end(), slot.texts[p[1]].begin(), slot.texts[p[1]].end());
            break;
        case SCENE_MSG_WRITE_TEXT:
            // Text writes store whatever follows the scene and index bytes, so an empty text
            // overwrites the slot with "".
            slot.texts[p[1]].assign(reinterpret_cast<const char*>(p + 2), len - 2);
            out.push_back(p[1]);
            break;
        case SCENE_MSG_READ_NAME:
            out.insert(out.end(), slot.name.begin(), slot.name.end());
            break;
        case SCENE_MSG_WRITE_NAME:
            slot.name.assign(reinterpret_cast<const char*>(p + 1), len - 1);
            break;
        case SCENE_MSG_COMMIT:
            slot.committed = true;
            break;
        }
        return out;
    }

    // Ticks every 10 ms and answers each new request at once, until the
    // transfer ends or the clock has run max_ms.
    ScenePhase run(int max_ms = 20000) {
        // Each step ticks before answering and returns as soon as the transfer ends. All requests
        // that are new at that point are then answered in the order they were sent.
        for (int ms = 0; ms < max_ms; ms += 10) {
            now += 10;
            const ScenePhase ph = scene_transfer_tick(*t, *engine, now);
            if (ph == SCENE_DONE || ph == SCENE_FAILED) return ph;
            while (answered_up_to < sent.size()) {
                std::uint8_t type = 0;
                const Bytes payload = answer(sent[answered_up_to++], &type);
                EXPECT_TRUE(reply(type, payload));
            }
        }
        // When the time runs out, the phase reached is returned; callers compare it to SCENE_DONE.
        return t->phase;
    }

    // (start, count) of every value request sent.
    std::vector<std::pair<int, int>> value_walk(std::uint8_t type) const {
        std::vector<std::pair<int, int>> walk;
        // In a value request the count sits at byte 4 and the start at bytes 5 and 6, right after
        // the type and scene bytes.
        for (const Bytes& f : sent_of(type))
            walk.emplace_back(be16_at(f.data() + 5), f[4]);
        return walk;
    }
};

TEST_F(SceneTransferTest, ExportReadsTheWholeSlotWithTheDevicesRequestPattern) {
    // The image keeps 31 characters, so the forty-character name checks that it is cut short.
    slot.name = std::string(40, 'N'); // the device's own name is longer than we keep
    ASSERT_TRUE(scene_transfer_begin(*t, SCENE_EXPORT, 3, now));
    ASSERT_EQ(run(), SCENE_DONE);

    const auto walk = value_walk(SCENE_MSG_READ_VALUES);
    ASSERT_EQ(walk.size(), static_cast<std::size_t>(SCENE_CHUNKS));
    // The first 98 requests step through 60 values each, starting from 0; the last one asks for 43
    // values at 5863.
    for (int i = 0; i < 98; ++i)
        EXPECT_EQ(walk[i], std::make_pair(i * 60, 60));
    EXPECT_EQ(walk.back(), std::make_pair(5863, 43));
    EXPECT_EQ(t->chunks, SCENE_CHUNKS);
    // f[3] is the scene byte of each request.
    for (const Bytes& f : sent)
        EXPECT_EQ(f[3], 3) << "every request names the scene";

    for (int id = 0; id < PARAM_COUNT; ++id)
        ASSERT_EQ(t->image.values[id], slot.values[id]) << id;
    for (int i = 0; i < SCENE_TEXT_COUNT; ++i)
        EXPECT_STREQ(t->image.texts[i], slot.texts[i].c_str());
    EXPECT_EQ(std::string(t->image.name), std::string(31, 'N'));
    EXPECT_EQ(sent_of(SCENE_MSG_READ_TEXT).size(), 64u);
    EXPECT_EQ(sent_of(SCENE_MSG_READ_NAME).size(), 1u);
}

TEST_F(SceneTransferTest, CompareReadsTheValuesOnlyFromAnyOfTheSixteenSlots) {
    // Compare accepts slot 16 and refuses 17, unlike export, which stops at 12 (see the last
    // test).
    EXPECT_FALSE(scene_transfer_begin(*t, SCENE_COMPARE, 17, now));
    ASSERT_TRUE(scene_transfer_begin(*t, SCENE_COMPARE, 16, now));
    ASSERT_EQ(run(), SCENE_DONE);
    EXPECT_EQ(value_walk(SCENE_MSG_READ_VALUES).size(), static_cast<std::size_t>(SCENE_CHUNKS));
    for (int id = 0; id < PARAM_COUNT; ++id)
        ASSERT_EQ(t->image.values[id], slot.values[id]) << id;
    EXPECT_TRUE(sent_of(SCENE_MSG_READ_TEXT).empty());
    EXPECT_TRUE(sent_of(SCENE_MSG_READ_NAME).empty());
}

TEST_F(SceneTransferTest, ImportWritesEverythingThenCommitsAfterItsOwnPeriod) {
    for (int id = 0; id < PARAM_COUNT; ++id)
        t->image.values[id] = static_cast<std::uint16_t>(0xA000 + id);
    std::strcpy(t->image.texts[5], "five");
    std::strcpy(t->image.name, "Matinee");
    ASSERT_TRUE(scene_transfer_begin(*t, SCENE_IMPORT, 12, now));

    // Answer everything but the commit, then watch its pacing.
    std::uint32_t name_answered = 0;
    // Stops once the commit has gone out. The 200-second cap ends the loop if no commit is ever
    // sent.
    while (sent_of(SCENE_MSG_COMMIT).empty() && now < 200000) {
        now += 10;
        scene_transfer_tick(*t, *engine, now);
        while (answered_up_to < sent.size()) {
            // Leaves the commit unanswered, so answered_up_to stays on it and its repeat timing
            // can be watched.
            if (sent[answered_up_to][2] == SCENE_MSG_COMMIT) break;
            std::uint8_t type = 0;
            const Bytes payload = answer(sent[answered_up_to++], &type);
            ASSERT_TRUE(reply(type, payload));
            // Records when the name write was answered. The commit is expected
            // SCENE_COMMIT_REPEAT_MS later, within two ticks.
            if (type == SCENE_MSG_WRITE_NAME) name_answered = now;
        }
    }
    ASSERT_EQ(sent_of(SCENE_MSG_COMMIT).size(), 1u);
    EXPECT_GE(now - name_answered, SCENE_COMMIT_REPEAT_MS);
    EXPECT_LE(now - name_answered, SCENE_COMMIT_REPEAT_MS + 20);
    EXPECT_FALSE(slot.committed);
    // 30 ticks of 10 ms add 300 ms with no second commit.
    for (int i = 0; i < 30; ++i) {
        now += 10;
        scene_transfer_tick(*t, *engine, now);
    }
    EXPECT_EQ(sent_of(SCENE_MSG_COMMIT).size(), 1u) << "not repeated within 500 ms";
    // A commit reply is just the scene byte, here 12.
    ASSERT_TRUE(reply(SCENE_MSG_COMMIT, {12}));
    EXPECT_EQ(scene_transfer_tick(*t, *engine, now), SCENE_DONE);

    const auto walk = value_walk(SCENE_MSG_WRITE_VALUES);
    ASSERT_EQ(walk.size(), static_cast<std::size_t>(SCENE_CHUNKS));
    EXPECT_EQ(walk.back(), std::make_pair(5863, 43));
    for (int id = 0; id < PARAM_COUNT; ++id)
        ASSERT_EQ(slot.values[id], 0xA000 + id) << id;
    for (int id = PARAM_COUNT; id < PARAM_COUNT + SCENE_CHUNK; ++id)
        EXPECT_EQ(slot.values[id], 0) << "past the last identifier only zeros go out";
    EXPECT_EQ(slot.texts[5], "five");
    // texts[6] held "text 6" before the import and now holds "", so every text is written, empty
    // ones included.
    EXPECT_EQ(slot.texts[6], "");
    EXPECT_EQ(slot.name, "Matinee");
}

// Replies that do not answer the request waiting: each is ignored, nothing
// is stored, and the request goes out again after its period.
TEST_F(SceneTransferTest, RepliesThatDoNotMatchAreIgnoredAndTheRequestRepeats) {
    struct Case {
        const char* what;
        std::uint8_t type;
        Bytes payload;
    };
    const Case cases[] = {
        {"another scene", SCENE_MSG_READ_VALUES, {4, 2, 0, 0, 0x12, 0x34, 0x56, 0x78}},
        {"another start", SCENE_MSG_READ_VALUES, {3, 2, 0, 60, 0x12, 0x34, 0x56, 0x78}},
        {"count past the payload", SCENE_MSG_READ_VALUES, {3, 3, 0, 0, 0x12, 0x34, 0x56, 0x78}},
        {"count past the request", SCENE_MSG_READ_VALUES, {3, 61, 0, 0}},
        {"header cut short", SCENE_MSG_READ_VALUES, {3, 0, 0}},
        {"empty payload", SCENE_MSG_READ_VALUES, {}},
        {"another request kind", SCENE_MSG_READ_NAME, {3, 'x'}},
        {"a write acknowledgement", SCENE_MSG_WRITE_VALUES, {3, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *t = SceneTransfer{};
        sent.clear();
        ASSERT_TRUE(scene_transfer_begin(*t, SCENE_EXPORT, 3, now));
        now += 10;
        scene_transfer_tick(*t, *engine, now);
        ASSERT_EQ(sent_of(SCENE_MSG_READ_VALUES).size(), 1u);
        // Payloads are scene, count, start high byte, start low byte, then values. Each case
        // breaks one of these against the waiting request for 60 values at 0 in scene 3, or uses
        // another message type.
        EXPECT_FALSE(reply(c.type, c.payload));
        EXPECT_EQ(t->image.values[0], 0);
        EXPECT_EQ(t->image.values[1], 0);
        EXPECT_EQ(t->chunks, 0);
        // After the repeat period the same (0, 60) request goes out again, so the bad reply did
        // not advance the walk.
        now += SCENE_REPEAT_MS + 10;
        scene_transfer_tick(*t, *engine, now);
        const auto walk = value_walk(SCENE_MSG_READ_VALUES);
        ASSERT_EQ(walk.size(), 2u);
        EXPECT_EQ(walk[1], std::make_pair(0, 60));
    }
}

TEST_F(SceneTransferTest, AShortButHonestReplyIsTakenAndValuesPastTheLastAreDropped) {
    ASSERT_TRUE(scene_transfer_begin(*t, SCENE_EXPORT, 1, now));
    // Walk to the last full chunk by answering with two values each time.
    for (int start = 0; start < 5820; start += 60) {
        now += 10;
        scene_transfer_tick(*t, *engine, now);
        ASSERT_TRUE(reply(SCENE_MSG_READ_VALUES, {1, 2, static_cast<std::uint8_t>(start >> 8),
                                                  static_cast<std::uint8_t>(start), 0, 1, 0, 2}));
    }
    // The chunk at 60 stored its two values and left index 62 untouched, so a reply with fewer
    // values than asked is still taken.
    EXPECT_EQ(t->image.values[60], 1);
    EXPECT_EQ(t->image.values[61], 2);
    EXPECT_EQ(t->image.values[62], 0);
    // 5820 + 60 reaches past 5862: the reply's tail is not stored anywhere.
    Bytes last = {1, 60, 5820 >> 8, 5820 & 0xFF};
    for (int k = 0; k < 60; ++k) {
        last.push_back(0xBE);
        last.push_back(static_cast<std::uint8_t>(k));
    }
    ASSERT_TRUE(reply(SCENE_MSG_READ_VALUES, last));
    // Value k lands at 5820 + k, so k = 42 puts 0xBE00 + 42 at 5862; values 43 to 59 are not
    // stored.
    EXPECT_EQ(t->image.values[5862], 0xBE00 + 42);
    EXPECT_EQ(t->phase, SCENE_VALUES) << "the closing request is still to come";
}

TEST_F(SceneTransferTest, SilenceFailsAfterThreeSecondsInAnyPhase) {
    // In each pass the device answers until the transfer enters stop_in, then stays silent.
    for (ScenePhase stop_in : {SCENE_VALUES, SCENE_TEXTS, SCENE_NAME}) {
        SCOPED_TRACE(stop_in);
        *t = SceneTransfer{};
        sent.clear();
        // `sent` was cleared, so the count of answered requests must return to 0 with it.
        answered_up_to = 0;
        ASSERT_TRUE(scene_transfer_begin(*t, SCENE_EXPORT, 2, now));
        std::uint32_t last_reply = now;
        for (int ms = 0; ms < 30000 && t->phase != SCENE_FAILED; ms += 10) {
            now += 10;
            scene_transfer_tick(*t, *engine, now);
            while (answered_up_to < sent.size() && t->phase != stop_in) {
                std::uint8_t type = 0;
                const Bytes payload = answer(sent[answered_up_to++], &type);
                if (reply(type, payload)) last_reply = now;
            }
            // Marks every request as handled, so none sent after stop_in is ever answered.
            answered_up_to = sent.size();
        }
        ASSERT_EQ(t->phase, SCENE_FAILED);
        // Failure comes strictly after SCENE_SILENCE_MS from the last accepted reply, and within
        // two ticks of that point.
        EXPECT_GT(now - last_reply, SCENE_SILENCE_MS);
        EXPECT_LE(now - last_reply, SCENE_SILENCE_MS + 20);
        const std::size_t after = sent.size();
        now += 1000;
        scene_transfer_tick(*t, *engine, now);
        EXPECT_EQ(sent.size(), after) << "a failed transfer sends nothing more";
    }
}

TEST_F(SceneTransferTest, OneTransferAtATimeAndOnlyForTheTwelveSlots) {
    // Export only takes slots 1 through 12; 0 and 13 are refused.
    EXPECT_FALSE(scene_transfer_begin(*t, SCENE_EXPORT, 0, now));
    EXPECT_FALSE(scene_transfer_begin(*t, SCENE_EXPORT, 13, now));
    ASSERT_TRUE(scene_transfer_begin(*t, SCENE_EXPORT, 12, now));
    // A second begin while one transfer runs is refused and leaves that transfer's direction and
    // scene as they were.
    EXPECT_FALSE(scene_transfer_begin(*t, SCENE_IMPORT, 1, now));
    EXPECT_EQ(t->dir, SCENE_EXPORT);
    EXPECT_EQ(t->scene, 12);
    ASSERT_EQ(run(), SCENE_DONE);
    // A finished transfer still blocks a new begin.
    EXPECT_FALSE(scene_transfer_begin(*t, SCENE_IMPORT, 1, now)) << "until the result is taken";
    // Ending the finished transfer frees it, so the next begin succeeds.
    scene_transfer_end(*t);
    EXPECT_TRUE(scene_transfer_begin(*t, SCENE_IMPORT, 1, now));
}

} // namespace
