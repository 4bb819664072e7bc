/*
 * The DCA group page keeps all its state in the single Editor g, which create resets, so there is
 * one editor at a time. create builds the title, a stack holding the parameter view and the fader
 * view, and the PARAM and FADER tabs laid over the stack's corner. on_arg picks the DCA and binds
 * the member list. on_param sets fader levels straight away and otherwise starts a delayed redraw.
 * A long press or a right click on a DCA button or fader name opens the text entry, and
 * rename_done stores and announces the new name. dca_editor_parts hands out the widgets that
 * create records in g.parts.
 */
#include "ui/editors/dca_editor.h"

#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/protocol/engine.h"
#include "ui/editors/dca_faders.h"
#include "ui/editors/dca_members.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/channel_strip.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>

namespace {

constexpr int PAGE_PAD = 16, PAGE_GAP = 10;
constexpr int DCA_BUTTON_W = 120, BUTTON_H = 44, GRID_GAP = 4;
constexpr int CLEAR_W = 180, CLEAR_PAD = 16;
// Margins of 1 and a row of 8 give the row 8/10 of the width.
constexpr int ROW_SHARE = 8, MARGIN_SHARE = 1; // a row 80 percent wide, centred
constexpr int TAB_MIN_W = 120, TAB_BORDER_OPA = 102;
constexpr int REFRESH_MS = 50;

struct Editor {
    // A QPointer, so it reads null once the page has been destroyed.
    QPointer<PageFrame> frame;
    DcaEditorParts parts;
    unsigned dca = 0;
    // Indexed by DCA number, as are on and the strips in parts.
    std::array<GradButton*, DCA_COUNT> select{};
    std::array<GradButton*, DCA_COUNT> on{};
    RadioGroup* select_group = nullptr;
    GradButton* clear = nullptr;
    GradButton* param_tab = nullptr;
    GradButton* fader_tab = nullptr;
    RadioGroup* tabs = nullptr;
    PageStack* stack = nullptr;
    QWidget* param_view = nullptr;
    DcaMembers* members = nullptr;
    DcaFaders* faders = nullptr;
    QTimer* refresh = nullptr;
} g;

QString text(const char* english) {
    return QString::fromUtf8(i18n_text(english));
}

// The DCA number travels in the user pointer itself, with no allocation; dca_of_user undoes it.
void* dca_user(unsigned d) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(d));
}
unsigned dca_of_user(void* user) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(user));
}

// A null or empty text falls back to the DCA's default label.
QString dca_name(unsigned d, const char* text) {
    return QString::fromUtf8(text && *text ? text : channel_default_label(CH_DCA, d));
}

GradButton* make_button(QWidget* parent, const QString& label, int width, int scheme) {
    auto* b = grad_button_create(parent);
    // Every button starts checkable; CLEAR is turned back into a push button after it is made.
    b->setCheckable(true);
    grad_button_set_scheme(b, scheme);
    b->setFixedSize(width, BUTTON_H);
    button_set_text(b, label);
    return b;
}

// A row 80 percent of the width, centred.
QHBoxLayout* centred_row(QBoxLayout* parent) {
    auto* outer = new QHBoxLayout;
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    outer->addStretch(MARGIN_SHARE);
    // The stretches give 1 : 8 : 1, so each margin takes a tenth of the width.
    outer->addLayout(row, ROW_SHARE);
    outer->addStretch(MARGIN_SHARE);
    parent->addLayout(outer);
    return row;
}

// ---- drawing from the store -------------------------------------------------

void redraw() {
    // The count is visible through dca_editor_parts.
    ++g.parts.redraws;
    radio_group_select(g.select_group, g.select[g.dca]);
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        dca_switch_show(g.on[d], page_get(role_id(CH_DCA, d, ROLE_DCA_ON)) != 0);
        dca_faders_show(g.faders, d);
    }
    dca_members_redraw(g.members);
}

// A burst of changes is drawn once, 50 ms after its first.
void arm_redraw() {
    // The timer is not restarted, so a steady stream of changes cannot push the redraw further
    // back than 50 ms.
    if (!g.refresh->isActive()) g.refresh->start();
}

// ---- renaming ------------------------------------------------------------------

void rename_done(QWidget*, std::uint16_t, int code, void*, const char* typed) {
    ChannelRef ch;
    // Codes that are not a DCA are ignored; an empty name becomes the DCA's default label.
    if (!channel_of_code(static_cast<unsigned>(code), &ch) || ch.type != CH_DCA) return;
    const char* name = *typed ? typed : channel_default_label(CH_DCA, ch.index);
    // Without an engine the name is still announced and shown on screen.
    if (ui_context().engine) set_custom_channel_name(*ui_context().engine, code, name);
    // This page, the editor header and any other page on screen hear it.
    announce_channel_name(code, name);
    redraw();
}

