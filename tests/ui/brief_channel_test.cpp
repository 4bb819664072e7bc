/*
 * Tests the brief overview of channel cards, built over a fresh parameter store. It covers which
 * cards a bank shows and how clicks and drags on a card write parameters and queue them for
 * sending. It checks that values delivered with origin 1 through ui_deliver_param move only the
 * matching card's controls. It also covers linked pairs, the digital input's two halves, the route
 * panel, the meters and the main pair's link. Each test first picks a channel with close_editor
 * and then finds cards by channel code with brief_card_of, which returns null for channels outside
 * the shown bank.
 */
#include "core/channels/channel_colour.h"
#include "core/params/value_kind.h"
#include "interface_fixture.h"
#include "screenshot.h"
#include "ui/eq/eq_graph.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/pages/meter_bridge.h"
#include "ui/pages/route_panel.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/fit_text.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/meter.h"
#include "ui/widgets/meter_bar.h"
#include "ui/widgets/pan_control.h"
#include "ui/widgets/strip_value_label.h"
#include "ui/widgets/ticker.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

class BriefChannelTest : public ::testing::Test {
  protected:
    // The store is initialised and wired before the interface is built under root, and bank 0 is
    // set last, so every test begins on the same bank with a wired store.
    BriefChannelTest() : store(std::make_unique<ParamStore>()) {
        param_store_init(*store);
        interface_wire_store(*store);
        interface_build(root);
        set_current_bank(0);
    }
    // Resetting the shared UI context to a default UiContext keeps flags a test sets, such as
    // online, from reaching the next test.
    ~BriefChannelTest() override { ui_context() = UiContext{}; }
    // Identifiers waiting to be sent, in order.
    std::vector<ParamId> sent() {
        std::vector<ParamId> ids;
        ParamPair out[PARAM_BATCH_MAX];
        // Takes at most one batch of PARAM_BATCH_MAX pairs and then clears every send bit, so
        // anything past one batch is dropped. Calling it before an action discards what earlier
        // steps queued, which is why tests call it once and throw the result away.
        const int n = param_take_values(*store, out);
        for (int i = 0; i < n; ++i)
            ids.push_back(out[i].id);
        queue_clear_bits(store->sends);
        return ids;
    }
    QWidget root;
    std::unique_ptr<ParamStore> store;
};

TEST_F(BriefChannelTest, FxBankPutsInputsInTheFirstRowAndReturnsInTheSecond) {
    close_editor(static_cast<int>(channel_code(CH_EFFECT, 0)));
    // Selecting effect return 0 switches the overview from bank 0 to bank 2.
    EXPECT_EQ(brief_shown_bank(), 2);
    ChannelCard* in28 = brief_card_of(28);
    ChannelCard* fx0 = brief_card_of(34);
    ASSERT_NE(in28, nullptr);
    ASSERT_NE(fx0, nullptr);
    ASSERT_NE(brief_card_of(32), nullptr);
    // Card 34 is effect return 0, as the asserts above show; input 0 belongs to bank 0 and so is
    // gone.
    EXPECT_EQ(brief_card_of(0), nullptr) << "bank 0's channels have no card now";
    // The layout must run before positions are read, or every card would still sit at its initial
    // geometry.
    QApplication::processEvents();
    EXPECT_LT(in28->y(), fx0->y());
    // Same x with a smaller y: input 28 opens the first row and effect return 0 opens the second.
    EXPECT_EQ(in28->x(), fx0->x()) << "the returns start the second row";
    EXPECT_TRUE(fx0->isChecked()) << "the channel asked for is selected";
    save_screenshot(&root, QStringLiteral("brief_channel_fx"));
}

