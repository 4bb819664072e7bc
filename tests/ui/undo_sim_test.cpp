// Undo and redo, the undo of a scene call, the compare of a scene and the
// values the link lost, end to end: the interface on TCP to vorne32-sim,
// every outcome checked on the mixer's own values.
#include "card_drag.h"
#include "core/history/undo_history.h"
#include "core/params/slot_role.h"
#include "core/protocol/engine.h"
#include "editor_sim_fixture.h"
#include "ui/editors/output_editor.h"
#include "ui/editors/quick_copy.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/history/history_service.h"
#include "ui/history/link_counts.h"
#include "ui/history/word_list.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/scroll_list.h"

#include <QLabel>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Fixture for the end-to-end undo tests. Its helpers read the newest undo entry from
// history_service(), compare each changed identifier with the simulator's value, and find the
// buttons of a shown question.
class UndoSimTest : public EditorSimTest {
  protected:
    // A test that stopped early leaves no listener pointing at its locals.
    void TearDown() override { scene_set_done_cb(nullptr, nullptr); }

    UndoHistory& history() { return *history_service(); }

    // Polls the store until no written value is still pending, for at most 8000 ms. Callers assert
    // on it before reading the history or the mixer, so an action's writes are settled first.
    bool all_acknowledged() {
        return QTest::qWaitFor([this] { return param_pending_count(*ui.store) == 0; }, 8000);
    }

    // The newest entry's changes: identifier -> (before, after).
    std::map<ParamId, std::pair<std::uint16_t, std::uint16_t>> newest_entry() {
        // Keyed by identifier, so an identifier changed twice in one entry keeps only its last
        // pair. size() then counts distinct identifiers, which is what a case's at_least is
        // compared with.
        std::map<ParamId, std::pair<std::uint16_t, std::uint16_t>> out;
        // history_next is one past the newest entry, so the newest sits at next - 1. The caller
        // checks first that an entry was added, so next is at least 1 here.
        const UndoEntry& e = history_entry(history(), history_next(history()) - 1);
        for (std::uint32_t k = 0; k < e.count; ++k) {
            const UndoChange& c = history_change(history(), e, k);
            out[c.id] = {c.before, c.after};
        }
        return out;
    }

    // Every changed identifier holds the wanted side on the mixer.
    bool mixer_holds(const std::map<ParamId, std::pair<std::uint16_t, std::uint16_t>>& changes,
                     bool after) {
        // Stops at the first identifier whose mixer value differs. It reports that identifier with
        // sim.get's value, shown as 0 when the simulator returns none.
        for (const auto& [id, c] : changes)
            if (!mixer_has(id, after ? c.second : c.first)) {
                ADD_FAILURE() << "identifier " << id << " is " << sim.get(id).value_or(0);
                return false;
            }
        return true;
    }

    // A visible question's button.
    StyledButton* answer_button(const char* question, const char* which) {
        // Matches the question by its exact text among visible labels, then looks for the wanted
        // button among that label's parent's children. Returns nullptr when the question is not
        // shown, which the callers assert against.
        for (QLabel* l : root.findChildren<QLabel*>())
            if (l->isVisible() && l->text() == question)
                for (StyledButton* b : l->parentWidget()->findChildren<StyledButton*>())
                    if (button_get_text(b) == which) return b;
        return nullptr;
    }
};

// A click as the page's own button would make it: a new input turn, then
// what the button does.
void as_a_click(const std::function<void()>& act) {
    // The new input turn comes before the action, so the action's writes start their own history
    // entry, as the one-entry check in the cases requires.
    history_input_turn(false);
    act();
}

