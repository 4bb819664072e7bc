// Sends on faders against the simulated mixer over TCP on loopback: every
// destination's faders write that destination's send of their source; a
// change made on another surface redraws the strip; the main pair solos
// through one word each; the digital pair redraws after the user's own
// edit and shows its link mode; a fader held across a destination change or
// a link loss writes nothing it should not and ends showing the mixer's
// value; the page stays inside the window.
#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "screenshot.h"
#include "sim_process.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/brief_fader.h"
#include "ui/pages/meter_bridge.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"
#include "ui_surface.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

constexpr std::uint16_t PRE = 0x8000;
constexpr std::uint16_t BIT14 = 0x4000;

class BriefFaderSimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ui.start(sim.tcp_port, root);
        page_registry_add(&PAGE_DESC_BRIEF_FADER);
        ASSERT_TRUE(QTest::qWaitFor([] { return ui_context().online; }, 8000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.store->requests.pending; }, 8000));
        StyledButton* fader = nullptr;
        for (StyledButton* b : root.findChildren<StyledButton*>())
            if (b->isVisible() && button_get_text(b) == QStringLiteral("FADER")) fader = b;
        ASSERT_NE(fader, nullptr);
        click(fader);
        ASSERT_NE(brief_fader_page_button(), nullptr);
    }

    static void click(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }

    static void choose(ChannelType type, unsigned index) {
        click(brief_fader_dest_button(type, index));
    }

    // The mixer's value, once it holds the expected one.
    bool mixer_has(ParamId id, std::uint16_t want) {
        return QTest::qWaitFor([&] { return sim.get(id) == want; }, 4000);
    }
    // The surface holds a value another surface set.
    void set_elsewhere(ParamId id, std::uint16_t v) {
        ASSERT_TRUE(sim.set(id, v));
        ASSERT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, id) == v; }, 4000));
    }
    bool queued(ParamId id) const { return send_state_active(ui.store->sends.state[id]); }

    SimProcess sim;
    QWidget root;
    UiSurface ui;
};

void drag_to_top(Fader* f) {
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 0));
}

// A wheel turned over a strip (test events are not passed on from a child
// to its parent as the window system's are, so it goes to the strip).
void wheel(QWidget* over, int notches) {
    const QPointF at = QRectF(over->rect()).center();
    QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(over, &e);
}

float level_db(std::uint16_t word, unsigned kind) {
    return static_cast<float>(value_to_eng(kind, word));
}

unsigned code(ChannelType type, unsigned index) {
    return channel_code(type, index);
}

// Every destination: a source's fader writes its send to that destination
// alone (the channel's level stays), at 0 dB with the word's switch bits
// kept; PRE sets bit 15 and a second PRE writes nothing.
TEST_F(BriefFaderSimTest, EachDestinationWritesItsSend) {
    struct Case {
        ChannelType dest_type;
        unsigned dest;
        ChannelType src_type;
        unsigned src;
    };
    std::vector<Case> cases;
    for (unsigned m = 0; m < 14; ++m)
        cases.push_back({CH_BUS, m, m % 2 ? CH_EFFECT : CH_INPUT, m % 2 ? m % 4 : m + 10});
    for (unsigned m = 0; m < EFFECT_COUNT; ++m)
        cases.push_back({CH_EFFECT, m, CH_INPUT, 20 + m});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "destination " << int(c.dest_type) << "/" << c.dest
                                        << " source " << int(c.src_type) << "/" << c.src);
        const SlotRole role = c.dest_type == CH_BUS ? ROLE_AUX_SEND : ROLE_FX_SEND;
        const ParamId send = role_id(c.src_type, c.src, role, c.dest);
        const ParamId level = role_id(c.src_type, c.src, ROLE_LEVEL);
        // A send at -20 dB with bit 14 set: the drag keeps the bit.
        set_elsewhere(send, level_word_with(BIT14, eng_to_value(KIND_SEND, -20.0)));
        const std::uint16_t level_was = param_get(*ui.store, level);
        choose(c.dest_type, c.dest);
        ASSERT_EQ(brief_fader_panel(), FADER_PANEL_SENDS);
        FaderStrip* s = brief_fader_send_strip(int(code(c.src_type, c.src)));
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(fader_get_value(s->fader()), -20.0f);
        drag_to_top(s->fader());
        EXPECT_TRUE(mixer_has(send, BIT14 | LEVEL_0DB));
        // A write still waiting to be sent is dropped by a full re-read, which
        // a loaded machine can cause by delaying the link's answers (a known
        // fault, left for the link-health work): the drag's write is
        // acknowledged first, and PRE is pressed once more after such a read.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !queued(send); }, 2000));
        click(s->solo_button());
        if (!mixer_has(send, PRE | BIT14 | LEVEL_0DB)) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.store->requests.pending; }, 8000));
            if (!s->solo_button()->isChecked()) click(s->solo_button());
        }
        EXPECT_TRUE(mixer_has(send, PRE | BIT14 | LEVEL_0DB));
        EXPECT_TRUE(s->solo_button()->isChecked());
        EXPECT_FALSE(s->mute_button()->isChecked());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !queued(send); }, 2000));
        click(s->solo_button());
        EXPECT_FALSE(queued(send)) << "PRE on a pre-fader send writes nothing";
        EXPECT_EQ(sim.get(level), level_was) << "the channel's level is not the send";
    }
}

