// The panel's slot shortcuts and encoders in the channel editors, against
// the simulated mixer over TCP on loopback: a slot shows the page that holds
// its control and hands that control the value fader; slots an editor does
// not answer change nothing; each encoder steps only its own kind of
// control, the step reaching the mixer; a linked pair's pan is left alone;
// the stereo input's sends that feed its right half alone step from the
// right half's word.
#include "core/channels/channel_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_step.h"
#include "editor_sim_fixture.h"
#include "ui/editors/dyn_pages.h"
#include "ui/editors/editor_encoders.h"
#include "ui/editors/editor_focus.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/effect_editor.h"
#include "ui/editors/input_editor.h"
#include "ui/editors/output_editor.h"
#include "ui/editors/peq_page.h"
#include "ui/editors/send_row.h"
#include "ui/editors/value_focus.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/pages/page_params.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The detail pages a shortcut can lead to (CHANNEL_PAGE: the effect page
// of an effect return).
enum Page { CHANNEL_PAGE, PEQ_PAGE, GATE_PAGE, COMP_PAGE, PAGES };

// The editor of a family as it stands.
struct Editor {
    EditorShell* shell;
    QWidget* visible;
    QWidget* sends;
    QWidget* pages[PAGES]; // null: the family has no such page
};

Editor editor_of(ChannelType type) {
    if (type == CH_INPUT) {
        const InputEditorParts& p = input_editor_parts();
        return {p.shell,
                p.visible_page,
                p.sends_row,
                {p.channel_page, p.peq_page, p.gate_page, comp_page_widget(p.comp)}};
    }
    if (type == CH_BUS) {
        const OutputEditorParts& p = output_editor_parts();
        return {p.shell,
                p.visible_page,
                send_row_widget(p.sends),
                {p.channel_page, peq_page_widget(p.peq), nullptr, comp_page_widget(p.comp)}};
    }
    const EffectEditorParts& p = effect_editor_parts();
    return {p.shell,
            p.visible_page,
            send_row_widget(p.sends),
            {p.effect_page, p.peq_page, nullptr, nullptr}};
}

ParamId focused(const Editor& e) {
    return value_focus_id(e.shell->focus);
}

std::string at(ChannelType type, unsigned index, int slot) {
    return "family " + std::to_string(type) + " channel " + std::to_string(index) + " slot " +
           std::to_string(slot);
}

// The input editor's send strip into a bus, by the bus's name on it.
FaderStrip* send_strip(QWidget* row, unsigned bus) {
    for (QWidget* w : row->findChildren<QWidget*>()) {
        auto* strip = dynamic_cast<FaderStrip*>(w);
        if (strip && button_get_text(strip->name_button()) == page_channel_name(CH_BUS, bus))
            return strip;
    }
    return nullptr;
}

class EditorFocusSimTest : public EditorSimTest {
  protected:
    Editor open(ChannelType type, unsigned index) {
        open_editor(type, index);
        return editor_of(type);
    }

    std::uint16_t stored(ParamId id) { return param_get(*ui.store, id); }

    // A value another surface sets, unless both sides hold it already: the
    // mixer's report of a value the store holds could arrive after this
    // surface's next write and undo it.
    bool holding(ParamId id, std::uint16_t value) {
        return stored(id) == value || elsewhere(id, value);
    }

    // A value in the middle of a control's range: room for steps either way.
    bool to_middle(ParamId id) {
        const unsigned kind = param_kind(id);
        const FocusScale sc = focus_scale(kind);
        const float middle =
            sc.level_law ? -20.0f : static_cast<float>(sc.min + (sc.max - sc.min) / 2);
        return holding(id, focus_raw_of(kind, middle, stored(id)));
    }
};

struct SlotCase {
    ChannelType type;
    unsigned index;
    int slot;
    Page page;     // the page shown after the shortcut
    SlotRole role; // the role the value fader then edits
    unsigned k;
};

