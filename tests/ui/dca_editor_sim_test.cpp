// The DCA page against the simulated mixer over TCP on loopback: every
// control writes the identifier it stands for and the mixer holds the
// value; membership is shared with another surface without losing either
// side's change; a burst of changes is drawn once; arguments past the last
// DCA and colours past the table are refused; the desk gestures (wheel,
// double click, right click) and the long press act as they should; the
// page fits the window.
#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_step.h"
#include "picture.h"
#include "screenshot.h"
#include "sim_process.h"
#include "ui/editors/dca_editor.h"
#include "ui/editors/dca_members.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/editor_container.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui_surface.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class DcaEditorSimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sim.start());
        ui.start(sim.tcp_port, root);
        page_registry_add(&PAGE_DESC_EDIT_DCA);
        ASSERT_TRUE(QTest::qWaitFor([] { return ui_context().online; }, 8000));
        // Everything the mixer holds has arrived.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ui.store->requests.pending; }, 8000));
    }
    void TearDown() override { text_entry_reset(); }

    const DcaEditorParts& open(unsigned dca) {
        open_editor(CH_DCA, dca);
        return dca_editor_parts();
    }

    // The mixer's value, once it holds the expected one.
    bool mixer_has(ParamId id, std::uint16_t want) {
        return QTest::qWaitFor([&] { return sim.get(id) == want; }, 4000);
    }
    // A value another surface set, once this one holds it.
    void other_surface_sets(ParamId id, std::uint16_t value) {
        ASSERT_TRUE(sim.set(id, value));
        ASSERT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, id) == value; }, 4000));
    }

    SimProcess sim;
    QWidget root;
    UiSurface ui;
};

QAbstractButton* member(unsigned code) {
    return dca_members_button(dca_editor_parts().members, code);
}

ParamId word(unsigned dca, unsigned k) {
    return role_id(CH_DCA, dca, ROLE_MEMBERS, k);
}

void click(QAbstractButton* b, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, button, {}, b->rect().center());
}

void long_press(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
    QTest::qWait(static_cast<int>(LONG_PRESS_MS) + 150);
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center());
}

void type_name(const QString& name) {
    ASSERT_TRUE(text_entry_is_open());
    text_entry_box()->setText(name);
    QTest::keyClick(text_entry_box(), Qt::Key_Return);
}