TEST_F(BriefChannelTest, ControlsWriteTheirParameters) {
    close_editor(5);
    ChannelCard* card = brief_card_of(5);
    ASSERT_NE(card, nullptr);
    // Drains whatever building and selecting queued, so the later sent() sees only the mute and
    // the solo.
    sent();
    QTest::mouseClick(card->mute_button(), Qt::LeftButton);
    // Muting writes the channel's on word to 0; the mute button is checked while the channel is
    // off.
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 5, ALIAS_ON)), 0);
    EXPECT_TRUE(card->mute_button()->isChecked());
    QTest::mouseClick(card->solo_button(), Qt::LeftButton);
    // Soloing sets both solo words to 0 dB: level 1200.
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 5, 31)) & LEVEL_MASK, 1200);
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 5, 32)) & LEVEL_MASK, 1200);
    // The mute's write is queued as slot 10, ahead of the two solo words 31 and 32, in the order
    // the clicks happened.
    EXPECT_EQ(sent(), (std::vector<ParamId>{param_id(CH_INPUT, 5, 10), param_id(CH_INPUT, 5, 31),
                                            param_id(CH_INPUT, 5, 32)}));
    // Drag the fader's knob to the top: +10 dB.
    Fader* f = card->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 0));
    // Dragging to y 0 pins the knob at the fader's top, raw 1300, which is +10 dB against 1200 at
    // 0 dB.
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 5, 12)), 1300);
    EXPECT_EQ(sent(), (std::vector<ParamId>{param_id(CH_INPUT, 5, 12)}));
}

TEST_F(BriefChannelTest, PhantomPowerAsksFirst) {
    close_editor(3);
    ChannelCard* card = brief_card_of(3);
    const ParamId phantom = param_id(CH_INPUT, 3, 1);
    QTest::mouseClick(card->phantom_button(), Qt::LeftButton);
    // The first click only raises the question overlay: the button stays unchecked and the store
    // keeps 0.
    ASSERT_FALSE(brief_phantom_overlay()->isHidden());
    EXPECT_FALSE(card->phantom_button()->isChecked());
    auto buttons = brief_phantom_overlay()->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 2);
    save_screenshot(&root, QStringLiteral("brief_channel_phantom"));
    QTest::mouseClick(buttons[0], Qt::LeftButton); // NO
    EXPECT_TRUE(brief_phantom_overlay()->isHidden());
    EXPECT_EQ(param_get(*store, phantom), 0);
    // This click raises the overlay again, and buttons[1] answers it with YES.
    QTest::mouseClick(card->phantom_button(), Qt::LeftButton);
    QTest::mouseClick(buttons[1], Qt::LeftButton); // YES
    EXPECT_EQ(param_get(*store, phantom), 1);
    EXPECT_TRUE(card->phantom_button()->isChecked());
    QTest::mouseClick(card->phantom_button(), Qt::LeftButton); // off needs no question
    EXPECT_TRUE(brief_phantom_overlay()->isHidden());
    EXPECT_EQ(param_get(*store, phantom), 0);
}

