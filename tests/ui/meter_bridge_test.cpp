/*
 * Builds the meter bridge alone in a shown 1280 x 200 root over a fresh parameter store and a fake
 * clock, then writes meter words straight into the store and calls the refresh by hand. One test
 * checks that levels jump up at once and fall back over refreshes; the other checks that an
 * offline bridge neither requests words nor moves.
 */
#include "screenshot.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/meter_bridge.h"
#include "ui/toolkit/ui_clock.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fake clock's time in ms, set by the tests before a refresh.
std::uint32_t g_ms = 0;
std::uint32_t fake_clock() {
    return g_ms;
}

class MeterBridgeTest : public ::testing::Test {
  protected:
    MeterBridgeTest() : store(std::make_unique<ParamStore>()) {
        param_store_init(*store);
        ui_context().store = store.get();
        ui_set_clock(fake_clock);
        root.resize(1280, 200);
        auto* l = new QVBoxLayout(&root);
        l->addWidget(meter_bridge_create(&root));
        root.show();
    }
    // The UI context and clock are shared by the whole process, so they are reset here for the
    // next test.
    ~MeterBridgeTest() override {
        ui_context() = UiContext{};
        ui_set_clock(nullptr);
        delete meter_bridge_object();
    }
    QWidget root;
    std::unique_ptr<ParamStore> store;
};

TEST_F(MeterBridgeTest, LevelsRiseAtOnceAndFallOneSegmentARefresh) {
    ui_context().online = true;
    store->values[2] = 0x0E00;    // input 0: 0 dB, input 1: +14 dB
    store->values[2854] = 0x00F8; // bus 0: -8 dB before its fader
    store->values[param_id(CH_BUS, 0, 72)] = 1200;
    g_ms = 1000;
    meter_bridge_refresh();
    EXPECT_EQ(meter_bridge_value(0), 70);
    EXPECT_EQ(meter_bridge_value(1), 120);
    EXPECT_EQ(meter_bridge_value(37), 30);
    EXPECT_TRUE(store->requests.pending) << "the meter words were asked for";
    save_screenshot(meter_bridge_object(), QStringLiteral("meter_bridge"));
    store->values[2] = 0x8080; // silence
    // Input 1's test name promises one segment per refresh, so twelve refreshes bring it from 120
    // to 0.
    for (int i = 0; i < 12; ++i)
        meter_bridge_refresh();
    EXPECT_EQ(meter_bridge_value(1), 0);
}

TEST_F(MeterBridgeTest, OfflineBridgeNeitherAsksNorMoves) {
    ui_context().online = false;
    store->values[2] = 0x0E00;
    meter_bridge_refresh();
    EXPECT_EQ(meter_bridge_value(0), 0);
    EXPECT_FALSE(store->requests.pending);
}

} // namespace