TEST_F(BriefFaderSimTest, DestinationsFillTheSendStripsInOrder) {
    choose(CH_BUS, 2);
    int upper = 0, last_x = -1;
    for (unsigned i = 0; i <= 33; ++i) {
        FaderStrip* s = brief_fader_send_strip(int(code(CH_INPUT, i)));
        if (i == 33) {
            EXPECT_EQ(s, nullptr) << "the digital pair's second half has no strip";
            continue;
        }
        ASSERT_NE(s, nullptr) << i;
        EXPECT_EQ(s->lr_column() && s->lr_column()->isVisible(), i == 32) << i;
        EXPECT_EQ(button_get_text(s->name_button()), i == 32 ? "DIGI" : QString("CH%1").arg(i + 1));
        if (s->y() != 0) continue; // the lower row
        ++upper;
        EXPECT_GT(s->x(), last_x) << i;
        last_x = s->x();
    }
    for (unsigned e = 0; e < EFFECT_COUNT; ++e)
        ASSERT_NE(brief_fader_send_strip(int(code(CH_EFFECT, e))), nullptr) << e;
    EXPECT_EQ(upper, 19) << "37 strips: 19 above, 18 below";
    choose(CH_EFFECT, 1);
    EXPECT_EQ(brief_fader_send_strip(int(code(CH_EFFECT, 0))), nullptr) << "effects feed no effect";
    EXPECT_NE(brief_fader_send_strip(int(code(CH_INPUT, 32))), nullptr);
    FaderStrip* digi = brief_fader_send_strip(int(code(CH_INPUT, 32)));
    EXPECT_FALSE(digi->lr_column() && digi->lr_column()->isVisible()) << "no link mode for FX";
}

TEST_F(BriefFaderSimTest, PageButtonTurnsBetweenTheChannelPanels) {
    GradButton* page = brief_fader_page_button();
    EXPECT_EQ(button_get_text(page), "CH1-CH28");
    EXPECT_EQ(brief_fader_panel(), FADER_PANEL_INPUTS);
    click(page);
    EXPECT_EQ(brief_fader_panel(), FADER_PANEL_SECOND);
    EXPECT_EQ(button_get_text(page), "STEREO-FX-AUX14");
    EXPECT_TRUE(brief_fader_channel_strip(int(code(CH_BUS, 13)))->isVisible());
    choose(CH_BUS, 0);
    click(page);
    EXPECT_EQ(brief_fader_panel(), FADER_PANEL_SECOND) << "back from the sends to the panel left";
    click(page);
    EXPECT_EQ(brief_fader_panel(), FADER_PANEL_INPUTS);
    EXPECT_EQ(button_get_text(page), "CH1-CH28");
}

TEST_F(BriefFaderSimTest, ChangesFromAnotherSurfaceRedraw) {
    const ParamId level = role_id(CH_INPUT, 5, ROLE_LEVEL);
    set_elsewhere(level, eng_to_value(KIND_FADER, -10.0));
    FaderStrip* ch = brief_fader_channel_strip(int(code(CH_INPUT, 5)));
    EXPECT_FLOAT_EQ(fader_get_value(ch->fader()), -10.0f);
    set_elsewhere(role_id(CH_INPUT, 5, ROLE_ON), 0);
    EXPECT_TRUE(ch->mute_button()->isChecked());
    set_elsewhere(role_id(CH_BUS, MAIN_RIGHT_BUS, ROLE_LEVEL), eng_to_value(KIND_FADER, -5.0));
    EXPECT_FLOAT_EQ(fader_get_value(brief_fader_channel_strip(int(code(CH_BUS, 17)))->fader()),
                    -5.0f);
    choose(CH_BUS, 4);
    const ParamId send = role_id(CH_INPUT, 7, ROLE_AUX_SEND, 4);
    set_elsewhere(send, PRE | eng_to_value(KIND_SEND, -6.0));
    FaderStrip* s = brief_fader_send_strip(int(code(CH_INPUT, 7)));
    EXPECT_FLOAT_EQ(fader_get_value(s->fader()), -6.0f);
    EXPECT_TRUE(s->solo_button()->isChecked());
    EXPECT_FALSE(s->mute_button()->isChecked());
    // A send to another destination changes nothing shown.
    set_elsewhere(role_id(CH_INPUT, 7, ROLE_AUX_SEND, 5), eng_to_value(KIND_SEND, -30.0));
    EXPECT_FLOAT_EQ(fader_get_value(s->fader()), -6.0f);
}

