/*
 * Checks the undo history against a parameter store. The fixture owns one UndoHistory, gives it a
 * clock that reads the fixture's `now` field, and attaches it to the store, so writes made through
 * param_set_linked, param_step and param_set are recorded as entries. Each action is preceded by
 * history_turn, which opens an input turn; entries() counts the kept entries as the distance from
 * the oldest entry to the next one. acknowledge_all stands for the device taking every queued
 * value, and the undo and redo checks depend on it running between steps.
 */
#include "core/history/undo_apply.h"
#include "core/history/undo_history.h"
#include "core/params/slot_role.h"
#include "store_fixture.h"

#include <memory>

namespace {

class Undo : public StoreTest {
  protected:
    // The reference h is bound to the object the pointer owns; this works only because history is
    // declared before h, since members are initialised in declaration order.
    Undo() : history(std::make_unique<UndoHistory>()), h(*history) {
        history_init(h);
        // The lambda captures nothing, so it converts to a plain function pointer; it reads the
        // time through the user pointer, so a test moves the clock just by changing now.
        h.clock = {[](void* u) { return *static_cast<std::uint32_t*>(u); }, &now};
        s.history = &h;
    }

    // One touch: a new input turn and a page's write.
    void touch(unsigned id, std::uint16_t v) {
        // The second argument is false for a touch, which never joins an earlier entry, and true
        // for wheel steps, which may join the open one.
        history_turn(h, false);
        param_set_linked(s, id, v, true);
    }

    // The device took every queued value.
    void acknowledge_all() {
        // Each pending identifier is acknowledged with its current stored value, so nothing stays
        // queued afterwards.
        for (unsigned id = 0; id < PARAM_COUNT; ++id)
            if (queue_has(s.sends, static_cast<int>(id))) param_acknowledge(s, id, s.values[id]);
    }

    // Unsigned subtraction, so the count stays right when the positions wrap.
    std::uint32_t entries() const { return history_next(h) - history_oldest(h); }

