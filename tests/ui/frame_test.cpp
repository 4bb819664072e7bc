/*
 * Checks how the main frame switches pages, routes notifications, and drives the bar buttons, the
 * editor container, the channel stepper, the link icon and the global bar. Every logging page
 * writes each hook it receives into g_log as "id:hook(arg)", and the tests compare that log with
 * the sequence they expect. The fixture rebuilds the page registry and puts logging pages under
 * three page ids. It then builds the main frame in a 1280 x 800 root and shows it. Pages are
 * reached through current_page and then current(0, ...) on the home page.
 */
#include "core/params/channel_code.h"
#include "screenshot.h"
#include "ui/frame/editor_container.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/page.h"
#include "ui/registry/page_registry.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/bank_panel.h"
#include "ui/widgets/channel_stepper.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Children of one widget class (these classes carry no meta-object of their
// own, so findChildren cannot tell them apart).
template <class T> std::vector<T*> children_of(QWidget* w) {
    // findChildren searches all descendants, so the result includes nested widgets, in
    // findChildren's order; the tests rely on that order when they index buttons and panels.
    std::vector<T*> out;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

// Test pages that log every hook they receive.
std::vector<std::string> g_log;

// The object name set by create<Id> is the page id, so entries read like "3:show". The argument is
// appended only when it is not PAGE_ARG_NONE.
void log(const PageFrame* page, const char* what, long arg = PAGE_ARG_NONE) {
    std::string entry = page->objectName().toStdString() + ":" + what;
    if (arg != PAGE_ARG_NONE) entry += "(" + std::to_string(arg) + ")";
    g_log.push_back(entry);
}

// Gives the page its registry id as a name for log(), and checks that the frame passes create the
// id the descriptor was registered under.
template <int Id> void create(PageFrame* p, int id) {
    p->setObjectName(QString::number(Id));
    EXPECT_EQ(id, Id);
    log(p, "create");
}
void on_hide(PageFrame* p) {
    log(p, "hide");
}
void on_show(PageFrame* p) {
    log(p, "show");
}
void on_arg(PageFrame* p, std::int32_t a) {
    log(p, "arg", a);
}
// Only the parameter id is logged; the value and the last byte are ignored.
void on_param(PageFrame* p, std::uint16_t id, std::uint16_t, std::uint8_t) {
    log(p, "param", id);
}
void on_name(PageFrame* p, int code, const char*) {
    log(p, "name", code);
}
void on_text(PageFrame* p, int index, const char*) {
    log(p, "text", index);
}
void on_key(PageFrame* p, int key) {
    log(p, "key", key);
}
// Logs the delta but not the encoder index, so "encoder(-2)" does not show which encoder turned.
void on_encoder(PageFrame* p, int, int delta) {
    log(p, "encoder", delta);
}

// One descriptor per page id, with every logged hook filled in. The slot between on_encoder and
// on_param stays null and is never logged.
template <int Id>
constexpr PageDesc logging_page = {Id,     "test",     create<Id>, on_hide,  on_show, on_arg,
                                   on_key, on_encoder, nullptr,    on_param, on_name, on_text};

class FrameTest : public ::testing::Test {
  protected:
    // The log is cleared first, so each test sees only its own hook calls.
    FrameTest() {
        g_log.clear();
        page_registry_init_built();
        // Added after page_registry_init_built; the expected logs show that these logging
        // descriptors, not the built pages, serve the three ids.
        page_registry_add(&logging_page<PAGE_BRIEF_CHANNEL>);
        page_registry_add(&logging_page<PAGE_BRIEF_FADER>);
        page_registry_add(&logging_page<PAGE_PLAYER>);
        root.resize(1280, 800);
        new QVBoxLayout(&root);
        main_frame_create(&root);
        root.show();
    }
    QWidget root;
};

TEST_F(FrameTest, StartPagesEndOnTheChannelOverview) {
    main_frame_show_start_pages();
    // The overview (3) is created and shown with arg 0. The player (14) is then created, and the
    // overview is hidden while the player shows. Finally the player is hidden and the overview is
    // shown again with arg 0, so page 3 ends on screen.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"3:create", "3:show", "3:arg(0)", "14:create", "3:hide",
                                        "14:show", "14:arg(0)", "14:hide", "3:show", "3:arg(0)"}));
    save_screenshot(&root, QStringLiteral("main_frame"));
}