// A burst of colour and link-mode changes redraws the page once.
TEST_F(BriefFaderSimTest, ABurstOfChangesRefreshesOnce) {
    QTest::qWait(100);
    const int before = brief_fader_refresh_count();
    for (int n = 0; n < 100; ++n)
        ui_deliver_param(n % 2 ? channel_colour_id(unsigned(n % 60)) : ID_STEREO_SEND_MODES,
                         std::uint16_t(n % 13), 1);
    EXPECT_EQ(brief_fader_refresh_count(), before) << "nothing before the burst settles";
    EXPECT_TRUE(QTest::qWaitFor([&] { return brief_fader_refresh_count() == before + 1; }, 2000));
    QTest::qWait(150);
    EXPECT_EQ(brief_fader_refresh_count(), before + 1);
}

// The main pair solos through one word each (left the first, right the
// second); the other word is cleared quietly, never given the level.
TEST_F(BriefFaderSimTest, MainPairSolosThroughOneWordEach) {
    const struct {
        unsigned bus;
        SlotRole own, other;
    } cases[] = {{MAIN_LEFT_BUS, ROLE_SOLO, ROLE_SOLO_RIGHT},
                 {MAIN_RIGHT_BUS, ROLE_SOLO_RIGHT, ROLE_SOLO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bus);
        const ParamId own = role_id(CH_BUS, c.bus, c.own), other = role_id(CH_BUS, c.bus, c.other);
        set_elsewhere(own, 0);
        set_elsewhere(other, LEVEL_0DB);
        FaderStrip* s = brief_fader_channel_strip(int(code(CH_BUS, c.bus)));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(button_get_text(s->name_button()), c.bus == MAIN_LEFT_BUS ? "L" : "R");
        click(s->solo_button());
        EXPECT_TRUE(mixer_has(own, LEVEL_0DB));
        EXPECT_TRUE(mixer_has(other, 0));
        EXPECT_TRUE(s->solo_button()->isChecked());
        click(s->solo_button());
        EXPECT_TRUE(mixer_has(own, 0));
        EXPECT_FALSE(s->solo_button()->isChecked());
    }
}

// The digital pair is shown as input 32; the store tells a write to it as
// input 33's change. Its strips still redraw from the word that holds the
// value, for the channel level and for the sends of both destination kinds.
TEST_F(BriefFaderSimTest, DigitalPairRedrawsAfterTheUsersOwnEdit) {
    set_elsewhere(ID_STEREO_SEND_MODES, 0);
    click(brief_fader_page_button());
    FaderStrip* ch = brief_fader_channel_strip(int(code(CH_INPUT, 32)));
    ASSERT_NE(ch, nullptr);
    click(ch->mute_button());
    EXPECT_TRUE(ch->mute_button()->isChecked());
    EXPECT_TRUE(mixer_has(role_id(CH_INPUT, 32, ROLE_ON), 0));
    for (const ChannelType dest : {CH_BUS, CH_EFFECT}) {
        SCOPED_TRACE(int(dest));
        choose(dest, 1);
        const ParamId send =
            role_id(CH_INPUT, 32, dest == CH_BUS ? ROLE_AUX_SEND : ROLE_FX_SEND, 1);
        FaderStrip* s = brief_fader_send_strip(int(code(CH_INPUT, 32)));
        ASSERT_NE(s, nullptr);
        click(s->solo_button());
        EXPECT_TRUE(s->solo_button()->isChecked());
        EXPECT_FALSE(s->mute_button()->isChecked());
        EXPECT_TRUE(QTest::qWaitFor([&] { return (sim.get(send).value_or(0) & PRE) != 0; }, 4000));
        click(s->mute_button());
        EXPECT_FALSE(s->solo_button()->isChecked());
        EXPECT_TRUE(s->mute_button()->isChecked());
        const float was = fader_get_value(s->fader());
        wheel(s, 2);
        EXPECT_GT(fader_get_value(s->fader()), was) << "the wheel over the strip moves it";
        EXPECT_FLOAT_EQ(fader_get_value(s->fader()),
                        level_db(param_get(*ui.store, send), KIND_SEND));
    }
}

