// The output editor against the simulated mixer over TCP on loopback: its
// controls write the identifiers they stand for, the graphic EQ's sliders
// write their bands and never follow the mixer while held, the PEQ and GEQ
// resets keep to their own slots, the send strips write the chosen bank's
// sends into the bus, and the main pair's solo follows its own word.
#include "core/channels/channel_table.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "editor_sim_fixture.h"
#include "screenshot.h"
#include "sim_process.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/geq_page.h"
#include "ui/editors/output_editor.h"
#include "ui/editors/send_row.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"
#include "ui_surface.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class OutputEditorSimTest : public EditorSimTest {
  protected:
    const OutputEditorParts& open(unsigned bus) {
        open_editor(CH_BUS, bus);
        return output_editor_parts();
    }
};

StyledButton* button_named(QWidget* in, const QString& text) {
    for (StyledButton* b : in->findChildren<StyledButton*>())
        if (b->isVisible() && button_get_text(b) == text) return b;
    return nullptr;
}

// Drags a fader's knob by dy pixels, holding it until release is called.
void hold_and_move(Fader* f, int dy) {
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), knob.y() + dy));
}
void release(Fader* f) {
    QTest::mouseRelease(f, Qt::LeftButton, {}, f->knob_rect().center());
}

TEST_F(OutputEditorSimTest, ControlsWriteTheirIdentifiers) {
    const OutputEditorParts& p = open(2);
    ASSERT_EQ(p.index, 2);
    EXPECT_EQ(button_get_text(p.shell->link), QStringLiteral("AUX3&4"));
    const ParamId phase = role_id(CH_BUS, 2, ROLE_PHASE);
    const std::uint16_t phase_now = param_get(*ui.store, phase) == 0 ? 1 : 0;
    click(p.phase);
    EXPECT_TRUE(mixer_has(phase, phase_now));
    click(p.shell->strip->mute_button());
    EXPECT_TRUE(mixer_has(role_id(CH_BUS, 2, ROLE_ON), 0));

    output_editor_show_detail(OUTPUT_DETAIL_PEQ);
    click(button_named(&root, QStringLiteral("BYPASS")));
    EXPECT_TRUE(mixer_has(role_id(CH_BUS, 2, ROLE_EQ_ON), 0));

    output_editor_show_detail(OUTPUT_DETAIL_GEQ);
    const ParamId geq_on = role_id(CH_BUS, 2, ROLE_GEQ_ON);
    const std::uint16_t was_on = param_get(*ui.store, geq_on);
    click(button_named(&root, QString::fromUtf8(was_on ? "ON" : "OFF")));
    EXPECT_TRUE(mixer_has(geq_on, was_on ? 0 : 1));
    // Band 3's slider up: its gain word at the mixer.
    Fader* band3 = geq_page_slider(p.geq_page, 3);
    hold_and_move(band3, -band3->height() / 4);
    release(band3);
    const ParamId gain3 = role_id(CH_BUS, 2, ROLE_GEQ_GAIN, 3);
    EXPECT_GT(value_to_eng(KIND_GEQ_GAIN, param_get(*ui.store, gain3)), 0.0);
    EXPECT_TRUE(mixer_has(gain3, param_get(*ui.store, gain3)));

    // The LINK copies the even bus onto the odd one and sets the pair's bit.
    click(p.shell->link);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (sim.get(ID_BUS_LINKS).value_or(0) & 2u) != 0; }, 4000));
    EXPECT_TRUE(mixer_has(role_id(CH_BUS, 3, ROLE_PHASE), phase_now));
    save_screenshot(&root, QStringLiteral("output_editor_geq"));
}

TEST_F(OutputEditorSimTest, AHeldGeqSliderIgnoresTheMixerUntilReleased) {
    const OutputEditorParts& p = open(5);
    output_editor_show_detail(OUTPUT_DETAIL_GEQ);
    Fader* band = geq_page_slider(p.geq_page, 7);
    hold_and_move(band, -10);
    const int held = fader_get_int(band);
    const ParamId gain = role_id(CH_BUS, 5, ROLE_GEQ_GAIN, 7);
    // The move's writes are acknowledged first: a change reported while this
    // surface's own write is on its way is older than the write.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.store->sends.pending; }, 3000));
    ASSERT_TRUE(elsewhere(gain, eng_to_value(KIND_GEQ_GAIN, -9.0)));
    EXPECT_EQ(fader_get_int(band), held) << "a held slider does not follow";
    release(band);
    ASSERT_TRUE(elsewhere(gain, eng_to_value(KIND_GEQ_GAIN, 6.5)));
    EXPECT_EQ(fader_get_int(band), 650) << "+6.5 dB sits at 650 of 1200";
    // A gain past the slider's range sits at its end.
    ASSERT_TRUE(elsewhere(gain, 65535));
    EXPECT_EQ(fader_get_int(band), GEQ_SLIDER_MAX);
}

