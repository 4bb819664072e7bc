// The undo history, the link's health and the compare of a scene as the
// user meets them, end to end against vorne32-sim: the global bar's UNDO,
// REDO, HISTORY and link counts, the lists they open, and the scene page's
// COMPARE and UNDO CALL.
#include "card_drag.h"
#include "core/history/change_words.h"
#include "core/history/undo_history.h"
#include "core/params/slot_role.h"
#include "editor_sim_fixture.h"
#include "ui/frame/global_bar.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/history/history_service.h"
#include "ui/history/link_counts.h"
#include "ui/history/word_list.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/scenes/scene_page.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/scroll_list.h"

#include <QLabel>
#include <QTemporaryDir>

#include <string>

namespace {

constexpr int LIST_MS = 1000; // a list follows within a few of its 250 ms refills

class HistoryListsSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        if (HasFatalFailure()) return;
        main_frame_add_global_bar();
        ASSERT_NE(global_bar(), nullptr);
        // Added under a shown frame, the bar is laid out by the event loop.
        ASSERT_TRUE(QTest::qWaitFor([] { return bar().link_counts->x() > 0; }, 1000));
    }

    static const GlobalBarParts& bar() { return global_bar_parts(); }

    // Drags input index's fader on the channel overview to the top (+10 dB).
    void drag_fader_to_top(unsigned index) {
        ASSERT_TRUE(drag_card_fader_to_top(CH_INPUT, index));
        ASSERT_EQ(param_get(*ui.store, level(index)), TOP);
    }

    static ParamId level(unsigned input) { return role_id(CH_INPUT, input, ROLE_LEVEL); }

    QString words(ParamId id, std::uint16_t before, std::uint16_t after) const {
        char text[160];
        change_words(*ui.store, id, before, after, text, sizeof text);
        return QString::fromUtf8(text);
    }

    static QStringList rows() {
        QStringList out;
        WordList* list = word_list_current();
        if (!list) return out;
        ScrollList* l = word_list_rows(list);
        for (int i = 0; i < list_count(l); ++i)
            out << list_get(l, i)->text;
        return out;
    }
    static bool rows_become(const QStringList& want, int ms = LIST_MS) {
        return QTest::qWaitFor([&] { return rows() == want; }, ms);
    }
    static bool title_becomes(const QString& want) {
        return QTest::qWaitFor(
            [&] { return word_list_current() && word_list_title(word_list_current()) == want; },
            LIST_MS);
    }
    static void tap_row(int row) {
        ScrollList* l = word_list_rows(word_list_current());
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(l->width() / 2, row * 44 + 22));
    }
    static QAbstractButton* list_button(const char* english) {
        return word_list_current() ? word_list_button(word_list_current(), english) : nullptr;
    }

    static bool toast_says(const char* text, int ms = 8000) {
        return QTest::qWaitFor(
            [&] { return toast_visible() && toast_label()->text() == QString::fromUtf8(text); },
            ms);
    }
    static bool toast_is_red() {
        return toast_label()->palette().color(QPalette::WindowText) == rgb565(ui_color::FAILURE);
    }

    static constexpr std::uint16_t TOP = 1300;
};

// A change made on a page is the newest row; UNDO in the list takes it back
// on the mixer and marks the row, REDO brings both back.
TEST_F(HistoryListsSimTest, TheHistoryListShowsAChangeAndFollowsUndoAndRedo) {
    EXPECT_FALSE(bar().undo->isEnabled()) << "nothing to undo yet";
    EXPECT_FALSE(bar().redo->isEnabled());
    click(bar().history);
    ASSERT_NE(word_list_current(), nullptr);
    EXPECT_EQ(word_list_title(word_list_current()), "HISTORY");
    EXPECT_EQ(rows(), QStringList{"No changes yet"});
    click(list_button("CLOSE"));
    EXPECT_EQ(word_list_current(), nullptr);

    const ParamId fader = level(5);
    const std::uint16_t before = param_get(*ui.store, fader);
    ASSERT_NE(before, TOP);
    ASSERT_NO_FATAL_FAILURE(drag_fader_to_top(5));
    ASSERT_TRUE(mixer_has(fader, TOP));
    EXPECT_TRUE(QTest::qWaitFor([] { return bar().undo->isEnabled(); }, LIST_MS));
    EXPECT_FALSE(bar().redo->isEnabled());

    click(bar().history);
    const std::uint32_t n = history_next(*history_service()) - 1;
    const QString time = history_entry_time(n) + "  ";
    const QString change = words(fader, before, TOP);
    EXPECT_EQ(rows(), QStringList{time + change}) << "the drag is one change";
    EXPECT_TRUE(list_button("UNDO")->isEnabled());
    EXPECT_FALSE(list_button("REDO")->isEnabled());

    click(list_button("UNDO"));
    EXPECT_TRUE(mixer_has(fader, before));
    EXPECT_EQ(rows(), QStringList{time + "(undone) " + change});
    EXPECT_FALSE(list_button("UNDO")->isEnabled());
    EXPECT_TRUE(list_button("REDO")->isEnabled());

    click(list_button("REDO"));
    EXPECT_TRUE(mixer_has(fader, TOP));
    EXPECT_EQ(rows(), QStringList{time + change});

    // A press beside the box (on whatever lies under the finger there) closes
    // the list.
    QWidget* beside = root.childAt(5, 5);
    ASSERT_NE(beside, nullptr);
    QTest::mouseClick(beside, Qt::LeftButton, {}, beside->mapFrom(&root, QPoint(5, 5)));
    EXPECT_EQ(word_list_current(), nullptr);
    // The bar's own UNDO does the same.
    click(bar().undo);
    EXPECT_TRUE(mixer_has(fader, before));
    EXPECT_TRUE(QTest::qWaitFor([] { return bar().redo->isEnabled(); }, LIST_MS));
}