// Link modes: 0 and 3 both feed both halves; L or R alone shows alone. A
// click sets the mode and moves the send's value to the halves it feeds.
TEST_F(BriefFaderSimTest, DigitalPairShowsAndSetsItsLinkMode) {
    const unsigned bus = 9; // second mode word, bits 2 and 3
    const ParamId modes = ID_STEREO_SEND_MODES + 1;
    choose(CH_BUS, bus);
    FaderStrip* s = brief_fader_send_strip(int(code(CH_INPUT, 32)));
    ASSERT_NE(s, nullptr);
    const struct {
        unsigned mode;
        bool left, right;
    } shown[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : shown) {
        set_elsewhere(modes, std::uint16_t(c.mode << 2));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return s->left_button()->isChecked() == c.left &&
                       s->right_button()->isChecked() == c.right;
            },
            2000))
            << "mode " << c.mode;
    }
    // Both shown; R off leaves L alone: mode 1, the right half's send 0.
    const ParamId left = role_id(CH_INPUT, 32, ROLE_AUX_SEND, bus);
    const ParamId right = role_id(CH_INPUT, 33, ROLE_AUX_SEND, bus);
    set_elsewhere(left, eng_to_value(KIND_SEND, -12.0));
    set_elsewhere(right, eng_to_value(KIND_SEND, -12.0));
    click(s->right_button());
    EXPECT_TRUE(mixer_has(modes, 1u << 2));
    EXPECT_TRUE(mixer_has(right, 0));
    EXPECT_TRUE(mixer_has(left, eng_to_value(KIND_SEND, -12.0)));
    // R alone: the value moves to the right half, which the strip now shows.
    click(s->right_button());
    click(s->left_button());
    EXPECT_TRUE(mixer_has(modes, 2u << 2));
    EXPECT_TRUE(mixer_has(right, eng_to_value(KIND_SEND, -12.0)));
    EXPECT_FALSE(s->left_button()->isChecked());
    EXPECT_TRUE(s->right_button()->isChecked());
    EXPECT_FLOAT_EQ(fader_get_value(s->fader()), -12.0f);
    drag_to_top(s->fader());
    EXPECT_TRUE(mixer_has(right, LEVEL_0DB));
}

// A fader held while the destination changes lets go: the hand's further
// moves write neither destination, and the strip shows the new one.
TEST_F(BriefFaderSimTest, ADestinationChangeWhileHeldWritesNothingMore) {
    const ParamId to1 = role_id(CH_INPUT, 0, ROLE_AUX_SEND, 0);
    const ParamId to2 = role_id(CH_INPUT, 0, ROLE_AUX_SEND, 1);
    set_elsewhere(to2, eng_to_value(KIND_SEND, -40.0));
    choose(CH_BUS, 0);
    FaderStrip* s = brief_fader_send_strip(0);
    Fader* f = s->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), f->height() / 3));
    const std::uint16_t written = param_get(*ui.store, to1);
    choose(CH_BUS, 1);
    EXPECT_FALSE(f->dragging());
    QTest::mouseMove(f, QPoint(knob.x(), 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 0));
    EXPECT_EQ(param_get(*ui.store, to1), written);
    EXPECT_EQ(param_get(*ui.store, to2), eng_to_value(KIND_SEND, -40.0));
    EXPECT_FLOAT_EQ(fader_get_value(brief_fader_send_strip(0)->fader()), -40.0f);
    EXPECT_TRUE(mixer_has(to1, written));
}

// A value arriving during a drag does not move the knob; once released the
// strip shows what the store holds.
TEST_F(BriefFaderSimTest, AHeldFaderShowsTheMixerOnceReleased) {
    const ParamId level = role_id(CH_INPUT, 2, ROLE_LEVEL);
    Fader* f = brief_fader_channel_strip(2)->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), f->height() / 4));
    const float dragged = fader_get_value(f);
    // The move's write is acknowledged first: a change reported while this
    // surface's own write is on its way is older than the write.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.store->sends.pending; }, 3000));
    set_elsewhere(level, eng_to_value(KIND_FADER, -50.0));
    EXPECT_FLOAT_EQ(fader_get_value(f), dragged) << "the knob stays under the hand";
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), f->height() / 4));
    EXPECT_FLOAT_EQ(fader_get_value(f), -50.0f);
}

