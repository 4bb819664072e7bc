#include "paint_counter.h"
#include "picture.h"
#include "screenshot.h"
#include "ui/res/resources.h"
#include "ui/widgets/fader.h"
#include "widget_events.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FaderLaw, PositionOfValues) {
    const struct {
        ValueTable law;
        float db;
        int pos;
    } cases[] = {
        {FADER_LAW_10DB, 0.0f, 800},   {FADER_LAW_10DB, -120.0f, 0}, {FADER_LAW_10DB, 12.0f, 1000},
        {FADER_LAW_10DB, 10.0f, 1000}, {FADER_LAW_10DB, -200.0f, 0}, {FADER_LAW_10DB, -10.0f, 533},
        {FADER_LAW_10DB, -115.0f, 8},  {FADER_LAW_10DB, 5.0f, 916},  {FADER_LAW_0DB, 0.0f, 1000},
        {FADER_LAW_0DB, -10.0f, 666},  {FADER_LAW_0DB, -120.0f, 0},  {FADER_LAW_0DB, 3.0f, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fader_law_position(c.law, c.db), c.pos) << c.db << " on " << c.law.count;
}

TEST(FaderLaw, ValueOfPositions) {
    const struct {
        ValueTable law;
        int pos;
        float db;
        float tolerance;
    } cases[] = {
        {FADER_LAW_10DB, 1000, 10.0f, 0.0f}, {FADER_LAW_10DB, 1200, 10.0f, 0.0f},
        {FADER_LAW_10DB, 0, -120.0f, 0.0f},  {FADER_LAW_10DB, -5, -120.0f, 0.0f},
        {FADER_LAW_10DB, 800, 0.0f, 0.0f},   {FADER_LAW_10DB, 541, -9.65f, 0.02f},
        {FADER_LAW_10DB, 550, -9.3f, 1e-5f}, {FADER_LAW_0DB, 1000, 0.0f, 0.0f},
        {FADER_LAW_0DB, 500, -23.3f, 1e-4f}, {FADER_LAW_0DB, 999, -0.024f, 1e-3f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fader_law_value(c.law, c.pos), c.db, c.tolerance) << c.pos;
}

TEST(FaderLaw, EveryEntryRoundTripsAndDraggingNeverGoesBackwards) {
    for (const ValueTable law : {FADER_LAW_10DB, FADER_LAW_0DB}) {
        // Positions are whole per mille, so a value comes back within one
        // per mille of the segment below it.
        for (int i = 1; i < law.count; ++i) {
            const float step = (law.values[i] - law.values[i - 1]) * (law.count - 1) / 1000.0f;
            const float back = fader_law_value(law, fader_law_position(law, law.values[i]));
            EXPECT_NEAR(back, law.values[i], step + 1e-4f) << "entry " << i;
        }
        float last = fader_law_value(law, 0);
        for (int p = 1; p <= FADER_POS_MAX; ++p) {
            const float v = fader_law_value(law, p);
            EXPECT_GE(v, last) << "position " << p;
            last = v;
        }
    }
}

TEST(FaderLaw, AnyCustomTableKeepsTheKnobOnTheTrack) {
    static const float flat[] = {0.0f, 0.0f, 0.0f};
    static const float falling[] = {10.0f, 5.0f, 20.0f, 0.0f};
    const struct {
        ValueTable law;
        float value;
    } cases[] = {{{flat, 3}, 0.0f}, {{falling, 4}, 7.0f}, {{falling, 4}, 15.0f}, {{flat, 3}, NAN}};
    for (const auto& c : cases) {
        const int pos = fader_law_position(c.law, c.value);
        EXPECT_GE(pos, 0) << c.value;
        EXPECT_LE(pos, FADER_POS_MAX) << c.value;
    }
}

TEST(FaderLaw, IntegerRange) {
    const struct {
        int pos, min, max, value;
    } to_value[] = {{0, 0, 10, 0},    {1000, 0, 10, 10}, {500, 0, 10, 5},   {333, 0, 10, 3},
                    {1500, -5, 5, 5}, {-20, -5, 5, -5},  {999, 0, 100, 99}, {1000, 1, 3, 3}};
    for (const auto& c : to_value)
        EXPECT_EQ(fader_range_value(c.pos, c.min, c.max), c.value) << c.pos;
    EXPECT_EQ(fader_range_position(5, 0, 10), 500);
    EXPECT_EQ(fader_range_position(-5, -5, 5), 0);
    EXPECT_EQ(fader_range_position(2, 1, 3), 500);
}

// A fader tall enough for every position to have its own pixel row.
struct FaderFixture : ::testing::Test {
    FaderFixture() {
        f.resize(130, 1200);
        g = f.layout_geometry();
    }
    // The highest pointer row that asks for exactly this position.
    int y_of(int pos) const {
        return g.bottom - (pos * (g.bottom - g.top) + FADER_POS_MAX - 1) / FADER_POS_MAX;
    }
    QPoint knob_centre() const { return f.knob_rect().center(); }
    // Grabs the knob and drags it to the height of a position.
    void drag(int pos) {
        press_at(&f, knob_centre());
        move_to(&f, QPoint(knob_centre().x(), y_of(pos)));
    }
    Fader f;
    FaderGeometry g;
};

TEST_F(FaderFixture, KnobSitsAtTheValuesPosition) {
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_10DB);
    EXPECT_EQ(f.position(), 800);
    // 1200 high: the centre travels from 15 + 16 to 1200 - 16 - 15 = 1169,
    // and 1169 - 1139 * 800 / 1000 = 258.
    EXPECT_EQ(f.knob_rect().top() + f.knob_rect().height() / 2, 258);
    fader_set_value(&f, -120);
    EXPECT_EQ(f.position(), 0);
    fader_set_value(&f, 12);
    EXPECT_EQ(f.position(), 1000);
    EXPECT_FLOAT_EQ(fader_get_value(&f), 12.0f);
    EXPECT_EQ(fader_get_int(&f), 12);
}