TEST_F(BriefChannelTest, ReportedChangesMoveTheirControlsOnly) {
    close_editor(0);
    ChannelCard* card = brief_card_of(2);
    ASSERT_NE(card, nullptr);
    const struct {
        ParamId id;
        std::uint16_t value;
    } changes[] = {{param_id(CH_INPUT, 2, 12), 1100},
                   {param_id(CH_INPUT, 2, 10), 0},
                   {param_id(CH_INPUT, 2, 11), 150},
                   {channel_colour_id(2), 9},
                   {param_id(CH_INPUT, 20, 12), 1300}};
    for (const auto& c : changes) {
        // Each change goes into the store first and is then delivered with origin 1, the way a
        // device report arrives.
        store->values[c.id] = c.value;
        ui_deliver_param(c.id, c.value, 1);
    }
    // Raw 1100 reads -10.0 dB: near the top, 10 raw steps are 1 dB, so 1200 is 0 dB and 1100 is
    // 100 steps below it.
    EXPECT_FLOAT_EQ(fader_get_value(card->fader()), -10.0f);
    // Slot 10 at 0 means the channel is off, so the mute button shows checked.
    EXPECT_TRUE(card->mute_button()->isChecked());
    EXPECT_EQ(card->pan_value(), 150);
    const QColor top = card->name_button()->grab().toImage().pixelColor(40, 3);
    EXPECT_GT(top.red(), 200) << "the name button takes colour 9 (0xF008) at its top";
    EXPECT_LT(top.green(), 30);
    // Input 20 lies outside bank 0, so its level report has no card to move and nothing on this
    // card changes.
    EXPECT_EQ(brief_card_of(20), nullptr) << "a channel of another bank has no card to move";
    // The card's EQ curve follows the band and filter parameters.
    const struct {
        unsigned slot;
        std::uint16_t value;
    } eq_changes[] = {
        {58, 620}, {57, 1000}, {49, 100}}; // band 1 gain +12 dB at 1 kHz, high-pass 100 Hz
    for (const auto& c : eq_changes)
        ui_deliver_param(param_id(CH_INPUT, 2, c.slot), c.value, 1);
    EXPECT_DOUBLE_EQ(eq_graph_band(card->eq(), 1)->gain, 12.0);
    EXPECT_DOUBLE_EQ(eq_graph_band(card->eq(), 1)->freq, 1000.0);
    EXPECT_DOUBLE_EQ(eq_graph_high_pass(card->eq())->freq, 100.0);
    ui_deliver_name(2, "Snare");
    EXPECT_EQ(card->name_button()->text(), QStringLiteral("Snare"));
    ui_deliver_name(2, "");
    // With the name cleared, the button falls back to the channel's default label, where index 2
    // is shown as CH3.
    EXPECT_EQ(card->name_button()->text(), QStringLiteral("CH3"));
    save_screenshot(&root, QStringLiteral("brief_channel_bank0"));
}

TEST_F(BriefChannelTest, RoutePanelShowsAndWritesTheSelectedChannelsSends) {
    close_editor(5);
    RoutePanel* route = brief_route_panel();
    ASSERT_FALSE(route->isHidden());
    const ParamId aux1 = param_id(CH_INPUT, 5, 13);
    // A send taken before the fader, at 0 dB, reported by the device.
    store->values[aux1] = 0x8000 | 1200;
    ui_deliver_param(aux1, store->values[aux1], 1);
    EXPECT_DOUBLE_EQ(route->row_fraction(ROUTE_AUX, 0), 1.0);
    // Dragging the row to its left end writes minus infinity, keeping the
    // send's switches.
    QWidget* s = route->slider(ROUTE_AUX, 0);
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(0, s->height() / 2));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(0, s->height() / 2));
    // Only the level bits go to 0; the 0x8000 switch survives the drag.
    EXPECT_EQ(param_get(*store, aux1), 0x8000);
    save_screenshot(&root, QStringLiteral("brief_channel_route"));
    // Selecting a bus hides the panel.
    close_editor(static_cast<int>(channel_code(CH_BUS, 2)));
    // Selecting a bus instead of an input hides the panel.
    EXPECT_TRUE(route->isHidden());
}