// Each action is one entry; undo puts the mixer back as it was and redo as
// the action left it, for every value the action wrote.
TEST_F(UndoSimTest, EachActionIsUndoneAndRedoneOnTheMixer) {
    const ParamId fader_in1 = role_id(CH_INPUT, 0, ROLE_LEVEL);
    const ParamId fader_in2 = role_id(CH_INPUT, 1, ROLE_LEVEL);
    // setup brings the mixer to a known start. among lists identifiers the entry must contain, and
    // at_least is a floor on distinct identifiers, since an action may write more than those
    // named.
    struct Case {
        const char* what;
        std::function<void()> setup; // as the mixer had it before
        std::function<void()> act;
        std::vector<ParamId> among; // written by the action, at least these
        std::size_t at_least;
    };
    // Mute group 1's switch and member mask. The case's at_least of 4 is the switch plus the three
    // members that mask 0x0700 holds (bits 8 to 10, channel indices 8 to 10); two of those members
    // are named in among.
    const ParamId group_on = param_id(CH_MUTE_GROUP, 1, SLOT_MUTE_GROUP_ON);
    const ParamId group_mask = param_id(CH_MUTE_GROUP, 1, SLOT_MUTE_GROUP_MASK);
    const Case cases[] = {
        {"fader drag",
         [] {},
         [] { ASSERT_TRUE(drag_card_fader_to_top(CH_INPUT, 4)); },
         {role_id(CH_INPUT, 4, ROLE_LEVEL)},
         1},
        {"mute",
         [] {},
         [] {
             ChannelCard* card = shown_card(CH_INPUT, 5);
             ASSERT_NE(card, nullptr);
             click(card->mute_button());
         },
         {role_id(CH_INPUT, 5, ROLE_ON)},
         1},
        {"linked pair",
         [&] { ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, 1)); },
         [] { ASSERT_TRUE(drag_card_fader_to_top(CH_INPUT, 0)); },
         {fader_in1, fader_in2},
         2},
        {"mute group with members",
         [&] {
             ASSERT_TRUE(elsewhere(group_mask, 0x0700)); // inputs 9 to 11
             ASSERT_TRUE(elsewhere(group_on, 0));
         },
         [&] { as_a_click([&] { param_set_linked(*ui.store, group_on, 1, true); }); },
         {group_on, role_id(CH_INPUT, 8, ROLE_ON), role_id(CH_INPUT, 10, ROLE_ON)},
         4},
        {"copy",
         [&] { ASSERT_TRUE(elsewhere(role_id(CH_INPUT, 6, ROLE_GAIN), 33)); },
         [] {
             // Setup gives input index 6 a gain of 33, and the entry must hold index 7's gain. The
             // copy runs until last_copy_outcome reports COPY_FINISHED, so the test waits for
             // that.
             as_a_click([] { copy_channel_watched(CH_INPUT, 7, 6); });
             ASSERT_TRUE(
                 QTest::qWaitFor([] { return last_copy_outcome() == COPY_FINISHED; }, 8000));
         },
         {role_id(CH_INPUT, 7, ROLE_GAIN)},
         1},
        {"paste",
         [&] { ASSERT_TRUE(elsewhere(role_id(CH_INPUT, 12, ROLE_PAN), 20)); },
         [] {
             // The paste is two clicks, each its own input turn: start on index 12, whose pan the
             // setup sets to 20, then finish on index 13. Only one entry may result, holding index
             // 13's pan.
             as_a_click([] { start_quick_copy(CH_INPUT, 12); });
             as_a_click([] { finish_quick_copy(CH_INPUT, 13); });
             ASSERT_TRUE(
                 QTest::qWaitFor([] { return last_copy_outcome() == COPY_FINISHED; }, 8000));
         },
         {role_id(CH_INPUT, 13, ROLE_PAN)},
         1},
        {"GEQ reset",
         [&] {
             // Moves two GEQ bands of bus index 2 so the reset has at least these two values to
             // write. Opening the editor on the GEQ detail makes its RESET button visible.
             ASSERT_TRUE(elsewhere(role_id(CH_BUS, 2, ROLE_GEQ_GAIN, 3), 620));
             ASSERT_TRUE(elsewhere(role_id(CH_BUS, 2, ROLE_GEQ_GAIN, 9), 410));
             open_editor(CH_BUS, 2);
             output_editor_show_detail(OUTPUT_DETAIL_GEQ);
         },
         [&] {
             for (StyledButton* b : root.findChildren<StyledButton*>())
                 if (b->isVisible() && button_get_text(b) == QStringLiteral("RESET")) click(b);
         },
         {role_id(CH_BUS, 2, ROLE_GEQ_GAIN, 3), role_id(CH_BUS, 2, ROLE_GEQ_GAIN, 9)},
         2},
    };
    // Cases run in order on one mixer and one history. A fatal failure inside a setup or act
    // lambda only returns from that lambda, which is why HasFatalFailure is checked after each
    // call.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(all_acknowledged());
        const std::uint32_t entries_before = history_next(history());
        c.act();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(all_acknowledged());
        // A rise of exactly one checks that the action was recorded as one entry, not split and
        // not merged.
        ASSERT_EQ(history_next(history()), entries_before + 1) << "one entry";
        const auto changes = newest_entry();
        EXPECT_GE(changes.size(), c.at_least);
        for (ParamId id : c.among)
            EXPECT_EQ(changes.count(id), 1u) << "identifier " << id;
        ASSERT_TRUE(mixer_holds(changes, true));

        // Undo must return every recorded identifier to its before value on the mixer, and redo to
        // its after value. close_editor(-1) runs after every case, though only the GEQ case opens
        // an editor.
        surface_undo();
        ASSERT_TRUE(mixer_holds(changes, false));
        surface_redo();
        ASSERT_TRUE(mixer_holds(changes, true));
        close_editor(-1);
    }
}