TEST_F(FaderFixture, DraggingTheKnobMapsPointerToValue) {
    Reports changed;
    f.set_callback(Reports::record<Fader>, &changed);
    drag(1000);
    EXPECT_TRUE(f.dragging());
    EXPECT_FLOAT_EQ(fader_get_value(&f), 10.0f);
    EXPECT_EQ(fader_get_int(&f), 10);
    EXPECT_EQ(changed.count(FADER_VALUE_CHANGED), 1);
    // Past the top stays at the top and raises nothing new.
    move_to(&f, QPoint(knob_centre().x(), -50));
    EXPECT_FLOAT_EQ(fader_get_value(&f), 10.0f);
    EXPECT_EQ(changed.count(FADER_VALUE_CHANGED), 1);
    // Halfway between the entries for -10 and -9.3 dB.
    move_to(&f, QPoint(knob_centre().x(), y_of(541)));
    EXPECT_NEAR(fader_get_value(&f), -9.65f, 0.02f);
    EXPECT_EQ(fader_get_int(&f), -10);
    EXPECT_EQ(changed.count(FADER_VALUE_CHANGED), 2);
    release_at(&f, QPoint(knob_centre().x(), y_of(541)));
    EXPECT_FALSE(f.dragging());
}

TEST_F(FaderFixture, PressingTheTrackAwayFromTheKnobDoesNothing) {
    Reports changed;
    f.set_callback(Reports::record<Fader>, &changed);
    const int x = (g.x1 + g.x2 + 1) / 2;
    for (int pos : {100, 990}) {
        press_at(&f, QPoint(x, y_of(pos)));
        EXPECT_FALSE(f.dragging());
        move_to(&f, QPoint(x, y_of(pos) - 40));
        move_to(&f, QPoint(x, y_of(500)));
        release_at(&f, QPoint(x, y_of(500)));
    }
    EXPECT_FLOAT_EQ(fader_get_value(&f), 0.0f);
    EXPECT_EQ(changed.count(FADER_VALUE_CHANGED), 0);
}