// Two faders the mixer never acknowledges: the bar counts them in red, the
// history marks their change, and the link's list names them; a tap sends
// one again, SEND ALL AGAIN the rest.
TEST_F(HistoryListsSimTest, GivenUpWritesAreListedAndSentAgain) {
    const ParamId first = level(4), second = level(5);
    const std::string range = std::to_string(first) + "-" + std::to_string(second);
    ASSERT_EQ(sim.command("no-ack " + range), "no-ack " + range);
    ASSERT_NO_FATAL_FAILURE(drag_fader_to_top(4));
    ASSERT_NO_FATAL_FAILURE(drag_fader_to_top(5));
    ASSERT_TRUE(QTest::qWaitFor([] { return link_writes_given_up() == 2; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return link_counts_given_up(bar().link_counts)->text() == "2"; }, LIST_MS));
    EXPECT_EQ(link_counts_given_up(bar().link_counts)->palette().color(QPalette::WindowText),
              rgb565(ui_color::FAILURE));
    EXPECT_EQ(link_counts_waiting(bar().link_counts)->text(), "0");
    // The mixer stored them unacknowledged; another surface moves them since.
    ASSERT_EQ(sim.command("no-ack off"), "no-ack off");
    ASSERT_TRUE(elsewhere(first, 500));
    ASSERT_TRUE(elsewhere(second, 600));

    click(bar().history);
    const QStringList history = rows();
    ASSERT_EQ(history.size(), 2);
    for (const QString& row : history)
        EXPECT_TRUE(row.mid(10).startsWith("(not taken) ")) << row.toStdString();

    QTest::mouseClick(bar().link_counts, Qt::LeftButton, {}, bar().link_counts->rect().center());
    EXPECT_TRUE(title_becomes("Writes waiting: 0   Given up: 2"));
    const QStringList lost = {link_given_up_words(first), link_given_up_words(second)};
    EXPECT_EQ(rows(), lost);
    EXPECT_TRUE(lost[0].startsWith("CH5 fader 10.0dB (mixer: ")) << lost[0].toStdString();

    tap_row(0);
    EXPECT_TRUE(mixer_has(first, TOP));
    EXPECT_TRUE(rows_become({link_given_up_words(second)}));
    EXPECT_EQ(sim.get(second), 600) << "only the row tapped was sent";

    click(list_button("SEND ALL AGAIN"));
    EXPECT_TRUE(mixer_has(second, TOP));
    EXPECT_TRUE(rows_become({"No value was given up"}));
    EXPECT_TRUE(title_becomes("Writes waiting: 0   Given up: 0"));
    EXPECT_FALSE(list_button("SEND ALL AGAIN")->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return link_counts_given_up(bar().link_counts)->text() == "0"; }, LIST_MS));
    EXPECT_EQ(link_counts_given_up(bar().link_counts)->palette().color(QPalette::WindowText),
              rgb565(ui_color::WHITE));
}

class ScenePageHistorySimTest : public HistoryListsSimTest {
  protected:
    void SetUp() override {
        HistoryListsSimTest::SetUp();
        if (HasFatalFailure()) return;
        show_setting(PAGE_SET_SCENE);
        ASSERT_NE(scene_page_parts().page, nullptr);
    }
    static const ScenePageParts& page() { return scene_page_parts(); }
    static void select(int scene) { click(page().rows[scene - 1]); }

    // Stores value for id in a scene slot of the mixer, different from the
    // value the mix holds now.
    void scene_holds(int scene, ParamId id, std::uint16_t value) {
        ASSERT_NE(param_get(*ui.store, id), value);
        const std::string line =
            "scene " + std::to_string(scene) + " set " + std::to_string(id) + " ";
        ASSERT_EQ(sim.command(line + std::to_string(value)).rfind("error", 0), std::string::npos);
    }
};

