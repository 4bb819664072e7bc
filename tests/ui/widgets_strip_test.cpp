#include "screenshot.h"
#include "ui/res/resources.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"
#include "ui/widgets/strip_value_label.h"
#include "widget_events.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Calls {
    std::vector<int> codes;
    void* strip = nullptr;
};

template <class Strip> void record(Strip* s, int code, void* user) {
    auto* calls = static_cast<Calls*>(user);
    calls->codes.push_back(code);
    calls->strip = s;
}

// Grabs a strip's fader knob and drags it to the top.
void drag_fader_to_top(Fader* f) {
    const QRect k = f->knob_rect();
    const QPoint at(k.x() + k.width() / 2, k.y() + k.height() / 2);
    press_at(f, at);
    move_to(f, QPoint(at.x(), 0));
    release_at(f, QPoint(at.x(), 0));
}

struct ChannelStripFixture : ::testing::Test {
    ChannelStripFixture() {
        channel_strip_set_cb(&s, record<ChannelStrip>, &calls);
        s.resize(84, 420);
        s.show();
        QApplication::processEvents();
    }
    ChannelStrip s;
    Calls calls;
};

TEST_F(ChannelStripFixture, EveryControlReportsItsCode) {
    GradButton* enter = channel_strip_add_enter(&s);
    GradButton* off = channel_strip_add_off(&s);
    EXPECT_EQ(channel_strip_add_enter(&s), enter); // created once
    EXPECT_EQ(channel_strip_add_off(&s), off);
    QApplication::processEvents();
    const struct {
        QWidget* control;
        int code;
    } cases[] = {{enter, CHANNEL_STRIP_ENTER},
                 {off, CHANNEL_STRIP_OFF},
                 {s.mute_button(), CHANNEL_STRIP_MUTE},
                 {s.solo_button(), CHANNEL_STRIP_SOLO}};
    for (const auto& c : cases) {
        calls.codes.clear();
        QTest::mouseClick(c.control, Qt::LeftButton);
        EXPECT_EQ(calls.codes, std::vector<int>{c.code}) << c.code;
        EXPECT_EQ(calls.strip, &s);
    }
    EXPECT_TRUE(s.mute_button()->isChecked()); // MUTE, SOLO and OFF toggle
    EXPECT_TRUE(off->isChecked());
    EXPECT_FALSE(enter->isCheckable());
    calls.codes.clear();
    drag_fader_to_top(s.fader());
    EXPECT_EQ(calls.codes, std::vector<int>{CHANNEL_STRIP_FADER});
    EXPECT_FLOAT_EQ(s.fader()->value(), 10.0f);
}

TEST_F(ChannelStripFixture, PartsSitInTheirOrder) {
    channel_strip_add_value_label(&s);
    channel_strip_add_off(&s);
    channel_strip_add_enter(&s);
    EXPECT_EQ(channel_strip_add_value_label(&s), s.value_label());
    auto* column = static_cast<QBoxLayout*>(s.layout());
    const std::vector<QWidget*> want = {
        s.name_label(),  s.enter_button(),          s.off_button(), s.mute_button(),
        s.solo_button(), s.fader()->parentWidget(), s.value_label()};
    ASSERT_EQ(column->count(), int(want.size()));
    for (int i = 0; i < column->count(); ++i)
        EXPECT_EQ(column->itemAt(i)->widget(), want[i]) << i;
    QApplication::processEvents();
    EXPECT_EQ(s.value_label()->width(), 84 * 9 / 10);
    EXPECT_EQ(s.mute_button()->height(), 32);
    EXPECT_EQ(s.mute_button()->width(), 80);
}

