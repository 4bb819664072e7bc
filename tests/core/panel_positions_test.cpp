/*
 * Tests how strip level positions reach the panel as output pairs holding only the low fourteen
 * bits of each level. A layer change queues every strip that has a channel, along with main buses
 * at positions 14 and 15. A stored or reported level on the shown layer queues its strip. Each
 * queued position is sent at most four times until an acknowledgement carrying the same value ends
 * it. Nothing is queued before the full read or while the panel is unserved.
 */
#include "core/params/param_attr.h"
#include "core/params/param_store.h"
#include "panel_fixture.h"

namespace {

using PanelPositions = PanelFixture;

constexpr unsigned position_control(int p) {
    return PANEL_CONTROL_POSITION + static_cast<unsigned>(p);
}

// Builds an acknowledgement as a panel output frame that echoes the position control and value.
Bytes ack(int position, unsigned value) {
    return pairs_payload({{position_control(position), value}});
}

TEST_F(PanelPositions, ALayerChangeSendsEveryStripWithAChannelAndTheMainBuses) {
    struct Case {
        int layer;
        int strips;
    };
    // Layers 2 and 4 leave some positions without a channel. Layer 4, for example, has eight DCA
    // strips plus the two mains, which makes 10.
    const Case cases[] = {{0, 16}, {1, 16}, {2, 11}, {3, 16}, {4, 10}};
    read_complete();
    for (const Case& c : cases) {
        sent.clear();
        panel_set_layer(*panel, c.layer);
        ticks(1);
        const auto out = panel_out();
        ASSERT_EQ(static_cast<int>(out.size()), c.strips) << "layer " << c.layer;
        ASSERT_EQ(sent_of(MSG_PANEL_OUTPUT).size(), 1u);
        for (auto [control, value] : out) {
            const int p = static_cast<int>(control - PANEL_CONTROL_POSITION);
            const ParamId id = panel_strip_level(c.layer, p);
            ASSERT_NE(id, ID_UNDEF) << "layer " << c.layer << " position " << p;
            // The switch bits above 0x3FFF are never sent as part of a position.
            EXPECT_EQ(value, param_get(*store, id) & 0x3FFFu);
        }
        EXPECT_EQ(positions_sent(position_control(14)), 1);
        EXPECT_EQ(positions_sent(position_control(15)), 1);
        // Each queued item must run through its retries, or the next layer's single-frame count
        // would include leftovers.
        ticks(40); // let every item run out before the next layer
    }
}

TEST_F(PanelPositions, NothingIsQueuedBeforeTheFullReadOrWhenThePanelIsNotServed) {
    // Before the read is complete, a layer change queues nothing.
    panel_set_layer(*panel, 1);
    ticks(30);
    EXPECT_TRUE(panel_out().empty());
    read_complete();
    store->take_over_panel = false;
    panel_set_layer(*panel, 0);
    // Once read, an unserved panel still gets nothing, even from a stored level.
    param_set(*store, param_id(CH_INPUT, 2, ALIAS_LEVEL), 900);
    ticks(30);
    EXPECT_TRUE(panel_out().empty());
}

TEST_F(PanelPositions, AStoredLevelOnTheLayerSendsItsPositionWithoutItsSwitches) {
    param_set(*store, param_id(CH_INPUT, 5, ALIAS_LEVEL), 0xC000 | 700);
    // Input 20 lands on layer 1 while layer 0 is shown, so only input 5 goes out, as 700 without
    // 0xC000.
    param_set(*store, param_id(CH_INPUT, 20, ALIAS_LEVEL), 800); // layer 1, not shown
    ticks(1);
    EXPECT_EQ(panel_out(),
              (std::vector<std::pair<unsigned, unsigned>>{{position_control(5), 700}}));
}

TEST_F(PanelPositions, AReportedChangeOfALevelSendsItsPosition) {
    // A change reported by the mixer for the level at position 15 queues that position once.
    feed_frame(MSG_CHANGES, pairs_payload({{4743, 1000}}));
    ticks(1);
    EXPECT_EQ(positions_sent(position_control(15)), 1);
}

TEST_F(PanelPositions, AMatchingAcknowledgementEndsThePositionAStaleOneDoesNot) {
    const ParamId id = param_id(CH_INPUT, 3, ALIAS_LEVEL);
    param_set(*store, id, 600);
    param_set(*store, param_id(CH_INPUT, 4, ALIAS_LEVEL), 650);
    ticks(1);
    feed_frame(MSG_PANEL_OUTPUT, ack(3, 600));
    // 640 does not match the 650 being sent, so position 4 keeps retrying. Position 3's matching
    // 600 ends it after one send.
    feed_frame(MSG_PANEL_OUTPUT, ack(4, 640)); // an older value
    ticks(30);
    EXPECT_EQ(positions_sent(position_control(3)), 1);
    EXPECT_EQ(positions_sent(position_control(4)), 4); // four transmissions at most
}

TEST_F(PanelPositions, AcknowledgementsOutsideThePositionsChangeNothing) {
    param_set(*store, param_id(CH_INPUT, 0, ALIAS_LEVEL), 600);
    ticks(1);
    // None of these controls is a position, so position 0's item is not ended and runs all four
    // sends.
    for (unsigned control : {0u, 103u, 155u, 156u, 300u, 0xFFFFu})
        feed_frame(MSG_PANEL_OUTPUT, pairs_payload({{control, 600}}));
    // Acknowledging a position without a channel neither sends nor queues it.
    feed_frame(MSG_PANEL_OUTPUT, ack(20, 0)); // a position without a channel
    ticks(30);
    EXPECT_EQ(positions_sent(position_control(0)), 4);
    EXPECT_EQ(positions_sent(position_control(20)), 0);
}

TEST_F(PanelPositions, CancellingEverythingDropsThePositions) {
    param_set(*store, param_id(CH_INPUT, 1, ALIAS_LEVEL), 600);
    // Cancelling before the first tick leaves nothing to send.
    param_cancel_all(*store);
    ticks(30);
    EXPECT_TRUE(panel_out().empty());
}

} // namespace