TEST_F(BriefChannelTest, LinkedPairsAndTheDigitalInputFollowTheirRules) {
    // The device reports inputs 5 and 6 (indices 4 and 5) linked.
    store->values[ID_INPUT_LINKS] = 1u << 2;
    ui_deliver_param(ID_INPUT_LINKS, store->values[ID_INPUT_LINKS], 1);
    // Selecting a channel in bank 2 first means close_editor(4) brings the overview back to bank 0
    // from another bank.
    close_editor(static_cast<int>(channel_code(CH_EFFECT, 0))); // another bank first
    close_editor(4);
    ChannelCard* left = brief_card_of(4);
    ChannelCard* right = brief_card_of(5);
    EXPECT_TRUE(left->isChecked());
    EXPECT_TRUE(right->isChecked()) << "selecting one half checks both";
    EXPECT_EQ(brief_route_panel()->title(), QStringLiteral("CH5/CH6"));
    // A linked pair's pan controls take no touches.
    EXPECT_TRUE(left->pan()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(right->pan()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A fader move on one half moves both; a report on the other half
    // reaches its own card.
    const QPoint knob = left->fader()->knob_rect().center();
    QTest::mousePress(left->fader(), Qt::LeftButton, {}, knob);
    QTest::mouseMove(left->fader(), QPoint(knob.x(), 0));
    QTest::mouseRelease(left->fader(), Qt::LeftButton, {}, QPoint(knob.x(), 0));
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 4, 12)), 1300);
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 5, 12)), 1300);
    // The right card follows the written value of its own slot 12 and shows +10 dB.
    EXPECT_FLOAT_EQ(fader_get_value(right->fader()), 10.0f);

    // The digital input's S sends its left half to main left and its right
    // half to main right only.
    close_editor(32);
    ChannelCard* digi = brief_card_of(32);
    ASSERT_NE(digi, nullptr);
    EXPECT_EQ(brief_card_of(33), nullptr) << "the right half has no card of its own";
    QTest::mouseClick(digi->solo_button(), Qt::LeftButton);
    // The solo writes 1200 to slot 31 of the left half and slot 32 of the right half, while the
    // crossed words 32 of the left and 31 of the right stay at 0.
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 32, 31)) & LEVEL_MASK, 1200);
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 33, 32)) & LEVEL_MASK, 1200);
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 32, 32)) & LEVEL_MASK, 0);
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 33, 31)) & LEVEL_MASK, 0);
    EXPECT_TRUE(digi->solo_button()->isChecked());
}

TEST_F(BriefChannelTest, DigitalInputsRouteShowsItsRightHalfsSends) {
    close_editor(32);
    RoutePanel* route = brief_route_panel();
    ASSERT_FALSE(route->isHidden());
    // A send of the right half changes on the mixer: the DIGI ROUTE row
    // follows; a slot of the right half outside its sends moves nothing.
    const struct {
        unsigned slot;
        int group, row;
    } sends[] = {{13, ROUTE_AUX, 0}, {26, ROUTE_AUX, 13}, {30, ROUTE_MAIN, 1}};
    for (const auto& c : sends) {
        const ParamId id = param_id(CH_INPUT, 33, c.slot);
        store->values[id] = 1200;
        ui_deliver_param(id, 1200, 1);
        // Each send is raised to 1200 and then dropped to 0, so the row is shown to follow the
        // report in both directions.
        EXPECT_DOUBLE_EQ(route->row_fraction(c.group, c.row), 1.0) << c.slot;
        store->values[id] = 0;
        ui_deliver_param(id, 0, 1);
        EXPECT_DOUBLE_EQ(route->row_fraction(c.group, c.row), 0.0) << c.slot;
    }
    const double fx_before = route->row_fraction(ROUTE_FX, 0);
    // Slot 33 of the right half is outside the sends listed above, so the FX row keeps the value
    // it had.
    ui_deliver_param(param_id(CH_INPUT, 33, 33), 1200, 1);
    EXPECT_DOUBLE_EQ(route->row_fraction(ROUTE_FX, 0), fx_before);
    // Another channel selected: the right half's sends are not its own.
    close_editor(28);
    const double aux_before = route->row_fraction(ROUTE_AUX, 0);
    ui_deliver_param(param_id(CH_INPUT, 33, 13), 1200, 1);
    EXPECT_DOUBLE_EQ(route->row_fraction(ROUTE_AUX, 0), aux_before);
}

