/*
 * Builds a fixed page tree. The main frame's single area holds the home page; the home page's area
 * switches between the overview and editor containers; the overview's area switches between the
 * channel, fader, player and setting pages. Navigation calls always walk the tree from the top:
 * they show home, then the container with an argument, and check that the container really became
 * current before they address its inner page. Parameters, names, text, keys and encoder turns go
 * to the main frame's current page, and each container forwards them one level down. g_nav holds
 * the frames, the current bank and the link state these paths share.
 */
#include "ui/frame/main_frame.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "ui/device_list/device_list.h"
#include "ui/frame/editor_container.h"
#include "ui/frame/global_bar.h"
#include "ui/frame/ui_context.h"
#include "ui/history/link_counts.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QPointer>
#include <algorithm>

namespace {

// The QPointer frames become null if Qt destroys them. online is stored so that an overview built
// later paints the current link state.
struct Nav {
    QPointer<PageFrame> main;
    QPointer<PageFrame> home;
    QPointer<PageFrame> overview;
    int current_bank = 0;
    RadioGroup* bar_group = nullptr;
    std::vector<QAbstractButton*> bar_buttons; // banks, then FADER, MEDIA, SYSTEM
    QPointer<ImageLabel> overview_link;
    QPointer<QWidget> overview_counts; // the link's counts beside the icon
    bool online = false;
} g_nav;

// Bar button indices follow the banks: FADER is BANK_COUNT, then MEDIA, then SYSTEM.
// overview_on_arg accepts these same values as arguments.
constexpr int BAR_FADER = BANK_COUNT, BAR_MEDIA = BANK_COUNT + 1, BAR_SYSTEM = BANK_COUNT + 2;

void paint_link_icon(ImageLabel* icon, bool online) {
    if (!icon) return;
    if (online)
        icon->set_image("res/setting/png_icon_wifi_conn.png", ui_color::ONLINE);
    else
        icon->set_image("res/setting/png_icon_wifi_disconn.png", ui_color::FAILURE);
}

// A column or row of children without margins.
QBoxLayout* bare_layout(QWidget* w, QBoxLayout::Direction d, int gap) {
    auto* l = new QBoxLayout(d, w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(gap);
    return l;
}

// The page shown in area 0 of a container page.
const PageDesc* inner_page(PageFrame* container, PageFrame** obj) {
    // Callers preset obj to null, because a null container returns without writing it.
    return container ? container->current(0, obj) : nullptr;
}

// --- home page ---------------------------------------------------------

void home_create(PageFrame* page, int) {
    g_nav.home = page;
    QBoxLayout* column = bare_layout(page, QBoxLayout::TopToBottom, 8);
    static const int ids[] = {PAGE_BRIEF_CONT, PAGE_EDIT_CONT};
    PageArea* area = page_area_create(page, ids, 2);
    column->addWidget(area, 1);
    page->set_areas(&area, 1);
    page->show_in_area(0, PAGE_BRIEF_CONT, 0);
}

// show_page calls this only with arguments other than PAGE_ARG_NONE; the home page passes them on
// to whichever container is current.
void home_on_arg(PageFrame* page, std::int32_t arg) {
    PageFrame* obj = nullptr;
    const PageDesc* d = page->current(0, &obj);
    if (d && d->on_arg) d->on_arg(obj, arg);
}

// Forwarding of the notifications to the page current in a container.
void forward_hide(PageFrame* page) {
    PageFrame* obj = nullptr;
    const PageDesc* d = page->current(0, &obj);
    if (d && d->on_hide) d->on_hide(obj);
}
void forward_key(PageFrame* page, int key) {
    PageFrame* obj = nullptr;
    const PageDesc* d = inner_page(page, &obj);
    if (d && d->on_key) d->on_key(obj, key);
}
void forward_encoder(PageFrame* page, int enc, int delta) {
    PageFrame* obj = nullptr;
    const PageDesc* d = inner_page(page, &obj);
    if (d && d->on_encoder) d->on_encoder(obj, enc, delta);
}
void forward_param(PageFrame* page, std::uint16_t id, std::uint16_t v, std::uint8_t flag) {
    PageFrame* obj = nullptr;
    const PageDesc* d = inner_page(page, &obj);
    if (d && d->on_param) d->on_param(obj, id, v, flag);
}
void forward_name(PageFrame* page, int code, const char* text) {
    PageFrame* obj = nullptr;
    const PageDesc* d = inner_page(page, &obj);
    if (d && d->on_name) d->on_name(obj, code, text);
}
void forward_text(PageFrame* page, int index, const char* data) {
    PageFrame* obj = nullptr;
    const PageDesc* d = inner_page(page, &obj);
    if (d && d->on_text) d->on_text(obj, index, data);
}

// --- overview container ------------------------------------------------

void bar_clicked(RadioGroup*, QAbstractButton* b, void*) {
    const auto& buttons = g_nav.bar_buttons;
    // A button not in the list gives an index past the end, which no branch below matches.
    const int i = static_cast<int>(std::find(buttons.begin(), buttons.end(), b) - buttons.begin());
    PageFrame* overview = g_nav.overview;
    if (!overview) return;
    if (i == BAR_SYSTEM) {
        overview->show_in_area(0, PAGE_SETTING, 0);
    } else if (i == BAR_MEDIA) {
        overview->show_in_area(0, PAGE_PLAYER, 0);
    } else if (i == BAR_FADER) {
        overview->show_in_area(0, PAGE_BRIEF_FADER, 0);
    } else if (i < BANK_COUNT) {
        set_current_bank(i);
        overview->show_in_area(0, PAGE_BRIEF_CHANNEL, -1);
    }
}

// The link box: a click returns to the overview and opens the device list.
void link_box_clicked(QWidget*, void*) {
    // close_editor(0) brings the home page back to the overview before the device list opens over
    // it.
    close_editor(0);
    device_list_open();
}

void overview_create(PageFrame* page, int) {
    g_nav.overview = page;
    QBoxLayout* column = bare_layout(page, QBoxLayout::TopToBottom, 4);
    auto* bar = new QWidget(page);
    bar->setFixedHeight(48);
    bar->setFont(font_20());
    QBoxLayout* row = bare_layout(bar, QBoxLayout::LeftToRight, 4);
    // The list is rebuilt because bar_clicked and overview_on_arg index it by position: banks
    // first, then FADER, MEDIA and SYSTEM.
    g_nav.bar_buttons.clear();
    for (int b = 0; b < BANK_COUNT + 3; ++b) {
        auto* btn = grad_button_create(bar);
        btn->setFont(font_20());
        const char* text = b < BANK_COUNT   ? bank_at(b).name
                           : b == BAR_FADER ? i18n_text("FADER")
                           : b == BAR_MEDIA ? i18n_text("MEDIA")
                                            : i18n_text("SYSTEM");
        button_set_text(btn, QString::fromUtf8(text));
        btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(btn, 1);
        g_nav.bar_buttons.push_back(btn);
    }
    auto* link_box = new Box(bar);
    link_box->set_style_record({255, ui_color::CARD_BG, 4, 0, ui_color::WHITE, 255});
    click_watch(link_box, link_box_clicked, nullptr);
    QBoxLayout* link_row = bare_layout(link_box, QBoxLayout::LeftToRight, 8);
    link_row->setContentsMargins(8, 0, 8, 0);
    g_nav.overview_link = new ImageLabel(link_box);
    // Uses the stored link state, since set_link_indicator may have run before this page existed.
    paint_link_icon(g_nav.overview_link, g_nav.online);
    link_row->addWidget(g_nav.overview_link, 0, Qt::AlignCenter);
    g_nav.overview_counts = link_counts_create(link_box, 84, 36, font_16());
    link_row->addWidget(g_nav.overview_counts, 0, Qt::AlignCenter);
    row->addWidget(link_box);
    column->addWidget(bar);
    static const int ids[] = {PAGE_BRIEF_CHANNEL, PAGE_BRIEF_FADER, PAGE_PLAYER, PAGE_SETTING};
    PageArea* area = page_area_create(page, ids, 4);
    column->addWidget(area, 1);
    page->set_areas(&area, 1);
    // The group is created only after every button exists. Selecting button 0 checks the first
    // bank before its page is shown.
    g_nav.bar_group =
        radio_group_create(g_nav.bar_buttons.data(), static_cast<int>(g_nav.bar_buttons.size()));
    radio_group_set_cb(g_nav.bar_group, bar_clicked, nullptr);
    radio_group_select(g_nav.bar_group, g_nav.bar_buttons[0]);
    page->show_in_area(0, PAGE_BRIEF_CHANNEL, 0);
}

void overview_on_arg(PageFrame*, std::int32_t index) {
    if (!g_nav.bar_group) return;
    // FADER, MEDIA and SYSTEM each select their own button; any other value, including a bank
    // number, selects the current bank's button.
    const int i = index >= BAR_FADER && index <= BAR_SYSTEM ? index : g_nav.current_bank;
    radio_group_select(g_nav.bar_group, g_nav.bar_buttons[static_cast<std::size_t>(i)]);
}

} // namespace

// Both containers forward hide, key, encoder, parameter, name and text notifications to their own
// current inner page.
const PageDesc PAGE_DESC_HOME = {
    PAGE_HOME,   "home",          home_create, forward_hide,  nullptr,      home_on_arg,
    forward_key, forward_encoder, nullptr,     forward_param, forward_name, forward_text,
};

const PageDesc PAGE_DESC_BRIEF_CONT = {
    PAGE_BRIEF_CONT, "brief_cont",    overview_create, forward_hide,  nullptr,      overview_on_arg,
    forward_key,     forward_encoder, nullptr,         forward_param, forward_name, forward_text,
};

// Reuses root's layout when it has one. The frame's area lists only the home page, which stays
// unshown until a navigation call such as main_frame_show_start_pages.
void main_frame_create(QWidget* root) {
    auto* frame = new PageFrame(root);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, QColor(0x10, 0x41, 0x4A));
    frame->setPalette(pal);
    QLayout* root_layout = root->layout();
    if (!root_layout) {
        root_layout = new QVBoxLayout(root);
        root_layout->setContentsMargins(0, 0, 0, 0);
    }
    root_layout->addWidget(frame);
    QBoxLayout* column = bare_layout(frame, QBoxLayout::TopToBottom, 0);
    column->setContentsMargins(4, 4, 4, 4);
    static const int ids[] = {PAGE_HOME};
    PageArea* area = page_area_create(frame, ids, 1);
    column->addWidget(area, 1);
    frame->set_areas(&area, 1);
    // g_nav.main is set only here, and every navigation call returns early until it is.
    g_nav.main = frame;
    ui_set_top_layer(root);
    busy_overlay_create();
}