TEST_F(ChannelStripFixture, SettersChangeStateWithoutCallbacks) {
    channel_strip_add_value_label(&s);
    EXPECT_TRUE(s.name_label()->isHidden());
    channel_strip_set_name_fmt(&s, "DCA%d", 3);
    EXPECT_EQ(s.name_label()->text(), QStringLiteral("DCA3"));
    const QLabel* n = s.name_label();
    EXPECT_EQ(n->palette().color(n->foregroundRole()), QColor(Qt::white));
    EXPECT_FALSE(s.name_label()->isHidden());
    channel_strip_set_name(&s, QString());
    EXPECT_TRUE(s.name_label()->isHidden());
    channel_strip_set_mute(&s, true);
    channel_strip_set_solo(&s, true);
    EXPECT_TRUE(s.mute_button()->isChecked());
    EXPECT_TRUE(s.solo_button()->isChecked());
    const struct {
        float db;
        const char* text;
    } values[] = {{0.0f, "0.0dB"},    {-120.0f, "-\u221e"}, {10.0f, "10.0dB"},
                  {-9.66f, "-9.7dB"}, {-200.0f, "-\u221e"}, {15.0f, "10.0dB"}};
    for (const auto& v : values) {
        channel_strip_set_value(&s, v.db);
        EXPECT_EQ(s.value_label()->text(), QString::fromUtf8(v.text)) << v.db;
    }
    EXPECT_TRUE(calls.codes.empty());
}

TEST_F(ChannelStripFixture, ButtonsAndLabelsWriteInTheStripsFont) {
    channel_strip_add_enter(&s);
    channel_strip_add_value_label(&s);
    s.setFont(font_20());
    for (QWidget* w : std::vector<QWidget*>{s.enter_button(), s.mute_button(), s.solo_button(),
                                            s.name_label(), s.value_label()})
        EXPECT_EQ(w->font().pixelSize(), 20);
    EXPECT_EQ(s.fader()->font().pixelSize(), 10); // the fader keeps its own
    channel_strip_add_off(&s);                    // a part added later too
    EXPECT_EQ(s.off_button()->font().pixelSize(), 20);
}

TEST_F(ChannelStripFixture, AValueArrivingDuringADragChangesNeitherKnobNorLabel) {
    channel_strip_add_value_label(&s);
    channel_strip_set_value(&s, 0.0f);
    Fader* f = s.fader();
    const QRect k = f->knob_rect();
    const QPoint at(k.x() + k.width() / 2, k.y() + k.height() / 2);
    press_at(f, at);
    move_to(f, QPoint(at.x(), 0));
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("10.0dB")); // follows the drag
    channel_strip_set_value(&s, -30.0f);
    EXPECT_FLOAT_EQ(f->value(), 10.0f);
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("10.0dB"));
    release_at(f, QPoint(at.x(), 0));
    channel_strip_set_value(&s, -30.0f);
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("-30.0dB"));
}

struct FaderStripFixture : ::testing::Test {
    FaderStripFixture() {
        fader_strip_set_cb(&s, record<FaderStrip>, &calls);
        s.resize(76, 274);
        s.show();
        QApplication::processEvents();
    }
    FaderStrip s;
    Calls calls;
};

TEST_F(FaderStripFixture, EveryControlReportsItsCode) {
    fader_strip_add_lr(&s, true);
    QApplication::processEvents();
    const struct {
        QWidget* control;
        int code;
    } cases[] = {{s.name_button(), FADER_STRIP_NAME},
                 {s.mute_button(), FADER_STRIP_MUTE},
                 {s.solo_button(), FADER_STRIP_SOLO},
                 {s.left_button(), FADER_STRIP_LEFT},
                 {s.right_button(), FADER_STRIP_RIGHT}};
    for (const auto& c : cases) {
        calls.codes.clear();
        QTest::mouseClick(c.control, Qt::LeftButton);
        EXPECT_EQ(calls.codes, std::vector<int>{c.code}) << c.code;
        EXPECT_EQ(calls.strip, &s);
    }
    // A press and release on the fader is a click, even away from the knob.
    calls.codes.clear();
    const QPoint track_bottom(s.fader()->width() / 2, s.fader()->height() - 5);
    press_at(s.fader(), track_bottom);
    release_at(s.fader(), track_bottom);
    EXPECT_EQ(calls.codes, std::vector<int>{FADER_STRIP_FADER_CLICKED});
    calls.codes.clear();
    drag_fader_to_top(s.fader());
    EXPECT_EQ(calls.codes, (std::vector<int>{FADER_STRIP_FADER, FADER_STRIP_FADER_CLICKED}));
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("10.0dB"));
}

