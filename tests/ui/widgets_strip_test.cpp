/*
 * Tests two composite strip widgets, ChannelStrip and FaderStrip. Every button or fader reports a
 * numeric code through one callback, which record stores in a Calls. Optional parts are created
 * once and placed in a fixed order, setters change state without firing callbacks, values are
 * formatted as dB text, and fonts reach the child controls. The fixtures register record<> with
 * their own Calls, then size, show and process events so the layouts are applied before geometry
 * is read. A final screenshot checks strip, button and value colours and where each fader's knob
 * sprite lands.
 */
#include "picture.h"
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

// codes keeps every reported code in order, and strip holds the strip from the most recent call.
struct Calls {
    std::vector<int> codes;
    void* strip = nullptr;
};

// The callback casts the user pointer back to Calls, so it must be registered with a Calls* as
// that pointer.
template <class Strip> void record(Strip* s, int code, void* user) {
    auto* calls = static_cast<Calls*>(user);
    calls->codes.push_back(code);
    calls->strip = s;
}

// Grabs a strip's fader knob and drags it to the top.
void drag_fader_to_top(Fader* f) {
    // The drag starts at the knob's centre, so the press grabs the knob rather than the track. It
    // is then moved and released at y 0, above the top of the travel.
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
        // Processing events here lets the layout size the children before any test reads their
        // geometry.
        QApplication::processEvents();
    }
    ChannelStrip s;
    Calls calls;
};

TEST_F(ChannelStripFixture, EveryControlReportsItsCode) {
    GradButton* enter = channel_strip_add_enter(&s);
    GradButton* off = channel_strip_add_off(&s);
    // A second add_* call returns the existing button instead of making another.
    EXPECT_EQ(channel_strip_add_enter(&s), enter); // created once
    EXPECT_EQ(channel_strip_add_off(&s), off);
    QApplication::processEvents();
    // The codes the pages switch on: ENTER 1, OFF 2, MUTE 3, SOLO 4, fader 5.
    const struct {
        QWidget* control;
        int code;
    } cases[] = {{enter, 1}, {off, 2}, {s.mute_button(), 3}, {s.solo_button(), 4}};
    for (const auto& c : cases) {
        calls.codes.clear();
        QTest::mouseClick(c.control, Qt::LeftButton);
        // Each click must give exactly one code, so a toggle that reported twice would fail here.
        EXPECT_EQ(calls.codes, std::vector<int>{c.code}) << c.code;
        EXPECT_EQ(calls.strip, &s);
    }
    EXPECT_TRUE(s.mute_button()->isChecked()); // MUTE, SOLO and OFF toggle
    EXPECT_TRUE(off->isChecked());
    EXPECT_FALSE(enter->isCheckable());
    calls.codes.clear();
    // Dragging to the top reports code 5 once and leaves the fader at 10.0, its highest value.
    drag_fader_to_top(s.fader());
    EXPECT_EQ(calls.codes, std::vector<int>{5});
    EXPECT_FLOAT_EQ(fader_get_value(s.fader()), 10.0f);
}

// The value label, OFF and ENTER are added in reverse order, yet the column always places them in
// a fixed order. The fader is held in a container widget, which is what the layout lists.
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
    // 90 percent of 84 is 75.6, truncated to 75.
    EXPECT_EQ(s.value_label()->width(), 75) << "90 percent of 84";
    EXPECT_EQ(s.mute_button()->height(), 32);
    EXPECT_EQ(s.mute_button()->width(), 80) << "84 less the padding";
}

// The name label stays hidden until a name is set, and an empty name hides it again. Values show
// one decimal and "dB". -120 and below shows minus infinity, and anything above 10 is shown as
// 10.0dB.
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
    // None of the setters above fired the callback.
    EXPECT_TRUE(calls.codes.empty());
}

// A font set on the strip reaches its buttons and labels, even the OFF button added afterwards,
// while the fader stays at 10 pixels.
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

// During a drag the label follows the fader, and an incoming value changes neither. That value is
// dropped, so it has to be sent again after release before the label shows -30.0dB.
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
    EXPECT_FLOAT_EQ(fader_get_value(f), 10.0f);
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

