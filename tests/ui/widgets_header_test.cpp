// The editor header's widgets: the channel stepper and the bank panels.
#include "screenshot.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/widgets/bank_panel.h"
#include "ui/widgets/channel_stepper.h"
#include "widget_events.h"

#include <QHBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records each direction the stepper reports, in call order, so a case can tell both whether the
// callback fired and how often. The callback casts user straight back to StepRecord, so the
// pointer handed to stepper_set_cb must be a StepRecord that outlives the stepper.
struct StepRecord {
    std::vector<int> directions;
    static void cb(ChannelStepper*, int direction, void* user) {
        static_cast<StepRecord*>(user)->directions.push_back(direction);
    }
};

// Each case presses, moves the fake clock on by the hold time and releases. Only a press and
// release on the same arrow, held for less than LONG_PRESS_MS, reports a direction, and it reports
// it exactly once. A hold of exactly LONG_PRESS_MS reports nothing, so the limit is exclusive.
TEST(ChannelStepper, OnlyShortClicksOnTheArrowsStep) {
    FakeClock clock;
    std::unique_ptr<ChannelStepper> s(stepper_create(nullptr));
    s->show();
    // The size and the text CH1 are checked before any setter runs, so they are what
    // stepper_create gives.
    EXPECT_EQ(s->size(), QSize(120, 60));
    EXPECT_EQ(s->text(), QStringLiteral("CH1"));
    StepRecord rec;
    stepper_set_cb(s.get(), StepRecord::cb, &rec);
    const QPoint left = s->arrow_rect(STEPPER_LEFT).center();
    const QPoint right = s->arrow_rect(STEPPER_RIGHT).center();
    const struct {
        const char* what;
        QPoint press, release;
        std::uint32_t held_ms;
        // Any negative direction is read as "no call expected", so it must not share a value with
        // a real arrow.
        int direction; // -1: no call
    } cases[] = {
        {"left arrow", left, left, 50, STEPPER_LEFT},
        {"right arrow", right, right, 50, STEPPER_RIGHT},
        {"just short of a long press", right, right, LONG_PRESS_MS - 1, STEPPER_RIGHT},
        {"long press", right, right, LONG_PRESS_MS, -1},
        {"the label", QPoint(60, 30), QPoint(60, 30), 50, -1},
        {"above the arrow", QPoint(left.x(), 2), QPoint(left.x(), 2), 50, -1},
        {"slid from one arrow to the other", left, right, 50, -1},
    };
    for (const auto& c : cases) {
        // Cleared for every case, so each case checks only the calls that its own press and
        // release produced.
        rec.directions.clear();
        press_at(s.get(), c.press);
        clock.advance(c.held_ms);
        release_at(s.get(), c.release);
        if (c.direction < 0)
            EXPECT_TRUE(rec.directions.empty()) << c.what;
        else
            EXPECT_EQ(rec.directions, std::vector<int>{c.direction}) << c.what;
    }
}

// An unchecked and a checked stepper sit side by side on a dark frame. The checked one's lower
// part is the colour rgb565(0x0377). The unchecked one's gradient is lighter near the top (y 3)
// than near the bottom (y 56). The right arrow's centre is pure white.
TEST(ChannelStepper, DrawsTheGradientBoxArrowsAndLabel) {
    QWidget frame;
    frame.setStyleSheet(QStringLiteral("background: #10414A"));
    auto* row = new QHBoxLayout(&frame);
    auto* normal = stepper_create(&frame);
    auto* checked = stepper_create(&frame);
    stepper_set_text(normal, QStringLiteral("CH12"));
    stepper_set_text(checked, QStringLiteral("AUX3"));
    checked->set_checked(true);
    // Both pointers are cast to QWidget* so the braced list has one element type.
    for (QWidget* w : {static_cast<QWidget*>(normal), static_cast<QWidget*>(checked)}) {
        w->setFixedSize(160, 60);
        row->addWidget(w);
    }
    // Shown before grabbing so the layout has applied the fixed 160 x 60 sizes.
    frame.show();
    const QImage n = normal->grab().toImage(), c = checked->grab().toImage();
    EXPECT_EQ(c.pixelColor(80, 50), rgb565(0x0377));
    EXPECT_GT(n.pixelColor(80, 3).lightness(), n.pixelColor(80, 56).lightness()) << "gradient";
    EXPECT_EQ(n.pixelColor(normal->arrow_rect(STEPPER_RIGHT).center()), QColor(Qt::white));
    save_screenshot(&frame, QStringLiteral("stepper_normal_checked"));
}

