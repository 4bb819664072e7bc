#include "screenshot.h"
#include "ui/widgets/media_disc.h"
#include "ui/widgets/ticker.h"
#include "widget_events.h"

#include <gtest/gtest.h>

namespace {

// A disc in a player-sized parent, driven by a hand-moved clock: each step
// moves the clock by one tick of the shared timer and runs it.
// The disc turns 20 tenths of a degree every 80 ms; the tone arm swings
// between 3400 (off) and 3600 (on the record) in 500 ms.
class DiscTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent.resize(520, 320);
        parent.setStyleSheet(QStringLiteral("background: #10414A"));
        disc = disc_create(&parent);
        disc->move(132, 112);
        parent.show();
    }
    void run_for(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += ANIM_TICK_MS) {
            clock.advance(ANIM_TICK_MS);
            anim_ticker().step();
        }
    }
    FakeClock clock;
    QWidget parent;
    MediaDisc* disc = nullptr;
};

TEST_F(DiscTest, StartSwingsTheArmOnThenSpins) {
    EXPECT_EQ(disc->size(), QSize(96, 96));
    EXPECT_EQ(disc->arm_angle(), 3400);
    disc_start(disc);
    EXPECT_TRUE(anim_ticker().running());
    const struct {
        std::uint32_t after_ms;
        int arm;
        bool spinning;
        int angle;
    } steps[] = {
        {100, 3440, false, 0}, {400, 3600, true, 0}, // 500 ms: on the record
        {80, 3600, true, 20},  {80, 3600, true, 40}, {800, 3600, true, 240},
    };
    for (const auto& s : steps) {
        run_for(s.after_ms);
        EXPECT_EQ(disc->arm_angle(), s.arm) << s.after_ms;
        EXPECT_EQ(disc->spinning(), s.spinning) << s.after_ms;
        EXPECT_EQ(disc->disc_angle(), s.angle) << s.after_ms;
    }
}

TEST_F(DiscTest, SpinWrapsPastAFullTurnWithoutZero) {
    disc_start(disc);
    run_for(500); // the tone arm swings on
    ASSERT_TRUE(disc->spinning());
    run_for(179 * 80);
    EXPECT_EQ(disc->disc_angle(), 3580);
    run_for(80);
    EXPECT_EQ(disc->disc_angle(), 1) << "0 is replaced by 1";
    run_for(80);
    EXPECT_EQ(disc->disc_angle(), 21);
}

TEST_F(DiscTest, LateTicksKeepTheRhythmAndLongGapsDoNotRace) {
    disc_start(disc);
    run_for(500); // the tone arm swings on
    // Ticks every 30 ms instead of 20: the tenth step still comes with the
    // first tick after 800 ms.
    for (int i = 0; i < 27; ++i) {
        clock.advance(30);
        anim_ticker().step();
    }
    EXPECT_EQ(disc->disc_angle(), 10 * 20);
    clock.advance(5000); // a stall: one step, not sixty
    anim_ticker().step();
    EXPECT_EQ(disc->disc_angle(), 11 * 20);
}

TEST_F(DiscTest, StopRightAfterStartLeavesTheArmOffAndTheDiscStill) {
    disc_start(disc);
    disc_stop(disc);
    run_for(1000);
    EXPECT_EQ(disc->arm_angle(), 3400);
    EXPECT_FALSE(disc->spinning());
    EXPECT_FALSE(disc->playing());
    EXPECT_EQ(disc->disc_angle(), 0);
    EXPECT_FALSE(anim_ticker().running()) << "nothing left to animate";
}

TEST_F(DiscTest, StopDuringTheSwingTurnsBackFromWhereTheArmIs) {
    disc_start(disc);
    run_for(240);
    const int arm = disc->arm_angle();
    EXPECT_EQ(arm, 3496);
    disc_stop(disc);
    EXPECT_EQ(disc->arm_angle(), arm) << "no jump";
    run_for(100);
    EXPECT_EQ(disc->arm_angle(), 3456);
    run_for(200);
    EXPECT_EQ(disc->arm_angle(), 3400);
    EXPECT_FALSE(disc->spinning()) << "the finished swing on does not resume the spin";
}

TEST_F(DiscTest, RepeatedStartDoesNotRestartTheSwing) {
    disc_start(disc);
    run_for(600);
    const int angle = disc->disc_angle();
    disc_start(disc); // the player repeats it on every status report
    EXPECT_EQ(disc->arm_angle(), 3600);
    EXPECT_TRUE(disc->spinning());
    run_for(80);
    EXPECT_EQ(disc->disc_angle(), angle + 20);
}

TEST_F(DiscTest, AHiddenDiscCostsNothingAndResumesWhenShown) {
    disc_start(disc);
    run_for(600);
    const int angle = disc->disc_angle();
    parent.hide();
    EXPECT_FALSE(anim_ticker().running());
    run_for(800);
    EXPECT_EQ(disc->disc_angle(), angle);
    parent.show();
    EXPECT_TRUE(anim_ticker().running());
    run_for(80 + ANIM_TICK_MS);
    EXPECT_GT(disc->disc_angle(), angle);
    disc_stop(disc);
    run_for(600);
}

TEST_F(DiscTest, PicturesAreDrawnAroundTheWidget) {
    // The drawing layer covers the record and the arm's whole swing, centred
    // on the widget, and lets clicks through to what lies below.
    const QRect extent = MediaDisc::drawing_extent();
    EXPECT_LT(extent.left(), -48);
    EXPECT_GT(extent.right(), 48 + 42);
    const QImage stopped = parent.grab().toImage();
    const QPoint centre = disc->geometry().center() + QPoint(1, 1);
    EXPECT_LT(stopped.pixelColor(centre + QPoint(70, 0)).lightness(), 90) << "record";
    save_screenshot(&parent, QStringLiteral("disc_stopped"));
    disc_start(disc);
    run_for(250);
    save_screenshot(&parent, QStringLiteral("disc_arm_swinging"));
    run_for(250 + 40 * 80);
    EXPECT_EQ(disc->disc_angle(), 800);
    const QImage playing = parent.grab().toImage();
    EXPECT_NE(playing, stopped);
    save_screenshot(&parent, QStringLiteral("disc_playing"));
    disc_stop(disc);
    run_for(600);
}

TEST(MediaDisc, TheDrawingLayerFollowsTheDiscIntoANewParent) {
    QWidget parent;
    parent.resize(520, 320);
    parent.setStyleSheet(QStringLiteral("background: #10414A"));
    auto* disc = disc_create(nullptr);
    disc->setParent(&parent);
    disc->move(132, 112);
    disc->show();
    parent.show();
    const QImage img = parent.grab().toImage();
    // The record reaches 100 pixels beyond the disc's 96 x 96 box.
    const QPoint outside = disc->geometry().center() + QPoint(1 - 100, 1);
    EXPECT_LT(img.pixelColor(outside).lightness(), 60) << "record drawn beyond the box";
    disc->hide();
    EXPECT_EQ(parent.grab().toImage().pixelColor(outside), QColor(0x10, 0x41, 0x4A));
}

} // namespace
