// Pages shown through the control port, in the frame the program builds:
// the page named is the one on screen.
#include "core/params/channel_code.h"
#include "host/osc/osc_pages.h"
#include "ui/frame/editor_container.h"
#include "ui/frame/interface_wiring.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/page.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/registry/page_registry.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builder handed to the three descriptors below. It fills nothing, so those pages open as empty
// frames that still carry their names.
void create(PageFrame*, int) {}

// Stand-ins for pages that other work builds, under their real names.
constexpr PageDesc EDIT_INPUT = {PAGE_EDIT_INPUT, "edit_input", create,  nullptr, nullptr, nullptr,
                                 nullptr,         nullptr,      nullptr, nullptr, nullptr, nullptr};
constexpr PageDesc EDIT_OUTPUT = {PAGE_EDIT_OUTPUT, "edit_output", create,  nullptr,
                                  nullptr,          nullptr,       nullptr, nullptr,
                                  nullptr,          nullptr,       nullptr, nullptr};
constexpr PageDesc PLAYER = {PAGE_PLAYER, "player", create,  nullptr, nullptr, nullptr,
                             nullptr,     nullptr,  nullptr, nullptr, nullptr, nullptr};

// Each test starts from a wired store, the built pages plus the three above, and a shown main
// frame at its start pages. The refusal test relies on those start pages putting brief_channel on
// screen.
class OscPagesTest : public ::testing::Test {
  protected:
    OscPagesTest() {
        param_store_init(*store);
        interface_wire_store(*store); // the channel overview reads it
        // The built pages are registered first, then the three names the cases below ask for.
        page_registry_init_built();
        for (const PageDesc* d : {&EDIT_INPUT, &EDIT_OUTPUT, &PLAYER})
            page_registry_add(d);
        root.resize(1280, 800);
        new QVBoxLayout(&root);
        main_frame_create(&root);
        // Showing root before the start pages lets isVisible() be true for frames inside it, since
        // Qt counts a widget visible only when every ancestor is shown.
        root.show();
        main_frame_show_start_pages();
    }
    // The innermost page on screen, found through the frames.
    static PageFrame* innermost() {
        PageFrame* frame = main_frame();
        // current(0, &inner) names the frame nested in this one. The walk stops when it reports
        // nothing or leaves inner null, and returns the last frame reached, or null when there is
        // no main frame.
        for (PageFrame* inner = nullptr; frame && frame->current(0, &inner); frame = inner)
            if (!inner) break;
        return frame;
    }
    // Resets the UI context reached through ui_context(), so that pages shown by one test do not
    // carry into the next.
    ~OscPagesTest() override { ui_context() = UiContext{}; }
    // Declared before root, so it is destroyed after the widgets that read it.
    std::unique_ptr<ParamStore> store = std::make_unique<ParamStore>();
    QWidget root;
};

TEST_F(OscPagesTest, ThePageNamedIsShownAsTheNavigationWould) {
    const int bus3 = static_cast<int>(channel_code(CH_BUS, 2));
    // The cases run in order on the screen the previous one left. For example, setting finds
    // set_scene because set_scene was shown just before it, and edit_cont with code 3 opens the
    // input editor on code 3. A -1 in card or editor skips that check.
    const struct {
        const char* name;
        std::int32_t arg;
        bool has_arg;
        const char* on_screen;
        int card;   // the channel whose card shows afterwards, -1: not looked at
        int editor; // the channel being edited afterwards, -1: not looked at
    } cases[] = {
        {"brief_channel", bus3, true, "brief_channel", bus3, -1},
        {"edit_input", 5, true, "edit_input", -1, 5},
        {"edit_output", 16, true, "edit_output", -1, static_cast<int>(channel_code(CH_BUS, 16))},
        {"brief_channel", 0, false, "brief_channel", -1, -1},
        {"edit_cont", 3, true, "edit_input", -1, 3},
        {"player", 0, true, "player", -1, -1},
        {"set_scene", 0, false, "set_scene", -1, -1},
        {"setting", 0, true, "set_scene", -1, -1}, // the section shown last
        {"brief_channel", 20, true, "brief_channel", 20, -1},
    };
    for (const auto& c : cases) {
        // A null return is success; any other value is the refusal text, which the next test
        // checks.
        ASSERT_EQ(osc_show_page(c.name, c.arg, c.has_arg), nullptr) << c.name << " " << c.arg;
        EXPECT_STREQ(osc_page_on_screen(), c.on_screen) << c.name << " " << c.arg;
        PageFrame* shown = innermost();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible()) << c.name;
        if (c.card >= 0) {
            ChannelCard* card = brief_card_of(c.card);
            ASSERT_NE(card, nullptr) << c.name << " " << c.arg;
            EXPECT_TRUE(card->isVisible()) << c.name << " " << c.arg;
        }
        if (c.editor >= 0) {
            EXPECT_EQ(editor_current_code(), c.editor) << c.name << " " << c.arg;
        }
    }
}

// Nothing is shown before these cases, so brief_channel staying on screen after each refusal shows
// that the refusal left the start pages alone.
TEST_F(OscPagesTest, RefusalsSayWhyAndLeaveTheScreenAlone) {
    const struct {
        const char* name;
        std::int32_t arg;
        bool has_arg;
        const char* refusal;
    } cases[] = {
        {"no_such_page", 0, true, "unknown page"},
        {"", 0, false, "unknown page"},
        {"home", 0, false, "this page is not shown through the port"},
        {"brief_cont", 2, true, "this page is not shown through the port"},
        {"edit_input", 34, true, "channel out of range"},
        {"edit_input", -1, true, "channel out of range"},
        {"edit_input", 0, false, "wants the channel (0-based)"},
        {"edit_output", 14, true, "channel out of range"}, // buses 14 and 15 hold no channel
        {"edit_cont", 64, true, "channel code out of range"},
        {"edit_cont", 0, false, "wants the channel code"},
        {"brief_channel", 64, true, "channel code out of range"},
        {"brief_channel", -2, true, "channel code out of range"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(osc_show_page(c.name, c.arg, c.has_arg), c.refusal) << c.name << " " << c.arg;
        EXPECT_STREQ(osc_page_on_screen(), "brief_channel") << c.name << " " << c.arg;
    }
}

} // namespace
