#include "paint_counter.h"
#include "picture.h"
#include "screenshot.h"
#include "ui/toolkit/colors.h"
#include "ui/widgets/gr_meter.h"
#include "ui/widgets/meter.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

int range_min(const MeterBar* bar) {
    int min = 0, max = 0;
    meter_bar_get_range(bar, &min, &max);
    return min;
}
int range_max(const MeterBar* bar) {
    int min = 0, max = 0;
    meter_bar_get_range(bar, &min, &max);
    return max;
}

TEST(MeterLevel, MapsDbOntoTheThirteenMarkScale) {
    const struct {
        int db, value;
    } cases[] = {{0, 583},  {-45, 0},   {20, 1000}, {-40, 0},   {-128, 0},
                 {-35, 41}, {-10, 250}, {-7, 333},  {2, 666},   {7, 833},
                 {10, 916}, {12, 958},  {14, 1000}, {15, 1000}, {127, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(meter_level_value(c.db, 0, 1000), c.value) << c.db;
    EXPECT_EQ(meter_level_value(0, 0, 120), 70);
    EXPECT_EQ(meter_level_value(0, 100, 220), 170);
}

TEST(MeterLevel, RisesAtOnceAndFallsAtTheSetRate) {
    Meter m;
    MeterBar* bar = m.bar();
    EXPECT_EQ(range_min(bar), 0);
    EXPECT_EQ(range_max(bar), 1000);
    EXPECT_EQ(meter_bar_get_value(bar), 1000); // a new meter starts full
    // A full bar fed silence every 100 ms with a fall of 10 empties in ten calls.
    std::vector<int> seen;
    for (int i = 0; i < 11; ++i) {
        meter_set_level(&m, METER_NO_SIGNAL, 10);
        seen.push_back(meter_bar_get_value(bar));
    }
    EXPECT_EQ(seen, (std::vector<int>{900, 800, 700, 600, 500, 400, 300, 200, 100, 0, 0}));
    meter_set_level(&m, 0, 10); // attack is immediate
    EXPECT_EQ(meter_bar_get_value(bar), 583);
    meter_set_level(&m, -10, 5); // the editors' slower fall
    EXPECT_EQ(meter_bar_get_value(bar), 533);
    meter_set_level(&m, -10, 5);
    EXPECT_EQ(meter_bar_get_value(bar), 483);
    meter_set_level(&m, -20, 5); // never below the level itself
    meter_set_level(&m, -20, 5);
    meter_set_level(&m, -20, 5);
    EXPECT_EQ(meter_bar_get_value(bar), 333);
    meter_set_level(&m, -20, 50);
    EXPECT_EQ(meter_bar_get_value(bar), 166);
    meter_set_level(&m, 20, 0);
    meter_set_level(&m, METER_NO_SIGNAL, 0); // fall 0 empties at once
    EXPECT_EQ(meter_bar_get_value(bar), 0);
}

TEST(MeterLayout, ScaleBesideABarThatStopsALineAboveTheBottom) {
    Meter m;
    const QFontMetrics fm = m.fontMetrics();
    const int scale = fm.horizontalAdvance(QStringLiteral("-40"));
    EXPECT_EQ(m.sizeHint(), QSize(scale + 2 + 12, 320));
    m.resize(m.sizeHint());
    m.show();
    QApplication::processEvents();
    EXPECT_EQ(m.bar()->geometry(), QRect(scale + 2, 0, 12, 320 - fm.height()));
    m.set_scale_visible(false);
    m.set_bar_width(8);
    EXPECT_EQ(m.sizeHint().width(), 8);
    EXPECT_EQ(m.bar()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(m.bar()->width(), 8);
}

TEST(MeterBarTest, RangeThresholdsAndClamping) {
    MeterBar bar;
    const struct {
        int min, max, yellow, red;
    } ranges[] = {{0, 120, 70, 110}, {0, 1000, 583, 916}, {-60, 60, 10, 50}};
    for (const auto& r : ranges) {
        meter_bar_set_range(&bar, r.min, r.max);
        EXPECT_EQ(bar.yellow_threshold(), r.yellow) << r.max;
        EXPECT_EQ(bar.red_threshold(), r.red) << r.max;
    }
    meter_bar_set_range(&bar, 0, 1000);
    meter_bar_set_value(&bar, 5000);
    EXPECT_EQ(meter_bar_get_value(&bar), 1000);
    meter_bar_set_range(&bar, 7, 7); // refused
    EXPECT_EQ(range_max(&bar), 1000);
    meter_bar_set_range(&bar, 0, 500); // the value follows into the new range
    EXPECT_EQ(meter_bar_get_value(&bar), 500);
    meter_bar_set_value(&bar, -3);
    EXPECT_EQ(meter_bar_get_value(&bar), 0);
    int min = -1, max = -1;
    meter_bar_get_range(&bar, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 500);
}

TEST(MeterBarTest, ARefreshRepaintsOnlyTheRowsThatChanged) {
    QWidget host;
    host.resize(40, 260);
    auto* bar = meter_bar_create(&host);
    bar->setGeometry(10, 10, 12, 240);
    meter_bar_set_range(bar, 0, 1000);
    meter_bar_set_value(bar, 500);
    host.show();
    QApplication::processEvents();
    PaintCounter counter;
    bar->installEventFilter(&counter);
    meter_bar_set_value(bar, 500);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    meter_bar_set_value(bar, 600); // rows 240 - 600 * 240 / 1000 = 96 .. 119 light up
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(counter.last, QRect(0, 96, 12, 24));
}

TEST(MeterBarTest, PicturesAndDrawing) {
    MeterBar bar;
    meter_bar_set_range(&bar, 0, 1000);
    bar.resize(12, 240);
    const QImage& lit = bar.lit_image();
    const QImage& unlit = bar.unlit_image();
    ASSERT_FALSE(lit.isNull());
    ASSERT_EQ(lit.size(), QSize(12, 240));
    // Centre column, far from the blends: red 0..20, yellow 20..100, green below.
    EXPECT_EQ(lit.pixelColor(6, 8), rgb565(0xD0A2));
    EXPECT_EQ(lit.pixelColor(6, 60), rgb565(0xBD20));
    EXPECT_EQ(lit.pixelColor(6, 180), rgb565(0x0406));
    // The yellow-green boundary (row 240 - 583 * 240 / 1000) is a blend:
    // neither colour in its middle.
    const QColor mid = lit.pixelColor(6, 101);
    EXPECT_NE(mid, rgb565(0xBD20));
    EXPECT_NE(mid, rgb565(0x0406));
    EXPECT_EQ(unlit.pixelColor(6, 60), QColor(Qt::black));
    // Corners are cut round: transparent outside the pill.
    EXPECT_EQ(lit.pixelColor(0, 0).alpha(), 0);
    // Drawn: unlit above the level, lit from the level down.
    meter_bar_set_value(&bar, 583);
    QImage shot(12, 240, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::white);
    bar.render(&shot);
    EXPECT_EQ(shot.pixelColor(6, 60), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(6, 180), rgb565(0x0406));
    // Too small for three segments: nothing is rendered.
    bar.resize(12, 2);
    EXPECT_TRUE(bar.lit_image().isNull());
}

TEST(GrMeterTest, RangeValueAndIndicator) {
    GrMeter g;
    g.resize(12, 200);
    EXPECT_EQ(g.value(), 50);
    EXPECT_EQ(g.indicator_height(), 100);
    gr_meter_set_range(&g, 10, 10); // refused
    EXPECT_EQ(g.range_max(), 100);
    gr_meter_set_range(&g, 0, 40); // clamps the value
    EXPECT_EQ(g.value(), 40);
    EXPECT_EQ(g.indicator_height(), 200);
    const struct {
        int in, value, height;
    } cases[] = {{-5, 0, 0}, {10, 10, 50}, {30, 30, 150}, {99, 40, 200}};
    for (const auto& c : cases) {
        gr_meter_set_value(&g, c.in);
        EXPECT_EQ(g.value(), c.value) << c.in;
        EXPECT_EQ(g.indicator_height(), c.height) << c.in;
    }
}

TEST(MeterScreens, Levels) {
    QWidget row;
    row.setAutoFillBackground(true);
    QPalette pal = row.palette();
    pal.setColor(QPalette::Window, rgb565(0x1988));
    row.setPalette(pal);
    row.resize(260, 340);
    // Levels and the bar values the 13-mark scale gives them (of 1000):
    // nothing, mark 1 of 12, mark 7, mark 10, the top; a stereo bar
    // without a scale at mark 9.
    const struct {
        int db, value;
        bool scale;
    } meters[] = {{-128, 0, true}, {-30, 83, true},  {0, 583, true},
                  {7, 833, true},  {14, 1000, true}, {4, 750, false}};
    std::vector<Meter*> shown;
    int x = 8;
    for (const auto& m : meters) {
        auto* meter = meter_create(&row);
        if (!m.scale) {
            meter->set_scale_visible(false);
            meter->set_bar_width(8);
        }
        meter->move(x, 10);
        meter->resize(meter->sizeHint());
        meter_set_level(meter, m.db, 0);
        x += meter->width() + (m.scale ? 12 : 8);
        shown.push_back(meter);
    }
    auto* g = gr_meter_create(&row);
    g->move(x + 12, 10);
    gr_meter_set_value(g, 30);
    row.show();
    save_screenshot(&row, QStringLiteral("meters"));
    const QImage img = row.grab().toImage();

    // Down the middle of each bar: lit from its level to the bottom, green
    // up to 583, yellow up to 916, red above; black above the level. The
    // samples keep clear of the blends around 583 and 916.
    const QColor black(Qt::black), green = rgb565(0x0406), yellow = rgb565(0xBD20);
    const QColor red = rgb565(0xD0A2);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect bar(shown[i]->bar()->mapTo(&row, QPoint(0, 0)), shown[i]->bar()->size());
        const int h = bar.height();
        for (int v : {40, 300, 700, 800, 975}) {
            const QColor want = v > meters[i].value ? black
                                : v < 583           ? green
                                : v < 916           ? yellow
                                                    : red;
            const QPoint at(bar.center().x(), bar.top() + h - v * h / 1000);
            EXPECT_TRUE(colour_near(img.pixelColor(at), want)) << meters[i].db << " dB at " << v;
        }
    }
    // The gain-reduction meter fills from the top: 30 of 100 in 200 rows.
    const QPoint gr = g->pos() + QPoint(6, 0);
    EXPECT_TRUE(colour_near(img.pixelColor(gr + QPoint(0, 30)), rgb565(0xC800)));
    EXPECT_TRUE(colour_near(img.pixelColor(gr + QPoint(0, 100)), rgb565(0x6000)));
}

} // namespace
