// The effects editor against the simulated mixer over TCP on loopback: an
// effect button goes to the mixer as one word, is acknowledged, and the
// parameters the mixer recalls show here and on a second surface; the
// parameter texts follow the type; tap tempo sets the delay time from the
// taps' interval; a choice the mixer never takes is reported.
#include "core/fx/effect_choice.h"
#include "core/fx/effect_table.h"
#include "core/params/slot_role.h"
#include "core/params/value_text.h"
#include "editor_sim_fixture.h"
#include "sim_process.h"
#include "surface.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/effect_editor.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui_surface.h"
#include "widget_events.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EffectEditorSimTest : public EditorSimTest {
  protected:
    const EffectEditorParts& open(unsigned channel) {
        open_editor(CH_EFFECT, channel);
        return effect_editor_parts();
    }
};

QString value_of(QAbstractButton* b) {
    return static_cast<ValueButton*>(b)->value();
}

// Every button of every channel: the button word reaches the mixer and is
// acknowledged, the recalled type and parameters show here and reach a
// second surface through the mixer.
TEST_F(EffectEditorSimTest, EveryEffectButtonIsConfirmedAndSeenElsewhere) {
    Surface other(LINK_TCP, sim.tcp_port);
    QTimer other_timer;
    QObject::connect(&other_timer, &QTimer::timeout, [&] { backend_tick(*other.engine); });
    other_timer.start(5);
    for (unsigned channel = 0; channel < EFFECT_COUNT; ++channel) {
        const EffectEditorParts& p = open(channel);
        const ParamId type = role_id(CH_EFFECT, channel, ROLE_EFFECT_TYPE);
        const ParamId param1 = role_id(CH_EFFECT, channel, ROLE_EFFECT_PARAM1);
        for (int n = 1; n <= EFFECT_BUTTON_COUNT; ++n) {
            SCOPED_TRACE(testing::Message() << "channel " << channel << " button " << n);
            EffectRecord r{};
            ASSERT_TRUE(effect_memory_record(*ui.store, channel, n, &r));
            const int t = effect_type_of_button(channel, r.number);
            click(p.effects[n - 1]);
            EXPECT_EQ(param_get(*ui.store, type), t) << "recalled at once";
            const auto button = static_cast<ParamId>(ID_EFFECT_BUTTON + channel);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sim.get(button) == n; }, 4000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !queue_has(ui.store->sends, button); }, 4000))
                << "the mixer acknowledged the choice";
            EXPECT_TRUE(QTest::qWaitFor([&] { return param_get(*other.store, type) == t; }, 4000));
            EXPECT_EQ(param_get(*other.store, param1), r.param1);
            EXPECT_EQ(value_of(p.param1), QString::fromUtf8(param_text(*ui.store, param1)));
            EXPECT_TRUE(p.effects[n - 1]->isChecked());
            EXPECT_EQ(p.tap->isVisible(), effect_has_tap(channel, t));
        }
    }
    EXPECT_EQ(effect_editor_parts().choices_failed, 0);
}

// The titles and texts follow the type the mixer reports, and a type of the
// other half reads undefined.
TEST_F(EffectEditorSimTest, ParameterTextsFollowTheType) {
    const EffectEditorParts& p = open(0);
    const ParamId type = role_id(CH_EFFECT, 0, ROLE_EFFECT_TYPE);
    const ParamId param1 = role_id(CH_EFFECT, 0, ROLE_EFFECT_PARAM1);
    const ParamId param2 = role_id(CH_EFFECT, 0, ROLE_EFFECT_PARAM2);
    const struct {
        std::uint16_t type;
        const char* title1;
        const char* text1; // PARAM1 raw 35
        const char* text2; // PARAM2 raw 78
    } cases[] = {
        {12, "SLOPE", "35", "78%"},
        {13, "FREQUENCY", "35Hz", "78%"},
        {1, "REVERB PREDELAY", "35ms", "7.8s"},
        {6, "ECHO DELAY", "175ms", "78%"},
        {11, "ECHO DELAY", "3.5s", "78%"},
        {26, "UNDEF", "", ""}, // the other half's type on channel 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(elsewhere(param1, 35));
        ASSERT_TRUE(elsewhere(param2, 78));
        ASSERT_TRUE(elsewhere(type, c.type));
        EXPECT_TRUE(QTest::qWaitFor([&] { return value_of(p.param1) == c.text1; }, 3000))
            << value_of(p.param1).toStdString();
        EXPECT_EQ(value_of(p.param2), QString::fromUtf8(c.text2));
        EXPECT_EQ(static_cast<ValueButton*>(p.param1)->title(), QString::fromUtf8(c.title1));
    }
    // An undefined type leaves nothing to edit: the fader rests.
    click(p.param1);
    EXPECT_FALSE(p.shell->strip->fader()->isEnabled());
}

TEST_F(EffectEditorSimTest, TapTempoSetsTheDelayTime) {
    FakeClock clock;
    const EffectEditorParts& p = open(0);
    click(p.effects[7]); // DELAY1, type 8
    const ParamId param1 = role_id(CH_EFFECT, 0, ROLE_EFFECT_PARAM1);
    ASSERT_TRUE(p.tap->isVisible());
    const struct {
        std::uint32_t interval;
        int param1; // -1: nothing written
    } cases[] = {{500, 100}, {900, 135}, {1200, -1}, {320, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        const std::uint16_t before = param_get(*ui.store, param1);
        click(p.tap);
        clock.advance(c.interval);
        // The second tap from the keyboard's space bar.
        ui_deliver_key(' ');
        EXPECT_EQ(param_get(*ui.store, param1), c.param1 < 0 ? before : c.param1);
        clock.advance(2000); // the next pair starts afresh
    }
    // A clock at 0 is a time like any other: two taps from 0 measure.
    clock.set(0);
    effect_editor_tap(0);
    effect_editor_tap(400);
    EXPECT_EQ(param_get(*ui.store, param1), 80);
}

TEST_F(EffectEditorSimTest, AChoiceTheMixerNeverTakesIsReported) {
    const EffectEditorParts& p = open(2);
    ASSERT_TRUE(sim.pause(30));
    click(p.effects[4]);
    EXPECT_TRUE(QTest::qWaitFor([] { return effect_editor_parts().choices_failed == 1; }, 20000));
    EXPECT_TRUE(toast_visible());
    sim.pause(0);
}

} // namespace