TEST_F(FrameTest, SwitchingPagesCallsHooksInOrderAndCreatesOnce) {
    main_frame_show_start_pages();
    PageFrame* overview = nullptr;
    PageFrame* home = nullptr;
    current_page(&home);
    ASSERT_NE(home, nullptr);
    // Area 0 of the home page holds the overview frame, whose own area 0 switches between the
    // brief pages.
    home->current(0, &overview);
    ASSERT_NE(overview, nullptr);
    // A page registered without its create function yet.
    static const PageDesc unbuilt = {PAGE_SETTING, "setting", nullptr, nullptr, nullptr, nullptr,
                                     nullptr,      nullptr,   nullptr, nullptr, nullptr, nullptr};
    // The descriptor is static so that the address held by the registry outlives this block.
    page_registry_add(&unbuilt);
    g_log.clear();
    // First call: page 4 is created, 3 is hidden, and 4 is shown with arg 0. Second call: 4 is
    // hidden and 3 is shown again without being created again, then gets arg 7.
    overview->show_in_area(0, PAGE_BRIEF_FADER, 0);
    overview->show_in_area(0, PAGE_BRIEF_CHANNEL, 7);
    overview->show_in_area(0, PAGE_BRIEF_CHANNEL, PAGE_ARG_NONE); // already current: nothing
    overview->show_in_area(0, PAGE_BRIEF_CHANNEL, 9);             // already current: only on_arg
    overview->show_in_area(0, PAGE_SETTING, 0);                   // nothing to create: nothing
    overview->show_in_area(0, 99, 0);                             // not in the area: nothing
    EXPECT_EQ(g_log, (std::vector<std::string>{"4:create", "3:hide", "4:show", "4:arg(0)", "4:hide",
                                               "3:show", "3:arg(7)", "3:arg(9)"}));
}

TEST_F(FrameTest, NotificationsReachThePageOnScreen) {
    main_frame_show_start_pages();
    g_log.clear();
    // Every notification reaches page 3, the page on screen after the start pages; the hidden
    // player page 14 receives none.
    ui_deliver_param(435, 1200, 0);
    ui_deliver_name(5, "Kick");
    ui_deliver_text(3, "Scene3");
    ui_deliver_key(17);
    ui_deliver_encoder(0, -2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"3:param(435)", "3:name(5)", "3:text(3)",
                                               "3:key(17)", "3:encoder(-2)"}));
}

TEST_F(FrameTest, BarButtonsSwitchBanksAndPages) {
    main_frame_show_start_pages();
    PageFrame* home = nullptr;
    current_page(&home);
    PageFrame* overview = nullptr;
    home->current(0, &overview);
    auto buttons = children_of<GradButton>(overview);
    // Eight bar buttons; index 2 is the CH29-FX bank and index 5 is FADER.
    ASSERT_EQ(buttons.size(), 8u);
    g_log.clear();
    QTest::mouseClick(buttons[2], Qt::LeftButton); // bank CH29-FX
    EXPECT_EQ(current_bank(), 2);
    EXPECT_TRUE(buttons[2]->isChecked());
    // A bank click does not switch pages: the overview only receives arg -1.
    EXPECT_EQ(g_log, (std::vector<std::string>{"3:arg(-1)"}));
    QTest::mouseClick(buttons[5], Qt::LeftButton); // FADER
    EXPECT_EQ(g_log.back(), "4:arg(0)");
    // close_editor returns to the channel overview with the code as argument
    // (the overview page itself moves to the code's bank) and the current
    // bank's button checked again.
    close_editor(static_cast<int>(channel_code(CH_BUS, 3)));
    // channel_code(CH_BUS, 3) reaches the overview as argument 41.
    EXPECT_EQ(g_log.back(), "3:arg(41)");
    EXPECT_TRUE(buttons[2]->isChecked());
    EXPECT_FALSE(buttons[5]->isChecked());
}

TEST_F(FrameTest, OpenEditorShowsTheChannelsEditorAndCloseReturns) {
    page_registry_add(&logging_page<PAGE_EDIT_INPUT>);
    page_registry_add(&logging_page<PAGE_EDIT_DCA>);
    main_frame_show_start_pages();
    g_log.clear();
    // Only PAGE_EDIT_INPUT is expected here, with id 6 in the log.
    open_editor(CH_INPUT, 5);
    // The overview's page hears that it is hidden; the editor page is built
    // without a channel (it binds none on the mixer until the user opens
    // one) and hears its channel once, from the container.
    EXPECT_EQ(g_log, (std::vector<std::string>{"6:create", "6:show", "3:hide", "6:arg(5)"}));
    PageFrame* home = nullptr;
    current_page(&home);
    PageFrame* editor = nullptr;
    // The home page's area 0 now holds the editor container, which reports the channel code it
    // opened. The bank stays 0.
    EXPECT_EQ(home->current(0, &editor), &PAGE_DESC_EDIT_CONT);
    EXPECT_EQ(editor_current_code(), 5);
    EXPECT_EQ(current_bank(), 0);
    auto panels = children_of<BankPanel>(editor);
    // Six bank panels; the first is checked for input 5.
    ASSERT_EQ(panels.size(), 6u);
    EXPECT_TRUE(panels[0]->isChecked());
    save_screenshot(&root, QStringLiteral("editor_container"));
    g_log.clear();
    close_editor(5);
    // Hidden, the editor stops whatever it asks of the mixer.
    EXPECT_EQ(g_log, (std::vector<std::string>{"6:hide", "3:arg(5)"}));
}