void rename(QWidget* target, void* user) {
    const unsigned d = dca_of_user(user);
    const unsigned code = channel_code(CH_DCA, d);
    // The DCA's channel code rides in the low bits of the flags, and the entry opens with the
    // current name.
    text_entry_open(rename_done, QRect(), target, ENTRY_CODE_FREE_TEXT,
                    static_cast<std::uint16_t>(ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY | code),
                    nullptr, page_channel_name(CH_DCA, d));
}

// The desk's way to rename: a right click does what a long press does, and
// nothing else (no click, no menu).
class RightClick : public QObject {
  public:
    RightClick(QWidget* w, PressCallback cb, void* user)
        : QObject(w), widget_(w), cb_(cb), user_(user) {
        w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) return false;
            // Only a right press calls the callback, and that press is consumed; other buttons
            // reach the widget unchanged.
            cb_(widget_, user_);
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The right button's release and double click are swallowed too, so the widget sees no
            // click from it.
            return static_cast<QMouseEvent*>(e)->button() == Qt::RightButton;
        case QEvent::ContextMenu:
            // Context menu events are always swallowed.
            return true;
        default:
            return false;
        }
    }

  private:
    QWidget* widget_;
    PressCallback cb_;
    void* user_;
};

void renames(QWidget* w, unsigned d) {
    // Both ways lead to the same rename, carrying the DCA number.
    long_press_watch(w, rename, dca_user(d));
    new RightClick(w, rename, dca_user(d));
}

// ---- building ----------------------------------------------------------------------

QWidget* build_groups(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(GRID_GAP);
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        g.select[d] = make_button(box, dca_name(d, nullptr), DCA_BUTTON_W, SCHEME_DEFAULT);
        renames(g.select[d], d);
        g.on[d] = make_button(box, text("ON"), DCA_BUTTON_W, SCHEME_ON);
        QObject::connect(g.on[d], &QAbstractButton::clicked, [d] {
            // Toggles the store and redraws just this switch at once, without the timer.
            page_toggle(role_id(CH_DCA, d, ROLE_DCA_ON));
            dca_switch_show(g.on[d], page_get(role_id(CH_DCA, d, ROLE_DCA_ON)) != 0);
        });
        grid->addWidget(g.select[d], 0, static_cast<int>(d));
        grid->addWidget(g.on[d], 1, static_cast<int>(d));
    }
    QAbstractButton* const members[DCA_COUNT] = {g.select[0], g.select[1], g.select[2],
                                                 g.select[3], g.select[4], g.select[5],
                                                 g.select[6], g.select[7]};
    g.select_group = radio_group_create(members, DCA_COUNT);
    radio_group_set_cb(
        g.select_group,
        [](RadioGroup*, QAbstractButton* b, void*) {
            for (unsigned d = 0; d < DCA_COUNT; ++d)
                if (g.select[d] == b) open_editor(CH_DCA, d);
        },
        nullptr);
    return box;
}

void clear_clicked() {
    // Zeroes every member word of the current DCA, as many as slot_role reports, then redraws at
    // once.
    for (unsigned k = 0; k < slot_role(CH_DCA, ROLE_MEMBERS).count; ++k)
        page_write(role_id(CH_DCA, g.dca, ROLE_MEMBERS, k), 0);
    redraw();
}

QWidget* build_param_view(QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PAGE_GAP);
    column->addWidget(build_groups(view), 0, Qt::AlignHCenter);
    g.members = dca_members_create(view);
    column->addWidget(dca_members_widget(g.members));
    QHBoxLayout* clear_row = centred_row(column);
    // The stretch in front pushes CLEAR to the right end of the centred row.
    clear_row->setContentsMargins(CLEAR_PAD, CLEAR_PAD, CLEAR_PAD, CLEAR_PAD);
    clear_row->addStretch(1);
    g.clear = make_button(view, text("CLEAR"), CLEAR_W, SCHEME_DEFAULT);
    g.clear->setCheckable(false);
    QObject::connect(g.clear, &QAbstractButton::clicked, [] { clear_clicked(); });
    clear_row->addWidget(g.clear);
    column->addStretch(1);
    return view;
}

void show_view(QAbstractButton* tab) {
    // Any tab other than FADER shows the parameter view. Selecting the tab here keeps the radio
    // group right when the view is chosen by code.
    page_stack_show(g.stack, tab == g.fader_tab ? dca_faders_widget(g.faders) : g.param_view);
    radio_group_select(g.tabs, tab);
}