// After the surface's own drag, the fader is set to 500 through elsewhere, so undo asks first. NO
// leaves 500 and queues nothing; YES puts the pre-drag value back on the mixer.
TEST_F(UndoSimTest, UndoAfterAnotherSurfacesChangeAsksFirst) {
    const ParamId fader = role_id(CH_INPUT, 3, ROLE_LEVEL);
    const std::uint16_t start = param_get(*ui.store, fader);
    ASSERT_TRUE(drag_card_fader_to_top(CH_INPUT, 3));
    ASSERT_TRUE(all_acknowledged());
    ASSERT_TRUE(elsewhere(fader, 500));

    const char* question = "A value was changed elsewhere since. Undo anyway?";
    surface_undo();
    StyledButton* no = answer_button(question, "NO");
    ASSERT_NE(no, nullptr);
    click(no);
    EXPECT_EQ(param_get(*ui.store, fader), 500);
    EXPECT_EQ(param_pending_count(*ui.store), 0);

    surface_undo();
    StyledButton* yes = answer_button(question, "YES");
    ASSERT_NE(yes, nullptr);
    click(yes);
    EXPECT_TRUE(mixer_has(fader, start));
}

// With link_online forced to false, applying returns UNDO_OFFLINE and leaves the value and the
// pending queue untouched. The entry can still be undone afterwards.
TEST_F(UndoSimTest, UndoOfflineQueuesNothingAndSaysSo) {
    const ParamId fader = role_id(CH_INPUT, 2, ROLE_LEVEL);
    ASSERT_TRUE(drag_card_fader_to_top(CH_INPUT, 2));
    ASSERT_TRUE(all_acknowledged());
    const std::uint16_t moved = param_get(*ui.store, fader);
    ui.engine->link_online = false;
    EXPECT_EQ(history_service_apply(false, true, nullptr), UNDO_OFFLINE);
    EXPECT_EQ(param_get(*ui.store, fader), moved);
    EXPECT_EQ(param_pending_count(*ui.store), 0);
    EXPECT_TRUE(history_can_undo(history()));
}