// Under the bar, the page's column ends inside a 1280 x 800 window (its
// buttons keep their places at the top, however tall the page); the bar's
// parts stay inside it too, side by side.
TEST_F(ScenePageHistorySimTest, TheButtonsFitTheWindow) {
    const QRect window(0, 0, 1280, 800);
    for (QAbstractButton* b : {page().rename, page().compare, page().call, page().undo_call,
                               page().save, page().import_, page().export_, page().lock}) {
        const QRect r(b->mapTo(&root, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.contains(r))
            << button_get_text(static_cast<StyledButton*>(b)).toStdString();
    }
    QRect previous;
    for (QWidget* w : {static_cast<QWidget*>(bar().undo), static_cast<QWidget*>(bar().redo),
                       static_cast<QWidget*>(bar().history), bar().link_counts}) {
        const QRect r(w->mapTo(&root, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.contains(r));
        EXPECT_FALSE(r.intersects(previous));
        previous = r;
    }
}

// The compare lists exactly the values the slot holds otherwise, grouped by
// channel (input 1, input 2, FX1, AUX1) whatever their identifiers' order.
TEST_F(ScenePageHistorySimTest, CompareListsWhatACallWouldChangeByChannel) {
    const ParamId mute1 = role_id(CH_INPUT, 0, ROLE_ON), fader2 = level(1);
    const ParamId fx1 = role_id(CH_EFFECT, 0, ROLE_LEVEL), aux1 = role_id(CH_BUS, 0, ROLE_LEVEL);
    ASSERT_LT(aux1, fx1) << "the case needs identifiers out of channel order";
    const std::uint16_t mute_value = param_get(*ui.store, mute1) ? 0 : 1;
    scene_holds(3, aux1, 888);
    scene_holds(3, fx1, 555);
    scene_holds(3, fader2, 777);
    scene_holds(3, mute1, mute_value);

    hide_toast();
    click(page().compare);
    EXPECT_TRUE(toast_says("Please select a scene!", 0)) << "COMPARE needs a row";
    select(3);
    click(page().compare);
    ASSERT_TRUE(QTest::qWaitFor([] { return word_list_current() != nullptr; }, 10000));
    EXPECT_EQ(word_list_title(word_list_current()), "SCENE 3: 4 changes");
    const auto row = [&](ParamId id, std::uint16_t v) {
        return words(id, param_get(*ui.store, id), v);
    };
    EXPECT_EQ(rows(), (QStringList{row(mute1, mute_value), row(fader2, 777), row(fx1, 555),
                                   row(aux1, 888)}));
    EXPECT_EQ(sim.get(fader2), param_get(*ui.store, fader2)) << "a compare sends nothing";
    click(list_button("CLOSE"));

    // Refused while a transfer runs: a red toast, and no list.
    QTemporaryDir dir;
    ASSERT_EQ(scene_export_to(5, dir.filePath("five.scn")), nullptr);
    click(page().compare);
    EXPECT_TRUE(toast_says("a scene transfer is running", 0));
    EXPECT_TRUE(toast_is_red());
    EXPECT_TRUE(QTest::qWaitFor([] { return !scene_files_busy(); }, 10000));
    EXPECT_EQ(word_list_current(), nullptr);
}

// A slot read the mixer never answers: the service's red toast, no list.
TEST_F(ScenePageHistorySimTest, AFailedCompareOpensNoList) {
    select(3);
    ASSERT_TRUE(sim.pause(5));
    click(page().compare);
    EXPECT_TRUE(toast_says("COMPARE SCENE FAIL!", 8000));
    EXPECT_TRUE(toast_is_red());
    ASSERT_TRUE(sim.pause(0));
    EXPECT_EQ(word_list_current(), nullptr);
}

// UNDO CALL before any call is refused in red; after a call it writes the
// mix back as it was.
TEST_F(ScenePageHistorySimTest, UndoCallRestoresTheMixBeforeTheCall) {
    const ParamId fader = level(0), mute = role_id(CH_INPUT, 2, ROLE_ON);
    const std::uint16_t fader_before = param_get(*ui.store, fader);
    const std::uint16_t mute_before = param_get(*ui.store, mute);
    scene_holds(4, fader, 777);
    scene_holds(4, mute, mute_before ? 0 : 1);

    click(page().undo_call);
    EXPECT_TRUE(toast_says("No scene call to undo!", 0));
    EXPECT_TRUE(toast_is_red());

    select(4);
    click(page().call);
    ASSERT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, fader) == 777; }, 8000));
    EXPECT_EQ(scene_undo_call_scene(), 4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.store->requests.pending; }, 8000));
    click(page().undo_call);
    EXPECT_TRUE(toast_says("SCENE CALL UNDONE!"));
    EXPECT_TRUE(mixer_has(fader, fader_before));
    EXPECT_TRUE(mixer_has(mute, mute_before));
    EXPECT_EQ(param_get(*ui.store, fader), fader_before);
}

} // namespace