// PARAM and FADER, at the page's bottom right over the views.
QWidget* build_tabs(QWidget* parent) {
    auto* box = new Box(parent);
    box->set_style_record({0, 0, 4, 1, ui_color::WHITE, TAB_BORDER_OPA});
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    g.param_tab = make_button(box, text("PARAM"), TAB_MIN_W, SCHEME_ON);
    g.fader_tab = make_button(box, text("FADER"), TAB_MIN_W, SCHEME_ON);
    for (GradButton* tab : {g.param_tab, g.fader_tab}) {
        tab->setMinimumWidth(TAB_MIN_W);
        tab->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(tab);
    }
    QAbstractButton* const tabs[] = {g.param_tab, g.fader_tab};
    g.tabs = radio_group_create(tabs, 2);
    radio_group_set_cb(
        g.tabs, [](RadioGroup*, QAbstractButton* tab, void*) { show_view(tab); }, nullptr);
    // Fixed, so the box keeps its size hint in the corner it is aligned to.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

void create(PageFrame* page, int) {
    // Resets everything from an earlier page; the radio groups of that page are freed by its own
    // destroyed handler.
    g = Editor{};
    g.frame = page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(PAGE_PAD, PAGE_PAD, PAGE_PAD, PAGE_PAD);
    column->setSpacing(PAGE_GAP);
    auto* title = new QLabel(text("DCA GROUP"), page);
    title->setFont(font_24());
    title->setAlignment(Qt::AlignCenter);
    white_text(title);
    column->addWidget(title);

    // The views and, over their bottom right corner, the tabs.
    auto* body = new QGridLayout;
    body->setContentsMargins(0, 0, 0, 0);
    g.stack = page_stack_create(page);
    g.param_view = build_param_view(g.stack);
    g.faders = dca_faders_create(g.stack);
    page_stack_add(g.stack, g.param_view);
    page_stack_add(g.stack, dca_faders_widget(g.faders));
    body->addWidget(g.stack, 0, 0);
    // Same grid cell as the stack, aligned bottom right, so the tabs lie over the views.
    body->addWidget(build_tabs(page), 0, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(body, 1);
    show_view(g.param_tab);

    for (unsigned d = 0; d < DCA_COUNT; ++d)
        renames(dca_faders_strip(g.faders, d)->name_label(), d);
    g.refresh = new QTimer(page);
    g.refresh->setSingleShot(true);
    g.refresh->setInterval(REFRESH_MS);
    QObject::connect(g.refresh, &QTimer::timeout, [] { redraw(); });
    // The groups are captured by value because g may hold a later page's groups by the time this
    // page is destroyed.
    QObject::connect(page, &QObject::destroyed, [select = g.select_group, tabs = g.tabs] {
        radio_group_delete(select);
        radio_group_delete(tabs);
    });

    DcaEditorParts& p = g.parts;
    p.page = page;
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        p.select[d] = g.select[d];
        p.on[d] = g.on[d];
        p.strips[d] = dca_faders_strip(g.faders, d);
    }
    p.clear = g.clear;
    p.param_tab = g.param_tab;
    p.fader_tab = g.fader_tab;
    p.param_view = g.param_view;
    p.fader_view = dca_faders_widget(g.faders);
    p.members = g.members;
}

// ---- the hooks ---------------------------------------------------------------------

void on_show(PageFrame*) {
    // Names are reread from the page each time the page is shown.
    for (unsigned d = 0; d < DCA_COUNT; ++d) {
        const QString name = page_channel_name(CH_DCA, d);
        button_set_text(g.select[d], name);
        dca_faders_name(g.faders, d, name);
    }
    dca_members_name_all(g.members);
}

void on_arg(PageFrame*, std::int32_t arg) {
    // An out-of-range argument keeps the previous DCA.
    if (arg < 0 || arg >= DCA_COUNT) return;
    g.dca = static_cast<unsigned>(arg);
    g.parts.dca = arg;
    dca_members_bind(g.members, g.dca);
    redraw();
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t) {
    // A colour word of any channel starts a delayed redraw.
    if (channel_colour_code(id) >= 0) return arm_redraw();
    const ParamAttr a = param_attr(id);
    if (a.channel_type != CH_DCA || a.channel_index >= DCA_COUNT) return;
    SlotRole role;
    unsigned k = 0;
    // A DCA's level goes straight to its fader strip, without the timer.
    if (role_of_slot(CH_DCA, a.slot, &role, &k) && role == ROLE_LEVEL) {
        channel_strip_set_value(dca_faders_strip(g.faders, a.channel_index),
                                static_cast<float>(value_to_eng(KIND_FADER, v)));
        return;
    }
    // The ON switches and the member words of every DCA: any of them may be
    // on screen now or after the next selection.
    arm_redraw();
}

void on_name(PageFrame*, int code, const char* text) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    // Names of other channels only matter to the member list.
    if (ch.type != CH_DCA) {
        dca_members_rename(g.members, static_cast<unsigned>(code), text);
        return;
    }
    const QString name = dca_name(ch.index, text);
    // An empty or null text shows the default label.
    button_set_text(g.select[ch.index], name);
    dca_faders_name(g.faders, ch.index, name);
}

} // namespace

// Only create, on_show, on_arg, on_param and on_name are given; the other hooks stay null.
const PageDesc PAGE_DESC_EDIT_DCA = {
    PAGE_EDIT_DCA, "edit_dca", create,  nullptr,  on_show, on_arg,
    nullptr,       nullptr,    nullptr, on_param, on_name, nullptr,
};

// Refers into g, so it describes the most recently created page.
const DcaEditorParts& dca_editor_parts() {
    return g.parts;
}
