/*
 * Exercises the mix snapshot against a store fixture. A snapshot is kept before a scene call and
 * then restored. The restore queues for sending only the covered values that now differ, and each
 * is followed until it is acknowledged or given up. A snapshot restores only once and adds no undo
 * entry. mix_differences is checked separately for which identifiers it lists and in what order.
 */
#include "core/history/mix_snapshot.h"
#include "core/history/undo_history.h"
#include "store_fixture.h"

#include <memory>
#include <vector>

namespace {

class Snapshot : public StoreTest {
  protected:
    // m binds to *snapshot in the initializer list, which works only because snapshot is declared
    // before m; members are initialized in declaration order, not in the order the list names
    // them.
    Snapshot() : snapshot(std::make_unique<MixSnapshot>()), m(*snapshot) { mix_snapshot_init(m); }

    // What a scene call does to the store: the device reports other values.
    std::vector<ParamId> call_scene_changing(int n) {
        std::vector<ParamId> changed;
        // Walks identifiers 60, 67, 74 and so on, skipping those the history does not cover, until
        // n are changed; XOR with a non-zero constant makes each reported value differ from the
        // stored one.
        for (unsigned id = 60; changed.size() < static_cast<std::size_t>(n); id += 7) {
            if (!history_covers(id)) continue;
            param_apply_reported(s, id, static_cast<std::uint16_t>(s.values[id] ^ 0x55));
            changed.push_back(static_cast<ParamId>(id));
        }
        // Measurements and commands move too, and are never written back.
        param_apply_reported(s, 20, 999);
        param_apply_reported(s, ID_SURFACE_LOCK, 1);
        return changed;
    }

    std::unique_ptr<MixSnapshot> snapshot;
    MixSnapshot& m;
};

TEST_F(Snapshot, UndoOfACallWritesBackExactlyTheValuesThatDiffer) {
    const auto before = std::make_unique<ParamStore>(s);
    mix_snapshot_keep(m, s, 3);
    const std::vector<ParamId> changed = call_scene_changing(300);

    // The restore writes back exactly the 300 changed values, while the meter and the command
    // below keep what was reported.
    ASSERT_EQ(mix_snapshot_restore(m, s), 300);
    EXPECT_EQ(param_pending_count(s), 300);
    for (ParamId id : changed)
        EXPECT_TRUE(queue_has(s.sends, id)) << id;
    for (unsigned id = 0; id < PARAM_COUNT; ++id) {
        if (history_covers(id)) {
            ASSERT_EQ(s.values[id], before->values[id]) << id;
        }
    }
    EXPECT_EQ(s.values[20], 999);
    EXPECT_EQ(s.values[ID_SURFACE_LOCK], 1);

    EXPECT_EQ(mix_snapshot_waiting(m, s), 300);
    // Each acknowledgement carrying the restored value ends one wait, leaving 300 - 100 = 200.
    for (int k = 0; k < 100; ++k)
        param_acknowledge(s, changed[k], s.values[changed[k]]);
    EXPECT_EQ(mix_snapshot_waiting(m, s), 200);
    // Draining the send queue with no acknowledgements turns the remaining 200 into given-up
    // values, so none is still waiting.
    while (s.sends.pending)
        take_values(); // the rest never acknowledged
    EXPECT_EQ(mix_snapshot_waiting(m, s), 0);
    EXPECT_EQ(mix_snapshot_given_up(m, s), 200);

    EXPECT_EQ(mix_snapshot_restore(m, s), 0); // used up
}

// With a history attached to the store, neither the reported changes nor the restore may leave
// anything to undo.
TEST_F(Snapshot, TheRestoreIsNoUndoEntry) {
    auto history = std::make_unique<UndoHistory>();
    history_init(*history);
    s.history = history.get();
    mix_snapshot_keep(m, s, 1);
    call_scene_changing(10);
    EXPECT_EQ(mix_snapshot_restore(m, s), 10);
    EXPECT_FALSE(history_can_undo(*history));
}

// The scene is the current values with bit 0 flipped in five covered identifiers and in a meter, a
// command and the checksum. Only the five come back, ascending, and out is sized for the worst
// case of every identifier.
TEST_F(Snapshot, DifferencesListEveryCoveredIdentifierThatDiffersInOrder) {
    std::vector<std::uint16_t> scene(s.values, s.values + PARAM_COUNT);
    const std::vector<ParamId> expected = {63, 75, 2890, 4000, 5100};
    for (ParamId id : expected)
        scene[id] ^= 1;
    scene[30] ^= 1;              // a meter
    scene[ID_SURFACE_LOCK] ^= 1; // a command
    scene[PARAM_LAST] ^= 1;      // the checksum
    std::vector<ParamId> out(PARAM_COUNT);
    const int n = mix_differences(scene.data(), s, out.data());
    out.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(out, expected);
}

} // namespace