PageFrame* main_frame() {
    return g_nav.main;
}

void main_frame_add_global_bar() {
    if (!g_nav.main) return;
    // Assumes the main frame's layout is the column built in main_frame_create; index 0 puts the
    // bar above the page area.
    auto* column = static_cast<QBoxLayout*>(g_nav.main->layout());
    column->insertWidget(0, global_bar_create(g_nav.main));
}

void main_frame_show_start_pages() {
    // The player is built first, then close_editor(0) leaves the overview on the channel page of
    // code 0's bank.
    show_player(0);
    close_editor(0);
}

const PageDesc* current_page(PageFrame** obj) {
    if (!g_nav.main) {
        if (obj) *obj = nullptr;
        return nullptr;
    }
    return g_nav.main->current(0, obj);
}

void open_editor(ChannelType type, unsigned index) {
    if (!g_nav.main) return;
    // If home is already current, showing it with PAGE_ARG_NONE does nothing; otherwise this
    // switches back to home.
    g_nav.main->show_in_area(0, PAGE_HOME, PAGE_ARG_NONE);
    PageFrame* home = g_nav.home;
    if (!home) return;
    // The container's argument shows the channel's editor.
    home->show_in_area(0, PAGE_EDIT_CONT, static_cast<std::int32_t>(channel_code(type, index)));
}

