// The input channel editor against the simulated mixer over TCP on
// loopback: every control writes the identifier it stands for and the mixer
// holds the value; a change made on another surface redraws the control;
// the digital pair redraws after the user's own edit; phantom power asks
// first; LINK copies the pair and the copy counts acknowledgements; the
// compressor drag writes threshold and ratio; meters and analyser stop when
// the editor is hidden.
#include "core/channels/channel_table.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "editor_sim_fixture.h"
#include "screenshot.h"
#include "sim_process.h"
#include "ui/dyn/comp_graph.h"
#include "ui/editors/dyn_pages.h"
#include "ui/editors/editor_groups.h"
#include "ui/editors/input_editor.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"
#include "ui/widgets/ticker.h"
#include "ui_surface.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class InputEditorSimTest : public EditorSimTest {
  protected:
    const InputEditorParts& open(unsigned input) {
        open_editor(CH_INPUT, input);
        return input_editor_parts();
    }
};

// The visible styled button of the editor with this text.
StyledButton* button_named(const QString& text) {
    for (StyledButton* b : input_editor_parts().strip->window()->findChildren<StyledButton*>())
        if (b->isVisible() && button_get_text(b) == text) return b;
    return nullptr;
}

TEST_F(InputEditorSimTest, ControlsWriteTheirIdentifiers) {
    const InputEditorParts& p = open(0);
    ASSERT_EQ(p.index, 0);
    const ParamId phase = role_id(CH_INPUT, 0, ROLE_PHASE);
    click(p.phase);
    EXPECT_TRUE(mixer_has(phase, 1));
    click(p.hi_z); // input 0 has HI-Z: bit 0, other bits kept
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 0, ROLE_HI_Z), 1));
    click(p.strip->mute_button());
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 0, ROLE_ON), 0));
    click(p.strip->solo_button());
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 0, ROLE_SOLO), LEVEL_0DB));
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 0, ROLE_SOLO_RIGHT), LEVEL_0DB));

    // A DCA button adds input 0 to DCA 3: bit 0 of its first member word.
    StyledButton* dca3 = nullptr;
    for (StyledButton* b : p.strip->window()->findChildren<StyledButton*>())
        if (b->isVisible() && button_get_text(b) == "3" && !dca3) dca3 = b;
    click(dca3);
    EXPECT_TRUE(mixer_has(role_id(CH_DCA, 2, ROLE_MEMBERS, 0), 1));
    EXPECT_TRUE(editor_groups_checked(p.groups, CH_DCA, 2));

    // The PEQ page's BYPASS writes the EQ switch off; its RESET brings the
    // preset back.
    input_editor_show_detail(INPUT_DETAIL_PEQ);
    click(button_named(QStringLiteral("BYPASS")));
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 0, ROLE_EQ_ON), 0));
    const ParamId band_gain = role_id(CH_INPUT, 0, ROLE_EQ_GAIN, 1);
    ASSERT_TRUE(sim.set(band_gain, eng_to_value(KIND_EQ_GAIN, 6.0)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return param_get(*ui.store, band_gain) != param_default(*ui.store, band_gain); },
        4000));
    click(button_named(QStringLiteral("RESET")));
    EXPECT_TRUE(mixer_has(band_gain, param_default(*ui.store, band_gain)));
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 0, ROLE_EQ_ON),
                          param_default(*ui.store, role_id(CH_INPUT, 0, ROLE_EQ_ON))));

    // The gate page's ON switches the gate.
    input_editor_show_detail(INPUT_DETAIL_GATE);
    const ParamId gate = role_id(CH_INPUT, 0, ROLE_GATE_ON);
    const std::uint16_t gate_was = param_get(*ui.store, gate);
    StyledButton* on = button_named(QString::fromUtf8(gate_was ? "ON" : "OFF"));
    click(on);
    EXPECT_TRUE(mixer_has(gate, gate_was ? 0 : 1));

    // A send strip's PRE sets bit 15 of the send word, POS clears it.
    input_editor_show_detail(INPUT_DETAIL_CHANNEL);
    const ParamId aux1 = role_id(CH_INPUT, 0, ROLE_AUX_SEND, 0);
    FaderStrip* strip = nullptr;
    for (FaderStrip* s : p.sends_row->findChildren<FaderStrip*>())
        if (!strip && s->isVisible()) strip = s;
    ASSERT_NE(strip, nullptr);
    click(strip->solo_button());
    EXPECT_TRUE(QTest::qWaitFor([&] { return (sim.get(aux1).value_or(0) & 0x8000) != 0; }, 4000));
    click(strip->mute_button());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (sim.get(aux1).value_or(0x8000) & 0x8000) == 0; }, 4000));
    save_screenshot(&root, QStringLiteral("input_editor"));
}