TEST_F(BriefChannelTest, CardsShowWhatTheirKindHas) {
    close_editor(static_cast<int>(channel_code(CH_EFFECT, 0)));
    QApplication::processEvents();
    // Effect returns have M and S, not 48v.
    for (unsigned fx = 0; fx < 4; ++fx) {
        ChannelCard* card = brief_card_of(static_cast<int>(channel_code(CH_EFFECT, fx)));
        ASSERT_NE(card, nullptr) << fx;
        EXPECT_TRUE(card->mute_button()->isVisible()) << fx;
        EXPECT_TRUE(card->solo_button()->isVisible()) << fx;
        EXPECT_FALSE(card->phantom_button()->isVisible()) << fx;
    }
    sent();
    ChannelCard* fx1 = brief_card_of(static_cast<int>(channel_code(CH_EFFECT, 1)));
    QTest::mouseClick(fx1->mute_button(), Qt::LeftButton);
    // An effect return's mute is written as its slot 182, not slot 10 as on an input.
    EXPECT_EQ(sent(), (std::vector<ParamId>{param_id(CH_EFFECT, 1, 182)}));
    // The small texts of an input card write white on the dark card.
    ChannelCard* in28 = brief_card_of(28);
    for (QLabel* l : in28->findChildren<QLabel*>()) {
        // Hidden labels are skipped, since only what is on screen has to read white.
        if (!l->isVisible()) continue;
        EXPECT_EQ(l->palette().color(l->foregroundRole()), QColor(Qt::white))
            << l->text().toStdString();
    }
}

TEST_F(BriefChannelTest, CardReadOutsFitTheirLabels) {
    close_editor(0);
    QApplication::processEvents();
    ChannelCard* card = brief_card_of(0);
    // The lowest levels the fader kind has: every character drawn.
    for (std::uint16_t raw : {std::uint16_t(1), std::uint16_t(46), std::uint16_t(1300)}) {
        card->set_level(raw);
        StripValueLabel* label = card->value_label();
        const QString text = label->text();
        const QFont drawn = fitted_font(label->font(), text, label->width() - 4);
        EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(text), label->width() - 4)
            << text.toStdString();
    }
    card->set_level(46);
    // Raw 46 reads -115.4dB, one of the longest texts a level can produce.
    EXPECT_EQ(card->value_label()->text(), QStringLiteral("-115.4dB"));
    save_screenshot(card, QStringLiteral("brief_channel_card_low_level"));
    // A long name keeps its start in view.
    const QString name = QStringLiteral("Lead Left Condenser");
    card->set_name(name);
    const QImage picture = card->name_button()->grab().toImage();
    int first_lit = -1;
    // Columns are scanned left to right for the first pixel brighter than lightness 240, which
    // marks the first drawn letter of the name.
    for (int x = 0; x < picture.width() && first_lit < 0; ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (picture.pixelColor(x, y).lightness() > 240) {
                first_lit = x;
                break;
            }
    EXPECT_GE(first_lit, 0);
    // A name that is clipped from the left, or centred and cut off, would push the first lit
    // column past 8.
    EXPECT_LT(first_lit, 8) << "the name starts at the button's left, not cut off";
}

TEST_F(BriefChannelTest, CardMetersAskTheMixerForNothing) {
    close_editor(0);
    ui_context().online = true;
    meter_bridge_object()->hide(); // the bridge asks; the cards only read
    // Word 2 holds input 1's meter level; 0x00F6 stands for -10 dB, as the comment says.
    store->values[2] = 0x00F6;     // input 1 at -10 dB
    // Waiting 250 ms lets the meter timers run several times, so any request the cards made would
    // be in the queue.
    QTest::qWait(250);
    ParamId asked[PARAM_BATCH_MAX];
    EXPECT_EQ(param_take_requests(*store, asked), 0);
    const MeterBar* bar = brief_card_of(0)->left_meter()->bar();
    int min = 0, max = 0;
    meter_bar_get_range(bar, &min, &max);
    EXPECT_GT(meter_bar_get_value(bar), min) << "the card shows the level it read";
    ui_context().online = false;
    meter_bridge_object()->show();
}

