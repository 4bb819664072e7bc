/*
 * A settings page that swaps between a grid of nine tiles and four sub-pages held in one page
 * stack: the LANGUAGE, VERSION and LOCK sub-pages, and a hosted sub-page whose page area shows the
 * page a tile names under a shared header. A click on a tile either switches the stack, opens the
 * reset dialog, or retitles the shared header and shows the tile's page in the area. The page's
 * hide, parameter and name callbacks reach the hosted page only while the hosting flag is set.
 * Every show and the end of create return to the tiles.
 */
#include "ui/settings/sys_page.h"

#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/settings/password_dialog.h"
#include "ui/settings/reset_dialog.h"
#include "ui/settings/sys_subpages.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int TILE_WIDTH = 160;
constexpr int TILE_HEIGHT = 72;
constexpr int HEADER_BUTTON = 64;

// page is an id handed to the hosted area, and 0 marks a tile handled by index in tile_clicked; an
// empty title makes the shared header show only the close icon.
struct Tile {
    const char* label;
    int page;          // the page it hosts under a header, 0 for none
    const char* title; // that header's title
};

// In grid order, three to a row.
constexpr Tile TILES[SYS_TILES] = {
    {"NETWORK", PAGE_NETWORK, "NETWORK"},
    {"RESET", 0, ""},
    {"LOCK", 0, ""},
    {"RECORD", PAGE_SET_RECORD, ""}, // a close button, no title
    {"PHONES", PAGE_SET_PHONES, "HEADPHONE MONITORING SETTINGS"},
    {"LANGUAGE", 0, ""},
    {"VERSION", 0, ""},
    {"INPUT", PAGE_SET_INPUT, "INPUT CHANNEL MAPPING"},
    {"OUTPUT", PAGE_SET_OUTPUT, "OUTPUT CHANNEL MAPPING"},
};

// One shared state for all callbacks; hosting decides forwarding, because the area keeps its
// current page even while the tiles or another sub-page are shown.
struct SysPage {
    SysPageParts parts;
    PageStack* stack = nullptr;
    PageArea* area = nullptr;         // the hosted pages
    ImageLabel* close_icon = nullptr; // on the hosted header's button of untitled pages
    bool hosting = false;             // one of them is shown
} g;

// The hosted page shown, or null.
PageFrame* hosted(const PageDesc** d) {
    // Gives a null page and a null descriptor both when nothing is hosted and before build_hosted
    // has created the area, so every forwarder can call it unguarded.
    PageFrame* obj = nullptr;
    *d = g.hosting && g.area ? g.area->current(&obj) : nullptr;
    return obj;
}

// The hosted page is hidden while hosting is still true, so hosted() still finds it; after the
// flag is cleared, parameters and names are no longer forwarded to it.
void back_to_tiles() {
    const PageDesc* d = nullptr;
    PageFrame* obj = hosted(&d);
    if (d && d->on_hide) d->on_hide(obj);
    g.hosting = false;
    page_stack_show(g.stack, g.parts.tile_panel);
}

// LANGUAGE, VERSION and LOCK switch the stack to their own sub-page, and RESET only opens a dialog
// and leaves the tiles shown; the remaining tiles host their page.
void tile_clicked(int tile) {
    const Tile& t = TILES[tile];
    if (tile == SYS_TILE_LANGUAGE) {
        sys_language_show(g.parts);
        page_stack_show(g.stack, g.parts.language);
    } else if (tile == SYS_TILE_VERSION) {
        page_stack_show(g.stack, g.parts.version);
    } else if (tile == SYS_TILE_LOCK) {
        page_stack_show(g.stack, g.parts.lock);
    } else if (tile == SYS_TILE_RESET) {
        open_factory_reset_dialog();
    } else if (t.page) {
        // Titled pages have Back and the title; the others only a close button.
        const bool titled = t.title[0] != 0;
        g.parts.hosted_title->setText(QString::fromUtf8(i18n_text(t.title)));
        g.parts.hosted_title->setVisible(titled);
        g.close_icon->setVisible(!titled);
        // The shared header button is reshaped for each tile: for PHONES, with a title, it becomes
        // 128×64 and reads Back; for RECORD, without one, it becomes 64×64 with no text and the
        // close icon over it.
        auto* back = static_cast<StyledButton*>(g.parts.hosted_back);
        button_set_text(back, titled ? QString::fromUtf8(i18n_text("Back")) : QString());
        back->setFixedSize(titled ? 2 * HEADER_BUTTON : HEADER_BUTTON, HEADER_BUTTON);
        page_stack_show(g.stack, g.parts.hosted);
        // Set before the area is shown, so that hosted() below finds the page.
        g.hosting = true;
        // Leaving for the tiles hid the page; the area, which still holds it
        // as current, would not show it again.
        const bool again = g.area->current_id() == t.page;
        page_area_show(g.area, t.page, PAGE_ARG_NONE);
        const PageDesc* d = nullptr;
        PageFrame* obj = hosted(&d);
        if (again && d && d->on_show) d->on_show(obj);
    }
}

// The single-space title makes the header take its titled form and create hosted_title, which
// tile_clicked retitles or hides. ids gathers the nonzero pages in grid order; with TILES as given
// these are NETWORK, RECORD, PHONES, INPUT and OUTPUT, five of the nine.
QWidget* build_hosted(QWidget* parent) {
    auto* sub = new QWidget(parent);
    QBoxLayout* column =
        sys_subpage_header(sub, " ", back_to_tiles, &g.parts.hosted_back, &g.parts.hosted_title);
    int ids[SYS_TILES];
    int n = 0;
    for (const Tile& t : TILES)
        if (t.page) ids[n++] = t.page;
    // A second, hidden close icon on the shared back button, shown by tile_clicked for untitled
    // pages instead of the Back text.
    g.close_icon = new ImageLabel(g.parts.hosted_back);
    g.close_icon->set_image("res/common/img_close.png", ui_color::WHITE);
    g.close_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    g.close_icon->setGeometry(0, 0, HEADER_BUTTON, HEADER_BUTTON);
    g.close_icon->hide();
    g.area = page_area_create(sub, ids, n);
    column->addWidget(g.area, 1);
    return sub;
}