// Sent straight to w: Qt passes a wheel event the window system delivers
// over a child (the fader, the name) on to its parents, but not one a test
// sends, so the tests send it to the strip that listens.
void wheel(QWidget* w, int notches) {
    const QPointF at = QRectF(w->rect()).center();
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

TEST_F(DcaEditorSimTest, ControlsWriteTheirIdentifiers) {
    const DcaEditorParts& p = open(2);
    ASSERT_EQ(p.dca, 2);
    EXPECT_TRUE(p.select[2]->isChecked());
    EXPECT_EQ(editor_current_code(), static_cast<int>(channel_code(CH_DCA, 2)));

    // A member button sets bit (code mod 16) of word code / 16 of DCA 2.
    const struct {
        unsigned code;
        unsigned k;
        std::uint16_t bits;
    } members[] = {
        {5, 0, 1u << 5},                          // input 6
        {channel_code(CH_EFFECT, 0), 2, 1u << 2}, // FX1, code 34
        {channel_code(CH_BUS, 3), 2, 1u << 9},    // AUX4, code 41
        {32, 2, 3u},                              // the digital pair: codes 32 and 33
    };
    for (const auto& c : members) {
        const std::uint16_t want = param_get(*ui.store, word(2, c.k)) | c.bits;
        click(member(c.code));
        EXPECT_TRUE(mixer_has(word(2, c.k), want)) << "code " << c.code;
        EXPECT_TRUE(member(c.code)->isChecked()) << "code " << c.code;
    }
    const std::uint16_t without = param_get(*ui.store, word(2, 0)) & ~(1u << 5);
    click(member(5));
    EXPECT_TRUE(mixer_has(word(2, 0), without)) << "a second click takes the channel out";

    // CLEAR empties the edited DCA's four words and no other DCA's.
    other_surface_sets(word(5, 0), 0x00F0);
    other_surface_sets(word(2, 3), 0x0101);
    click(p.clear);
    for (unsigned k = 0; k < 4; ++k)
        EXPECT_TRUE(mixer_has(word(2, k), 0)) << "word " << k;
    EXPECT_EQ(sim.get(word(5, 0)), 0x00F0);
    EXPECT_FALSE(member(32)->isChecked());

    // ON of DCA 4 when it is on writes 0 and reads OFF; again, 1 and ON.
    const ParamId on4 = role_id(CH_DCA, 4, ROLE_DCA_ON);
    other_surface_sets(on4, 1);
    click(p.on[4]);
    EXPECT_TRUE(mixer_has(on4, 0));
    EXPECT_FALSE(p.on[4]->isChecked());
    EXPECT_EQ(button_get_text(static_cast<StyledButton*>(p.on[4])), QStringLiteral("OFF"));
    click(p.on[4]);
    EXPECT_TRUE(mixer_has(on4, 1));
    EXPECT_EQ(button_get_text(static_cast<StyledButton*>(p.on[4])), QStringLiteral("ON"));
    save_screenshot(&root, QStringLiteral("dca_param"));

    // The FADER view: a strip's OFF button and its fader.
    click(p.fader_tab);
    ASSERT_TRUE(p.fader_view->isVisible());
    EXPECT_FALSE(p.param_view->isVisible());
    const ParamId on6 = role_id(CH_DCA, 6, ROLE_DCA_ON);
    const std::uint16_t on6_was = param_get(*ui.store, on6);
    click(p.strips[6]->off_button());
    EXPECT_TRUE(mixer_has(on6, on6_was ? 0 : 1));
    EXPECT_EQ(p.strips[6]->off_button()->isChecked(), on6_was == 0);
    Fader* f = p.strips[1]->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    QTest::mouseMove(f, QPoint(knob.x(), 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 0));
    const ParamId level1 = role_id(CH_DCA, 1, ROLE_LEVEL);
    EXPECT_TRUE(mixer_has(level1, eng_to_value(KIND_FADER, fader_get_value(f))));
    EXPECT_GT(fader_get_value(f), 0.0f) << "dragged to the top";
    save_screenshot(&root, QStringLiteral("dca_fader"));
    click(p.param_tab);
    EXPECT_TRUE(p.param_view->isVisible());

    // Another DCA's button edits that DCA.
    click(p.select[6]);
    EXPECT_EQ(p.dca, 6);
    EXPECT_EQ(editor_current_code(), static_cast<int>(channel_code(CH_DCA, 6)));
    EXPECT_FALSE(p.select[2]->isChecked());
}

TEST_F(DcaEditorSimTest, MembershipIsSharedWithAnotherSurface) {
    const DcaEditorParts& p = open(2);
    // Another surface adds inputs 2 and 8 while the page is shown.
    ASSERT_TRUE(sim.set(word(2, 0), (1u << 1) | (1u << 7)));
    EXPECT_TRUE(
        QTest::qWaitFor([] { return member(1)->isChecked() && member(7)->isChecked(); }, 4000));
    EXPECT_FALSE(member(5)->isChecked());
    // A change made here keeps what the other surface set.
    click(member(5));
    EXPECT_TRUE(mixer_has(word(2, 0), (1u << 1) | (1u << 5) | (1u << 7)));
    // The other surface takes input 2 out; this one adds input 10 at once,
    // before its buttons had time to follow.
    other_surface_sets(word(2, 0), (1u << 5) | (1u << 7));
    click(member(9));
    EXPECT_TRUE(mixer_has(word(2, 0), (1u << 5) | (1u << 7) | (1u << 9)));
    EXPECT_TRUE(QTest::qWaitFor([] { return !member(1)->isChecked(); }, 4000));
    // A bit no button shows (the main left bus, code 54) stays too.
    other_surface_sets(word(2, 3), 1u << (54 % 16));
    click(member(channel_code(CH_BUS, 10))); // code 48, bit 0 of the same word
    EXPECT_TRUE(mixer_has(word(2, 3), (1u << 6) | 1u));

    // A DCA not being edited changes: shown once it is selected.
    ASSERT_TRUE(sim.set(word(6, 1), 1u << 4)); // input 21
    click(p.select[6]);
    ASSERT_EQ(p.dca, 6);
    EXPECT_TRUE(QTest::qWaitFor([] { return member(20)->isChecked(); }, 4000));
    EXPECT_FALSE(member(5)->isChecked());
    // The ON switches follow another surface.
    const std::uint16_t on3 = param_get(*ui.store, role_id(CH_DCA, 3, ROLE_DCA_ON));
    ASSERT_TRUE(sim.set(role_id(CH_DCA, 3, ROLE_DCA_ON), on3 ? 0 : 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.on[3]->isChecked() == (on3 == 0); }, 4000));
    EXPECT_EQ(p.strips[3]->off_button()->isChecked(), on3 == 0);
}