TEST_F(BriefChannelTest, MetersKeepOneBeatOnlyWhileShown) {
    close_editor(0);
    QApplication::processEvents();
    EXPECT_TRUE(meter_ticker().running());
    ui_context().online = true;
    store->values[2] = 0x00F6; // input 1 at -10 dB
    // step() runs one beat directly instead of waiting for the timer.
    meter_ticker().step();
    // One beat moves the bridge and the cards alike.
    const MeterBar* bar = brief_card_of(0)->left_meter()->bar();
    int min = 0, max = 0;
    meter_bar_get_range(bar, &min, &max);
    EXPECT_GT(meter_bar_get_value(bar), min);
    EXPECT_GT(meter_bridge_value(0), 0);
    ParamId asked[PARAM_BATCH_MAX];
    EXPECT_GT(param_take_requests(*store, asked), 0) << "the bridge asked for the levels";
    // With the editor over the overview no meter is on screen: no beat.
    open_editor(CH_INPUT, 0);
    QApplication::processEvents();
    EXPECT_FALSE(meter_ticker().running());
    close_editor(0);
    QApplication::processEvents();
    EXPECT_TRUE(meter_ticker().running());
    ui_context().online = false;
}

TEST_F(BriefChannelTest, LinkingTheMainPairCopiesLeftToRightOnce) {
    close_editor(0);
    const ParamId left_level = param_id(CH_BUS, MAIN_LEFT_BUS, ALIAS_LEVEL);
    const ParamId right_level = param_id(CH_BUS, MAIN_RIGHT_BUS, ALIAS_LEVEL);
    const ParamId left_eq = param_id(CH_BUS, MAIN_LEFT_BUS, 95);
    const ParamId right_eq = param_id(CH_BUS, MAIN_RIGHT_BUS, 95);
    // The left and right main buses are given different levels, so the test can see the copy land
    // on the right bus.
    store->values[left_level] = 900;
    store->values[left_eq] = 321;
    store->values[right_level] = 1200;
    store->values[4646] = 1200; // the left bus soloed
    GradButton* link = nullptr;
    for (auto* b : brief_main_section()->findChildren<QAbstractButton*>())
        if (b->isCheckable() && b->text() == QStringLiteral("LINK L&R"))
            link = dynamic_cast<GradButton*>(b);
    ASSERT_NE(link, nullptr);
    sent();
    // Linking copies the left bus's level, EQ word 95 and solo word 4646 to the right bus's
    // matching words, then sets bit 8 of ID_BUS_LINKS.
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(param_get(*store, right_level), 900);
    EXPECT_EQ(param_get(*store, right_eq), 321);
    EXPECT_EQ(param_get(*store, 4756), 1200) << "the right's solo word takes the left's";
    // Bit 8 of ID_BUS_LINKS marks the main left and right buses as linked.
    EXPECT_TRUE((param_get(*store, ID_BUS_LINKS) >> 8) & 1u);
    EXPECT_TRUE(link->isChecked());
    for (ParamId id : {right_level, right_eq, ParamId(4756), ID_BUS_LINKS})
        EXPECT_TRUE(queue_has(store->sends, id)) << id << " waits to be sent";
    // The queue is cleared here, so the unlink check below sees only its own write.
    queue_clear_bits(store->sends);
    // Unlinking leaves both buses as they are.
    store->values[right_level] = 700;
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_FALSE((param_get(*store, ID_BUS_LINKS) >> 8) & 1u);
    EXPECT_FALSE(link->isChecked());
    EXPECT_EQ(param_get(*store, left_level), 900);
    EXPECT_EQ(param_get(*store, right_level), 700);
    // Unlinking queues only the links word; neither bus's level is written again.
    EXPECT_EQ(sent(), (std::vector<ParamId>{ID_BUS_LINKS}));
}

} // namespace