// On a FaderStrip the fader reports both a click (4) and a value change (5), and L and R report 6
// and 7 once add_lr has made them.
TEST_F(FaderStripFixture, EveryControlReportsItsCode) {
    fader_strip_add_lr(&s, true);
    QApplication::processEvents();
    // Name 1, M 2, S 3, fader clicked 4, fader moved 5, L 6, R 7.
    const struct {
        QWidget* control;
        int code;
    } cases[] = {{s.name_button(), 1},
                 {s.mute_button(), 2},
                 {s.solo_button(), 3},
                 {s.left_button(), 6},
                 {s.right_button(), 7}};
    for (const auto& c : cases) {
        calls.codes.clear();
        QTest::mouseClick(c.control, Qt::LeftButton);
        EXPECT_EQ(calls.codes, std::vector<int>{c.code}) << c.code;
        EXPECT_EQ(calls.strip, &s);
    }
    // A press and release on the fader is a click, even away from the knob.
    calls.codes.clear();
    // A point 5 pixels above the fader's bottom edge is on the track but away from the knob, yet
    // press and release still count as a click.
    const QPoint track_bottom(s.fader()->width() / 2, s.fader()->height() - 5);
    press_at(s.fader(), track_bottom);
    release_at(s.fader(), track_bottom);
    EXPECT_EQ(calls.codes, std::vector<int>{4});
    calls.codes.clear();
    drag_fader_to_top(s.fader());
    // A drag reports the value change first and the click on release, and it updates the label.
    EXPECT_EQ(calls.codes, (std::vector<int>{5, 4})) << "value changed, then clicked";
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("10.0dB"));
}

TEST_F(FaderStripFixture, LayoutAndSetters) {
    EXPECT_EQ(s.name_button()->text(), QStringLiteral("CHx"));
    // Before any value is set, the label reads "0.0" with no unit. A set value adds "dB", as
    // -5.0dB shows.
    EXPECT_EQ(s.value_label()->text(), QStringLiteral("0.0"));
    // 13 percent of 274 is 35.62, truncated to 35. 12 percent is 32.88, truncated to 32.
    EXPECT_EQ(s.name_button()->height(), 35) << "13 percent of 274";
    EXPECT_EQ(s.mute_button()->parentWidget()->height(), 32) << "12 percent";
    EXPECT_EQ(s.lr_column(), nullptr);
    // add_lr(false) creates the L/R column but keeps it hidden, and a later add_lr(true) shows the
    // same column, 20 wide at the top left.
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
    // The label's right edge is the box's last pixel column and its top is y 0, which puts it at
    // the fader's top right.
    EXPECT_EQ(s.value_label()->geometry().right(), box->width() - 1);
    EXPECT_EQ(s.value_label()->y(), 0);
    const QLabel* v = s.value_label();
    EXPECT_EQ(v->palette().color(v->foregroundRole()), QColor(Qt::white));
    EXPECT_TRUE(calls.codes.empty());
}