// Bar spacing is integer division of the free width by the number of gaps, which is the bar count
// plus one. With 14 bars of width 4 inside 120 - 2 * 4 = 112, that is 56 / 15 = 3, so bar i starts
// at 4 + 3 * (i + 1) + 4 * i: bar 0 at 7 and bar 13 at 98.
TEST(BankPanel, BarsShareTheFreeWidthEvenly) {
    std::unique_ptr<BankPanel> b(bank_panel_create(nullptr));
    b->show();
    EXPECT_EQ(b->size(), QSize(120, 60));
    EXPECT_EQ(b->title(), QStringLiteral("TITLE"));
    bank_panel_set_bars(b.get(), 14);
    ASSERT_EQ(b->bar_count(), 14);
    // 120 wide, padding 4 each side, bars 4 wide: 112 - 14 * 4 = 56 free,
    // 56 / 15 = 3 between bars.
    const int inner_left = 4, spacing = 3;
    for (int i = 0; i < 14; ++i) {
        // Freshly created bars start at 50.
        EXPECT_EQ(b->bar(i), 50) << i;
        EXPECT_EQ(b->bar_rect(i).left(), inner_left + spacing * (i + 1) + 4 * i) << i;
        EXPECT_EQ(b->bar_rect(i).width(), 4);
        EXPECT_EQ(b->bar_rect(i).bottom(), 60 - 4 - 1) << "full height of the area";
    }
    // Hidden bars leave room for the others, which spread again.
    bank_panel_hide_bar(b.get(), 0, true);
    // With bars 0 and 13 hidden, twelve remain: (112 - 48) / 13 = 4, so bar 1 is now the first one
    // and starts at 4 + 4 = 8.
    bank_panel_hide_bar(b.get(), 13, true);
    EXPECT_TRUE(b->bar_rect(0).isEmpty());
    const int spread = 4; // (112 - 12 * 4) / 13
    EXPECT_EQ(b->bar_rect(1).left(), inner_left + spread);
    EXPECT_EQ(b->bar_rect(2).left() - b->bar_rect(1).left(), spread + 4);
    // At 240 wide the inner width is 232: (232 - 48) / 13 = 14, so bar 1 moves to 4 + 14 = 18.
    b->resize(240, 60); // a wider panel spreads them further: (232 - 48) / 13
    EXPECT_EQ(b->bar_rect(1).left(), inner_left + 14);

    // Values are clamped to 0..100. Indices outside 0..13 change nothing, and bar() reads 0 for
    // them.
    const struct {
        int index, value, expect;
    } cases[] = {{3, 80, 80}, {3, 150, 100}, {3, -5, 0}, {14, 70, 0}, {-1, 70, 0}};
    for (const auto& c : cases) {
        bank_panel_set_bar(b.get(), c.index, c.value);
        EXPECT_EQ(b->bar(c.index), c.expect) << c.index << " " << c.value;
    }
    // Setting the count again resets every bar to 50 and shows any bar that was hidden.
    bank_panel_set_bars(b.get(), 2); // fresh bars at 50
    EXPECT_EQ(b->bar_count(), 2);
    EXPECT_EQ(b->bar(1), 50);
    EXPECT_FALSE(b->bar_hidden(1));
}

// Six panels in a row, with different bar counts and values from (k * 37 + i * 11) % 101, which
// stays within 0..100. Once they are in a radio group, clicking a panel checks it and unchecks the
// one checked before.
TEST(BankPanel, PanelsFormARadioGroupAndDrawTheirLevels) {
    QWidget frame;
    frame.setStyleSheet(QStringLiteral("background: #10414A"));
    auto* row = new QHBoxLayout(&frame);
    row->setSpacing(2);
    const char* titles[] = {"CH1-14", "CH15-28", "CH29-FX", "AUX1-14", "DCA1-8", "MAIN"};
    const int bars[] = {14, 14, 9, 14, 8, 2};
    std::vector<BankPanel*> panels;
    for (int i = 0; i < 6; ++i) {
        BankPanel* p = bank_panel_create(&frame);
        bank_panel_set_title(p, QString::fromLatin1(titles[i]));
        bank_panel_set_bars(p, bars[i]);
        for (int k = 0; k < bars[i]; ++k)
            bank_panel_set_bar(p, k, (k * 37 + i * 11) % 101);
        p->setFixedSize(120, 60);
        row->addWidget(p);
        panels.push_back(p);
    }
    bank_panel_hide_bar(panels[2], 4, true);
    std::vector<QAbstractButton*> members(panels.begin(), panels.end());
    // Declared after frame, so the group is destroyed first, while the panels it was given still
    // exist.
    std::unique_ptr<RadioGroup> group(radio_group_create(members.data(), 6));
    frame.show();
    QTest::mouseClick(panels[3], Qt::LeftButton);
    EXPECT_TRUE(panels[3]->isChecked());
    QTest::mouseClick(panels[0], Qt::LeftButton);
    EXPECT_TRUE(panels[0]->isChecked());
    EXPECT_FALSE(panels[3]->isChecked());

    BankPanel* p = panels[5];
    bank_panel_set_bar(p, 0, 100);
    bank_panel_set_bar(p, 1, 0);
    const QImage img = p->grab().toImage();
    const QRect full = p->bar_rect(0), empty = p->bar_rect(1);
    EXPECT_EQ(img.pixelColor(full.center()), rgb565(0x0780)) << "lit bar";
    // Sampled 6 pixels below the top of an empty bar, where only the unlit track is drawn.
    EXPECT_NE(img.pixelColor(empty.center().x(), empty.top() + 6), rgb565(0x0780)) << "dim track";
    EXPECT_EQ(panels[0]->grab().toImage().pixelColor(2, 30), rgb565(0x0377)) << "checked";
    save_screenshot(&frame, QStringLiteral("bank_panels"));
}

} // namespace
