// The mixer's own panel played by vorne32-sim against the program on
// loopback: what the panel sends comes as type-96 frames over the link, and
// what the program sends the panel is read back with 'panel show'.
#include "core/panel/panel.h"
#include "core/params/channel_code.h"
#include "core/params/value_kind.h"
#include "editor_sim_fixture.h"
#include "ui/frame/editor_container.h"
#include "ui/frame/navigation.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/panel/panel_service.h"
#include "ui/scenes/scene_service.h"
#include "ui/widgets/fader.h"

#include <sstream>
#include <string>

namespace {

// What the simulated panel holds: pairs received, then the last of each
// (-1: never came).
struct PanelShow {
    long pairs = -1, words = -1;
    int positions[PANEL_POSITIONS];
    int lamps[PANEL_INDICATOR_WORDS];
};

int word_or_none(const std::string& w) {
    return w == "-" ? -1 : std::stoi(w);
}

class PanelSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        if (HasFatalFailure()) return;
        ui.store->take_over_panel = true;
        panel_select_layer(0);
        settle();
    }

    PanelShow show() {
        PanelShow s;
        std::istringstream in(sim.command("panel show"));
        std::string w;
        in >> w;
        in >> w;
        if (w.rfind("pairs=", 0) == 0) s.pairs = std::stol(w.substr(6));
        in >> w;
        if (w.rfind("words=", 0) == 0) s.words = std::stol(w.substr(6));
        in >> w; // "positions"
        for (int& p : s.positions) {
            in >> w;
            p = word_or_none(w);
        }
        in >> w; // "lamps"
        for (int& l : s.lamps) {
            in >> w;
            l = word_or_none(w);
        }
        return s;
    }

    // Waits until the panel has heard nothing new for 300 ms; what it then
    // holds.
    PanelShow settle() {
        PanelShow last = show();
        for (int i = 0; i < 40; ++i) {
            QTest::qWait(300);
            const PanelShow now = show();
            if (now.pairs == last.pairs && now.words == last.words) return now;
            last = now;
        }
        ADD_FAILURE() << "the panel never stopped hearing positions or lamps";
        return last;
    }

    bool lamps_match() {
        const PanelShow s = show();
        for (int w = 0; w < PANEL_INDICATOR_WORDS; ++w)
            if (s.lamps[w] != panel_service().indicators[w]) return false;
        return true;
    }

    long writes() { return status_field(sim.status(), "writes"); }

    void panel(const std::string& line) {
        ASSERT_EQ(sim.command("panel " + line), "panel " + line);
    }
};

TEST_F(PanelSimTest, AFaderMoveReachesTheMixerAndTheOverviewWithoutAPositionBack) {
    close_editor(3);
    const ParamId level = param_id(CH_INPUT, 3, ALIAS_LEVEL);
    const PanelShow before = settle();
    panel("fader " + std::to_string(PANEL_CONTROL_FADER + 3) + " 1100");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (sim.get(level).value_or(0) & LEVEL_MASK) == 1100; }, 4000));
    EXPECT_EQ(param_get(*ui.store, level) & LEVEL_MASK, 1100);
    ChannelCard* card = brief_card_of(3);
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(fader_get_value(card->fader()), -10.0f);
    EXPECT_EQ(settle().pairs, before.pairs) << "the panel's own move came back as a position";
}

TEST_F(PanelSimTest, ALayerChangeSendsItsSixteenPositionsAndTheLamps) {
    const PanelShow before = settle();
    panel("key 50");
    EXPECT_TRUE(QTest::qWaitFor([] { return panel_service().layer == 1; }, 2000));
    const PanelShow after = settle();
    EXPECT_EQ(after.pairs - before.pairs, PANEL_STRIPS);
    for (int p = 0; p < PANEL_POSITIONS; ++p) {
        const ParamId id = panel_strip_level(1, p);
        const int want = p < PANEL_STRIPS ? param_get(*ui.store, id) & LEVEL_MASK : -1;
        EXPECT_EQ(after.positions[p], want) << "position " << p;
    }
    EXPECT_TRUE(lamps_match()) << "the panel's lamps are not the ones the layer shows";
}

TEST_F(PanelSimTest, SceneKeysCallAndSave) {
    const ParamId level = param_id(CH_INPUT, 7, ALIAS_LEVEL);
    const std::string id = std::to_string(level);
    ASSERT_EQ(sim.command("scene 2 set " + id + " 777"), "scene 2 set " + id + " 777");
    panel("key 55"); // scene 2
    EXPECT_TRUE(mixer_has(level, 777));
    EXPECT_TRUE(QTest::qWaitFor([] { return !scene_watch_running(); }, 8000));
    EXPECT_TRUE(
        QTest::qWaitFor([this, level] { return param_get(*ui.store, level) == 777; }, 4000));

    ASSERT_TRUE(elsewhere(level, 555));
    panel("key " + std::to_string(PANEL_KEY_SECOND | 55)); // save into scene 2
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return sim.command("scene 2 get " + id) == "scene 2 value " + id + " 555"; }, 4000));
}