TEST_F(DcaEditorSimTest, ABurstOfChangesIsDrawnOnce) {
    const DcaEditorParts& p = open(3);
    QTest::qWait(150);
    const int before = p.redraws;
    // Every member word of three DCAs and an ON switch in one frame, as the
    // mixer reports them.
    std::vector<std::uint8_t> frame;
    auto add = [&](ParamId id, std::uint16_t v) {
        for (const unsigned x : {unsigned(id), unsigned(v)}) {
            frame.push_back(static_cast<std::uint8_t>(x >> 8));
            frame.push_back(static_cast<std::uint8_t>(x));
        }
    };
    for (const unsigned dca : {0u, 3u, 7u})
        for (unsigned k = 0; k < 4; ++k)
            add(word(dca, k), static_cast<std::uint16_t>(1u << k));
    add(role_id(CH_DCA, 7, ROLE_DCA_ON), 0);
    param_apply_frame(*ui.store, frame.data(), static_cast<int>(frame.size() / 4), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.redraws > before; }, 1000));
    QTest::qWait(150);
    EXPECT_EQ(p.redraws, before + 1);
    // DCA 3's bit k of word k: inputs 1 and 18, FX1 (code 34), AUX14 (code 51).
    for (const unsigned code : {0u, 17u, 34u, 51u})
        EXPECT_TRUE(member(code)->isChecked()) << "code " << code;
}

TEST_F(DcaEditorSimTest, RefusesArgumentsAndColoursPastTheEnd) {
    const DcaEditorParts& p = open(4);
    for (const std::int32_t arg : {8, -1, 1000, PAGE_ARG_NONE}) {
        PAGE_DESC_EDIT_DCA.on_arg(p.page, arg);
        EXPECT_EQ(p.dca, 4) << arg;
    }
    EXPECT_TRUE(p.select[4]->isChecked());

    // Input 6's button in the colour its colour index names, grey past the
    // table.
    const struct {
        std::uint16_t index;
        std::uint16_t shown;
    } colours[] = {{3, channel_colour(3)},
                   {99, ui_color::RAISED_TOP},
                   {9, channel_colour(9)},
                   {0xFFFF, ui_color::RAISED_TOP}};
    ASSERT_FALSE(member(5)->isChecked());
    for (const auto& c : colours) {
        other_surface_sets(channel_colour_id(5), c.index);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage img = member(5)->grab().toImage();
                return colour_near(img.pixelColor(img.width() / 2, 2), rgb565(c.shown), 10);
            },
            1000))
            << "colour index " << c.index;
    }
}