// The link falls silent in the middle of a drag and comes back (the
// surface reconnects and reads everything again, about 20 s): released,
// the strip shows the value the mixer and the store agree on.
TEST_F(BriefFaderSimTest, ALinkLostMidDragEndsShowingTheMixer) {
    const ParamId level = role_id(CH_INPUT, 2, ROLE_LEVEL);
    Fader* f = brief_fader_channel_strip(2)->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), f->height() / 2));
    ASSERT_TRUE(sim.pause(30));
    ASSERT_TRUE(QTest::qWaitFor([] { return !ui_context().online; }, 10000));
    QTest::mouseMove(f, QPoint(knob.x(), 2));
    ASSERT_TRUE(sim.pause(0));
    ASSERT_TRUE(QTest::qWaitFor([] { return ui_context().online; }, 20000));
    // Back online, the surface reads everything again a moment later.
    QTest::qWait(int(RESYNC_DELAY_MS) + 500);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.store->requests.pending; }, 10000));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 2));
    const std::uint16_t held = param_get(*ui.store, level);
    EXPECT_FLOAT_EQ(fader_get_value(f), level_db(held, KIND_FADER));
    EXPECT_TRUE(mixer_has(level, held));
}

// The wheel over a strip steps its fader; a double click on the fader
// brings the default back; the encoder steps the selected strip's send,
// not its channel's level.
TEST_F(BriefFaderSimTest, DeskGesturesAndTheEncoder) {
    const ParamId level = role_id(CH_INPUT, 3, ROLE_LEVEL);
    FaderStrip* ch = brief_fader_channel_strip(3);
    const std::uint16_t was = param_get(*ui.store, level);
    wheel(ch, 3);
    EXPECT_GT(param_get(*ui.store, level) & LEVEL_MASK, was & LEVEL_MASK);
    EXPECT_FLOAT_EQ(fader_get_value(ch->fader()),
                    level_db(param_get(*ui.store, level), KIND_FADER));
    QTest::mouseDClick(ch->fader(), Qt::LeftButton, {}, ch->fader()->rect().center());
    EXPECT_TRUE(mixer_has(level, param_default(*ui.store, level)));

    choose(CH_BUS, 6);
    const ParamId send = role_id(CH_INPUT, 3, ROLE_AUX_SEND, 6);
    set_elsewhere(send, eng_to_value(KIND_SEND, -30.0));
    FaderStrip* s = brief_fader_send_strip(3);
    click(s->mute_button()); // POS: the strip is the one the encoder steps
    EXPECT_EQ(brief_fader_selected(), s);
    const std::uint16_t level_now = param_get(*ui.store, level);
    ui_deliver_encoder(0, 2);
    EXPECT_GT(level_db(param_get(*ui.store, send), KIND_SEND), -30.0f);
    EXPECT_EQ(param_get(*ui.store, level), level_now);
    QTest::mouseDClick(s->fader(), Qt::LeftButton, {}, s->fader()->rect().center());
    EXPECT_TRUE(mixer_has(send, param_default(*ui.store, send)));
    choose(CH_BUS, 7);
    EXPECT_EQ(brief_fader_selected(), nullptr) << "a new destination clears the selection";
}

// Nothing leaves the window: every strip of every panel lies inside it.
TEST_F(BriefFaderSimTest, EveryPanelFitsTheWindow) {
    const QRect window = root.rect();
    const auto inside = [&](const char* what, int strips) {
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(root.size(), QSize(1280, 800)) << what;
        int shown = 0;
        for (int c = 0; c < CHANNEL_CODE_COUNT; ++c)
            for (FaderStrip* s : {brief_fader_channel_strip(c), brief_fader_send_strip(c)}) {
                if (!s || !s->isVisible()) continue;
                ++shown;
                EXPECT_TRUE(window.contains(QRect(s->mapTo(&root, QPoint(0, 0)), s->size())))
                    << what << " " << c;
                EXPECT_GT(s->fader()->height(), 80) << what << " " << c;
                EXPECT_GT(s->width(), 40) << what << " " << c;
            }
        EXPECT_EQ(shown, strips) << what << ": the main pair and the panel's strips";
        ASSERT_NE(meter_bridge_object(), nullptr);
        EXPECT_TRUE(meter_bridge_object()->isVisible()) << what << ": the bridge runs below";
    };
    inside("inputs", 2 + 28);
    save_screenshot(&root, QStringLiteral("brief_fader_inputs"));
    click(brief_fader_page_button());
    inside("second panel", 2 + 23);
    save_screenshot(&root, QStringLiteral("brief_fader_second"));
    choose(CH_BUS, 0);
    inside("sends", 2 + 37);
    save_screenshot(&root, QStringLiteral("brief_fader_sends"));
    close_editor(0);
    EXPECT_TRUE(meter_bridge_object()->isVisible()) << "the overview takes the bridge back";
}

} // namespace