TEST_F(PanelSimTest, PositionsWithNoChannelAreIgnored) {
    // A layer whose bank is short: a strip position with no channel.
    int layer = -1, empty = -1;
    for (int l = 0; l < PANEL_LAYERS && empty < 0; ++l)
        for (int p = 0; p < PANEL_BANK_POSITIONS && empty < 0; ++p)
            if (panel_strip_level(l, p) == ID_UNDEF) layer = l, empty = p;
    ASSERT_GE(empty, 0) << "no bank is short";
    int defined = 0;
    for (int p = 0; p < PANEL_POSITIONS; ++p)
        if (panel_strip_level(layer, p) != ID_UNDEF) ++defined;

    const PanelShow before = settle();
    panel("key " + std::to_string(49 + layer));
    EXPECT_EQ(settle().pairs - before.pairs, defined) << "positions went out with no channel";

    const long writes_before = writes();
    for (int p : {empty, PANEL_STRIPS, PANEL_POSITIONS - 1})
        panel("fader " + std::to_string(PANEL_CONTROL_FADER + p) + " 900");
    // A fader that has a channel, after them: once its write is in, theirs
    // would have been too.
    panel("fader " + std::to_string(PANEL_CONTROL_FADER + PANEL_BANK_POSITIONS) + " 900");
    EXPECT_TRUE(QTest::qWaitFor([&] { return writes() > writes_before; }, 4000));
    QTest::qWait(200);
    EXPECT_EQ(writes(), writes_before + 1);
}

TEST_F(PanelSimTest, LampsAreResentAfterTheLinkComesBack) {
    const PanelShow before = settle();
    ASSERT_GE(before.words, PANEL_INDICATOR_WORDS);
    ASSERT_TRUE(sim.pause(30));
    EXPECT_TRUE(QTest::qWaitFor([] { return !ui_context().online; }, 20000));
    ASSERT_TRUE(sim.pause(0));
    // The link is opened again REOPEN_TICKS supervisor ticks after it fell.
    ASSERT_TRUE(QTest::qWaitFor([] { return ui_context().online; }, (REOPEN_TICKS + 5) * 1000));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return show().words >= before.words + PANEL_INDICATOR_WORDS; }, 6000))
        << "the lamps were not all sent again";
    EXPECT_TRUE(lamps_match());
}

} // namespace

namespace {

class PanelSlowSceneTest : public PanelSimTest {
  protected:
    PanelSlowSceneTest() { sim_args = {"--scene-late", "1500"}; }
};

// While a scene call from the panel runs, its lamp blinks and the panel's
// keys wait: a second press cannot act on top of it.
TEST_F(PanelSlowSceneTest, ASceneKeyBlinksItsLampAndHoldsTheKeysWhileTheCallRuns) {
    const ParamId on = param_id(CH_INPUT, 0, ALIAS_ON);
    ASSERT_TRUE(elsewhere(on, 1));
    const PanelShow before = settle();
    panel("key 56"); // scene 3
    ASSERT_TRUE(QTest::qWaitFor([] { return scene_watch_running(); }, 2000));
    panel("key 61"); // mute all: held back
    QTest::qWait(1000);
    EXPECT_EQ(param_get(*ui.store, on), 1) << "a key acted during the call";
    EXPECT_GE(show().words - before.words, 3) << "the lamp blinks";
    ASSERT_TRUE(QTest::qWaitFor([] { return !scene_watch_running(); }, 8000));
    QTest::qWait(300);
    panel("key 61");
    EXPECT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, on) == 0; }, 3000));
}

} // namespace

namespace {

// The channel keys act on the channel of the editor on screen, else on the
// one selected on the overview, each for the families that have its
// control.
TEST_F(PanelSimTest, ChannelKeysActOnTheSelectedChannel) {
    const auto toggled = [&](ParamId id, const char* key) {
        const std::uint16_t before = param_get(*ui.store, id);
        panel(std::string("key ") + key);
        return mixer_has(id, before == 0 ? 1 : 0);
    };
    close_editor(-1);
    ASSERT_TRUE(elsewhere(ID_SELECTED, 3)); // input 3 on the overview
    EXPECT_TRUE(toggled(param_id(CH_INPUT, 2, 2), "89")) << "gate";
    EXPECT_TRUE(toggled(param_id(CH_INPUT, 2, 39), "88")) << "compressor";
    EXPECT_EQ(editor_code_on_screen(), -1);
    // The EQ switch: switched, then its page opened in the editor.
    EXPECT_TRUE(toggled(param_id(CH_INPUT, 2, 46), "83")) << "EQ";
    EXPECT_EQ(editor_code_on_screen(), static_cast<int>(channel_code(CH_INPUT, 2)));

    // The output editor on screen: its bus, not the overview's input.
    open_editor(CH_BUS, 1);
    EXPECT_TRUE(toggled(param_id(CH_BUS, 1, 78), "88")) << "bus compressor";
    const ParamId band = param_id(CH_BUS, 1, 95);
    const std::uint16_t preset = param_default(*ui.store, band);
    ASSERT_TRUE(elsewhere(band, preset == 40 ? 41 : 40));
    panel("key 82");
    EXPECT_TRUE(mixer_has(band, preset)) << "EQ reset";
    const std::uint16_t gate = param_get(*ui.store, param_id(CH_INPUT, 2, 2));
    panel("key 89"); // no gate on a bus
    QTest::qWait(300);
    EXPECT_EQ(param_get(*ui.store, param_id(CH_INPUT, 2, 2)), gate);

    // An effect channel's EQ resets too; shortcuts a family lacks do nothing.
    open_editor(CH_EFFECT, 0);
    const ParamId fx_band = param_id(CH_EFFECT, 0, 211);
    const std::uint16_t fx_preset = param_default(*ui.store, fx_band);
    ASSERT_TRUE(elsewhere(fx_band, fx_preset == 40 ? 41 : 40));
    panel("key 82");
    EXPECT_TRUE(mixer_has(fx_band, fx_preset));
    panel("key 78"); // GAIN: inputs only
    QTest::qWait(300);
    EXPECT_EQ(editor_code_on_screen(), static_cast<int>(channel_code(CH_EFFECT, 0)));
}

} // namespace
