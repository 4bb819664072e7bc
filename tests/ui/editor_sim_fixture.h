// The program's interface on TCP to vorne32-sim on loopback, in step with the
// mixer: what the editors' end-to-end tests start from, with the mixer's
// side of a value and another surface's change at hand.
#pragma once

#include "sim_process.h"
#include "ui/frame/ui_context.h"
#include "ui_surface.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

class EditorSimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start(sim_args));
        ui.start(sim.tcp_port, root);
        ASSERT_TRUE(QTest::qWaitFor([] { return ui_context().online; }, 8000));
        // The full re-read a second after the link came up has begun: it
        // drops writes still waiting, so no test may write before it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.engine->resync_scheduled; }, 4000));
        // Everything the mixer holds has arrived.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.store->requests.pending; }, 8000));
    }

    // The mixer's value, once it holds the expected one.
    bool mixer_has(ParamId id, std::uint16_t want) {
        return QTest::qWaitFor([&] { return sim.get(id) == want; }, 4000);
    }

    // The mixer changes a value as another surface would; true once this
    // surface's store holds it.
    bool elsewhere(ParamId id, std::uint16_t value) {
        return sim.set(id, value) &&
               QTest::qWaitFor([&] { return param_get(*ui.store, id) == value; }, 4000);
    }

    std::vector<std::string> sim_args; // the simulator's options, set before SetUp
    SimProcess sim;
    QWidget root;
    UiSurface ui;
};

inline void click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}