// Every slot the panel's keys use, and the switches the editors answer.
const SlotCase SLOT_CASES[] = {
    {CH_INPUT, 4, 2, GATE_PAGE, ROLE_LEVEL, 0},
    {CH_INPUT, 4, 8, CHANNEL_PAGE, ROLE_GAIN, 0},
    {CH_INPUT, 4, 11, CHANNEL_PAGE, ROLE_PAN, 0},
    {CH_INPUT, 4, 39, COMP_PAGE, ROLE_LEVEL, 0},
    {CH_INPUT, 4, 40, COMP_PAGE, ROLE_COMP_RATIO, 0},
    {CH_INPUT, 4, 41, COMP_PAGE, ROLE_COMP_ATTACK, 0},
    {CH_INPUT, 4, 42, COMP_PAGE, ROLE_COMP_RELEASE, 0},
    {CH_INPUT, 4, 43, COMP_PAGE, ROLE_COMP_THRESHOLD, 0},
    {CH_INPUT, 4, 46, PEQ_PAGE, ROLE_LEVEL, 0},
    {CH_INPUT, 4, 49, PEQ_PAGE, ROLE_HIGH_PASS_FREQ, 0},
    {CH_INPUT, 4, 51, PEQ_PAGE, ROLE_LOW_PASS_FREQ, 0},
    {CH_INPUT, 4, 53, PEQ_PAGE, ROLE_EQ_FREQ, 0},
    {CH_INPUT, 4, 57, PEQ_PAGE, ROLE_EQ_FREQ, 1},
    {CH_INPUT, 4, 61, PEQ_PAGE, ROLE_EQ_FREQ, 2},
    {CH_INPUT, 4, 65, PEQ_PAGE, ROLE_EQ_FREQ, 3},
    {CH_INPUT, 32, 49, PEQ_PAGE, ROLE_HIGH_PASS_FREQ, 0},
    {CH_BUS, 3, 78, COMP_PAGE, ROLE_LEVEL, 0},
    {CH_BUS, 3, 79, COMP_PAGE, ROLE_COMP_RATIO, 0},
    {CH_BUS, 3, 80, COMP_PAGE, ROLE_COMP_ATTACK, 0},
    {CH_BUS, 3, 81, COMP_PAGE, ROLE_COMP_RELEASE, 0},
    {CH_BUS, 3, 82, COMP_PAGE, ROLE_COMP_THRESHOLD, 0},
    {CH_BUS, 3, 87, PEQ_PAGE, ROLE_LEVEL, 0},
    {CH_BUS, 3, 90, PEQ_PAGE, ROLE_HIGH_PASS_FREQ, 0},
    {CH_BUS, 3, 92, PEQ_PAGE, ROLE_LOW_PASS_FREQ, 0},
    {CH_BUS, 3, 94, PEQ_PAGE, ROLE_EQ_FREQ, 0},
    {CH_BUS, 3, 106, PEQ_PAGE, ROLE_EQ_FREQ, 3},
    {CH_BUS, 16, 118, PEQ_PAGE, ROLE_EQ_FREQ, 6},
    {CH_EFFECT, 1, 203, PEQ_PAGE, ROLE_LEVEL, 0},
    {CH_EFFECT, 1, 206, PEQ_PAGE, ROLE_HIGH_PASS_FREQ, 0},
    {CH_EFFECT, 1, 208, PEQ_PAGE, ROLE_LOW_PASS_FREQ, 0},
    {CH_EFFECT, 1, 210, PEQ_PAGE, ROLE_EQ_FREQ, 0},
    {CH_EFFECT, 1, 214, PEQ_PAGE, ROLE_EQ_FREQ, 1},
    {CH_EFFECT, 1, 218, PEQ_PAGE, ROLE_EQ_FREQ, 2},
    {CH_EFFECT, 1, 222, PEQ_PAGE, ROLE_EQ_FREQ, 3},
};

TEST_F(EditorFocusSimTest, ASlotShowsItsPageAndHandsItsControlTheFader) {
    for (const SlotCase& c : SLOT_CASES) {
        const Editor opened = open(c.type, c.index);
        ASSERT_EQ(focused(opened), role_id(c.type, c.index, ROLE_LEVEL));
        const std::string where = at(c.type, c.index, c.slot);
        QWidget* page = opened.pages[c.page];
        EXPECT_TRUE(editor_focus_slot(c.slot)) << where;
        const Editor e = editor_of(c.type);
        EXPECT_EQ(e.visible, page) << where;
        const ParamId want = role_id(c.type, c.index, c.role, c.k);
        ASSERT_EQ(focused(e), want) << where;
        QAbstractButton* cell = value_focus_member(e.shell->focus);
        ASSERT_NE(cell, nullptr) << where;
        EXPECT_TRUE(cell->isChecked()) << where;
        Fader* fader = e.shell->strip->fader();
        if (c.role == ROLE_LEVEL) {
            EXPECT_EQ(cell, e.shell->vol) << where;
            EXPECT_EQ(fader_get_mode(fader), FADER_MODE_10DB) << where;
            continue;
        }
        // The fader runs over the control's steps and shows its value.
        const unsigned kind = param_kind(want);
        EXPECT_EQ(fader_get_mode(fader), FADER_MODE_RANGE) << where;
        EXPECT_FLOAT_EQ(fader_get_value(fader), focus_fader_value(kind, stored(want))) << where;
        if (c.page != CHANNEL_PAGE) {
            EXPECT_TRUE(page->isAncestorOf(cell)) << where << ": the cell is on the page shown";
        }
    }
}