TEST_F(FaderFixture, NoEventWithoutAChangeButAClickOnRelease) {
    Reports heard;
    f.set_callback(Reports::record<Fader>, &heard);
    fader_set_value(&f, -20.0f);
    fader_set_value(&f, 5.5f);
    EXPECT_EQ(heard.count(FADER_VALUE_CHANGED), 0);
    // A drag that comes back to where it started ends without an event.
    const QPoint start = knob_centre();
    press_at(&f, start);
    move_to(&f, start); // same point: ignored
    release_at(&f, start);
    EXPECT_EQ(heard.count(FADER_VALUE_CHANGED), 0);
    EXPECT_EQ(heard.count(FADER_CLICKED), 1);
}

TEST_F(FaderFixture, AnIncomingValueNeverFightsTheDrag) {
    Reports changed;
    f.set_callback(Reports::record<Fader>, &changed);
    drag(900);
    const float dragged = fader_get_value(&f);
    fader_set_value(&f, -40.0f); // the device reports something else meanwhile
    EXPECT_FLOAT_EQ(fader_get_value(&f), dragged);
    EXPECT_EQ(f.position(), fader_law_position(FADER_LAW_10DB, dragged));
    // The user keeps control: the next move is measured from the pointer.
    move_to(&f, QPoint(knob_centre().x(), y_of(1000)));
    EXPECT_FLOAT_EQ(fader_get_value(&f), 10.0f);
    release_at(&f, QPoint(knob_centre().x(), y_of(1000)));
    EXPECT_EQ(changed.count(FADER_VALUE_CHANGED), 2);
    // After the release values from outside apply again.
    fader_set_value(&f, -40.0f);
    EXPECT_FLOAT_EQ(fader_get_value(&f), -40.0f);
}

TEST_F(FaderFixture, RangeMode) {
    fader_set_value(&f, 25.0f);
    fader_set_range(&f, 5, 5);
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_10DB);
    EXPECT_FLOAT_EQ(fader_get_value(&f), 25.0f);
    fader_set_range(&f, 0, 10);
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_RANGE);
    EXPECT_EQ(fader_get_int(&f), 10);
    EXPECT_FLOAT_EQ(fader_get_value(&f), 10.0f);
    EXPECT_EQ(f.law().values, FADER_LAW_10DB.values);
    const struct {
        float in;
        int out;
    } sets[] = {{3.4f, 3}, {3.5f, 4}, {-7.0f, 0}, {99.0f, 10}, {NAN, 10}};
    for (const auto& s : sets) {
        fader_set_value(&f, s.in);
        EXPECT_EQ(fader_get_int(&f), s.out) << s.in;
        EXPECT_FLOAT_EQ(fader_get_value(&f), float(s.out)) << s.in;
    }
    Reports changed;
    f.set_callback(Reports::record<Fader>, &changed);
    drag(500);
    EXPECT_EQ(fader_get_int(&f), 5);
    move_to(&f, QPoint(knob_centre().x(), y_of(510))); // still 5: no event
    EXPECT_EQ(changed.count(FADER_VALUE_CHANGED), 1);
    release_at(&f, knob_centre());
}

TEST_F(FaderFixture, LawsAndMarks) {
    EXPECT_EQ(f.mark_count(), 10);
    EXPECT_EQ(f.mark_position(7), 800); // 0 dB
    fader_set_law(&f, FADER_LAW_0DB.values, FADER_LAW_0DB.count);
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_0DB);
    EXPECT_EQ(f.mark_count(), 8);
    EXPECT_EQ(f.mark_position(7), 1000);
    EXPECT_FLOAT_EQ(fader_get_value(&f), 0.0f); // the value is kept
    static const float custom[] = {0.0f, 50.0f, 100.0f};
    fader_set_law(&f, custom, 3);
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_CUSTOM);
    EXPECT_EQ(f.mark_count(), 8); // a custom law keeps the last marks
    fader_set_value(&f, 75.0f);
    EXPECT_EQ(f.position(), 750);
    fader_set_law(&f, custom, 1); // no slope: refused
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_CUSTOM);
    EXPECT_EQ(f.law().count, 3);
    fader_set_mode(&f, 7);
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_CUSTOM);
    fader_set_law(&f, nullptr, 0);
    EXPECT_EQ(fader_get_mode(&f), FADER_MODE_10DB);
    EXPECT_EQ(f.mark_count(), 10);
    fader_set_mode(&f, 1);
    EXPECT_EQ(f.law().count, 49);
}

