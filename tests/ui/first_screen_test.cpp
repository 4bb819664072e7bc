// What a new user meets first, in the program's own start-up order: the
// interface and the device list are built into the real window before it is
// shown, so anything sized from the window too early shows up here. Run in
// both languages.
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/value_text.h"
#include "core/protocol/engine.h"
#include "host/root_window.h"
#include "interface_fixture.h"
#include "screenshot.h"
#include "ui/device_list/device_list.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/pages/route_panel.h"
#include "ui/registry/page_registry.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The first child of a kind; the widget classes here have no meta-object of
// their own, so findChild cannot tell them from other widgets.
template <class T> T* child_of(QWidget* parent) {
    for (QWidget* w : parent->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
}

class FirstScreen : public ::testing::TestWithParam<const char*> {
  protected:
    FirstScreen() : store(std::make_unique<ParamStore>()), engine(std::make_unique<Engine>()) {
        i18n_init(LANG_PACKS);
        i18n_set_locale(GetParam());
        value_text_set_translator(i18n_text);
        param_store_init(*store);
        engine_init(*engine, *store, link);
        interface_wire_store(*store);
        interface_wire_engine(*engine);
        ui_context().discover_adapter = "lo";
        // The program's order: pages, start pages and the device list
        // first, the window shown last.
        page_registry_init_built();
        main_frame_create(window.root_frame());
        main_frame_show_start_pages();
        device_list_open();
        window.show();
        QApplication::processEvents();
    }
    ~FirstScreen() override {
        if (device_list_overlay())
            QTest::mouseClick(button(device_list_overlay(), "Demo"), Qt::LeftButton);
        QApplication::processEvents();
        ui_context() = UiContext{};
        i18n_set_locale("en");
    }

    static GradButton* button(QWidget* in, const char* english) {
        const QString text = QString::fromUtf8(i18n_text(english));
        for (auto* b : in->findChildren<GradButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    QAbstractButton* bank_tab(int bank) {
        const QString name = QString::fromUtf8(bank_at(bank).name);
        for (auto* b : window.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == name) return b;
        return nullptr;
    }

    QString lang() const { return QString::fromLatin1(GetParam()); }

    RootWindow window;
    std::unique_ptr<ParamStore> store;
    DeviceLink link;
    std::unique_ptr<Engine> engine;
};

TEST_P(FirstScreen, DeviceListIsUsableFromTheStart) {
    QWidget* overlay = device_list_overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), window.root_frame()->rect());
    // The panel: 35 % of the screen wide, with its title, Refresh, the rows
    // area, Connect and Demo inside it.
    auto* panel = child_of<Box>(overlay);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 1280 * 35 / 100);
    const QRect inside = panel->rect();
    auto* title = panel->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), QString::fromUtf8(i18n_text("Device List:")));
    for (const char* b : {"Refresh", "Connect", "Demo"}) {
        GradButton* w = button(panel, b);
        ASSERT_NE(w, nullptr) << b;
        EXPECT_TRUE(w->isVisible()) << b;
        EXPECT_TRUE(inside.contains(QRect(w->mapTo(panel, QPoint(0, 0)), w->size()))) << b;
        EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(w->text())) << b;
    }
    // The rows area is as black as the panel, not what lies beneath it.
    auto* rows = panel->findChild<QScrollArea*>();
    ASSERT_NE(rows, nullptr);
    EXPECT_GT(rows->width(), 300);
    const QImage picture = window.grab().toImage();
    const QPoint middle = rows->viewport()->mapTo(&window, rows->viewport()->rect().center());
    EXPECT_EQ(picture.pixelColor(middle), QColor(Qt::black));
    save_screenshot(&window, QStringLiteral("first_screen_%1").arg(lang()));
    QTest::mouseClick(button(overlay, "Demo"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(device_list_is_open());
}

TEST_P(FirstScreen, RoutePanelIsThereBeforeAnyClick) {
    RoutePanel* route = brief_route_panel();
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->isVisible());
    // Selecting a card later does not move the grid.
    ChannelCard* second = brief_card_of(1);
    const QRect before = second->geometry();
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_EQ(second->geometry(), before);
    EXPECT_TRUE(route->isVisible());
}

TEST_P(FirstScreen, WindowKeepsItsSizeWhateverBankIsShown) {
    QTest::mouseClick(button(device_list_overlay(), "Demo"), Qt::LeftButton);
    for (int round = 0; round < 2; ++round)
        for (int bank = 0; bank < 5; ++bank) {
            QAbstractButton* tab = bank_tab(bank);
            ASSERT_NE(tab, nullptr) << bank;
            QTest::mouseClick(tab, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(brief_shown_bank(), bank);
            EXPECT_EQ(window.size(), QSize(1280, 800)) << "bank " << bank << " round " << round;
            EXPECT_LE(brief_main_section()->mapTo(&window, QPoint(0, 0)).x() + 160, 1280)
                << "bank " << bank;
        }
}

TEST_P(FirstScreen, PhantomQuestionTakesItsShareOfThePage) {
    QTest::mouseClick(button(device_list_overlay(), "Demo"), Qt::LeftButton);
    ChannelCard* card = brief_card_of(channel_code(CH_INPUT, 0));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->phantom_button(), Qt::LeftButton);
    QApplication::processEvents();
    QWidget* overlay = brief_phantom_overlay();
    ASSERT_TRUE(overlay->isVisible());
    auto* box = child_of<Box>(overlay);
    ASSERT_NE(box, nullptr);
    const QSize page = overlay->parentWidget()->size();
    EXPECT_EQ(box->size(), QSize(page.width() * 70 / 100, page.height() * 50 / 100));
    // The question stays inside the box, whatever the language.
    auto* question = box->findChild<QLabel*>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(box->rect().contains(question->geometry()));
    save_screenshot(&window, QStringLiteral("first_screen_phantom_%1").arg(lang()));
    QTest::mouseClick(button(overlay, "NO"), Qt::LeftButton);
}

TEST_P(FirstScreen, ForeignDeviceNoticeCoversEverythingForGood) {
    show_system_notice(QString::fromUtf8(i18n_text(IDENTITY_NOTICE)));
    show_toast(QStringLiteral("a later message"), 0x07E0, 1000);
    QApplication::processEvents();
    QLabel* text = system_notice_label();
    ASSERT_NE(text, nullptr);
    QWidget* layer = text->parentWidget();
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->geometry(), window.root_frame()->rect());
    EXPECT_EQ(text->text(), QString::fromUtf8(i18n_text(IDENTITY_NOTICE)));
    // Above the later toast and the device list: the topmost child.
    EXPECT_EQ(window.root_frame()->children().last(), layer);
    // Presses go nowhere beneath it.
    EXPECT_EQ(window.root_frame()->childAt(QPoint(640, 400))->window(), &window);
    EXPECT_TRUE(layer->isAncestorOf(window.root_frame()->childAt(QPoint(640, 400))) ||
                window.root_frame()->childAt(QPoint(640, 400)) == layer);
    save_screenshot(&window, QStringLiteral("first_screen_notice_%1").arg(lang()));
    hide_toast();
    layer->hide(); // the notice outlives the test's window otherwise
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstScreen, ::testing::Values("en", "zh-cn"),
                         [](const auto& info) {
                             return std::string(info.param[0] == 'e' ? "English" : "Chinese");
                         });

} // namespace
