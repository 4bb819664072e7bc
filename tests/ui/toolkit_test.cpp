/*
 * Unit tests for the toolkit: RGB565 colour conversion, resource paths, fonts and images, the
 * button types, radio groups, press watchers, the page stack, toasts, the busy overlay and
 * deferred calls, and Box flex layout. Toasts are timed with a hand-moved clock installed through
 * ui_set_clock, so their expiry can be checked in exact steps of toast_poll. Drawing is checked by
 * grabbing widgets and sampling pixels against rgb565 colours. Some tests also save a screenshot
 * through save_screenshot for a person to look at.
 */
#include "picture.h"
#include "screenshot.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/ui_clock.h"
#include "ui/toolkit/value_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each 5- or 6-bit field is widened by repeating its top bits. For 0x5AEB, red 11 becomes
// (11<<3)|(11>>2)=90 (0x5a), green 23 becomes (23<<2)|(23>>4)=93 (0x5d), and blue 11 becomes 0x5a.
TEST(Colors, Rgb565ExpandsByBitReplication) {
    const struct {
        std::uint16_t c;
        const char* hex;
    } cases[] = {{0x5AEB, "#5a5d5a"}, {0xFFFF, "#ffffff"}, {0x0000, "#000000"}, {0x34DF, "#319aff"},
                 {0xE002, "#e70010"}, {0x156C, "#10ae63"}, {0x2104, "#212021"}};
    for (const auto& c : cases)
        EXPECT_EQ(rgb565(c.c).name(), QString::fromLatin1(c.hex)) << c.hex;
    // White darkened by 127 out of 255 is expected to land at 0x8410, near half of each channel's
    // range.
    EXPECT_EQ(color_darken(0xFFFF, 127), 0x8410);
}

TEST(Resources, PathsFontsAndImages) {
    EXPECT_EQ(res_path("res/media/img_disc_body.png"),
              QStringLiteral(":/res/media/img_disc_body.png"));
    // Paths are lower-cased and given the ":/" resource prefix, so a path's letter case does not
    // matter.
    EXPECT_EQ(res_path("RES/COMMON/IMG_BACK.PNG"), QStringLiteral(":/res/common/img_back.png"));
    EXPECT_TRUE(font_path().endsWith(QStringLiteral(".ttf"), Qt::CaseInsensitive));
    // Fonts are cached per size, so the same size gives back the same object.
    EXPECT_EQ(&font_of_size(24), &font_of_size(24));
    EXPECT_EQ(font_of_size(24).pixelSize(), 24);
    // Sizes 0 and 65 lie outside the range the fonts are made for, and both fall back to the
    // application font's family.
    EXPECT_EQ(font_of_size(0).family(), QApplication::font().family());
    EXPECT_EQ(font_of_size(65).family(), QApplication::font().family());
    // The face draws both scripts of the interface.
    const QFontMetrics fm(font_16());
    // Latin letters, digits, CJK characters and the infinity sign must all be present in the one
    // face.
    for (char32_t ch : {U'A', U'z', U'0', U'%', U'静', U'音', U'\u221e'})
        EXPECT_TRUE(fm.inFontUcs4(ch)) << static_cast<unsigned>(ch);
    for (const char* p :
         {"res/common/img_slider_normal.png", "res/media/img_disc_body.png",
          "res/setting/png_icon_wifi_conn.png", "res/assets/arrow/img_arrow_up.png"})
        EXPECT_FALSE(res_image(p).isNull()) << p;
    // Images are cached per path, and a path that does not exist gives a null image, not a
    // failure.
    EXPECT_EQ(&res_image("res/common/img_close.png"), &res_image("res/common/img_close.png"));
    EXPECT_TRUE(res_image("res/common/no_such.png").isNull());
    ASSERT_TRUE(images_init());
    int n = 0;
    const CompiledImage* imgs = compiled_images(&n);
    // images_init must succeed first; after it, three compiled images are expected, with fixed
    // sizes.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(imgs[0].width, 140);
    EXPECT_EQ(imgs[0].height, 36);
    EXPECT_EQ(imgs[1].width, 160);
    EXPECT_EQ(imgs[1].height, 64);
    EXPECT_EQ(imgs[2].width, 116);
    EXPECT_EQ(imgs[2].height, 116);
}

