// The panel's input through the program's engine to vorne32-sim on
// loopback: type-96 frames as the panel sends them, the mixer's values
// checked on the simulator's side.
#include "core/panel/panel.h"
#include "core/params/value_kind.h"
#include "core/protocol/engine.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/panel/panel_service.h"
#include "ui/scenes/scene_service.h"
#include "ui/settings/phones_level.h"

#include <QLabel>

#include <vector>

namespace {

class PanelServiceSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        // A fatal failure in the base SetUp ends this one too, before the store is touched.
        if (HasFatalFailure()) return;
        // Panel input acts only while take_over_panel is on. The last tests turn it off and see
        // nothing change.
        ui.store->take_over_panel = true;
        panel_select_layer(0);
    }
    // The scene-key lock is set through a free function, so it is cleared after every test to keep
    // the next one from starting locked.
    void TearDown() override { set_scene_key_lock(false); }

    // One type-96 frame of (control, value) pairs, as if the link brought it.
    void panel_sends(std::initializer_list<std::pair<unsigned, unsigned>> pairs) {
        std::vector<std::uint8_t> payload;
        // Each pair becomes four bytes, high then low of the control and then of the value, and
        // the cast keeps the low eight bits. Control 0x0123 with value 16383 gives 01 23 3F FF.
        for (auto [c, v] : pairs)
            for (unsigned b : {c >> 8, c, v >> 8, v})
                payload.push_back(static_cast<std::uint8_t>(b));
        std::uint8_t frame[FRAME_MAX];
        // The payload is wrapped as a MSG_PANEL_INPUT frame and fed to the engine as though the
        // link delivered it. A failed ASSERT here only leaves this helper.
        const int n = frame_build(frame, sizeof frame, MSG_PANEL_INPUT, payload.data(),
                                  static_cast<int>(payload.size()));
        ASSERT_TRUE(engine_feed(*ui.engine, frame, n));
    }
    // The value is the key code, optionally combined with PANEL_KEY_HELD or PANEL_KEY_SECOND.
    void key(unsigned value) { panel_sends({{PANEL_CONTROL_KEY, value}}); }
};

TEST_F(PanelServiceSimTest, AFaderMoveReachesTheMixerWithItsSwitchesKept) {
    const ParamId id = param_id(CH_INPUT, 3, ALIAS_LEVEL);
    // The top two bits 0xC000 are switches the fader move must leave untouched. 16383, the fader's
    // top, writes only the level part.
    ASSERT_TRUE(elsewhere(id, 0xC000 | 200));
    panel_sends({{PANEL_CONTROL_FADER + 3, 16383}});
    EXPECT_TRUE(mixer_has(id, 0xC000 | 1300)); // clamped to +10 dB
}

TEST_F(PanelServiceSimTest, StripKeysFollowTheLayer) {
    // Strip keys start at 17, so 17 + 2 is the third strip, which on layer 3 toggles bus 2's on.
    key(52); // layer 3: the AUX buses
    EXPECT_EQ(current_bank(), 3);
    EXPECT_EQ(panel_service().layer, 3);
    const ParamId on = param_id(CH_BUS, 2, ALIAS_ON);
    const std::uint16_t before = param_get(*ui.store, on);
    key(17 + 2);
    EXPECT_TRUE(mixer_has(on, before ? 0 : 1));
}

TEST_F(PanelServiceSimTest, MuteAllAndUnmuteAllReachEveryFamily) {
    const ParamId ons[] = {param_id(CH_INPUT, 0, ALIAS_ON), param_id(CH_INPUT, 32, ALIAS_ON),
                           param_id(CH_BUS, 17, ALIAS_ON), param_id(CH_EFFECT, 3, ALIAS_ON)};
    // Key 61 sets every on word to 0 and key 64 sets it to 1, and the comparison with code == 64
    // gives that 0 or 1. The ids cover inputs, buses and effects.
    for (unsigned code : {61u, 64u}) {
        key(code);
        for (ParamId id : ons)
            EXPECT_TRUE(mixer_has(id, code == 64)) << "key " << code << " id " << id;
    }
}

TEST_F(PanelServiceSimTest, AHeldKeyLightsItsLampAndActsOnRelease) {
    const ParamId on = param_id(CH_INPUT, 0, ALIAS_ON);
    key(61);
    ASSERT_TRUE(mixer_has(on, 0));
    // With PANEL_KEY_HELD only the lamp lights, and the plain key then performs the action and
    // puts it out.
    key(PANEL_KEY_HELD | 64);
    EXPECT_TRUE(panel_indicator(panel_service(), 64));
    EXPECT_EQ(param_get(*ui.store, on), 0);
    key(64);
    EXPECT_FALSE(panel_indicator(panel_service(), 64));
    EXPECT_TRUE(mixer_has(on, 1));
}