TEST_F(InputEditorSimTest, ControlsFollowAnotherSurface) {
    const InputEditorParts& p = open(4);
    const struct {
        SlotRole role;
        std::uint16_t value;
        QAbstractButton* shows;
    } cases[] = {
        {ROLE_GAIN, 30, p.gain},
        {ROLE_DELAY, 100, p.delay},
        {ROLE_LEVEL, LEVEL_0DB, p.vol},
    };
    for (const auto& c : cases) {
        const ParamId id = role_id(CH_INPUT, 4, c.role);
        ASSERT_TRUE(sim.set(id, c.value));
        const QString want =
            QString::fromUtf8(value_text(slot_role(CH_INPUT, c.role).kind, c.value));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return static_cast<ValueButton*>(c.shows)->value() == want; }, 4000))
            << c.role << " shows " << static_cast<ValueButton*>(c.shows)->value().toStdString();
    }
    // The level is focused: the strip's fader follows it too.
    EXPECT_FLOAT_EQ(fader_get_value(p.strip->fader()), 0.0f);
    ASSERT_TRUE(sim.set(role_id(CH_INPUT, 4, ROLE_PHANTOM), 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.phantom->isChecked(); }, 4000));
    ASSERT_TRUE(sim.set(role_id(CH_INPUT, 4, ROLE_ON), 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.strip->mute_button()->isChecked(); }, 4000));
}

// The wheel steps the value under the pointer; a double click types one.
TEST_F(InputEditorSimTest, WheelStepsAndADoubleClickTypesAValue) {
    const InputEditorParts& p = open(7);
    const ParamId gain = role_id(CH_INPUT, 7, ROLE_GAIN);
    const std::uint16_t before = param_get(*ui.store, gain);
    QWheelEvent up(QPointF(5, 5), p.gain->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 240),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(p.gain, &up);
    EXPECT_GT(value_to_eng(KIND_GAIN, param_get(*ui.store, gain)), value_to_eng(KIND_GAIN, before))
        << "two notches up";
    QTest::mouseDClick(p.delay, Qt::LeftButton, {}, p.delay->rect().center());
    ASSERT_TRUE(text_entry_is_open());
    text_entry_box()->setText(QStringLiteral("5.5ms"));
    QTest::keyClick(text_entry_box(), Qt::Key_Return);
    const ParamId delay = role_id(CH_INPUT, 7, ROLE_DELAY);
    EXPECT_TRUE(mixer_has(delay, eng_to_value(KIND_DELAY, 5.5)));
}