    std::unique_ptr<UndoHistory> history;
    UndoHistory& h;
    std::uint32_t now = 5000;
};

const ParamId FADER_1 = role_id(CH_INPUT, 0, ROLE_LEVEL);
const ParamId FADER_2 = role_id(CH_INPUT, 1, ROLE_LEVEL);
const ParamId FADER_3 = role_id(CH_INPUT, 2, ROLE_LEVEL);
const ParamId MUTE_5 = role_id(CH_INPUT, 4, ROLE_ON);

// Each action is one entry; undo puts back every value it wrote (through the
// link and group rules), redo writes them again.
TEST_F(Undo, EachActionIsOneEntryUndoneAndRedoneWhole) {
    // A case is one action, with an optional device report applied first so that link and group
    // rules are in force when the action runs.
    struct Case {
        const char* what;
        ParamId setup_id; // set as the device reported it before the action
        std::uint16_t setup_value;
        void (*act)(ParamStore&);
    } cases[] = {
        {"fader", ID_UNDEF, 0, [](ParamStore& s) { param_set_linked(s, FADER_3, 300, true); }},
        {"mute", ID_UNDEF, 0, [](ParamStore& s) { param_set_linked(s, MUTE_5, 0, true); }},
        {"linked pair fader", ID_INPUT_LINKS, 1, // inputs 1 and 2
         [](ParamStore& s) { param_set_linked(s, FADER_1, 321, true); }},
        {"mute group with members", param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_MASK),
         0x001F, // inputs 1-5
         [](ParamStore& s) {
             // Turning the group on goes through the group rules, so this single entry can hold
             // writes to several identifiers; the test only requires that the whole store returns
             // to its earlier state.
             param_set_linked(s, param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_ON), 1, true);
         }},
        {"drag", ID_UNDEF, 0, [](ParamStore& s) {
             // Eleven writes, from 100 to 600 in steps of 50, all in one turn, and they must still
             // make exactly one entry.
             for (std::uint16_t v = 100; v <= 600; v += 50)
                 param_set_linked(s, FADER_3, v, true);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh store and an empty history, with the history attached to
        // the store again, so no entries carry over between cases.
        param_store_init(s);
        s.history = &h;
        history_init(h);
        // A reported value makes no entry, so the setup stays outside the history and the entry
        // count stays at one.
        param_apply_reported(s, c.setup_id, c.setup_value);
        // Whole-store copies taken before and after the action; every identifier is compared
        // against them later.
        const auto before = std::make_unique<ParamStore>(s);
        history_turn(h, false);
        c.act(s);
        const auto after = std::make_unique<ParamStore>(s);
        ASSERT_EQ(entries(), 1u);
        // Nothing is pending when the undo starts, so the pending flag checked after the undo can
        // only come from the undo itself.
        acknowledge_all();

        // The third argument says the device is online, as the offline test shows. The fourth
        // argument, when true, goes ahead even if a value was changed elsewhere; here it is false.
        ASSERT_EQ(history_undo(h, s, true, false), UNDO_DONE);
        for (unsigned id = 0; id < PARAM_COUNT; ++id)
            ASSERT_EQ(s.values[id], before->values[id]) << "identifier " << id;
        EXPECT_TRUE(s.sends.pending);
        acknowledge_all();
        EXPECT_FALSE(history_can_undo(h));

        ASSERT_EQ(history_redo(h, s, true, false), UNDO_DONE);
        for (unsigned id = 0; id < PARAM_COUNT; ++id)
            ASSERT_EQ(s.values[id], after->values[id]) << "identifier " << id;
        EXPECT_EQ(entries(), 1u); // undo and redo make no entries
    }
}

// Thirty-nine writes from 10 to 390 collapse into one change, whose before value is the value from
// before the first write and whose after value is 390.
TEST_F(Undo, ADragKeepsTheFirstValueBeforeAndTheLastAfter) {
    const std::uint16_t start = s.values[FADER_3];
    history_turn(h, false);
    for (std::uint16_t v = 10; v < 400; v += 10)
        param_set_linked(s, FADER_3, v, true);
    const UndoEntry& e = history_entry(h, history_oldest(h));
    ASSERT_EQ(e.count, 1u);
    EXPECT_EQ(history_change(h, e, 0).before, start);
    EXPECT_EQ(history_change(h, e, 0).after, 390);
}

TEST_F(Undo, StepsJoinTheOpenEntryOnlyForItsIdentifiersAndWithinTheWindow) {
    history_turn(h, true);
    param_step(s, FADER_3, 1, 0);
    // The test relies on 300 ms lying inside HISTORY_JOIN_MS.
    now += 300;
    history_turn(h, true); // the next wheel notch: joins
    param_step(s, FADER_3, 1, 0);
    EXPECT_EQ(entries(), 1u);
    now += 300;
    history_turn(h, true); // another control: a new entry
    param_step(s, FADER_2, 1, 0);
    EXPECT_EQ(entries(), 2u);
    // One millisecond past the join window, measured from the previous step.
    now += HISTORY_JOIN_MS + 1;
    history_turn(h, true); // too late to join
    param_step(s, FADER_2, 1, 0);
    EXPECT_EQ(entries(), 3u);
    history_turn(h, false); // a touch never joins
    param_set_linked(s, FADER_2, 5, true);
    EXPECT_EQ(entries(), 4u);
}

// There are two entries. Undoing the FADER_2 entry makes redo possible, and the new FADER_3 touch
// throws that redo away. The two kept entries are FADER_1 and FADER_3, so the next undo resets
// FADER_3 to its default and leaves FADER_1 at 100.
TEST_F(Undo, ANewChangeAfterUndoEndsRedo) {
    touch(FADER_1, 100);
    touch(FADER_2, 200);
    ASSERT_EQ(history_undo(h, s, true, false), UNDO_DONE);
    EXPECT_TRUE(history_can_redo(h));
    touch(FADER_3, 300);
    EXPECT_FALSE(history_can_redo(h));
    EXPECT_EQ(history_redo(h, s, true, false), UNDO_NOTHING);
    EXPECT_EQ(entries(), 2u);
    ASSERT_EQ(history_undo(h, s, true, false), UNDO_DONE);
    EXPECT_EQ(s.values[FADER_3], param_default(s, FADER_3));
    EXPECT_EQ(s.values[FADER_1], 100);
}

TEST_F(Undo, TheRingKeepsTheNewestEntriesAndUndoesThemExactly) {
    // More entries than the ring holds: the newest HISTORY_ENTRIES stay.
    for (int k = 0; k < HISTORY_ENTRIES + 100; ++k)
        touch(FADER_1, static_cast<std::uint16_t>(k + 1));
    // Touch k writes k+1. With N = HISTORY_ENTRIES, the oldest kept entry is touch 100, which
    // wrote 101 over 100.
    EXPECT_EQ(entries(), static_cast<std::uint32_t>(HISTORY_ENTRIES));
    int undone = 0;
    // The last argument is true, so no undo stops on the changed-elsewhere check; the loop ends
    // when nothing is left to undo.
    while (history_undo(h, s, true, true) == UNDO_DONE)
        ++undone;
    EXPECT_EQ(undone, HISTORY_ENTRIES);
    EXPECT_EQ(s.values[FADER_1], 100); // the value before the oldest kept entry

    // Entries of many changes: the change ring drops the oldest whole entries.
    history_init(h);
    // Identifiers 100 to 5099 are tried, and only those that history_covers accepts are written,
    // unlinked, so each entry holds up to 5000 changes.
    const int per_entry = 5000;
    for (int k = 0; k < 5; ++k) {
        history_turn(h, false);
        for (unsigned id = 100; id < 100u + per_entry; ++id)
            if (history_covers(id)) param_set(s, id, static_cast<std::uint16_t>(k + 10));
    }
    // At most HISTORY_CHANGES / 5000 whole entries fit, plus one.
    EXPECT_LE(entries(), static_cast<std::uint32_t>(HISTORY_CHANGES / per_entry) + 1);
    EXPECT_GE(entries(), 3u);
    while (history_undo(h, s, true, true) == UNDO_DONE) {
    }
    // Undo leaves the entry count unchanged. Entries k = 0 to 4 wrote 10 to 14. With E entries
    // kept, the oldest kept entry wrote 15 - E over 14 - E. For E = 3 that means restoring 11.
    const std::uint16_t expected = static_cast<std::uint16_t>(10 + 5 - entries() - 1);
    EXPECT_EQ(s.values[2000], expected);
}

// FADER_1 is touched to 100, acknowledged, and then reported as 250. Undo without confirmation
// refuses, keeps 250 and queues nothing; with confirmation it restores the default.
TEST_F(Undo, AValueChangedElsewhereAsksFirst) {
    touch(FADER_1, 100);
    acknowledge_all();
    param_apply_reported(s, FADER_1, 250); // another surface moved it
    EXPECT_EQ(history_changed_since(h, s, true), 1);
    EXPECT_EQ(history_undo(h, s, true, false), UNDO_CHANGED_ELSEWHERE);
    EXPECT_EQ(s.values[FADER_1], 250);
    EXPECT_EQ(param_pending_count(s), 0);
    EXPECT_EQ(history_undo(h, s, true, true), UNDO_DONE);
    EXPECT_EQ(s.values[FADER_1], param_default(s, FADER_1));
}

// An offline undo changes no value, queues nothing and keeps the entry available for later.
TEST_F(Undo, OfflineQueuesNothing) {
    touch(FADER_1, 100);
    acknowledge_all();
    EXPECT_EQ(history_undo(h, s, false, true), UNDO_OFFLINE);
    EXPECT_EQ(s.values[FADER_1], 100);
    EXPECT_EQ(param_pending_count(s), 0);
    EXPECT_TRUE(history_can_undo(h));
}

// Touching any of these identifiers makes no entry, and neither does a reported value.
TEST_F(Undo, MeasurementsCommandsAndReportsMakeNoEntries) {
    for (unsigned id : {2u, 40u, 2860u, unsigned{ID_SURFACE_LOCK}, unsigned{ID_FACTORY_RESET},
                        unsigned{ID_HEARTBEAT}, unsigned{ID_SELECTED}})
        touch(id, 1);
    param_apply_reported(s, FADER_1, 77);
    EXPECT_EQ(entries(), 0u);
    EXPECT_FALSE(history_can_undo(h));
}

TEST_F(Undo, AnEntryWhoseWriteWasGivenUpIsMarked) {
    touch(FADER_1, 100);
    touch(FADER_3, 200);
    acknowledge_all();
    touch(FADER_3, 300);
    // The queue is drained without any acknowledgement, so the last FADER_3 write is never
    // confirmed.
    while (s.sends.pending)
        take_values(); // never acknowledged
    EXPECT_FALSE(history_entry_refused(h, s, history_oldest(h)));
    // The earlier FADER_3 entry was acknowledged before the queue was drained, so it is not
    // marked.
    EXPECT_FALSE(history_entry_refused(h, s, history_oldest(h) + 1)) << "its value was taken";
    EXPECT_TRUE(history_entry_refused(h, s, history_next(h) - 1));
}

} // namespace