TEST_F(OutputEditorSimTest, EachResetKeepsToItsOwnEqualiser) {
    open(4);
    const ParamId peq_gain = role_id(CH_BUS, 4, ROLE_EQ_GAIN, 2);
    const ParamId geq_gain = role_id(CH_BUS, 4, ROLE_GEQ_GAIN, 2);
    const std::uint16_t peq_changed = eng_to_value(KIND_EQ_GAIN, 5.0);
    const std::uint16_t geq_changed = eng_to_value(KIND_GEQ_GAIN, 5.0);
    ASSERT_TRUE(elsewhere(peq_gain, peq_changed));
    ASSERT_TRUE(elsewhere(geq_gain, geq_changed));
    output_editor_show_detail(OUTPUT_DETAIL_PEQ);
    click(button_named(&root, QStringLiteral("RESET")));
    EXPECT_TRUE(mixer_has(peq_gain, param_default(*ui.store, peq_gain)));
    QTest::qWait(200);
    EXPECT_EQ(sim.get(geq_gain), geq_changed) << "PEQ RESET leaves the graphic EQ";
    ASSERT_TRUE(elsewhere(peq_gain, peq_changed));
    output_editor_show_detail(OUTPUT_DETAIL_GEQ);
    click(button_named(&root, QStringLiteral("RESET")));
    EXPECT_TRUE(mixer_has(geq_gain, param_default(*ui.store, geq_gain)));
    QTest::qWait(200);
    EXPECT_EQ(sim.get(peq_gain), peq_changed) << "GEQ RESET leaves the PEQ";
}

TEST_F(OutputEditorSimTest, SendStripsWriteTheBanksSendsIntoTheBus) {
    const OutputEditorParts& p = open(6);
    // CH1-14: input 3's send into AUX7 goes PRE.
    send_row_choose_bank(p.sends, 0);
    FaderStrip* in3 = send_row_strip(p.sends, CH_INPUT, 2);
    ASSERT_NE(in3, nullptr);
    click(in3->solo_button());
    const ParamId send = role_id(CH_INPUT, 2, ROLE_AUX_SEND, 6);
    EXPECT_TRUE(QTest::qWaitFor([&] { return (sim.get(send).value_or(0) & 0x8000) != 0; }, 4000));
    // Another surface moves an effect return's send into AUX7: its strip
    // in the CH29-FX bank follows.
    send_row_choose_bank(p.sends, 2);
    FaderStrip* fx2 = send_row_strip(p.sends, CH_EFFECT, 1);
    ASSERT_NE(fx2, nullptr);
    ASSERT_TRUE(elsewhere(role_id(CH_EFFECT, 1, ROLE_AUX_SEND, 6), LEVEL_0DB));
    EXPECT_FLOAT_EQ(fader_get_value(fx2->fader()), 0.0f);
    // The digital input's strip carries L and R for the send's link mode.
    FaderStrip* digi = send_row_strip(p.sends, CH_INPUT, 32);
    ASSERT_NE(digi, nullptr);
    EXPECT_TRUE(digi->left_button()->isVisible());
    click(digi->left_button());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sim.get(static_cast<ParamId>(ID_STEREO_SEND_MODES)).value_or(0) != 0; },
        4000));
}

TEST_F(OutputEditorSimTest, MainBusesSoloThroughTheirOwnWordAndHaveNoLink) {
    const OutputEditorParts& p = open(MAIN_RIGHT_BUS);
    EXPECT_FALSE(p.shell->link->isVisible());
    const ParamId left_word = role_id(CH_BUS, MAIN_RIGHT_BUS, ROLE_SOLO);
    const ParamId right_word = role_id(CH_BUS, MAIN_RIGHT_BUS, ROLE_SOLO_RIGHT);
    ASSERT_TRUE(elsewhere(right_word, 0));
    EXPECT_FALSE(p.shell->strip->solo_button()->isChecked());
    ASSERT_TRUE(elsewhere(right_word, LEVEL_0DB));
    EXPECT_TRUE(p.shell->strip->solo_button()->isChecked()) << "bus 17 shows slot 85";
    click(p.shell->strip->solo_button()); // off
    EXPECT_TRUE(mixer_has(right_word, 0));
    click(p.shell->strip->solo_button()); // on: the level in its own word only
    EXPECT_TRUE(mixer_has(right_word, LEVEL_0DB));
    EXPECT_TRUE(mixer_has(left_word, 0));
    // Buses 14 and 15 are refused: the editor stays on the main bus.
    open_editor(CH_BUS, 14);
    EXPECT_EQ(output_editor_parts().index, static_cast<int>(MAIN_RIGHT_BUS));
}

} // namespace