// The digital pair is edited as input 32; the store tells a write to 32 as
// input 33's change. The editor still redraws from 32's value.
TEST_F(InputEditorSimTest, DigitalPairRedrawsAfterTheUsersOwnEdit) {
    const InputEditorParts& p = open(33);
    ASSERT_EQ(p.index, 32) << "input 33 is edited as the pair's first half";
    EXPECT_FALSE(p.phantom->isVisible());
    EXPECT_FALSE(p.link->isVisible());
    // Focus DELAY and move the shared fader to the top of its range.
    click(p.delay);
    Fader* f = p.strip->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 0));
    const ParamId delay = role_id(CH_INPUT, 32, ROLE_DELAY);
    const std::uint16_t written = param_get(*ui.store, delay);
    EXPECT_NE(written, 0);
    EXPECT_EQ(static_cast<ValueButton*>(p.delay)->value(),
              QString::fromUtf8(value_text(KIND_DELAY, written)));
    // A send fader of the pair redraws too.
    FaderStrip* aux = nullptr;
    for (FaderStrip* s : p.sends_row->findChildren<FaderStrip*>())
        if (!aux && s->isVisible()) aux = s;
    ASSERT_NE(aux, nullptr);
    Fader* sf = aux->fader();
    const QPoint sk = sf->knob_rect().center();
    QTest::mousePress(sf, Qt::LeftButton, {}, sk);
    QTest::mouseMove(sf, QPoint(sk.x(), 0));
    QTest::mouseRelease(sf, Qt::LeftButton, {}, QPoint(sk.x(), 0));
    const ParamId send = role_id(CH_INPUT, 32, ROLE_AUX_SEND, 0);
    EXPECT_EQ(param_get(*ui.store, send) & LEVEL_MASK, LEVEL_0DB);
    EXPECT_FLOAT_EQ(fader_get_value(sf), 0.0f);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (sim.get(send).value_or(0) & LEVEL_MASK) == LEVEL_0DB; }, 4000));
}

TEST_F(InputEditorSimTest, PhantomPowerAsksFirst) {
    const InputEditorParts& p = open(6);
    const ParamId phantom = role_id(CH_INPUT, 6, ROLE_PHANTOM);
    ASSERT_EQ(param_get(*ui.store, phantom), 0);
    click(p.phantom);
    EXPECT_FALSE(p.phantom->isChecked());
    EXPECT_EQ(p.visible_page, p.phantom_question);
    click(p.phantom_no);
    EXPECT_EQ(p.visible_page, p.channel_page);
    QTest::qWait(300);
    EXPECT_EQ(sim.get(phantom), 0) << "NO writes nothing";
    click(p.phantom);
    click(p.phantom_yes);
    EXPECT_TRUE(mixer_has(phantom, 1));
    EXPECT_TRUE(p.phantom->isChecked());
    // Off needs no question.
    click(p.phantom);
    EXPECT_TRUE(mixer_has(phantom, 0));
    // Asked while the mixer switches it on elsewhere: the question goes.
    click(p.phantom);
    ASSERT_EQ(p.visible_page, p.phantom_question);
    ASSERT_TRUE(sim.set(phantom, 1));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return input_editor_parts().visible_page != p.phantom_question; }, 4000));
}

TEST_F(InputEditorSimTest, LinkCopiesThePairAndWaitsForTheMixer) {
    const ParamId gain2 = role_id(CH_INPUT, 2, ROLE_GAIN);
    const ParamId gain3 = role_id(CH_INPUT, 3, ROLE_GAIN);
    ASSERT_TRUE(sim.set(gain2, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, gain2) == 40; }, 4000));
    const InputEditorParts& p = open(2);
    EXPECT_EQ(button_get_text(static_cast<StyledButton*>(p.link)), QStringLiteral("CH3&4"));
    click(p.link);
    EXPECT_TRUE(mixer_has(gain3, 40));
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 2, ROLE_PAN), 0));
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 3, ROLE_PAN), 200));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return toast_visible() && toast_label()->text() == "COPY DONE!"; }, 4000));
    EXPECT_TRUE(p.link->isChecked());
    EXPECT_FALSE(p.pan->isVisible()) << "a linked pair has no pan of its own";
    // Unlinking centres both.
    click(p.link);
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 2, ROLE_PAN), 100));
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 3, ROLE_PAN), 100));
}