// A scene seeded from the mix with 300 values changed: the compare lists
// exactly those, nothing is sent; the call brings them in and its undo
// writes exactly those back.
TEST_F(UndoSimTest, CompareListsAndUndoCallRestoresEveryValueTheCallChanged) {
    // outcome is a local that the scene callback writes into; TearDown clears the callback in case
    // the test stops early.
    std::string outcome;
    scene_set_done_cb([](void* u, SceneTask, int, bool,
                         const char* text) { *static_cast<std::string*>(u) = text; },
                      &outcome);
    // Saving scene 5 from the current mix first means that only the seeding below makes the scene
    // differ from the store.
    ASSERT_TRUE(scene_start_save(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome == "SAVE SUCCESS!"; }, 8000));
    std::vector<ParamId> seeded;
    std::map<ParamId, std::uint16_t> before;
    // Walks identifiers 63, 74, 85 and so on, skipping those the history does not cover, until 300
    // are seeded. Each is set to 1, or to 2 if it already holds 1; for example 0 becomes 1 and 1
    // becomes 2, so every seeded value differs. The simulator echoes the line on success.
    for (unsigned id = 63; seeded.size() < 300; id += 11) {
        if (!history_covers(id)) continue;
        const std::uint16_t v = param_get(*ui.store, id);
        before[static_cast<ParamId>(id)] = v;
        const std::uint16_t other = static_cast<std::uint16_t>(v == 1 ? 2 : 1);
        const std::string line = "scene 5 set " + std::to_string(id) + " " + std::to_string(other);
        ASSERT_EQ(sim.command(line), line);
        seeded.push_back(static_cast<ParamId>(id));
    }

    struct Compared {
        bool done = false, ok = false;
        std::vector<ParamId> ids;
    } compared;
    // nullptr means the compare started. The callback copies the n listed ids, and they must equal
    // seeded in its ascending order.
    ASSERT_EQ(scene_compare_start(
                  5,
                  [](void* u, int, bool ok, const ParamId* ids, int n) {
                      auto& c = *static_cast<Compared*>(u);
                      c = {true, ok, std::vector<ParamId>(ids, ids + n)};
                  },
                  &compared),
              nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return compared.done; }, 8000));
    EXPECT_TRUE(compared.ok);
    EXPECT_EQ(compared.ids, seeded);
    EXPECT_EQ(param_pending_count(*ui.store), 0) << "a compare sends nothing";

    outcome.clear();
    ASSERT_TRUE(scene_start_call(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome == "CALL SUCCESS!"; }, 8000));
    // The store's requests must finish before the call's values are read back and checked against
    // before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.store->requests.pending; }, 8000));
    EXPECT_EQ(scene_undo_call_scene(), 5);
    for (ParamId id : seeded)
        ASSERT_NE(param_get(*ui.store, id), before[id]) << id;

    struct Undone {
        bool done = false, ok = false;
        int written = 0;
    } undone;
    // Undoing the call must write exactly the 300 seeded values back onto the simulator.
    // Afterwards there is nothing left to undo: the scene reads 0, and a second start returns the
    // message.
    ASSERT_EQ(scene_undo_call_start(
                  [](void* u, bool ok, int written, const char*) {
                      *static_cast<Undone*>(u) = {true, ok, written};
                  },
                  &undone),
              nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return undone.done; }, 8000));
    EXPECT_TRUE(undone.ok);
    EXPECT_EQ(undone.written, 300);
    for (ParamId id : seeded)
        ASSERT_EQ(sim.get(id), before[id]) << id;
    EXPECT_EQ(scene_undo_call_scene(), 0);
    EXPECT_STREQ(scene_undo_call_start(), "No scene call to undo!");
}

TEST_F(UndoSimTest, ACompareWhoseReadFailsSaysSoAndChangesNothing) {
    // The simulator is paused, so the compare's read fails. ok starts as true, so only a callback
    // that reports failure passes the check.
    ASSERT_TRUE(sim.pause(4));
    struct Compared {
        bool done = false, ok = true;
    } compared;
    ASSERT_EQ(scene_compare_start(
                  3,
                  [](void* u, int, bool ok, const ParamId*, int) {
                      *static_cast<Compared*>(u) = {true, ok};
                  },
                  &compared),
              nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return compared.done; }, 8000));
    EXPECT_FALSE(compared.ok);
    EXPECT_EQ(param_pending_count(*ui.store), 0);
}