TEST_F(PanelServiceSimTest, SceneKeysAreRefusedWhileLocked) {
    set_scene_key_lock(true);
    key(54 + 2);
    key(PANEL_KEY_SECOND | (54 + 2));
    EXPECT_EQ(pending_scene_call(*ui.engine), 0);
    EXPECT_EQ(pending_scene_save(*ui.engine), 0);
    EXPECT_FALSE(scene_watch_running());
    set_scene_key_lock(false);
    key(54 + 2);
    EXPECT_TRUE(scene_watch_running());
    // The scene watch must end by itself before the scene lamp is checked.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !scene_watch_running(); }, 8000));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return panel_indicator(panel_service(), PANEL_SCENE_INDICATOR + 3); }, 4000));
}

TEST_F(PanelServiceSimTest, TheLayerFollowsTheOverviewsBank) {
    set_current_bank(4);
    // The layer follows the bank asynchronously, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([] { return panel_service().layer == 4; }, 2000));
}

TEST_F(PanelServiceSimTest, NothingIsTakenWhenThePanelIsNotServed) {
    ui.store->take_over_panel = false;
    const ParamId on = param_id(CH_INPUT, 5, ALIAS_ON);
    const std::uint16_t before = param_get(*ui.store, on);
    key(17 + 5);
    // The 200 ms wait gives a stray write time to reach the simulator before both sides are
    // checked unchanged.
    QTest::qWait(200);
    EXPECT_EQ(param_get(*ui.store, on), before);
    EXPECT_EQ(sim.get(on), before);
}

// The phones key pins the level pop-up and lights its lamp; a turn of the
// phones encoder then steps the level and refreshes the text, and the
// pop-up stays pinned.
TEST_F(PanelServiceSimTest, ThePhonesKeyPinsThePopUpAndTheEncoderKeepsItPinned) {
    ASSERT_TRUE(elsewhere(ID_PHONES_LEVEL, 1000));
    key(74);
    EXPECT_TRUE(phones_level_pinned());
    EXPECT_TRUE(phones_level_shown());
    EXPECT_TRUE(panel_indicator(panel_service(), 6));
    const QString before = phones_level_label()->text();
    // Value 1 is one step up, and -1 & 0xFFFF (0xFFFF) one step down as a 16-bit two's complement.
    panel_sends({{PANEL_CONTROL_ENCODER + 1, 1}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.get(ID_PHONES_LEVEL) != 1000; }, 4000));
    EXPECT_NE(phones_level_label()->text(), before);
    // 2.5 s is past the pop-up's 2 s.
    QTest::qWait(2500);
    EXPECT_TRUE(phones_level_pinned());
    EXPECT_TRUE(phones_level_shown()) << "a pinned pop-up outlasts its 2 s";
    key(74);
    EXPECT_FALSE(phones_level_pinned());
    EXPECT_FALSE(phones_level_shown());
    EXPECT_FALSE(panel_indicator(panel_service(), 6));
}

// Unpinned, the pop-up stays 2 s after the last turn; the lamp encoder
// steps the lamp without it.
TEST_F(PanelServiceSimTest, EachTurnKeepsThePopUpForTwoSecondsMore) {
    hide_phones_level();
    panel_sends({{PANEL_CONTROL_ENCODER + 1, 1}});
    EXPECT_TRUE(phones_level_shown());
    // With turns at 0 s and 1.5 s, the pop-up must still show at 3 s and be gone within 1.5 s
    // more.
    QTest::qWait(1500);
    panel_sends({{PANEL_CONTROL_ENCODER + 1, -1 & 0xFFFF}});
    QTest::qWait(1500);
    EXPECT_TRUE(phones_level_shown()) << "1.5 s after the second turn";
    EXPECT_TRUE(QTest::qWaitFor([] { return !phones_level_shown(); }, 1500));

    const std::uint16_t lamp = param_get(*ui.store, ID_LAMP_BRIGHTNESS);
    // The step goes up from 0 and down otherwise, so the brightness always changes.
    panel_sends({{PANEL_CONTROL_ENCODER + 2, lamp == 0 ? 1u : 0xFFFFu}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.get(ID_LAMP_BRIGHTNESS) != lamp; }, 4000));
    EXPECT_FALSE(phones_level_shown());
}

} // namespace