void close_editor(int code) {
    if (!g_nav.main) return;
    g_nav.main->show_in_area(0, PAGE_HOME, PAGE_ARG_NONE);
    PageFrame* home = g_nav.home;
    if (!home) return;
    // A negative code keeps the current bank, so close_editor(-1) passes g_nav.current_bank.
    const int bank = code >= 0 ? bank_of_code(static_cast<unsigned>(code)) : -1;
    PageFrame* overview =
        home->show_in_area(0, PAGE_BRIEF_CONT, bank >= 0 ? bank : g_nav.current_bank);
    // show_in_area returns the area's current page even when show_page did nothing, so the id is
    // checked before the inner page is addressed.
    if (overview && home->area(0)->current_id() == PAGE_BRIEF_CONT)
        overview->show_in_area(0, PAGE_BRIEF_CHANNEL, code);
}

void show_player(std::int32_t arg) {
    if (!g_nav.main) return;
    g_nav.main->show_in_area(0, PAGE_HOME, PAGE_ARG_NONE);
    PageFrame* home = g_nav.home;
    if (!home) return;
    // BAR_MEDIA as the argument selects the MEDIA button, then the player page receives arg.
    PageFrame* overview = home->show_in_area(0, PAGE_BRIEF_CONT, BAR_MEDIA);
    if (overview && home->area(0)->current_id() == PAGE_BRIEF_CONT)
        overview->show_in_area(0, PAGE_PLAYER, arg);
}