// Slots that name no shortcut of the family, or a cell the channel does not
// show: the editor stays as it was.
TEST_F(EditorFocusSimTest, SlotsTheEditorDoesNotAnswerChangeNothing) {
    const struct {
        ChannelType type;
        unsigned index;
        int slot;
    } cases[] = {
        {CH_INPUT, 4, 3},    // the gate's threshold
        {CH_INPUT, 4, 12},   // the level
        {CH_INPUT, 4, 45},   // the compressor's make-up gain
        {CH_INPUT, 4, 54},   // a band's gain
        {CH_INPUT, 4, 90},   // a bus's slot
        {CH_INPUT, 4, -1},   // no slot at all
        {CH_INPUT, 32, 8},   // the stereo input has no GAIN
        {CH_INPUT, 32, 11},  // nor a PAN
        {CH_BUS, 3, 83},     // the compressor's make-up gain
        {CH_BUS, 3, 86},     // the graphic EQ's switch
        {CH_BUS, 3, 49},     // an input's slot
        {CH_EFFECT, 1, 211}, // a band's gain
        {CH_EFFECT, 1, 226}, // the fifth band, which has no cell
        {CH_EFFECT, 1, 230}, // PARAM1
    };
    for (const auto& c : cases) {
        const Editor before = open(c.type, c.index);
        const std::string where = at(c.type, c.index, c.slot);
        EXPECT_FALSE(editor_focus_slot(c.slot)) << where;
        const Editor after = editor_of(c.type);
        EXPECT_EQ(after.visible, before.visible) << where;
        EXPECT_EQ(focused(after), role_id(c.type, c.index, ROLE_LEVEL)) << where;
    }
}

TEST_F(EditorFocusSimTest, WithoutAnEditorOnScreenNoSlotIsAnswered) {
    open(CH_INPUT, 4);
    close_editor(0);
    EXPECT_FALSE(editor_focus_slot(8));
    EXPECT_EQ(focused(editor_of(CH_INPUT)), role_id(CH_INPUT, 4, ROLE_LEVEL));
    EXPECT_EQ(input_editor_parts().visible_page, input_editor_parts().channel_page);
}

// The EQ's switch shows the PEQ page and leaves the fader where it was; the
// gate's switch gives it back to the level.
TEST_F(EditorFocusSimTest, SwitchSlotsKeepOrReturnTheFader) {
    const Editor e = open(CH_INPUT, 6);
    ASSERT_TRUE(editor_focus_slot(8));
    ASSERT_EQ(focused(e), role_id(CH_INPUT, 6, ROLE_GAIN));
    EXPECT_TRUE(editor_focus_slot(46));
    EXPECT_EQ(input_editor_parts().visible_page, input_editor_parts().peq_page);
    EXPECT_EQ(focused(e), role_id(CH_INPUT, 6, ROLE_GAIN));
    EXPECT_TRUE(editor_focus_slot(2));
    EXPECT_EQ(input_editor_parts().visible_page, input_editor_parts().gate_page);
    EXPECT_EQ(focused(e), role_id(CH_INPUT, 6, ROLE_LEVEL));
    EXPECT_TRUE(e.shell->vol->isChecked());
}