TEST(Buttons, TextCreatesTheLabelOnceAndEmptyHidesIt) {
    GradButton b;
    // Empty text never creates the label; once a label exists, empty text hides it but keeps it.
    button_set_text(&b, QString());
    EXPECT_FALSE(b.has_label());
    button_set_text_fmt(&b, "%s", "");
    EXPECT_FALSE(b.has_label());
    button_set_text_fmt(&b, "CH%d", 7);
    EXPECT_TRUE(b.label_visible());
    EXPECT_EQ(button_get_text(&b), QStringLiteral("CH7"));
    button_set_text(&b, QString());
    EXPECT_TRUE(b.has_label());
    EXPECT_FALSE(b.label_visible());
    button_set_text(&b, QStringLiteral("MUTE"));
    EXPECT_TRUE(b.label_visible());
    // The size hint is expected to stay 80 by 40 after the text is set.
    EXPECT_EQ(b.sizeHint(), QSize(80, 40));
}

TEST(Buttons, ProgressIsClampedAndDrawn) {
    FlatButton b;
    b.resize(80, 40);
    // A progress of -1 means no bar. Set values are clamped into 0 to 100.
    EXPECT_EQ(b.progress(), -1);
    const struct { int in, out; } cases[] = {{150, 100}, {-5, 0}, {42, 42}};
    for (const auto& c : cases) {
        button_set_progress(&b, c.in);
        EXPECT_EQ(b.progress(), c.out);
    }
    button_set_progress(&b, 150);
    const QImage img = b.grab().toImage();
    // At 100 the green bar reaches x=70 near the right end of the 80-pixel button.
    EXPECT_EQ(img.pixelColor(70, 36), rgb565(0x07E0)) << "a full bar reaches the right end";
}

TEST(Buttons, SchemesColourThePressedAndCheckedStates) {
    GradButton g;
    g.resize(80, 40);
    g.setCheckable(true);
    grad_button_set_scheme(&g, SCHEME_MUTE);
    const QColor normal = g.grab().toImage().pixelColor(40, 2);
    g.setChecked(true);
    const QColor checked = g.grab().toImage().pixelColor(40, 2);
    EXPECT_NE(normal, checked);
    // A checked MUTE button draws its top row strongly red, with little green.
    EXPECT_GT(checked.red(), 200);
    EXPECT_LT(checked.green(), 40);
    FlatButton f;
    f.resize(80, 40);
    f.setCheckable(true);
    flat_button_set_scheme(&f, 6);
    f.setChecked(true);
    EXPECT_EQ(f.grab().toImage().pixelColor(40, 20), rgb565(0x8050));
}

TEST(RadioGroup, ClicksMoveTheCheckAndCallBack) {
    QWidget parent;
    GradButton a(&parent), b(&parent), c(&parent);
    b.move(100, 0);
    c.move(200, 0);
    // The null member is skipped, so the group holds two buttons.
    QAbstractButton* members[] = {&a, nullptr, &b};
    std::unique_ptr<RadioGroup> g(radio_group_create(members, 3));
    EXPECT_EQ(g->count(), 2);
    struct {
        int calls = 0;
        QAbstractButton* last = nullptr;
    } heard;
    radio_group_set_cb(
        g.get(),
        [](RadioGroup*, QAbstractButton* m, void* user) {
            auto* h = static_cast<decltype(heard)*>(user);
            ++h->calls;
            h->last = m;
        },
        &heard);
    parent.show();
    QTest::mouseClick(&a, Qt::LeftButton);
    EXPECT_TRUE(a.isChecked());
    EXPECT_EQ(radio_group_get_selected(g.get()), &a);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_FALSE(a.isChecked());
    EXPECT_TRUE(b.isChecked());
    QTest::mouseClick(&b, Qt::LeftButton); // the checked member again
    EXPECT_TRUE(b.isChecked());
    // The callback runs on each of the three clicks, including the click on the member that was
    // already checked.
    EXPECT_EQ(heard.calls, 3);
    EXPECT_EQ(heard.last, &b);

    QSignalSpy toggled(&a, &QAbstractButton::toggled);
    // Selecting from code never calls the callback, and selecting the member that is already
    // checked toggles nothing; the one toggle is a becoming checked.
    radio_group_select(g.get(), &b); // already checked: nothing
    radio_group_select(g.get(), &a);
    EXPECT_EQ(heard.calls, 3);
    EXPECT_TRUE(a.isChecked());
    EXPECT_FALSE(b.isChecked());
    EXPECT_EQ(toggled.count(), 1);

    QAbstractButton* more[] = {&c};
    radio_group_add(g.get(), more, 1);
    EXPECT_EQ(g->count(), 3);
    // Adding zero members leaves the group empty, and the buttons it held stop reaching it.
    radio_group_add(g.get(), nullptr, 0);
    EXPECT_EQ(g->count(), 0);
    QTest::mouseClick(&c, Qt::LeftButton);
    EXPECT_EQ(heard.calls, 3) << "a detached member no longer reaches the group";
}

