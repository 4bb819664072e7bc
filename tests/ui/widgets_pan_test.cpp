/*
 * Tests a pan control that turns a pointer's x along its track into a value from -100 to 100, with
 * a dead zone around the centre. It also checks that the control reports each change through a
 * callback, clamps and stays quiet on programmatic values, ignores those values mid-drag, ends a
 * drag when hidden, and draws a track, a centre-anchored fill and a knob. The fixture creates a
 * parentless control, shows it and derives the track's centre pixel and half-width from track_left
 * and track_right. Every pointer case is expressed through these two numbers.
 */
#include "picture.h"
#include "screenshot.h"
#include "ui/toolkit/colors.h"
#include "ui/widgets/pan_control.h"
#include "widget_events.h"

#include <gtest/gtest.h>

namespace {

// TearDown deletes the control because it was created without a parent, so nothing else owns it.
class PanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pan = pan_create(nullptr);
        pan->show();
        // The centre rounds up. For a track from 10 to 85, centre is (10 + 85 + 1) / 2 = 48 and
        // half is (85 - 10 + 1) / 2 = 38.
        centre = (pan->track_left() + pan->track_right() + 1) / 2;
        half = (pan->track_right() - pan->track_left() + 1) / 2;
    }
    void TearDown() override { delete pan; }
    PanControl* pan = nullptr;
    int centre = 0, half = 0;
};

TEST_F(PanTest, PointerPositionGivesTheValueWithADeadZone) {
    // The default size is 96x32, so x 95 is the last pixel column and y 16 is the middle row used
    // by every press.
    EXPECT_EQ(pan->size(), QSize(96, 32));
    EXPECT_EQ(pan_get_value(pan), 0);
    // A half-width over 20 keeps the 5 % and 9 % offsets at least a pixel away from the centre, so
    // the dead-zone cases really test pixels away from the middle.
    ASSERT_GT(half, 20);
    // The dead zone reaches at least 9 % of the half-width on either side. Beyond it, half way
    // gives about ±50, and anything at or past the track ends is clamped to ±100.
    const struct {
        const char* what;
        int x;
        int value;
    } cases[] = {
        {"5 % of the half-width right of centre", centre + half * 5 / 100, 0},
        {"just inside the dead zone", centre - half * 9 / 100, 0},
        {"half way right", centre + half / 2, 50},
        {"half way left", centre - half / 2, -50},
        {"right edge of the widget", 95, 100},
        {"left edge of the widget", 0, -100},
        {"just past the right end of the track", pan->track_right() + 2, 100},
    };
    for (const auto& c : cases) {
        press_at(pan, QPoint(c.x, 16));
        EXPECT_TRUE(pan->dragging()) << c.what;
        release_at(pan, QPoint(c.x, 16));
        EXPECT_FALSE(pan->dragging()) << c.what;
        // A tolerance of 1 absorbs rounding between pixels and values.
        EXPECT_NEAR(pan_get_value(pan), c.value, 1) << c.what;
    }
}

TEST_F(PanTest, DraggingRaisesOneEventPerChange) {
    Reports changed;
    pan->set_callback(Reports::record<PanControl>, &changed);
    press_at(pan, QPoint(centre, 16)); // the value is 0 already: no event
    EXPECT_EQ(changed.count(), 0);
    move_to(pan, QPoint(centre + half / 2, 16));
    move_to(pan, QPoint(centre + half / 2, 20)); // same x: no change
    move_to(pan, QPoint(200, 16));               // beyond the widget: limited
    release_at(pan, QPoint(200, 16));
    // Exactly two events come through: 50 from the first move and 100 from the move past the
    // widget. The y-only move and the release at the same point add nothing.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.values[0], 50);
    EXPECT_EQ(changed.values[1], 100);
    move_to(pan, QPoint(centre, 16)); // moves after release do nothing
    EXPECT_EQ(pan_get_value(pan), 100);
}

// pan_set_value clamps to ±100 and never fires the callback. While a drag is running, an incoming
// value is dropped rather than kept for later.
TEST_F(PanTest, SetValueClampsSendsNothingAndWaitsForTheFinger) {
    Reports changed;
    pan->set_callback(Reports::record<PanControl>, &changed);
    const struct { int in, shown; } cases[] = {{150, 100}, {-150, -100}, {37, 37}, {0, 0}};
    for (const auto& c : cases) {
        pan_set_value(pan, c.in);
        EXPECT_EQ(pan_get_value(pan), c.shown) << c.in;
    }
    EXPECT_EQ(changed.count(), 0);

    press_at(pan, QPoint(centre + half / 2, 16));
    pan_set_value(pan, -80); // an incoming value while the user drags
    // The value is still the 50 set by the press, and -80 only takes effect once it is sent again
    // after release.
    EXPECT_EQ(pan_get_value(pan), 50);
    release_at(pan, QPoint(centre + half / 2, 16));
    pan_set_value(pan, -80);
    EXPECT_EQ(pan_get_value(pan), -80);
}

// Hiding mid-drag clears the drag state, so no release is needed to end it.
TEST_F(PanTest, HidingEndsTheDrag) {
    press_at(pan, QPoint(centre + half / 2, 16));
    pan->hide();
    EXPECT_FALSE(pan->dragging());
}