TEST_F(FaderStripFixture, LayoutAndSetters) {
    EXPECT_EQ(s.name_button()->text(), QStringLiteral("CHx"));
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(s.name_button()->height(), 274 * 13 / 100);
    EXPECT_EQ(s.mute_button()->parentWidget()->height(), 274 * 12 / 100);
    EXPECT_EQ(s.lr_column(), nullptr);
    fader_strip_add_lr(&s, false);
    QWidget* lr = s.lr_column();
    ASSERT_NE(lr, nullptr);
    EXPECT_TRUE(lr->isHidden());
    fader_strip_add_lr(&s, true);
    EXPECT_EQ(s.lr_column(), lr); // created once
    EXPECT_FALSE(lr->isHidden());
    EXPECT_EQ(lr->width(), 20);
    EXPECT_EQ(lr->pos(), QPoint(0, 0));
    fader_strip_set_name(&s, QStringLiteral("CH12"));
    fader_strip_set_mute(&s, true);
    fader_strip_set_solo(&s, true);
    fader_strip_set_value(&s, -5.0f);
    EXPECT_EQ(s.name_button()->text(), QStringLiteral("CH12"));
    EXPECT_TRUE(s.mute_button()->isChecked());
    EXPECT_TRUE(s.solo_button()->isChecked());
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("-5.0dB"));
    // The value sits at the fader's top right.
    QWidget* box = s.fader()->parentWidget();
    EXPECT_EQ(s.value_label()->geometry().right(), box->width() - 1);
    EXPECT_EQ(s.value_label()->y(), 0);
    const QLabel* v = s.value_label();
    EXPECT_EQ(v->palette().color(v->foregroundRole()), QColor(Qt::white));
    EXPECT_TRUE(calls.codes.empty());
}

TEST(StripScreens, States) {
    QWidget row;
    row.setAutoFillBackground(true);
    QPalette pal = row.palette();
    pal.setColor(QPalette::Window, Qt::black);
    row.setPalette(pal);
    row.resize(4 * 92 + 8, 440);
    auto* plain = new ChannelStrip(&row);
    plain->move(8, 10);
    channel_strip_set_name(plain, QStringLiteral("CH1"));
    channel_strip_set_value(plain, -10.0f);
    auto* full = new ChannelStrip(&row);
    full->move(100, 10);
    channel_strip_set_name(full, QStringLiteral("DCA1"));
    channel_strip_add_enter(full);
    channel_strip_add_off(full)->setChecked(true);
    channel_strip_add_value_label(full);
    channel_strip_set_mute(full, true);
    channel_strip_set_solo(full, true);
    channel_strip_set_value(full, 0.0f);
    full->setCheckable(true);
    full->setChecked(true);
    auto* fs = new FaderStrip(&row);
    fs->move(192, 10);
    fader_strip_set_name(fs, QStringLiteral("CH3"));
    fader_strip_set_value(fs, -20.0f);
    auto* lr = new FaderStrip(&row);
    lr->move(276, 10);
    fader_strip_set_name(lr, QStringLiteral("DIGI"));
    fader_strip_add_lr(lr, true);
    lr->left_button()->setChecked(true);
    fader_strip_set_mute(lr, true);
    lr->fader()->set_mode(FADER_MODE_0DB);
    fader_strip_set_value(lr, -3.3f);
    row.show();
    QApplication::processEvents();
    save_screenshot(&row, QStringLiteral("strips"));
}

} // namespace