// Tile i goes to row i/3 and column i%3, so LANGUAGE, index 5, sits at row 1, column 2; the
// stretched empty row 3 and column 3 keep the grid at the top left.
QWidget* build_tiles(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(24);
    for (int i = 0; i < SYS_TILES; ++i) {
        auto* b = grad_button_create(panel);
        b->setFont(font_of_size(20));
        b->setFixedSize(TILE_WIDTH, TILE_HEIGHT);
        button_set_text(b, QString::fromUtf8(i18n_text(TILES[i].label)));
        QObject::connect(b, &QAbstractButton::clicked, [i] { tile_clicked(i); });
        grid->addWidget(b, i / 3, i % 3);
        g.parts.tiles[i] = b;
    }
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

// The builders fill g.parts through the reference, and set_areas must come after build_hosted
// because it is given the address of g.area; the sub-pages are added to the stack only after all
// of them are built.
void create(PageFrame* page, int) {
    g.parts = {};
    g.parts.page = page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    g.stack = page_stack_create(page);
    column->addWidget(g.stack);
    g.parts.tile_panel = build_tiles(g.stack);
    g.parts.language = sys_language_build(g.stack, g.parts, back_to_tiles);
    g.parts.version = sys_version_build(g.stack, g.parts, back_to_tiles);
    g.parts.lock = sys_lock_build(g.stack, g.parts, back_to_tiles);
    g.parts.hosted = build_hosted(g.stack);
    page->set_areas(&g.area, 1);
    for (QWidget* w :
         {g.parts.tile_panel, g.parts.language, g.parts.version, g.parts.lock, g.parts.hosted})
        page_stack_add(g.stack, w);
    back_to_tiles();
}

// Closes any dialog left open, returns to the tiles and rewrites each tile label through i18n_text
// so that a language change shows; the device-name and firmware query is skipped when there is no
// engine.
void on_show(PageFrame*) {
    close_password_dialog();
    close_factory_reset_dialog();
    back_to_tiles();
    for (int i = 0; i < SYS_TILES; ++i)
        button_set_text(static_cast<StyledButton*>(g.parts.tiles[i]),
                        QString::fromUtf8(i18n_text(TILES[i].label)));
    if (Engine* e = ui_context().engine) send_text_query(*e, "DEVNAME=\nFW_VER=\nFW_BUILD=");
}

// The nonzero test keeps an arg of 0 from opening the tiles whose page is 0; an arg that no tile
// hosts leaves the tiles shown.
void on_arg(PageFrame*, std::int32_t arg) {
    for (int i = 0; i < SYS_TILES; ++i)
        if (TILES[i].page != 0 && TILES[i].page == arg) tile_clicked(i);
}

void on_hide(PageFrame*) {
    const PageDesc* d = nullptr;
    PageFrame* obj = hosted(&d);
    if (d && d->on_hide) d->on_hide(obj);
}

// Like on_hide and on_name, passes the event only to the hosted page and only while hosting;
// otherwise it is dropped.
void on_param(PageFrame*, std::uint16_t id, std::uint16_t value, std::uint8_t flag) {
    const PageDesc* d = nullptr;
    PageFrame* obj = hosted(&d);
    if (d && d->on_param) d->on_param(obj, id, value, flag);
}

void on_name(PageFrame*, int code, const char* text) {
    const PageDesc* d = nullptr;
    PageFrame* obj = hosted(&d);
    if (d && d->on_name) d->on_name(obj, code, text);
}

} // namespace

// A non-empty title gives a 128×64 Back button and a label; an empty one gives a 64×64 button with
// a close icon that lets clicks through. button is always filled, and title_label only when there
// is a title.
QBoxLayout* sys_subpage_header(QWidget* sub, const char* title, SysBack back,
                               QAbstractButton** button, QLabel** title_label) {
    auto* column = new QVBoxLayout(sub);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    auto* b = grad_button_create(sub);
    if (title[0]) {
        b->setFont(font_of_size(18));
        b->setFixedSize(2 * HEADER_BUTTON, HEADER_BUTTON);
        button_set_text(b, QString::fromUtf8(i18n_text("Back")));
    } else {
        b->setFixedSize(HEADER_BUTTON, HEADER_BUTTON);
        auto* icon = new ImageLabel(b);
        icon->set_image("res/common/img_close.png", ui_color::WHITE);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->setGeometry(b->rect());
    }
    QObject::connect(b, &QAbstractButton::clicked, [back] { back(); });
    header->addWidget(b);
    if (title[0]) {
        auto* label = new QLabel(QString::fromUtf8(i18n_text(title)), sub);
        label->setFont(font_of_size(22));
        white_text(label);
        header->addWidget(label);
        if (title_label) *title_label = label;
    }
    header->addStretch(1);
    column->addLayout(header);
    *button = b;
    return column;
}

const PageDesc PAGE_DESC_SET_SYS = {
    PAGE_SET_SYS, "set_sys", create,  on_hide,  on_show, on_arg,
    nullptr,      nullptr,   nullptr, on_param, on_name, nullptr,
};

// Uses the same nonzero test as on_arg, so page 0 is never reported as hosted.
bool sys_page_hosts(int page) {
    for (const Tile& t : TILES)
        if (t.page != 0 && t.page == page) return true;
    return false;
}

const SysPageParts& sys_page_parts() {
    return g.parts;
}