// Four strips side by side on black: a plain channel strip, a checked DCA strip with every
// optional part, a fader strip, and a fader strip with L/R in 0 dB mode. The test grabs them once
// and reads pixels relative to each widget.
TEST(StripScreens, States) {
    QWidget row;
    row.setAutoFillBackground(true);
    QPalette pal = row.palette();
    pal.setColor(QPalette::Window, Qt::black);
    row.setPalette(pal);
    row.resize(4 * 92 + 8, 440);
    auto* plain = channel_strip_create(&row);
    plain->move(8, 10);
    channel_strip_set_name(plain, QStringLiteral("CH1"));
    channel_strip_set_value(plain, -10.0f);
    auto* full = channel_strip_create(&row);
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
    auto* fs = fader_strip_create(&row);
    fs->move(192, 10);
    fader_strip_set_name(fs, QStringLiteral("CH3"));
    fader_strip_set_value(fs, -20.0f);
    auto* lr = fader_strip_create(&row);
    lr->move(276, 10);
    fader_strip_set_name(lr, QStringLiteral("DIGI"));
    fader_strip_add_lr(lr, true);
    lr->left_button()->setChecked(true);
    fader_strip_set_mute(lr, true);
    fader_set_mode(lr->fader(), FADER_MODE_0DB);
    fader_strip_set_value(lr, -3.3f);
    row.show();
    QApplication::processEvents();
    save_screenshot(&row, QStringLiteral("strips"));
    const QImage img = row.grab().toImage();
    // Maps a point local to a widget into the row's coordinates and reads the grabbed pixel there.
    const auto at = [&](const QWidget* w, int x, int y) {
        return img.pixelColor(w->mapTo(&row, QPoint(x, y)));
    };

    // The strips' own colours, inside the border: the checked one blue
    // with a light blue border.
    EXPECT_TRUE(colour_near(at(plain, 1, 200), rgb565(0x1988)));
    // The checked strip shows its fill at x 1 and its border colour at x 0.
    EXPECT_TRUE(colour_near(at(full, 1, 200), rgb565(0x2ACF)));
    EXPECT_TRUE(colour_near(at(full, 0, 200), rgb565(0x4D3A)));
    EXPECT_TRUE(colour_near(at(fs, 1, 200), rgb565(0x1988)));

    // Buttons half way down their gradient: grey unless checked, then in
    // their scheme's colours.
    const std::uint16_t grey[] = {0x5AEB, 0x3186}, red[] = {0xE002, 0x7800};
    const std::uint16_t orange[] = {0xF4C0, 0x6A40}, green[] = {0x156C, 0x0286};
    const struct {
        const char* what;
        QWidget* button;
        const std::uint16_t* colours;
    } buttons[] = {
        {"CH1 MUTE", plain->mute_button(), grey},   {"CH1 SOLO", plain->solo_button(), grey},
        {"DCA1 ENTER", full->enter_button(), grey}, {"DCA1 OFF on", full->off_button(), green},
        {"DCA1 MUTE on", full->mute_button(), red}, {"DCA1 SOLO on", full->solo_button(), orange},
        {"CH3 name", fs->name_button(), grey},      {"CH3 M", fs->mute_button(), grey},
        {"CH3 S", fs->solo_button(), grey},         {"DIGI M on", lr->mute_button(), red},
        {"DIGI S", lr->solo_button(), grey},
    };
    for (const auto& b : buttons) {
        const int h = b.button->height();
        // t is where the sampled pixel's centre falls down the gradient. For a height of 32, t is
        // 16.5 / 32, about 0.516.
        const double t = (h / 2 + 0.5) / h;
        EXPECT_TRUE(
            colour_near(at(b.button, 3, h / 2), colour_between(b.colours[0], b.colours[1], t), 3))
            << b.what;
    }
    // L and R: blue when checked, else a translucent grey darker than it.
    EXPECT_TRUE(colour_near(at(lr->left_button(), 2, 9), rgb565(0x34DF)));
    // The unchecked R button must be darker than the grey it is compared with, not equal to a
    // fixed colour.
    EXPECT_LT(at(lr->right_button(), 2, 9).lightness(), rgb565(0x5AEB).lightness());
    // DCA1's value box, its gradient half way down, with the value in white.
    StripValueLabel* value = full->value_label();
    // The value box is sampled half way down its gradient with a tolerance of 4. light_ink must
    // find text pixels inside each value label.
    EXPECT_TRUE(
        colour_near(at(value, 3, value->height() / 2), colour_between(0x5AEB, 0x3186, 0.5), 4));
    const QRect value_box(value->mapTo(&row, QPoint(0, 0)), value->size());
    EXPECT_FALSE(light_ink(img, value_box).isEmpty());
    const QRect fs_value(fs->value_label()->mapTo(&row, QPoint(0, 0)), fs->value_label()->size());
    EXPECT_FALSE(light_ink(img, fs_value).isEmpty());

    // Each knob (40 x 24) stands where its law puts the value: -10 dB at
    // 533, 0 dB at 800, -20 dB at 433 and, on the fader up to 0 dB,
    // -3.3 dB (entry 42 of 48) at 875. The FaderStrip's track is 4 pixels
    // right of the middle. High up, the knob's left edge passes under the
    // translucent L/R column: its first 4 columns are not looked for.
    const QImage full_knob = res_image("res/common/img_slider_small.png").toImage();
    // The sprite search needs the 40x24 knob image, so the test stops if the resource has another
    // size.
    ASSERT_EQ(full_knob.size(), QSize(40, 24));
    // The first 4 columns are cut away because the translucent L/R column can cover the knob's
    // left edge. That is why the expected x below adds 4.
    const QImage knob = full_knob.copy(4, 0, 36, 24);
    const struct {
        const char* what;
        Fader* fader;
        int position, x_offset;
    } knobs[] = {{"CH1", plain->fader(), 533, 0},
                 {"DCA1", full->fader(), 800, 0},
                 {"CH3", fs->fader(), 433, 4},
                 {"DIGI", lr->fader(), 875, 4}};
    for (const auto& k : knobs) {
        const QMargins pad = k.fader->contentsMargins();
        const int top = 12 + pad.top(), bottom = k.fader->height() - pad.bottom() - 12;
        // The knob's centre y falls from the travel's bottom by position per mille of the travel
        // length. For example, with height 300 and padding 2, top is 14, bottom is 286, and 533
        // gives 286 - 273 * 533 / 1000 = 141.
        const int y = bottom - (bottom - top + 1) * k.position / 1000;
        const QPoint origin = k.fader->mapTo(&row, QPoint(0, 0));
        const QPoint found = find_sprite(img, knob, QRect(origin, k.fader->size()));
        // The sprite's origin is the knob centre (width / 2 plus the track offset) minus half the
        // 40-pixel width plus the 4 cropped columns, and y minus half of its 24-pixel height.
        EXPECT_EQ(found - origin, QPoint(k.fader->width() / 2 + k.x_offset - 20 + 4, y - 12))
            << k.what;
    }
    EXPECT_EQ(plain->fader()->contentsMargins().top(), 2) << "padding 2 above and below";
    EXPECT_EQ(plain->fader()->contentsMargins().bottom(), 2);
}

} // namespace