TEST_F(DcaEditorSimTest, DeskGesturesAndLongPress) {
    const DcaEditorParts& p = open(2);
    // A right click on another DCA's button renames it and does not select it.
    click(p.select[5], Qt::RightButton);
    ASSERT_TRUE(text_entry_is_open());
    EXPECT_EQ(p.dca, 2);
    EXPECT_FALSE(p.select[5]->isChecked());
    type_name(QStringLiteral("Drums"));
    const unsigned code5 = channel_code(CH_DCA, 5);
    EXPECT_STREQ((*ui_context().names)[code5], "Drums");
    EXPECT_EQ(button_get_text(static_cast<StyledButton*>(p.select[5])), QStringLiteral("Drums"));
    EXPECT_EQ(p.strips[5]->name_label()->text(), QStringLiteral("Drums"));
    EXPECT_TRUE(p.select[2]->isChecked());

    // A long press renames too, and is not also a click.
    long_press(p.select[6]);
    ASSERT_TRUE(text_entry_is_open());
    EXPECT_EQ(p.dca, 2);
    EXPECT_FALSE(p.select[6]->isChecked());
    EXPECT_TRUE(p.select[2]->isChecked());
    // An emptied name brings the default back.
    type_name(QString());
    EXPECT_EQ(button_get_text(static_cast<StyledButton*>(p.select[6])), QStringLiteral("DCA7"));

    // On the FADER view the strip's name renames the edited DCA, and the
    // editor's header follows.
    click(p.fader_tab);
    long_press(p.strips[2]->name_label());
    type_name(QStringLiteral("Keys"));
    int header = 0;
    for (QLabel* l : root.findChildren<QLabel*>())
        if (l->isVisible() && l->text() == QStringLiteral("Keys") && !p.page->isAncestorOf(l))
            ++header;
    EXPECT_GE(header, 1) << "the editor header shows the new name";

    // The wheel over a strip steps its level, the switch bits kept.
    const ParamId level = role_id(CH_DCA, 3, ROLE_LEVEL);
    other_surface_sets(level, 0x8000 | 600);
    const std::uint16_t up = value_step(*ui.store, level, 1, STEP_LEVEL);
    ASSERT_NE(up, 0x8000 | 600);
    wheel(p.strips[3], 1);
    EXPECT_EQ(param_get(*ui.store, level), up);
    EXPECT_FLOAT_EQ(fader_get_value(p.strips[3]->fader()),
                    static_cast<float>(value_to_eng(KIND_FADER, up)));
    EXPECT_TRUE(mixer_has(level, up));
    EXPECT_EQ(up & 0x8000, 0x8000);
    wheel(p.strips[3], -1);
    EXPECT_TRUE(mixer_has(level, 0x8000 | 600));

    // A double click on a fader brings it back to 0 dB, the switch bits kept.
    QTest::mouseDClick(p.strips[3]->fader(), Qt::LeftButton, {},
                       p.strips[3]->fader()->knob_rect().center());
    EXPECT_TRUE(mixer_has(level, 0x8000 | LEVEL_0DB));
    EXPECT_FLOAT_EQ(fader_get_value(p.strips[3]->fader()), 0.0f);
}

TEST_F(DcaEditorSimTest, FitsTheWindow) {
    const DcaEditorParts& p = open(0);
    QApplication::processEvents();
    EXPECT_EQ(root.size(), QSize(1280, 800));
    EXPECT_LE(p.page->minimumSizeHint().width(), p.page->width())
        << "the page would widen its container";
    auto in_root = [&](QWidget* w) { return QRect(w->mapTo(&root, QPoint(0, 0)), w->size()); };
    auto inside = [&](QWidget* w) { return root.rect().contains(in_root(w)); };
    int width = -1;
    for (int bank = 0; bank_valid(bank); ++bank)
        for (int e = 0; e < bank_at(bank).count; ++e) {
            const BankEntry& entry = bank_at(bank).entries[e];
            if (entry.type == CH_DCA) continue;
            QAbstractButton* b = member(channel_code(entry.type, entry.index));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible());
            EXPECT_TRUE(inside(b)) << button_get_text(static_cast<StyledButton*>(b)).toStdString();
            EXPECT_LE(b->width(), 90);
            if (width < 0) width = b->width();
            EXPECT_NEAR(b->width(), width, 1) << "equal columns";
        }
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        EXPECT_TRUE(inside(p.select[d]));
        EXPECT_TRUE(inside(p.on[d]));
    }
    for (QWidget* w : {static_cast<QWidget*>(p.clear), static_cast<QWidget*>(p.param_tab),
                       static_cast<QWidget*>(p.fader_tab)})
        EXPECT_TRUE(inside(w));
    const QRect tabs = in_root(p.param_tab) | in_root(p.fader_tab);
    EXPECT_FALSE(tabs.intersects(in_root(p.clear)));
    click(p.fader_tab);
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        EXPECT_TRUE(p.strips[d]->isVisible());
        EXPECT_TRUE(inside(p.strips[d]));
        EXPECT_FALSE(tabs.intersects(in_root(p.strips[d])));
    }
    EXPECT_EQ(root.size(), QSize(1280, 800));
}

} // namespace