TEST_F(FrameTest, StepperWrapsFromTheMainBusesToTheFirstInput) {
    page_registry_add(&logging_page<PAGE_EDIT_INPUT>);
    page_registry_add(&logging_page<PAGE_EDIT_DCA>);
    main_frame_show_start_pages();
    // DCA index 7 is shown one-based as DCA8.
    open_editor(CH_DCA, 7);
    PageFrame* home = nullptr;
    current_page(&home);
    PageFrame* editor = nullptr;
    home->current(0, &editor);
    auto steppers = children_of<ChannelStepper>(editor);
    ASSERT_EQ(steppers.size(), 1u);
    ChannelStepper* stepper = steppers[0];
    ASSERT_NE(stepper, nullptr);
    EXPECT_EQ(stepper->text(), QStringLiteral("DCA8"));
    // The click point is the centre of the right arrow, in the stepper's own coordinates.
    const QPoint right = stepper->arrow_rect(STEPPER_RIGHT).center();
    const struct {
        int code;
        const char* name;
    } steps[] = {{54, "LEFT"}, {55, "RIGHT"}, {0, "CH1"}};
    for (const auto& st : steps) {
        QTest::mouseClick(stepper, Qt::LeftButton, {}, right);
        EXPECT_EQ(editor_current_code(), st.code);
        EXPECT_EQ(stepper->text(), QString::fromLatin1(st.name));
    }
    auto panels = children_of<BankPanel>(editor);
    EXPECT_TRUE(panels[0]->isChecked());
    // A left click from CH1 wraps back to RIGHT (55), which selects the last panel.
    QTest::mouseClick(stepper, Qt::LeftButton, {}, stepper->arrow_rect(STEPPER_LEFT).center());
    EXPECT_EQ(editor_current_code(), 55);
    EXPECT_TRUE(panels[5]->isChecked()) << "the main buses belong to the MAIN panel";
}

TEST_F(FrameTest, LinkIconsFollowTheLinkEvenWhileHidden) {
    page_registry_add(&logging_page<PAGE_EDIT_INPUT>);
    main_frame_show_start_pages();
    open_editor(CH_INPUT, 0);
    // The link is switched on below while the editor exists but is hidden, so the icon must update
    // without being shown.
    close_editor(0); // the editor exists but is hidden now
    set_link_indicator(true);
    open_editor(CH_INPUT, 0);
    PageFrame* home = nullptr;
    current_page(&home);
    PageFrame* editor = nullptr;
    home->current(0, &editor);
    const QImage shot = editor->grab().toImage();
    bool green = false;
    // Scans the editor's top-left 180 x 60 pixels for an exact match of the online icon's colour.
    for (int x = 0; x < 180 && !green; ++x)
        for (int y = 0; y < 60 && !green; ++y)
            green = shot.pixelColor(x, y) == QColor(0x52, 0xFF, 0x7B);
    EXPECT_TRUE(green) << "the online icon is drawn in 0x57EF";
    // Switches the link indicator off again before the test ends.
    set_link_indicator(false);
}

} // namespace

#include "ui/frame/global_bar.h"

namespace {

TEST_F(FrameTest, GlobalBarFollowsLevelsAndTheLink) {
    // The bar is added before the start pages are shown.
    main_frame_add_global_bar();
    main_frame_show_start_pages();
    ASSERT_NE(global_bar(), nullptr);
    const struct {
        ChannelType type;
        unsigned index;
        std::uint16_t value;
        int shown; // -1: the channel has no slider
    } cases[] = {{CH_INPUT, 0, 1200, 1200},  {CH_INPUT, 15, 0x8000 | 700, 700},
                 {CH_INPUT, 18, 1300, 1300}, {CH_EFFECT, 1, 900, 900},
                 {CH_BUS, 9, 1000, 1000},    {CH_INPUT, 17, 1000, -1},
                 {CH_BUS, 16, 1000, -1}};
    for (const auto& c : cases) {
        global_bar_level(param_id(c.type, c.index, ALIAS_LEVEL), c.value);
        EXPECT_EQ(global_bar_slider_value(c.type, c.index), c.shown)
            << int(c.type) << "/" << c.index;
    }
    // Slot 11 is not a level slot, so input 1's slider keeps 1200.
    global_bar_level(param_id(CH_INPUT, 0, 11), 50); // not a level: ignored
    EXPECT_EQ(global_bar_slider_value(CH_INPUT, 0), 1200);
    set_link_indicator(true);
    save_screenshot(&root, QStringLiteral("global_bar"));
    set_link_indicator(false);
}

} // namespace