// The mixer falls silent in the middle of a copy: the copy does not claim
// to be done.
TEST_F(InputEditorSimTest, ACopyCutByTheLinkSaysItDidNotFinish) {
    const InputEditorParts& p = open(8);
    click(p.copy);
    open(10);
    ASSERT_TRUE(sim.pause(30));
    click(input_editor_parts().paste);
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return toast_visible() && toast_label()->text() == "COPY NOT FINISHED!"; }, 20000));
    sim.pause(0);
}

TEST_F(InputEditorSimTest, CompressorDragWritesThresholdAndRatio) {
    const InputEditorParts& p = open(1);
    const ParamId on = role_id(CH_INPUT, 1, ROLE_COMP_ON);
    if (param_get(*ui.store, on) == 0) {
        ASSERT_TRUE(sim.set(on, 1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, on) == 1; }, 4000));
    }
    // Threshold -40 dB, ratio 2: the two points lie apart.
    const ParamId threshold_id = role_id(CH_INPUT, 1, ROLE_COMP_THRESHOLD);
    ASSERT_TRUE(sim.set(threshold_id, eng_to_value(KIND_COMP_THRESHOLD, -40)));
    ASSERT_TRUE(sim.set(role_id(CH_INPUT, 1, ROLE_COMP_RATIO), eng_to_value(KIND_COMP_RATIO, 2)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return param_get(*ui.store, threshold_id) == eng_to_value(KIND_COMP_THRESHOLD, -40);
        },
        4000));
    input_editor_show_detail(INPUT_DETAIL_COMP);
    CompGraph* graph = comp_page_graph(p.comp);
    ASSERT_TRUE(graph->isVisible());
    const ParamId threshold = role_id(CH_INPUT, 1, ROLE_COMP_THRESHOLD);
    const ParamId ratio = role_id(CH_INPUT, 1, ROLE_COMP_RATIO);
    const std::uint16_t threshold_was = param_get(*ui.store, threshold);
    // The ratio point "R" where the graph draws it.
    ASSERT_EQ(graph->points().size(), 3u);
    const QPoint r_point = graph->points()[2];
    const QPoint mid = graph->rect().center();
    QTest::mousePress(graph, Qt::LeftButton, {}, r_point);
    QTest::mouseMove(graph, QPoint(r_point.x(), r_point.y() + 30));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(r_point.x(), r_point.y() + 30));
    const double ratio_dragged = comp_graph_get_ratio(graph);
    EXPECT_GT(ratio_dragged, 2.0) << "dragged down, the curve is flatter";
    EXPECT_TRUE(mixer_has(ratio, eng_to_value(KIND_COMP_RATIO, ratio_dragged)));
    EXPECT_TRUE(
        mixer_has(threshold, eng_to_value(KIND_COMP_THRESHOLD, comp_graph_get_threshold(graph))));
    // The threshold point moves along the input axis.
    const QPoint t_now = graph->points()[1];
    QTest::mousePress(graph, Qt::LeftButton, {}, t_now);
    QTest::mouseMove(graph, QPoint(mid.x() - 40, t_now.y()));
    QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(mid.x() - 40, t_now.y()));
    EXPECT_NE(param_get(*ui.store, threshold), threshold_was);
    EXPECT_TRUE(mixer_has(threshold, param_get(*ui.store, threshold)));
}

TEST_F(InputEditorSimTest, MetersAndAnalyserStopWhenTheEditorIsHidden) {
    const InputEditorParts& p = open(3);
    EXPECT_TRUE(p.meters_running);
    EXPECT_TRUE(editor_meter_ticker().running());
    EXPECT_TRUE(is_selected(*ui.store, CH_INPUT, 3)) << "opening an input selects it";
    close_editor(static_cast<int>(channel_code(CH_INPUT, 3)));
    EXPECT_FALSE(p.meters_running);
    EXPECT_FALSE(p.rta_running);
    EXPECT_FALSE(editor_meter_ticker().running());
    EXPECT_FALSE(rta_ticker().running());
    // Back on screen, the beats run again.
    open(3);
    EXPECT_TRUE(editor_meter_ticker().running());
}

} // namespace