// From the FADER view a shortcut brings the PARAMETERS view back with the
// page, the sends under it.
TEST_F(EditorFocusSimTest, AShortcutLeavesTheFaderView) {
    for (const ChannelType type : {CH_INPUT, CH_BUS, CH_EFFECT}) {
        const Editor e = open(type, 1);
        click(e.shell->fader_view);
        ASSERT_FALSE(e.sends->isVisible()) << int(type);
        const int slot = static_cast<int>(slot_role(type, ROLE_HIGH_PASS_FREQ).first_slot);
        EXPECT_TRUE(editor_focus_slot(slot)) << int(type);
        EXPECT_EQ(editor_of(type).visible, e.pages[PEQ_PAGE]) << int(type);
        EXPECT_TRUE(e.sends->isVisible()) << int(type);
        EXPECT_TRUE(e.shell->parameters->isChecked()) << int(type);
        EXPECT_FALSE(e.shell->fader_view->isChecked()) << int(type);
    }
}

struct EncoderCase {
    ChannelType type;
    unsigned index;
    int slot;    // the shortcut that focuses the control; -1: the level as opened
    int encoder; // the encoder that steps it besides encoder 0; -1: none
};

const EncoderCase ENCODER_CASES[] = {
    {CH_INPUT, 8, -1, -1},
    {CH_INPUT, 8, 8, ENCODER_GAIN_AND_FILTERS},
    {CH_INPUT, 8, 11, ENCODER_GAIN_AND_FILTERS},
    {CH_INPUT, 8, 49, ENCODER_GAIN_AND_FILTERS},
    {CH_INPUT, 8, 51, ENCODER_GAIN_AND_FILTERS},
    {CH_INPUT, 8, 53, ENCODER_BAND_FREQUENCY},
    {CH_INPUT, 8, 65, ENCODER_BAND_FREQUENCY},
    {CH_INPUT, 8, 40, ENCODER_COMPRESSOR},
    {CH_INPUT, 8, 41, ENCODER_COMPRESSOR},
    {CH_INPUT, 8, 42, ENCODER_COMPRESSOR},
    {CH_INPUT, 8, 43, ENCODER_COMPRESSOR},
    {CH_BUS, 5, -1, -1},
    {CH_BUS, 5, 90, ENCODER_GAIN_AND_FILTERS},
    {CH_BUS, 5, 92, ENCODER_GAIN_AND_FILTERS},
    {CH_BUS, 5, 102, ENCODER_BAND_FREQUENCY},
    {CH_BUS, 5, 79, ENCODER_COMPRESSOR},
    {CH_BUS, 5, 82, ENCODER_COMPRESSOR},
    {CH_EFFECT, 2, -1, -1},
    {CH_EFFECT, 2, 206, ENCODER_GAIN_AND_FILTERS},
    {CH_EFFECT, 2, 208, ENCODER_GAIN_AND_FILTERS},
    {CH_EFFECT, 2, 218, ENCODER_BAND_FREQUENCY},
};

constexpr int PANEL_ENCODERS[] = {1, ENCODER_GAIN_AND_FILTERS, ENCODER_BAND_FREQUENCY,
                                  ENCODER_COMPRESSOR, 6};

// Every other encoder leaves the focused value alone; encoder 0 and the
// control's own encoder each step it once, and the mixer ends up with both
// steps.
TEST_F(EditorFocusSimTest, EachEncoderStepsItsOwnControls) {
    for (const EncoderCase& c : ENCODER_CASES) {
        const Editor e = open(c.type, c.index);
        const std::string where = at(c.type, c.index, c.slot);
        if (c.slot >= 0) {
            ASSERT_TRUE(editor_focus_slot(c.slot)) << where;
        }
        const ParamId id = focused(e);
        ASSERT_TRUE(to_middle(id)) << where;
        const std::uint16_t middle = stored(id);
        for (const int encoder : PANEL_ENCODERS) {
            if (encoder == c.encoder) continue;
            ui_deliver_encoder(encoder, 1);
            EXPECT_EQ(stored(id), middle) << where << " encoder " << encoder;
        }
        std::uint16_t last = middle;
        for (const int encoder : {ENCODER_ANY_FOCUS, c.encoder}) {
            if (encoder < 0) continue;
            const std::uint16_t want = value_step(*ui.store, id, 1, STEP_LEVEL);
            ASSERT_NE(want, stored(id)) << where << ": room for a step";
            ui_deliver_encoder(encoder, 1);
            EXPECT_EQ(stored(id), want) << where << " encoder " << encoder;
            last = want;
        }
        EXPECT_TRUE(mixer_has(id, last)) << where;
        // A turn down steps back.
        const std::uint16_t down = value_step(*ui.store, id, -1, STEP_LEVEL);
        ui_deliver_encoder(ENCODER_ANY_FOCUS, -1);
        EXPECT_EQ(stored(id), down) << where;
        EXPECT_TRUE(mixer_has(id, down)) << where;
    }
}