// What the press watchers of one widget reported.
struct Presses {
    int clicks = 0, long_presses = 0;
};

TEST(PressWatch, ClicksOnAReleaseInsideAndNeverAfterALongPress) {
    const struct {
        const char* what;
        bool pressed;
        QPoint release;
        int hold_ms;
        int clicks, long_presses;
    } cases[] = {
        {"pressed and released inside", true, {20, 10}, 0, 1, 0},
        {"released outside", true, {150, 10}, 0, 0, 0},
        {"released without a press on it", false, {20, 10}, 0, 0, 0},
        {"held: a long press and no click", true, {20, 10}, int(LONG_PRESS_MS) + 100, 0, 1},
    };
    // Each case runs with the click watcher installed before and after the long-press watcher, so
    // neither order may change the outcome.
    for (const bool click_first : {true, false}) {
        for (const auto& c : cases) {
            QWidget parent;
            parent.resize(200, 60);
            auto* label = new QLabel(QStringLiteral("MAIN"), &parent);
            label->setGeometry(0, 0, 100, 40);
            Presses heard;
            const PressCallback on_click = [](QWidget*, void* u) {
                ++static_cast<Presses*>(u)->clicks;
            };
            const PressCallback on_long = [](QWidget*, void* u) {
                ++static_cast<Presses*>(u)->long_presses;
            };
            if (click_first) click_watch(label, on_click, &heard);
            long_press_watch(label, on_long, &heard);
            if (!click_first) click_watch(label, on_click, &heard);
            parent.show();
            if (c.pressed) QTest::mousePress(label, Qt::LeftButton, {}, QPoint(20, 10));
            // Holding 100 ms past LONG_PRESS_MS must fire the long press, and the release after it
            // must not also count as a click.
            if (c.hold_ms > 0) QTest::qWait(c.hold_ms);
            QTest::mouseRelease(label, Qt::LeftButton, {}, c.release);
            EXPECT_EQ(heard.clicks, c.clicks) << c.what << (click_first ? "" : ", watched later");
            EXPECT_EQ(heard.long_presses, c.long_presses) << c.what;
        }
    }
}

TEST(PageStack, ShowsOnePanelAtATime) {
    std::unique_ptr<PageStack> stack(page_stack_create(nullptr));
    stack->resize(200, 100);
    auto* p0 = new QWidget;
    auto* p1 = new QWidget;
    auto* p2 = new QWidget;
    // Each add returns the panel's index, counting from 0.
    EXPECT_EQ(page_stack_add(stack.get(), p0), 0);
    EXPECT_EQ(page_stack_add(stack.get(), p1), 1);
    EXPECT_EQ(page_stack_add(stack.get(), p2), 2);
    p1->hide();
    p2->hide();
    stack->show();
    EXPECT_EQ(page_stack_get_visible(stack.get()), p0);
    page_stack_show_index(stack.get(), 2);
    EXPECT_EQ(page_stack_get_visible(stack.get()), p2);
    EXPECT_TRUE(p0->isHidden());
    // An index one past the last panel is ignored, and the shown panel stays.
    page_stack_show_index(stack.get(), 3); // one past the end: nothing
    EXPECT_EQ(page_stack_get_visible(stack.get()), p2);
    page_stack_show(stack.get(), p1);
    EXPECT_EQ(page_stack_get_visible(stack.get()), p1);
    // A panel shown by pointer is resized to fill the stack.
    EXPECT_EQ(p1->size(), stack->size());
}

