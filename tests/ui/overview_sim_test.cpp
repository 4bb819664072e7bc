// The channel overview against the simulated mixer over TCP on loopback: a
// fader drag reaches another surface through the mixer, another surface's
// change moves the card, and the link icons follow the mixer going away.
#include "core/protocol/engine.h"
#include "screenshot.h"
#include "sim_process.h"
#include "surface.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/toolkit/press_watch.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui_surface.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class OverviewSimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ui.start(sim.tcp_port, root);
    }
    // The other surface's engine runs inside the Qt loop too.
    void tick_other() {
        if (other) backend_tick(*other->engine);
    }

    SimProcess sim;
    QWidget root; // the surface builds its interface into it
    UiSurface ui;
    std::unique_ptr<Surface> other;
};

TEST_F(OverviewSimTest, OverviewFollowsAndDrivesTheMixer) {
    QTRY_VERIFY_WITH_TIMEOUT(ui_context().online, 8000);
    other = std::make_unique<Surface>(LINK_TCP, sim.tcp_port);
    QTimer other_timer;
    QObject::connect(&other_timer, &QTimer::timeout, [this] { tick_other(); });
    other_timer.start(5);

    close_editor(5);
    ChannelCard* card = brief_card_of(5);
    ASSERT_NE(card, nullptr);
    Fader* f = card->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 0));
    const ParamId level = param_id(CH_INPUT, 5, ALIAS_LEVEL);
    EXPECT_EQ(param_get(*ui.store, level), 1300);
    // The write went to the mixer, which passed it on to the other surface.
    QTRY_COMPARE_WITH_TIMEOUT(param_get(*other->store, level), std::uint16_t(1300), 5000);

    // Another surface mutes input 3: the card follows.
    const ParamId on = param_id(CH_INPUT, 3, ALIAS_ON);
    param_set_linked(*other->store, on, 0, true);
    QTRY_VERIFY_WITH_TIMEOUT(brief_card_of(3)->mute_button()->isChecked(), 5000);
    save_screenshot(&root, QStringLiteral("overview_with_sim"));

    // The mixer goes away: the link icons go offline within the time-out.
    other_timer.stop();
    other.reset();
    sim.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!ui_context().online, 9000);
}

// Holds the left button on a widget past the long-press time.
void long_press(QWidget* w) {
    const QPoint centre = w->rect().center();
    QTest::mousePress(w, Qt::LeftButton, {}, centre);
    QTest::qWait(LONG_PRESS_MS + 150);
    QTest::mouseRelease(w, Qt::LeftButton, {}, centre);
}

TEST_F(OverviewSimTest, RenamingByLongPressReachesTheMixer) {
    QTRY_VERIFY_WITH_TIMEOUT(ui_context().online, 8000);
    close_editor(5);
    ChannelCard* card = brief_card_of(5);
    ASSERT_NE(card, nullptr);
    const PageDesc* page = current_page(nullptr);
    long_press(card->name_button());
    ASSERT_TRUE(text_entry_is_open());
    EXPECT_EQ(text_entry_box()->text(), QStringLiteral("CH6"));
    EXPECT_EQ(current_page(nullptr), page) << "a long press is no click: no editor opened";
    save_screenshot(&root, QStringLiteral("overview_rename"));
    text_entry_box()->setText(QStringLiteral("Kick"));
    QTest::keyClick(text_entry_box(), Qt::Key_Return);
    EXPECT_EQ(card->name_button()->text(), QStringLiteral("Kick"));
    EXPECT_STREQ(custom_channel_name(*ui.engine, 5), "Kick");

    // A second surface asks the mixer for its names and gets the new one.
    Surface reader(LINK_TCP, sim.tcp_port);
    QTimer reader_timer;
    QObject::connect(&reader_timer, &QTimer::timeout, [&] { backend_tick(*reader.engine); });
    reader_timer.start(5);
    request_channel_names(*reader.engine);
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(custom_channel_name(*reader.engine, 5)),
                              QStringLiteral("Kick"), 5000);

    // A DCA is renamed on its name label; an emptied name is the default.
    close_editor(static_cast<int>(channel_code(CH_DCA, 2)));
    ChannelStrip* dca = nullptr;
    for (QWidget* w : root.findChildren<QWidget*>())
        if (auto* s = dynamic_cast<ChannelStrip*>(w);
            s && s->isVisible() && s->name_label()->text() == "DCA3")
            dca = s;
    ASSERT_NE(dca, nullptr);
    long_press(dca->name_label());
    ASSERT_TRUE(text_entry_is_open());
    text_entry_box()->setText(QStringLiteral("Drums"));
    QTest::mouseClick(text_entry_layer(), Qt::LeftButton, {}, QPoint(5, 5)); // touch accepts
    EXPECT_EQ(dca->name_label()->text(), QStringLiteral("Drums"));
    long_press(dca->name_label());
    text_entry_box()->setText(QString());
    QTest::keyClick(text_entry_box(), Qt::Key_Return);
    EXPECT_EQ(dca->name_label()->text(), QStringLiteral("DCA3"));
    EXPECT_STREQ(custom_channel_name(*ui.engine, static_cast<int>(channel_code(CH_DCA, 2))),
                 "DCA3");
}

} // namespace
