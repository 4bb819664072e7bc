/*
 * Tests how lamp changes reach the panel. Changes are gathered into sixteen-bit indicator words
 * and go out in one frame after a delay. Only real changes are sent, and only when the panel is
 * served or the local device is present. A resend puts out every word, and the scene keys show one
 * lamp at a time. Indicator i sits in word i / 16 at bit i % 16.
 */
#include "panel_fixture.h"

namespace {

using PanelIndicators = PanelFixture;

// Maps an indicator word index to its panel control number.
constexpr unsigned word(int w) {
    return PANEL_CONTROL_INDICATOR + static_cast<unsigned>(w);
}

// With a tick of 20 ms, the first change plus two ticks is 40 ms, so nothing has gone out yet. The
// third tick reaches 60 ms. Lamp 3 is bit 3 of word 0, and lamps 40 and 41 are bits 8 and 9 of
// word 2, giving 0x300. Word 1 never changed, so it is not sent.
TEST_F(PanelIndicators, ChangesGoOutTogether50msAfterTheFirst) {
    panel_set_indicator(*panel, 3, true);
    ticks(1);
    panel_set_indicator(*panel, 40, true);
    panel_set_indicator(*panel, 41, true);
    ticks(1);
    EXPECT_TRUE(panel_out().empty());
    ticks(1); // 60 ms after the first change
    EXPECT_EQ(panel_out(),
              (std::vector<std::pair<unsigned, unsigned>>{{word(0), 1u << 3}, {word(2), 0x300}}));
    // Words are sent once and not repeated, since no acknowledgement is awaited.
    ticks(10);
    EXPECT_EQ(sent_of(MSG_PANEL_OUTPUT).size(), 1u);
}

TEST_F(PanelIndicators, OnlyRealChangesAreSent) {
    // Lamp 125 is already off, so this is no change. Indices 126 and -1 are not taken, and 126
    // reads back as off.
    panel_set_indicator(*panel, 125, false);
    panel_set_indicator(*panel, 126, true);
    panel_set_indicator(*panel, -1, true);
    ticks(5);
    EXPECT_TRUE(panel_out().empty());
    EXPECT_FALSE(panel_indicator(*panel, 126));
}

TEST_F(PanelIndicators, SentWhenServedOrWhenTheLocalDeviceIsPresent) {
    struct Case {
        bool served, local;
        bool sent;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        store->take_over_panel = c.served;
        store->local_device_present = c.local;
        sent.clear();
        // Toggling lamp 10 makes each case a real change against the state the previous case left.
        panel_set_indicator(*panel, 10, !panel_indicator(*panel, 10));
        ticks(3);
        EXPECT_EQ(!panel_out().empty(), c.sent) << c.served << c.local;
    }
}

// Lamp words are never acknowledged: after a lost frame or a reconnect the
// whole set goes out again.
TEST_F(PanelIndicators, ResendingSendsEveryWordAtOnce) {
    panel_set_indicator(*panel, 125, true);
    ticks(3);
    sent.clear();
    panel_resend_indicators(*panel);
    const auto out = panel_out();
    ASSERT_EQ(out.size(), static_cast<std::size_t>(PANEL_INDICATOR_WORDS));
    for (int w = 0; w < PANEL_INDICATOR_WORDS; ++w)
        EXPECT_EQ(out[static_cast<std::size_t>(w)].first, word(w));
    // Lamp 125 is word 7, bit 13 (125 = 7 × 16 + 13), which is the last word sent.
    EXPECT_EQ(out.back().second, 1u << 13);
}

// Scenes 1 to 6 light keys 88 to 93, at 87 + scene. Scenes 0 and 7 light none, and each call
// clears the other scene keys.
TEST_F(PanelIndicators, TheCurrentSceneLightsItsKeyAlone) {
    const struct {
        unsigned scene;
        int lit;
    } cases[] = {{1, 88}, {6, 93}, {3, 90}, {7, -1}, {0, -1}};
    for (const auto& c : cases) {
        panel_show_scene(*panel, c.scene);
        for (int i = 88; i <= 93; ++i)
            EXPECT_EQ(panel_indicator(*panel, i), i == c.lit) << "scene " << c.scene;
    }
}

} // namespace