TEST_F(PanTest, DrawsTrackFillAndKnob) {
    const QColor track = rgb565(0x9CD3), fill = rgb565(0xF81F);
    pan_set_value(pan, 0);
    QImage img = pan->grab().toImage();
    // At value 0 the knob is white at the centre pixel and still white 4 pixels higher, while the
    // track shows half way to the right.
    EXPECT_EQ(img.pixelColor(centre, 16), QColor(Qt::white)) << "knob in the middle";
    EXPECT_EQ(img.pixelColor(centre + half / 2, 16), track);
    EXPECT_EQ(img.pixelColor(centre, 16 - 4), QColor(Qt::white)) << "knob three times as tall";
    save_screenshot(pan, QStringLiteral("pan_centre"));

    pan_set_value(pan, 100);
    // At 100 the knob sits exactly on the last track pixel.
    EXPECT_EQ(pan->knob_x(), pan->track_right());
    img = pan->grab().toImage();
    EXPECT_EQ(img.pixelColor(centre + half / 2, 16), fill) << "fill from centre to the right";
    EXPECT_EQ(img.pixelColor(centre - half / 2, 16), track);
    save_screenshot(pan, QStringLiteral("pan_right"));

    pan_set_value(pan, -50);
    // At -50 the knob is half way from centre to track_left. With centre 48 and left 10 that is 48
    // - 19 = 29.
    EXPECT_EQ(pan->knob_x(), centre - (centre - pan->track_left()) / 2);
    img = pan->grab().toImage();
    EXPECT_EQ(img.pixelColor(centre - half / 4, 16), fill) << "fill from centre to the left";
    EXPECT_EQ(img.pixelColor(centre + half / 4, 16), track);
    save_screenshot(pan, QStringLiteral("pan_left_half"));
}

// Five controls 160 wide on a dark card are checked for the knob at the value's share of the
// half-track, the fill from the centre to the knob, the card colour above the track, and the white
// L and R labels.
TEST(PanControl, ScreenshotOnAChannelCard) {
    QWidget card;
    card.setStyleSheet(QStringLiteral("background: #212021"));
    card.resize(180, 120);
    const int values[] = {-100, -40, 0, 60, 100};
    PanControl* pans[5];
    for (int i = 0; i < 5; ++i) {
        pans[i] = pan_create(&card);
        pans[i]->setGeometry(10, 4 + i * 23, 160, 22);
        pan_set_value(pans[i], values[i]);
    }
    card.show();
    save_screenshot(&card, QStringLiteral("pan_values"));
    const QImage img = card.grab().toImage();
    const QColor fill = rgb565(0xF81F), track = rgb565(0x9CD3), card_colour(0x21, 0x20, 0x21);
    const auto is_white = [](const QColor& c) { return c == QColor(Qt::white); };
    for (int i = 0; i < 5; ++i) {
        const PanControl* p = pans[i];
        const int v = values[i];
        const int left = p->x() + p->track_left(), right = p->x() + p->track_right();
        const int centre = (left + right + 1) / 2, y = p->y() + p->height() / 2;
        // The knob stands at the value's share of the half-track on its side.
        const int want =
            v >= 0 ? centre + (right - centre) * v / 100 : centre - (centre - left) * -v / 100;
        // The scan covers one pixel row from 4 left of the track to 4 right of it. The width right
        // - left + 9 spans left - 4 to right + 4 inclusive, for example 139 pixels for a track
        // from 20 to 150.
        const QRect knob = pixels_where(img, QRect(left - 4, y, right - left + 9, 1), is_white);
        ASSERT_FALSE(knob.isEmpty()) << v;
        EXPECT_NEAR(knob.center().x(), want, 1) << v;
        // The fill runs from the centre to the knob; the rest of the track
        // (clear of its rounded ends) keeps the track's colour.
        for (int x = left + 4; x <= right - 4; ++x) {
            // One pixel either side of the knob is skipped, so the knob's edge is not checked as
            // either fill or track.
            if (x >= knob.left() - 1 && x <= knob.right() + 1) continue;
            // With v equal to 0, no pixel counts as filled.
            const bool filled =
                v > 0 ? x >= centre && x < knob.left() : v < 0 && x <= centre && x > knob.right();
            EXPECT_TRUE(colour_near(img.pixelColor(x, y), filled ? fill : track))
                << v << " at " << x;
        }
        // Above the track, away from the knob, the card shows through.
        const int away = v > 0 ? centre - (centre - left) / 2 : centre + (right - centre) / 2;
        EXPECT_TRUE(colour_near(img.pixelColor(away, p->y() + 1), card_colour)) << v;
        // "L" and "R" in white at the ends, 4 pixels from the track.
        const QRect l_box(p->x(), p->y(), p->track_left() - 4, p->height());
        // The R box starts 5 pixels past the track's last pixel and runs to the control's right
        // edge, mirroring the L box, which stops 4 pixels short of track_left.
        const QRect r_box(right + 5, p->y(), p->x() + p->width() - right - 5, p->height());
        EXPECT_FALSE(pixels_where(img, l_box, is_white).isEmpty()) << v;
        EXPECT_FALSE(pixels_where(img, r_box, is_white).isEmpty()) << v;
    }
}

} // namespace