TEST(FaderRepaint, AValueChangeRepaintsOnlyTheKnobColumn) {
    Fader f;
    f.resize(130, 300);
    f.show();
    QApplication::processEvents();
    PaintCounter counter;
    f.installEventFilter(&counter);
    fader_set_value(&f, 0.0f); // unchanged
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    fader_set_value(&f, -20.0f);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_TRUE(counter.last.contains(f.knob_rect()));
    EXPECT_LT(counter.last.width(), f.width());
    EXPECT_EQ(counter.last.height(), f.height());
}

TEST(FaderGeometryTest, FollowsThePart) {
    Fader f;
    f.setFont(font_10());
    f.resize(130, 300);
    const int label_w = QFontMetrics(font_10()).horizontalAdvance(QStringLiteral("-00"));
    FaderGeometry g = f.layout_geometry();
    // Knob 56 x 30, padding 16, track 4, tick length 10, automatic gap.
    EXPECT_EQ(g.label_w, label_w);
    EXPECT_EQ(g.centre_x, (label_w + 130 + 4) / 2);
    EXPECT_EQ(g.tick_gap, 21); // (56 - 10 - 4) / 2
    EXPECT_EQ(g.x1, g.centre_x - 2);
    EXPECT_EQ(g.x2, g.x1 + 3);
    EXPECT_EQ(g.y1, 16);
    EXPECT_EQ(g.y2, 300 - 16 - 1);
    EXPECT_EQ(g.top, 31);          // 15 + 16
    EXPECT_EQ(g.bottom, 300 - 31); // less the padding and half the knob
    FaderLook look = f.look();
    look.centred = true;
    look.x_offset = 4;
    look.tick_len = 50;
    f.set_look(look);
    fader_set_range(&f, 0, 10); // no labels in range mode
    g = f.layout_geometry();
    EXPECT_EQ(g.label_w, 0);
    EXPECT_EQ(g.centre_x, 65);
    EXPECT_EQ(g.x1, 65 + 4 - 2);
    EXPECT_EQ(g.tick_gap, 4); // (56 - 50 - 4) / 2 is below 5
    // A fader too short for its knob ignores drags instead of dividing by zero.
    f.resize(130, 40);
    press_at(&f, f.knob_rect().center());
    move_to(&f, QPoint(60, 0));
    EXPECT_EQ(fader_get_int(&f), 0);
}

// What a fader's picture shows: the knob's centre, whether the glow is
// drawn around the knob and along the fill, rows with scale ticks and one
// row without (-1: not checked).
struct FaderShot {
    int centre_x, knob_y;
    bool glow_around_knob, glow_along_fill;
    std::initializer_list<int> tick_rows;
    int no_tick_row;
    bool labels;
};