// A clock the tests move by hand.
std::uint32_t g_fake_ms = 0;
// Returns g_fake_ms, so a test moves time only by assigning to it.
std::uint32_t fake_clock() {
    return g_fake_ms;
}

class ToastTest : public ::testing::Test {
  protected:
    ToastTest() {
        root.resize(1280, 800);
        // Toasts are placed on this root, and the fake clock times them.
        ui_set_top_layer(&root);
        ui_set_clock(fake_clock);
        root.show();
    }
    ~ToastTest() override {
        hide_toast();
        // The fake clock is removed so later tests do not read g_fake_ms.
        ui_set_clock(nullptr);
    }
    QWidget root;
};

TEST_F(ToastTest, DisappearsWithinOneTickAfterItsDuration) {
    g_fake_ms = 10000;
    show_toast(QStringLiteral("SAVE SUCCESS!"), ui_color::SUCCESS, 1500);
    ASSERT_TRUE(toast_visible());
    save_screenshot(&root, QStringLiteral("toast"));
    // Shown at 10000 for 1500 ms, the toast stays visible at every poll from 10000 through 11400.
    for (std::uint32_t t = 10000; t < 11500; t += 100) {
        g_fake_ms = t;
        toast_poll();
        EXPECT_TRUE(toast_visible()) << t;
    }
    // At 11500 the duration has run out, and one poll hides the toast.
    g_fake_ms = 11500;
    toast_poll();
    EXPECT_FALSE(toast_visible());
    hide_toast(); // nothing visible: nothing happens
    EXPECT_FALSE(toast_visible());
}

TEST_F(ToastTest, ASecondToastReplacesTheFirstAndRestartsTheCount) {
    g_fake_ms = 0;
    show_toast(QStringLiteral("first"), ui_color::SUCCESS, 1500);
    QLabel* label = toast_label();
    g_fake_ms = 1000;
    show_toast(QStringLiteral("second"), ui_color::FAILURE, 1500);
    // The second toast reuses the first one's label, with the new text.
    EXPECT_EQ(toast_label(), label);
    EXPECT_EQ(label->text(), QStringLiteral("second"));
    // The count restarted at 1000, so at 2000 the toast is still up even though the first toast
    // would have expired at 1500. It goes at 2500.
    g_fake_ms = 2000;
    toast_poll();
    EXPECT_TRUE(toast_visible());
    g_fake_ms = 2500;
    toast_poll();
    EXPECT_FALSE(toast_visible());
}

