/*
 * Runs the editor container page: a header with a close box, link icon, channel title, one panel
 * per bank plus a MAIN panel and a channel stepper, above a single area that shows the input,
 * effect, output or DCA editor. All state lives in the file-scope g_ed, which ed_create fills.
 * ed_on_arg switches the shown channel and updates the header and panel selection. The remaining
 * page callbacks update the header or bank bars, then forward to whichever editor page is current
 * in area 0.
 */
#include "ui/frame/editor_container.h"

#include "core/channels/channel_table.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/widgets/bank_panel.h"
#include "ui/widgets/channel_stepper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include <algorithm>

namespace {

// Panel indices equal bank indices for the banks, so MAIN, at index BANK_COUNT, sits right after
// the last bank in g_ed.panels.
constexpr int MAIN_PANEL = BANK_COUNT; // the sixth panel: main left and right

// page and link_icon are QPointers, so the checks in editor_set_link_indicator and
// editor_code_on_screen see null once Qt has deleted them.
struct Editor {
    QPointer<PageFrame> page;
    QPointer<ImageLabel> link_icon;
    QLabel* category = nullptr;
    QLabel* name = nullptr;
    ChannelStepper* stepper = nullptr;
    std::vector<BankPanel*> panels; // banks, then MAIN
    // Sized to the panels and reset to -1 in build_header; written by ed_on_arg and read by
    // panel_clicked.
    std::vector<int> remembered;    // code last edited from each panel, -1 none
    RadioGroup* panel_group = nullptr;
    // -1 until a channel is opened; editor_current_code returns it as is.
    int code = -1;
    // The order the stepper walks, and also the set of channels whose levels ed_on_show replays.
    std::vector<int> stepping;
} g_ed;

// Order: inputs 0 to 32 (33 entries), effects, buses 0 to 13, DCAs, then main left and main right
// last.
std::vector<int> build_stepping_list() {
    std::vector<int> codes;
    for (unsigned i = 0; i <= 32; ++i)
        codes.push_back(static_cast<int>(channel_code(CH_INPUT, i)));
    for (unsigned i = 0; i < EFFECT_COUNT; ++i)
        codes.push_back(static_cast<int>(channel_code(CH_EFFECT, i)));
    for (unsigned i = 0; i < 14; ++i)
        codes.push_back(static_cast<int>(channel_code(CH_BUS, i)));
    for (unsigned i = 0; i < DCA_COUNT; ++i)
        codes.push_back(static_cast<int>(channel_code(CH_DCA, i)));
    codes.push_back(static_cast<int>(channel_code(CH_BUS, MAIN_LEFT_BUS)));
    codes.push_back(static_cast<int>(channel_code(CH_BUS, MAIN_RIGHT_BUS)));
    return codes;
}

// The main buses are recognised by code because their bars live in the MAIN panel rather than in a
// bank.
bool is_main_bus_code(int code) {
    return code == static_cast<int>(channel_code(CH_BUS, MAIN_LEFT_BUS)) ||
           code == static_cast<int>(channel_code(CH_BUS, MAIN_RIGHT_BUS));
}

QString name_of(ChannelType type, unsigned index) {
    return QString::fromUtf8(channel_name(ui_context().names, type, index));
}

void ed_on_arg(PageFrame* page, std::int32_t code);

// Moves one step in the given direction with wrap-around, skipping hidden channels for at most n
// tries. With n = 4, stepping left from index 0 gives (0 + 4 - 1) % 4 = 3.
void step(ChannelStepper*, int direction, void*) {
    const std::vector<int>& list = g_ed.stepping;
    const auto n = static_cast<int>(list.size());
    auto at = std::find(list.begin(), list.end(), g_ed.code);
    // When the current code is not in the list (e.g. -1 before any channel), the walk starts from
    // index 0, so a right step first tries index 1.
    int i = at == list.end() ? 0 : static_cast<int>(at - list.begin());
    for (int tries = 0; tries < n; ++tries) {
        i = direction == STEPPER_RIGHT ? (i + 1) % n : (i + n - 1) % n;
        if (!channel_hidden(static_cast<unsigned>(list[static_cast<std::size_t>(i)]))) break;
    }
    // Switches channel within this page through ed_on_arg, not through open_editor as
    // panel_clicked does.
    ed_on_arg(g_ed.page, list[static_cast<std::size_t>(i)]);
}

// Reopens the channel last edited from the clicked panel. With none remembered, MAIN falls back to
// main left, and a bank falls back to its first non-hidden entry.
void panel_clicked(RadioGroup*, QAbstractButton* b, void*) {
    const auto it = std::find(g_ed.panels.begin(), g_ed.panels.end(), b);
    const int p = static_cast<int>(it - g_ed.panels.begin());
    int code = g_ed.remembered[static_cast<std::size_t>(p)];
    if (p == MAIN_PANEL) {
        if (code < 0) code = static_cast<int>(channel_code(CH_BUS, MAIN_LEFT_BUS));
    } else {
        // Only real banks have a current bank to set; MAIN does not.
        set_current_bank(p);
        if (code < 0) {
            const Bank& bank = bank_at(p);
            int first = 0;
            while (first < bank.count && bank.entries[first].hidden)
                ++first;
            // When every entry is hidden, the bank's first entry is used anyway.
            if (first == bank.count) first = 0;
            code =
                static_cast<int>(channel_code(bank.entries[first].type, bank.entries[first].index));
        }
    }
    ChannelRef ch;
    // A code that channel_of_code rejects opens nothing.
    if (channel_of_code(static_cast<unsigned>(code), &ch)) open_editor(ch.type, ch.index);
}

void close_clicked(QWidget*, void*) {
    // Passes the current code, which is -1 if no channel was ever opened.
    close_editor(g_ed.code);
}

// Installs on w a layout with zero margins and the given spacing, and returns it for adding
// children.
QBoxLayout* bare(QWidget* w, QBoxLayout::Direction d, int gap) {
    auto* l = new QBoxLayout(d, w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(gap);
    return l;
}

void build_header(QWidget* page, QBoxLayout* top) {
    auto* header = new QWidget(page);
    header->setFixedHeight(60);
    // A 60 px row: a 180 px block (60 px close box plus status box) on the left, and the panels
    // with the stepper taking the rest.
    QBoxLayout* row = bare(header, QBoxLayout::LeftToRight, 4);

    auto* block = new QWidget(header);
    block->setFixedWidth(180);
    QBoxLayout* block_row = bare(block, QBoxLayout::LeftToRight, 0);
    auto* close_box = new Box(block);
    click_watch(close_box, close_clicked, nullptr);
    close_box->set_style_record({255, ui_color::SCHEME_MUTE_TOP, 4, 0, ui_color::WHITE, 255});
    close_box->setFixedWidth(60);
    auto* close_icon = new ImageLabel(close_box);
    close_icon->set_image("res/common/img_close.png", ui_color::WHITE);
    bare(close_box, QBoxLayout::LeftToRight, 0)->addWidget(close_icon);
    block_row->addWidget(close_box);
    auto* status = new Box(block);
    status->set_style_record({0, 0, 4, 1, ui_color::HEADER_LINE, 255});
    QBoxLayout* status_row = bare(status, QBoxLayout::LeftToRight, 0);
    status_row->setContentsMargins(1, 1, 1, 1);
    g_ed.link_icon = new ImageLabel(status);
    g_ed.link_icon->set_image("res/setting/png_icon_wifi_conn.png", ui_color::WHITE);
    g_ed.link_icon->setFixedWidth(40);
    status_row->addWidget(g_ed.link_icon);
    auto* separator = new Box(status);
    separator->set_style_record({255, ui_color::HEADER_LINE, 0, 0, ui_color::WHITE, 255});
    separator->setFixedWidth(1);
    status_row->addWidget(separator);
    auto* title = new Box(status);
    title->set_style_record({255, ui_color::HEADER_TITLE_BG, 0, 0, ui_color::WHITE, 255});
    QBoxLayout* title_col = bare(title, QBoxLayout::TopToBottom, 0);
    title_col->setContentsMargins(2, 2, 2, 2);
    g_ed.category = new QLabel(QStringLiteral("INPUT"), title);
    g_ed.name = new QLabel(QStringLiteral("IN1"), title);
    for (QLabel* l : {g_ed.category, g_ed.name}) {
        l->setFont(font_16());
        l->setAlignment(Qt::AlignCenter);
        white_text(l);
        title_col->addWidget(l);
    }
    status_row->addWidget(title, 1);
    block_row->addWidget(status, 1);
    row->addWidget(block);

    auto* banks = new QWidget(header);
    QBoxLayout* bank_row = bare(banks, QBoxLayout::LeftToRight, 2);
    // Cleared so a rebuild does not append a second set of panels.
    g_ed.panels.clear();
    for (int b = 0; b <= MAIN_PANEL; ++b) {
        auto* panel = bank_panel_create(banks);
        if (b < BANK_COUNT) {
            bank_panel_set_title(panel, QString::fromUtf8(bank_at(b).name));
            bank_panel_set_bars(panel, bank_at(b).count);
            for (int i = 0; i < bank_at(b).count; ++i)
                bank_panel_hide_bar(panel, i, bank_at(b).entries[i].hidden);
        } else {
            bank_panel_set_title(panel, QStringLiteral("MAIN"));
            bank_panel_set_bars(panel, 2);
        }
        panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        bank_row->addWidget(panel, 1);
        g_ed.panels.push_back(panel);
        // The stepper is inserted into the layout after the third panel with stretch 2, against 1
        // for each panel; the panels vector is unaffected.
        if (b == 2) {
            g_ed.stepper = stepper_create(banks);
            stepper_set_cb(g_ed.stepper, step, nullptr);
            g_ed.stepper->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            bank_row->addWidget(g_ed.stepper, 2);
        }
    }
    g_ed.remembered.assign(g_ed.panels.size(), -1);
    std::vector<QAbstractButton*> members(g_ed.panels.begin(), g_ed.panels.end());
    // The radio group holds exactly the panels, in vector order, so panel_clicked can turn the
    // clicked button back into a panel index.
    g_ed.panel_group = radio_group_create(members.data(), static_cast<int>(members.size()));
    radio_group_set_cb(g_ed.panel_group, panel_clicked, nullptr);
    row->addWidget(banks, 1);
    top->addWidget(header);
}

// Resets the code and rebuilds the stepping list before building the header, which takes the
// page's top slot ahead of the editor area.
void ed_create(PageFrame* page, int) {
    g_ed.page = page;
    g_ed.code = -1;
    g_ed.stepping = build_stepping_list();
    QBoxLayout* column = bare(page, QBoxLayout::TopToBottom, 8);
    build_header(page, column);
    // ed_on_arg picks among these pages as PAGE_EDIT_CONT + ch.type for types CH_INPUT to CH_DCA.
    static const int ids[] = {PAGE_EDIT_INPUT, PAGE_EDIT_EFX, PAGE_EDIT_OUTPUT, PAGE_EDIT_DCA};
    PageArea* area = page_area_create(page, ids, 4);
    column->addWidget(area, 1);
    page->set_areas(&area, 1);
    // Shown without a channel: an editor binds (and selects its channel on
    // the mixer) only when the user opens one.
    page->show_in_area(0, PAGE_EDIT_INPUT, PAGE_ARG_NONE);
}

void ed_on_arg(PageFrame* page, std::int32_t code) {
    ChannelRef ch;
    // A null page, a negative code or a code that names no channel leaves everything unchanged.
    if (!page || code < 0 || !channel_of_code(static_cast<unsigned>(code), &ch)) return;
    g_ed.code = code;
    // Indexed by channel type; index 0 is an empty entry.
    static const char* const CATEGORY[] = {"", "INPUT", "EFFECT", "OUTPUT", "DCA"};
    // Other types keep the current editor page and category, but still get their name shown below.
    if (ch.type >= CH_INPUT && ch.type <= CH_DCA) {
        page->show_in_area(0, PAGE_EDIT_CONT + ch.type, ch.index);
        g_ed.category->setText(QString::fromLatin1(CATEGORY[ch.type]));
    }
    const QString name = name_of(ch.type, ch.index);
    g_ed.name->setText(name);
    stepper_set_text(g_ed.stepper, name);
    // The main buses always select MAIN, whatever bank_of_code says. A channel in no panel returns
    // before any panel is selected or remembered.
    int panel = bank_of_code(static_cast<unsigned>(code));
    if (is_main_bus_code(code)) panel = MAIN_PANEL;
    if (panel < 0) return;
    radio_group_select(g_ed.panel_group, g_ed.panels[static_cast<std::size_t>(panel)]);
    if (panel < BANK_COUNT) set_current_bank(panel);
    g_ed.remembered[static_cast<std::size_t>(panel)] = code;
}

// The bar of a channel in its bank panel (or the MAIN panel), if any.
BankPanel* bar_of(ChannelType type, unsigned index, int* bar) {
    // Main left is bar 0 and main right is bar 1 of the MAIN panel; other channels are looked up
    // by bank_locate, and a channel in no bank gives null.
    if (type == CH_BUS && (index == MAIN_LEFT_BUS || index == MAIN_RIGHT_BUS)) {
        *bar = index == MAIN_LEFT_BUS ? 0 : 1;
        return g_ed.panels[MAIN_PANEL];
    }
    int bank = 0;
    if (!bank_locate(channel_code(type, index), &bank, bar)) return nullptr;
    return g_ed.panels[static_cast<std::size_t>(bank)];
}

// True only for slots whose role is ROLE_LEVEL; the element index k is not used.
bool is_level_slot(const ParamAttr& a) {
    SlotRole role;
    unsigned k = 0;
    return role_of_slot(a.channel_type, a.slot, &role, &k) && role == ROLE_LEVEL;
}

void ed_on_param(PageFrame* page, std::uint16_t id, std::uint16_t value, std::uint8_t flag) {
    const ParamAttr a = param_attr(id);
    // Bars exist only once the header is built; a level moves the channel's bar to its fader
    // position.
    if (is_level_slot(a) && !g_ed.panels.empty()) {
        int bar = 0;
        if (BankPanel* panel = bar_of(a.channel_type, a.channel_index, &bar))
            bank_panel_set_bar(panel, bar, value_position(KIND_FADER, value));
    }
    PageFrame* obj = nullptr;
    // Every parameter, level or not, then goes to the editor current in area 0.
    const PageDesc* d = page->current(0, &obj);
    if (d && d->on_param) d->on_param(obj, id, value, flag);
}

// The link indicator follows ui_context().online; with no store, nothing else happens.
void ed_on_show(PageFrame* page) {
    editor_set_link_indicator(ui_context().online);
    const ParamStore* s = ui_context().store;
    if (!s) return;
    // Every channel's level, so that the panels' bars are current.
    for (int code : g_ed.stepping) {
        ChannelRef ch;
        if (!channel_of_code(static_cast<unsigned>(code), &ch)) continue;
        // Replayed through ed_on_param with flag 0, so the current editor receives these levels as
        // well as the bars.
        const ParamId id = role_id(ch.type, ch.index, ROLE_LEVEL);
        ed_on_param(page, id, param_get(*s, id), 0);
    }
}

// Hidden, the container hides its editor too: no editor asks for meters or
// analyser data off screen.
void ed_on_hide(PageFrame* page) {
    // Forwards only to the editor current in area 0.
    PageFrame* obj = nullptr;
    const PageDesc* d = page->current(0, &obj);
    if (d && d->on_hide) d->on_hide(obj);
}

void ed_on_name(PageFrame* page, int code, const char* text) {
    ChannelRef ch;
    // The header changes only for the channel on screen; a null or empty name falls back to the
    // channel's default label. The name is forwarded either way.
    if (code == g_ed.code && channel_of_code(static_cast<unsigned>(code), &ch)) {
        const QString name = text && *text
                                 ? QString::fromUtf8(text)
                                 : QString::fromUtf8(channel_default_label(ch.type, ch.index));
        g_ed.name->setText(name);
        stepper_set_text(g_ed.stepper, name);
    }
    PageFrame* obj = nullptr;
    const PageDesc* d = page->current(0, &obj);
    if (d && d->on_name) d->on_name(obj, code, text);
}

// Keys and encoders go unchanged to the current editor, if it handles them.
void ed_on_key(PageFrame* page, int key) {
    PageFrame* obj = nullptr;
    const PageDesc* d = page->current(0, &obj);
    if (d && d->on_key) d->on_key(obj, key);
}

void ed_on_encoder(PageFrame* page, int encoder, int delta) {
    PageFrame* obj = nullptr;
    const PageDesc* d = page->current(0, &obj);
    if (d && d->on_encoder) d->on_encoder(obj, encoder, delta);
}

} // namespace

// Registers this file's callbacks for the container page; the two null entries are callbacks it
// does not provide.
const PageDesc PAGE_DESC_EDIT_CONT = {
    PAGE_EDIT_CONT, "edit_cont",   ed_create, ed_on_hide,  ed_on_show, ed_on_arg,
    ed_on_key,      ed_on_encoder, nullptr,   ed_on_param, ed_on_name, nullptr,
};

void editor_set_link_indicator(bool online) {
    // Does nothing before the header exists or after the icon is destroyed.
    if (!g_ed.link_icon) return;
    if (online)
        g_ed.link_icon->set_image("res/setting/png_icon_wifi_conn.png", ui_color::ONLINE);
    else
        g_ed.link_icon->set_image("res/setting/png_icon_wifi_disconn.png", ui_color::FAILURE);
}

// The last channel opened, kept even while the page is hidden.
int editor_current_code() {
    return g_ed.code;
}

int editor_code_on_screen() {
    // -1 when the page is gone or not visible, unlike editor_current_code.
    return g_ed.page && g_ed.page->isVisible() ? g_ed.code : -1;
}