void show_setting(int section) {
    if (!g_nav.main) return;
    g_nav.main->show_in_area(0, PAGE_HOME, PAGE_ARG_NONE);
    PageFrame* home = g_nav.home;
    if (!home) return;
    // BAR_SYSTEM selects the SYSTEM button, and section goes on to the setting page.
    PageFrame* overview = home->show_in_area(0, PAGE_BRIEF_CONT, BAR_SYSTEM);
    if (overview && home->area(0)->current_id() == PAGE_BRIEF_CONT)
        overview->show_in_area(0, PAGE_SETTING, section);
}

void set_link_indicator(bool online) {
    // The state is stored first so that pages built later pick it up, then pushed to every link
    // display that exists.
    g_nav.online = online;
    ui_context().online = online;
    paint_link_icon(g_nav.overview_link, online);
    editor_set_link_indicator(online);
    global_bar_set_online(online);
}

QWidget* overview_link_counts() {
    return g_nav.overview_counts;
}

int current_bank() {
    return g_nav.current_bank;
}

void set_current_bank(int bank) {
    // An invalid bank leaves the current bank unchanged.
    if (bank_valid(bank)) g_nav.current_bank = bank;
}

void ui_deliver_param(std::uint16_t id, std::uint16_t value, std::uint8_t flag) {
    PageFrame* obj = nullptr;
    // Goes to the home page, whose forward_param passes it on to the container's current page.
    const PageDesc* d = current_page(&obj);
    if (d && d->on_param) d->on_param(obj, id, value, flag);
}

void ui_deliver_name(int code, const char* text) {
    PageFrame* obj = nullptr;
    const PageDesc* d = current_page(&obj);
    if (d && d->on_name) d->on_name(obj, code, text);
}

void announce_channel_name(int code, const char* text) {
    // A rename made here takes the same path as a name the device reports.
    ui_deliver_name(code, text);
}

void ui_deliver_text(int index, const char* data) {
    PageFrame* obj = nullptr;
    const PageDesc* d = current_page(&obj);
    if (d && d->on_text) d->on_text(obj, index, data);
}

namespace {
// While the surface is locked, keys and the wheel reach no page.
bool surface_locked() {
    // Only keys and encoder turns are blocked; parameters, names and text still reach the pages.
    const Engine* e = ui_context().engine;
    return e && e->surface_locked;
}
} // namespace

void ui_deliver_key(int key) {
    if (surface_locked()) return;
    PageFrame* obj = nullptr;
    const PageDesc* d = current_page(&obj);
    if (d && d->on_key) d->on_key(obj, key);
}

void ui_deliver_encoder(int encoder, int delta) {
    if (surface_locked()) return;
    PageFrame* obj = nullptr;
    const PageDesc* d = current_page(&obj);
    if (d && d->on_encoder) d->on_encoder(obj, encoder, delta);
}
