/*
 * Hosts the settings sections: a menu on the left and one area on the right that holds each
 * section's page, with a radio group for switching. A section's button exists only when its page
 * is registered with a create function, and the factory section also needs factory access; a null
 * entry marks a section that is not offered. show_section is the one path that selects the button,
 * sets the title, records the section and puts its page in area 0. The other handlers find the
 * page on screen through current and pass their event on when that page has a handler for it.
 */
#include "ui/settings/setting_page.h"

#include "core/i18n/i18n.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/settings/sys_page.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int MENU_WIDTH = 200;

struct Section {
    int page;
    const char* label;
    const char* title; // empty: no title bar
    bool factory_only;
};

// In menu order.
constexpr Section SECTIONS[SETTING_SECTIONS] = {
    {PAGE_SET_SYS, "SYSTEM", "", false},
    {PAGE_SET_SCENE, "SCENE", "", false},
    {PAGE_SET_COPY, "COPY", "", false},
    {PAGE_SET_MUTE_GROUP, "MUTE GROUP", "MUTE GROUP", false},
    {PAGE_SET_PHANTOM_GROUP, "PHANTOM GROUP", "PHANTOM GROUP", false},
    {PAGE_SIGNAL, "SIGNAL", "SIGNAL", false},
    {PAGE_LAMP, "LAMP", "", false},
    {PAGE_FACTORY_MODE, "工厂模式", "工厂模式", true},
};

struct Setting {
    SettingPageParts parts;
    RadioGroup* menu = nullptr;
} g;

// A page that is not registered, or has no create function, gets no menu entry.
bool offered(const Section& s) {
    const PageDesc* d = page_registry_get(s.page);
    return d && d->create && (!s.factory_only || ui_context().factory_access);
}

// Returns -1 both for an unknown page id and for a section whose entry was not offered.
int section_of(int page) {
    for (int i = 0; i < SETTING_SECTIONS; ++i)
        if (SECTIONS[i].page == page && g.parts.entries[i]) return i;
    return -1;
}

void show_section(int i) {
    const Section& s = SECTIONS[i];
    radio_group_select(g.menu, g.parts.entries[i]);
    g.parts.title->setText(QString::fromUtf8(i18n_text(s.title)));
    // An empty title hides the bar rather than showing an empty label.
    g.parts.title->setVisible(s.title[0] != 0);
    g.parts.section = s.page;
    g.parts.page->show_in_area(0, s.page, PAGE_ARG_NONE);
}

void entry_chosen(RadioGroup*, QAbstractButton* b, void*) {
    for (int i = 0; i < SETTING_SECTIONS; ++i)
        if (g.parts.entries[i] == b) show_section(i);
}

void create(PageFrame* page, int) {
    g.parts = {};
    g.parts.page = page;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* menu = new QVBoxLayout;
    menu->setSpacing(4);
    auto* header = new QLabel(QString::fromUtf8(i18n_text("Setting")), page);
    header->setFont(font_of_size(20));
    header->setFixedWidth(MENU_WIDTH);
    header->setAlignment(Qt::AlignCenter);
    white_text(header);
    menu->addWidget(header);
    int ids[SETTING_SECTIONS];
    int n_ids = 0;
    QAbstractButton* members[SETTING_SECTIONS];
    int n_members = 0;
    for (int i = 0; i < SETTING_SECTIONS; ++i) {
        // Every section's page id goes to the area, including sections without a menu entry, so
        // ids always has SETTING_SECTIONS entries.
        ids[n_ids++] = SECTIONS[i].page;
        if (!offered(SECTIONS[i])) continue;
        auto* b = grad_button_create(page);
        b->setCheckable(true);
        b->setFont(font_of_size(18));
        b->setFixedSize(MENU_WIDTH, 56);
        button_set_text(b, QString::fromUtf8(i18n_text(SECTIONS[i].label)));
        menu->addWidget(b);
        // entries is indexed by section, while members holds only the offered buttons, so a
        // button's index can differ between the two.
        g.parts.entries[i] = members[n_members++] = b;
    }
    menu->addStretch(1);
    row->addLayout(menu);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    g.parts.title = new QLabel(page);
    g.parts.title->setFont(font_of_size(20));
    g.parts.title->setAlignment(Qt::AlignCenter);
    white_text(g.parts.title);
    g.parts.title->hide();
    right->addWidget(g.parts.title);
    // This is the only area; show_in_area and current both address it as area 0.
    PageArea* area = page_area_create(page, ids, n_ids);
    right->addWidget(area, 1);
    page->set_areas(&area, 1);
    row->addLayout(right, 1);
    if (g.menu) radio_group_delete(g.menu); // of a page built before
    g.menu = radio_group_create(members, n_members);
    radio_group_set_cb(g.menu, entry_chosen, nullptr);
}

PageFrame* current(const PageDesc** d) {
    PageFrame* obj = nullptr;
    *d = g.parts.page ? g.parts.page->current(0, &obj) : nullptr;
    return obj;
}

void on_show(PageFrame*) {
    const PageDesc* d = nullptr;
    PageFrame* obj = current(&d);
    // The page on screen gets its own on_show before the menu selects a section again.
    if (d && d->on_show) d->on_show(obj);
    int i = section_of(g.parts.section);
    // When the remembered page id matches no offered section, the first offered entry is shown;
    // when none is offered, nothing is shown.
    if (i < 0) {
        for (i = 0; i < SETTING_SECTIONS && !g.parts.entries[i];)
            ++i;
        if (i == SETTING_SECTIONS) return;
    }
    show_section(i);
}

void on_hide(PageFrame*) {
    const PageDesc* d = nullptr;
    PageFrame* obj = current(&d);
    if (d && d->on_hide) d->on_hide(obj);
}

void on_arg(PageFrame*, std::int32_t arg) {
    const int i = section_of(arg);
    if (i >= 0) {
        show_section(i);
        return;
    }
    // A page the system section hosts: that section, open on it.
    const int sys = section_of(PAGE_SET_SYS);
    // For a page that the system section hosts, SYSTEM comes on screen first and then gets the
    // argument; an argument that no section knows still goes to the section already on screen.
    if (sys >= 0 && sys_page_hosts(arg)) show_section(sys);
    const PageDesc* d = nullptr;
    PageFrame* obj = current(&d);
    if (d && d->on_arg) d->on_arg(obj, arg);
}

void on_encoder(PageFrame*, int encoder, int delta) {
    const PageDesc* d = nullptr;
    PageFrame* obj = current(&d);
    if (d && d->on_encoder) d->on_encoder(obj, encoder, delta);
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t value, std::uint8_t flag) {
    const PageDesc* d = nullptr;
    PageFrame* obj = current(&d);
    if (d && d->on_param) d->on_param(obj, id, value, flag);
}

void on_name(PageFrame*, int code, const char* text) {
    const PageDesc* d = nullptr;
    PageFrame* obj = current(&d);
    if (d && d->on_name) d->on_name(obj, code, text);
}

void on_text(PageFrame*, int index, const char* data) {
    const PageDesc* d = nullptr;
    PageFrame* obj = current(&d);
    if (d && d->on_text) d->on_text(obj, index, data);
}

} // namespace

const PageDesc PAGE_DESC_SETTING = {
    PAGE_SETTING, "setting",  create,  on_hide,  on_show, on_arg,
    nullptr,      on_encoder, nullptr, on_param, on_name, on_text,
};

const SettingPageParts& setting_page_parts() {
    return g.parts;
}