// A linked pair pans as one: the encoders leave a focused PAN alone until
// the pair is unlinked, and the shortcut finds no PAN while it is linked.
TEST_F(EditorFocusSimTest, ALinkedPairsPanIsNotStepped) {
    constexpr unsigned INPUT = 10;
    const Editor e = open(CH_INPUT, INPUT);
    const ParamId pan = role_id(CH_INPUT, INPUT, ROLE_PAN);
    ASSERT_TRUE(editor_focus_slot(11));
    ASSERT_EQ(focused(e), pan);
    ASSERT_TRUE(to_middle(pan));
    const std::uint16_t links = stored(ID_INPUT_LINKS);
    const auto pair_bit = static_cast<std::uint16_t>(1u << (INPUT / 2));
    ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, links | pair_bit));
    const std::uint16_t centre = stored(pan);
    for (const int encoder : {ENCODER_ANY_FOCUS, ENCODER_GAIN_AND_FILTERS}) {
        ui_deliver_encoder(encoder, 1);
        EXPECT_EQ(stored(pan), centre) << encoder;
    }
    EXPECT_FALSE(editor_focus_slot(11));
    ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, static_cast<std::uint16_t>(links & ~pair_bit)));
    ASSERT_EQ(focused(e), pan);
    const std::uint16_t want = value_step(*ui.store, pan, 1, STEP_LEVEL);
    ASSERT_NE(want, centre);
    ui_deliver_encoder(ENCODER_GAIN_AND_FILTERS, 1);
    EXPECT_TRUE(mixer_has(pan, want));
}

// The stereo input's send into AUX 1 linked to the right half, and its send
// into main right: the encoder steps the right half's word and the left
// half's goes to nothing, from the input editor and from the bus's sends.
TEST_F(EditorFocusSimTest, StereoSendsStepFromTheRightHalf) {
    const ParamId mode_word = stereo_send_mode_id(0);
    ASSERT_TRUE(holding(mode_word, stereo_send_mode_word(stored(mode_word), 0, STEREO_SEND_RIGHT)));
    const struct {
        ChannelType editor;
        unsigned index;
        SlotRole send;
        unsigned k;
    } cases[] = {
        {CH_INPUT, 32, ROLE_AUX_SEND, 0},
        {CH_INPUT, 32, ROLE_MAIN_SEND, 1},
        {CH_BUS, 0, ROLE_AUX_SEND, 0},
        {CH_BUS, MAIN_RIGHT_BUS, ROLE_MAIN_SEND, 1},
    };
    for (const auto& c : cases) {
        const ParamId left = role_id(CH_INPUT, 32, c.send, c.k);
        const std::string where = at(c.editor, c.index, param_attr(left).slot);
        const ParamId right = role_id(CH_INPUT, 33, c.send, c.k);
        ASSERT_TRUE(holding(left, LEVEL_0DB)) << where;
        ASSERT_TRUE(holding(right, eng_to_value(KIND_SEND, -20.0))) << where;
        const Editor e = open(c.editor, c.index);
        FaderStrip* strip = nullptr;
        if (c.editor == CH_INPUT) {
            strip = send_strip(e.sends, c.send == ROLE_AUX_SEND ? 0 : MAIN_RIGHT_BUS);
        } else {
            send_row_choose_bank(output_editor_parts().sends,
                                 bank_of_code(channel_code(CH_INPUT, 32)));
            strip = send_row_strip(output_editor_parts().sends, CH_INPUT, 32);
        }
        ASSERT_NE(strip, nullptr) << where;
        click(strip->name_button());
        ASSERT_TRUE(focused(e) == left || focused(e) == right) << where;
        const std::uint16_t want = value_step(*ui.store, right, 1, STEP_LEVEL);
        ASSERT_NE(want, stored(right)) << where;
        ui_deliver_encoder(ENCODER_ANY_FOCUS, 1);
        EXPECT_EQ(stored(right), want) << where;
        EXPECT_TRUE(mixer_has(right, want)) << where;
        EXPECT_TRUE(mixer_has(left, 0)) << where;
    }
}

} // namespace