TEST_F(ToastTest, OnlyAModalToastBlocksTouches) {
    // Only a modal toast leaves its container able to take mouse events; a plain one lets touches
    // pass through to the widgets under it.
    show_toast(QStringLiteral("busy"), ui_color::WARNING, 1000, nullptr, true);
    EXPECT_FALSE(toast_label()->parentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    show_toast(QStringLiteral("info"), ui_color::WARNING, 1000, nullptr, false);
    EXPECT_TRUE(toast_label()->parentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ToastTest, BusyOverlayAndDeferredCalls) {
    busy_overlay_create();
    ASSERT_NE(busy_overlay(), nullptr);
    EXPECT_TRUE(busy_overlay()->isHidden());
    EXPECT_TRUE(busy_overlay()->isAncestorOf(busy_label()));
    // A page shows it as a long operation starts.
    busy_label()->setText(QStringLiteral("COPYING..."));
    busy_overlay()->show();
    busy_overlay()->raise();
    // The overlay is expected to cover the whole root.
    EXPECT_EQ(busy_overlay()->geometry(), root.rect()) << "over the whole screen";
    save_screenshot(&root, QStringLiteral("busy_overlay"));
    busy_overlay()->hide();

    // Static, so the captureless lambda, which has to convert to a plain function pointer, can
    // reach it.
    static int sum = 0;
    int a = 2, b = 3;
    run_later([](void* x, void* y) { sum += *static_cast<int*>(x) * *static_cast<int*>(y); }, &a,
              &b, 30);
    EXPECT_EQ(sum, 0);
    // After the 30 ms delay the call adds 2*3=6; waiting another 60 ms shows it ran only once.
    QTRY_COMPARE_WITH_TIMEOUT(sum, 6, 2000);
    QTest::qWait(60);
    EXPECT_EQ(sum, 6) << "runs once";
}

TEST(Box, StyleAndFlexPlacement) {
    Box parent;
    parent.resize(300, 100);
    // A column whose children get their sizes from the flex settings below.
    ui_style_flex(&parent, UI_FLOW_COLUMN, UI_PLACE_START, UI_PLACE_CENTER, UI_PLACE_CENTER, 0);
    auto* fixed = new Box(&parent);
    ui_style_box(fixed, 300, 30, -1, 255, 0x1209, -1, 0);
    ui_flex_add(&parent, fixed);
    auto* filler = new Box(&parent);
    // A height of -1 with grow 1 lets this child take what the fixed child leaves: 100-30=70
    // pixels.
    ui_style_box(filler, 300, -1, -1, 255, 0xE002, 4, 1);
    ui_flex_add(&parent, filler);
    parent.show();
    QApplication::processEvents();
    EXPECT_EQ(fixed->height(), 30);
    EXPECT_EQ(filler->height(), 70) << "a grow factor takes the remaining height";
    EXPECT_EQ(filler->style_record().radius, 4);
    // A radius of -1 keeps the earlier radius 4, while the third argument sets the inner margins
    // to 8.
    ui_style_box(filler, 300, -1, 8, 255, 0xE002, -1, 1);
    EXPECT_EQ(filler->style_record().radius, 4) << "a negative radius leaves it alone";
    EXPECT_EQ(filler->contentsMargins().left(), 8);
}

TEST(Gallery, ToolkitWidgets) {
    Box panel;
    panel.set_style_record({255, 0x1106, 0, 0, 0xFFFF, 255});
    panel.resize(560, 200);
    auto* layout = new QHBoxLayout(&panel);
    // The gradient buttons in their five schemes; MUTE and ON checked.
    GradButton* grad[5];
    int scheme = 0;
    // The scheme number follows the loop order, starting from 0, as the array index does.
    for (const char* text : {"DEFAULT", "MUTE", "SOLO", "ON", "GREEN"}) {
        auto* b = grad[scheme] = grad_button_create(&panel);
        b->setCheckable(true);
        grad_button_set_scheme(b, scheme);
        b->setChecked(scheme == SCHEME_MUTE || scheme == SCHEME_ON);
        button_set_text(b, QString::fromLatin1(text));
        b->setFixedSize(90, 40);
        layout->addWidget(b);
        ++scheme;
    }
    auto* f = flat_button_create(&panel);
    button_set_text(f, QStringLiteral("静音"));
    button_set_progress(f, 60);
    f->setFixedSize(90, 40);
    layout->addWidget(f);
    auto* v = value_button_create(&panel);
    value_button_set_title(v, QStringLiteral("GAIN"));
    value_button_set_value(v, QStringLiteral("-12.5dB"));
    v->setFixedSize(100, 60);
    layout->addWidget(v);
    auto* v2 = value_button_create(&panel);
    v2->setCheckable(true);
    v2->setChecked(true);
    value_button_set_title(v2, QStringLiteral("FREQ"));
    value_button_set_value(v2, QStringLiteral("1kHz"));
    v2->setFixedSize(100, 60);
    layout->addWidget(v2);
    panel.show();
    QApplication::processEvents();
    save_screenshot(&panel, QStringLiteral("toolkit_buttons"));
    const QImage img = panel.grab().toImage();
    // Turns a point inside a child widget into the panel's coordinates, to sample the grabbed
    // image.
    const auto at = [&](const QWidget* w, int x, int y) {
        return img.pixelColor(w->geometry().topLeft() + QPoint(x, y));
    };

    // Gradient buttons fade from the top colour to the bottom one: the
    // plain colours unless checked, the scheme's when checked. Sampled
    // at the left edge, clear of the border and the label.
    const struct {
        const char* what;
        GradButton* button;
        std::uint16_t top, bottom;
    } gradients[] = {
        {"DEFAULT, not checked", grad[0], 0x5AEB, 0x3186},
        {"MUTE, checked: red", grad[1], 0xE002, 0x7800},
        {"SOLO, not checked", grad[2], 0x5AEB, 0x3186},
        {"ON, checked: green", grad[3], 0x156C, 0x0286},
        {"GREEN, not checked", grad[4], 0x5AEB, 0x3186},
    };
    // Rows 3, 20 and 36 of a 40-pixel button sit at fractions of about 0.09, 0.51 and 0.91 of the
    // gradient: (3.5/40, 20.5/40, 36.5/40) for the pixel centres.
    for (const auto& g : gradients) {
        EXPECT_TRUE(colour_near(at(g.button, 5, 3), colour_between(g.top, g.bottom, 0.09), 3))
            << g.what << ", top";
        EXPECT_TRUE(colour_near(at(g.button, 5, 20), colour_between(g.top, g.bottom, 0.51), 3))
            << g.what << ", middle";
        EXPECT_TRUE(colour_near(at(g.button, 5, 36), colour_between(g.top, g.bottom, 0.91), 3))
            << g.what << ", bottom";
    }

    // The flat button: one colour, and an 8-pixel bar along its bottom,
    // green for the 60 percent done, dark for the rest.
    EXPECT_TRUE(colour_near(at(f, 5, 15), rgb565(0x5AEB))) << "flat background";
    EXPECT_TRUE(colour_near(at(f, 5, 33), rgb565(0x07E0))) << "progress, top row";
    // At 60 percent of 90 pixels the bar ends at x=54, so x=53 is green and x=55 is the dark rest.
    EXPECT_TRUE(colour_near(at(f, 90 * 60 / 100 - 1, 36), rgb565(0x07E0))) << "60 percent";
    EXPECT_TRUE(colour_near(at(f, 90 * 60 / 100 + 1, 36), rgb565(0x39E8))) << "the rest";
    // Row 31 lies above the 8-pixel bar, which spans rows 32 to 39; the wider tolerance of 40
    // makes sure no green shows there.
    EXPECT_FALSE(colour_near(at(f, 5, 31), rgb565(0x07E0), 40)) << "8 pixels high";

    // The value buttons: the title on the button's own colour, the value
    // in a box below; both change colour when checked, and the title
    // turns from white to black.
    const QFontMetrics fm(font_16());
    const struct {
        const char* what;
        ValueButton* button;
        std::uint16_t frame, box;
        bool dark_title;
    } values[] = {
        {"GAIN, not checked", v, 0x52CB, 0x39E8, false},
        {"FREQ, checked", v2, 0xFCC0, 0x146A, true},
    };
    for (const auto& c : values) {
        // The frame colour is sampled halfway down the title row, and the value box at row 50 of
        // the 60-pixel button.
        EXPECT_TRUE(colour_near(at(c.button, 3, fm.height() / 2), rgb565(c.frame))) << c.what;
        EXPECT_TRUE(colour_near(at(c.button, 3, 50), rgb565(c.box))) << c.what;
        // The title row is inset by one pixel, 98 wide and one font height tall; a checked button
        // must show dark title pixels and no white ones, and an unchecked one the reverse.
        const QRect title(c.button->geometry().topLeft() + QPoint(1, 1), QSize(98, fm.height()));
        const QRect dark =
            pixels_where(img, title, [](const QColor& p) { return p.lightness() < 50; });
        const QRect white =
            pixels_where(img, title, [](const QColor& p) { return p.lightness() > 220; });
        EXPECT_EQ(!dark.isEmpty(), c.dark_title) << c.what;
        EXPECT_EQ(!white.isEmpty(), !c.dark_title) << c.what;
    }
}

} // namespace