// Saves the fader's picture and checks it against shot. The fader is
// 130 x 320 with the 56 x 30 knob, padding 16 and ticks 10 long.
void check_fader_picture(Fader& f, const char* name, const FaderShot& shot) {
    save_screenshot(&f, QString::fromLatin1(name));
    const QImage img = f.grab().toImage();
    const QColor white(Qt::white), fill = rgb565(0x57EF), track = rgb565(0x0000);
    const QColor tick = rgb565(0xB5B6);
    const int cx = shot.centre_x, ky = shot.knob_y;
    const QImage knob = res_image("res/common/img_slider_normal.png").toImage();
    EXPECT_EQ(find_sprite(img, knob, img.rect()), QPoint(cx - 28, ky - 15)) << name;
    // The track is black above the knob and filled below it (both clear
    // of the glow around the knob).
    EXPECT_TRUE(colour_near(img.pixelColor(cx, 20), track)) << name;
    EXPECT_TRUE(colour_near(img.pixelColor(cx, ky - 45), track)) << name;
    EXPECT_TRUE(colour_near(img.pixelColor(cx, ky + 45), fill)) << name;
    EXPECT_TRUE(colour_near(img.pixelColor(cx, 300), fill)) << name;
    // The glow: green on the white card beside the knob while it is
    // dragged, and beside the fill whenever the glow is on.
    const QColor beside_knob = img.pixelColor(cx - 28 - 3, ky + 5);
    const QColor beside_fill = img.pixelColor(cx + 6, 300);
    EXPECT_EQ(beside_knob != white, shot.glow_around_knob) << name;
    EXPECT_EQ(beside_fill != white, shot.glow_along_fill) << name;
    if (shot.glow_around_knob) {
        EXPECT_GT(beside_knob.green(), beside_knob.red() + 20) << name;
    }
    // Ticks on both sides, 21 from the 4-pixel track ((56 - 10 - 4) / 2).
    for (int y : shot.tick_rows) {
        EXPECT_TRUE(colour_near(img.pixelColor(cx - 2 - 21 - 5, y), tick)) << name << " " << y;
        EXPECT_TRUE(colour_near(img.pixelColor(cx + 2 + 21 + 5, y), tick)) << name << " " << y;
    }
    if (shot.no_tick_row >= 0) {
        EXPECT_TRUE(colour_near(img.pixelColor(cx + 2 + 21 + 5, shot.no_tick_row), white)) << name;
    }
    // The scale's numbers stand left of the left ticks.
    const QRect labels(3, 16, cx - 2 - 21 - 10 - 4 - 3, 288);
    const QRect ink =
        pixels_where(img, labels, [](const QColor& c) { return c.lightness() < 220; });
    EXPECT_EQ(!ink.isEmpty(), shot.labels) << name;
}

// The knob travels from y = 15 + 16 (half the knob and the padding) to
// 320 - 16 - 15 = 289: its centre is at 289 - 259 p / 1000 for position p.
TEST(FaderScreens, States) {
    Fader a;
    a.setFont(font_14());
    a.resize(130, 320);
    ASSERT_EQ(res_image("res/common/img_slider_normal.png").size(), QSize(56, 30));
    // With the scale the track's centre leaves room for "-00" and a gap of
    // 4 on the left; without it the track is in the middle.
    const int labelled =
        (QFontMetrics(font_14()).horizontalAdvance(QStringLiteral("-00")) + 130 + 4) / 2;

    // -10 dB is entry 32 of 60: 533. Marks at +10 dB (1000), 0 dB (800)
    // and -50 dB (entry 7: 116); none at 812.
    fader_set_value(&a, -10.0f);
    check_fader_picture(a, "fader_10db", {labelled, 151, false, false, {30, 82, 259}, 79, true});
    FaderLook look = a.look();
    look.glow = true;
    a.set_look(look);
    press_at(&a, a.knob_rect().center());
    check_fader_picture(a, "fader_dragging_glow",
                        {labelled, 151, true, true, {30, 82, 259}, 79, true});
    release_at(&a, a.knob_rect().center());
    // Up to 0 dB the same -10 dB is entry 32 of 48: 666. Marks at 0 dB
    // (1000) and -5 dB (entry 39: 812); none at 800.
    fader_set_mode(&a, FADER_MODE_0DB);
    check_fader_picture(a, "fader_0db", {labelled, 117, false, true, {30, 79}, 82, true});
    // 30 of 0 .. 100 is position 300; no numbers on the scale, and no room
    // kept for them.
    fader_set_range(&a, 0, 100);
    fader_set_value(&a, 30);
    check_fader_picture(a, "fader_range", {(0 + 130 + 4) / 2, 212, false, true, {30}, -1, false});
}

} // namespace