// A write the mixer ignored is given up, listed with the value the surface
// wanted, and reaches the mixer when sent again.
TEST_F(UndoSimTest, AGivenUpWriteIsListedAndSentAgain) {
    const ParamId fader = role_id(CH_INPUT, 9, ROLE_LEVEL);
    // With drop-every 1, the drag's write is never taken, and within 3000 ms the store marks it
    // given up.
    ASSERT_EQ(sim.command("drop-every 1"), "drop-every 1");
    ASSERT_TRUE(drag_card_fader_to_top(CH_INPUT, 9));
    const std::uint16_t wanted = param_get(*ui.store, fader);
    ASSERT_TRUE(QTest::qWaitFor([&] { return param_given_up(*ui.store, fader); }, 3000));
    // The value counts as given up as its last transmission leaves: that
    // one must reach the mixer (and be ignored) before it listens again.
    QTest::qWait(300);
    ASSERT_EQ(sim.command("drop-every 0"), "drop-every 0");
    // One write is listed. Its words begin "CH10 fader " because input index 9 is shown as channel
    // 10.
    EXPECT_EQ(link_writes_given_up(), 1);
    ParamId ids[4];
    ASSERT_EQ(link_given_up_ids(ids, 4), 1);
    EXPECT_EQ(ids[0], fader);
    EXPECT_TRUE(link_given_up_words(fader).startsWith(QStringLiteral("CH10 fader ")));
    EXPECT_NE(sim.get(fader), wanted);
    // The overview's link indicator counts it, and opens the list.
    QWidget* counts = overview_link_counts();
    ASSERT_NE(counts, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return link_counts_given_up(counts)->text() == "1"; }, 1000));
    EXPECT_EQ(link_counts_given_up(counts)->palette().color(QPalette::WindowText),
              rgb565(ui_color::FAILURE));
    QTest::mouseClick(counts, Qt::LeftButton, {}, counts->rect().center());
    ASSERT_NE(word_list_current(), nullptr);
    EXPECT_EQ(word_list_rows(word_list_current())->isVisible(), true);
    word_list_close();

    // Sends the one given-up write again. Once the mixer holds the wanted value, the given-up
    // count falls back to 0.
    EXPECT_EQ(link_send_again_all(), 1);
    EXPECT_TRUE(mixer_has(fader, wanted));
    EXPECT_TRUE(QTest::qWaitFor([] { return link_writes_given_up() == 0; }, 2000));
}

// A fader moved while the mixer was away is kept through the reconnect's
// full read and offered, not silently replaced.
TEST_F(UndoSimTest, AValueMovedOfflineIsKeptAndOfferedAfterTheReconnect) {
    // The fader is moved to 1111 while the link is offline. After reconnecting, the full read
    // shows the mixer's own value, while 1111 stays kept as the lost value until link_send_again
    // writes it to the mixer.
    const ParamId fader = role_id(CH_INPUT, 11, ROLE_LEVEL);
    const std::uint16_t on_mixer = param_get(*ui.store, fader);
    ASSERT_TRUE(sim.pause(7));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ui_context().online; }, 8000));
    param_set_linked(*ui.store, fader, 1111, true);
    // Back once the mixer answers again, at the latest after the link's
    // 10-second reopen.
    ASSERT_TRUE(QTest::qWaitFor([] { return ui_context().online; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.engine->resync_scheduled; }, 4000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.store->requests.pending; }, 8000));
    EXPECT_EQ(param_get(*ui.store, fader), on_mixer) << "the mixer's value is shown";
    EXPECT_TRUE(param_given_up(*ui.store, fader));
    EXPECT_EQ(param_lost_value(*ui.store, fader), 1111);
    EXPECT_TRUE(link_send_again(fader));
    EXPECT_TRUE(mixer_has(fader, 1111));
}

} // namespace
