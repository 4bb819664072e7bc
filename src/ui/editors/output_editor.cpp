/*
 * Runs the bus editor: a single global Editor holds every widget. create builds them once, and
 * on_arg picks a bus and calls show_bus, which rebinds the shell, PEQ, compressor, GEQ, send row
 * and fader page to that index. The centre page stack holds the channel page with its previews,
 * three detail pages and the fader page. The send row shows only in the PARAMETERS view. Controls
 * only write parameters, and on_param passes each change through the fader page, send row, shell
 * and pages in turn, so the screen is redrawn from notifications.
 */
#include "ui/editors/output_editor.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/dyn/comp_graph.h"
#include "ui/editors/dyn_pages.h"
#include "ui/editors/editor_encoders.h"
#include "ui/editors/editor_fader_page.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/geq_page.h"
#include "ui/editors/peq_page.h"
#include "ui/editors/quick_copy.h"
#include "ui/editors/send_row.h"
#include "ui/editors/value_focus.h"
#include "ui/eq/eq_graph.h"
#include "ui/eq/eq_graph_roles.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

// Side in pixels of the square lamp on the GEQ button.
constexpr int INDICATOR = 16;

// State of the one editor instance. create resets it wholesale, and shown stays false until the
// first show_bus, so on_param drops everything before that.
struct Editor {
    QPointer<PageFrame> frame;
    OutputEditorParts parts;
    EditorShell* shell = nullptr;
    unsigned index = 0;
    bool shown = false;
    ValueButton* delay = nullptr;
    GradButton* phase = nullptr;
    ImageLabel* phase_image = nullptr;
    GradButton* geq = nullptr;
    Box* geq_indicator = nullptr;
    PageStack* stack = nullptr;
    QWidget* channel_page = nullptr;
    EqGraph* peq_preview = nullptr;
    CompGraph* comp_preview = nullptr;
    PeqPage* peq = nullptr;
    CompPage* comp = nullptr;
    GeqPage* geq_page = nullptr;
    EditorFaderPage* faders = nullptr;
    SendRow* sends = nullptr;
    ValueFocus* focus = nullptr;
} g;

// Reads g.index at call time, so lambdas built once in create follow whichever bus is shown.
ParamId id_of(SlotRole role) {
    return role_id(CH_BUS, g.index, role);
}

// The main pair takes no part in pair links: show_bus hides the link button, and link_clicked and
// show_link treat them as unlinked.
bool main_bus() {
    return g.index == MAIN_LEFT_BUS || g.index == MAIN_RIGHT_BUS;
}

void show_detail(QWidget* page) {
    page_stack_show(g.stack, page);
    g.parts.visible_page = page;
}

// A page of the PARAMETERS view, whichever view was shown.
void show_in_parameters(QWidget* page) {
    show_detail(page);
    send_row_widget(g.sends)->show();
    editor_shell_show_view(g.shell, false);
}

void show_parameters() {
    show_in_parameters(g.channel_page);
    value_focus_pick(g.focus, g.shell->vol);
}

// The fader page is bound to this bus before it is shown, so it never shows the previous bus's
// channels.
void show_faders() {
    editor_fader_page_bind(g.faders, CH_BUS, g.index);
    show_detail(editor_fader_page_widget(g.faders));
    send_row_widget(g.sends)->hide();
    editor_shell_show_view(g.shell, true);
}

void view_chosen(void*, bool faders) {
    if (faders)
        show_faders();
    else
        show_parameters();
}

// ---- link, copy and paste ----------------------------------------------------------

void link_clicked(void*) {
    ParamStore* s = page_store();
    if (!s || main_bus()) return;
    // Links are per pair: clearing bit 0 gives the even member, e.g. bus 5 gives 4, so either bus
    // of the pair 4/5 toggles the same link.
    const unsigned even = g.index & ~1u;
    if (is_linked(*s, CH_BUS, even)) {
        set_linked(*s, CH_BUS, even, false);
    } else {
        // The pair starts out alike: the even bus's settings onto the odd.
        copy_channel_watched(CH_BUS, even + 1, even);
        set_linked(*s, CH_BUS, even, true);
    }
}

// Pressing COPY on the bus that is already the copy source cancels the copy; in any other case it
// starts a copy from this bus.
void copy_clicked(void*) {
    ChannelType type = CH_GLOBAL;
    unsigned source = 0;
    if (quick_copy_source(&type, &source) && type == CH_BUS && source == g.index)
        cancel_quick_copy();
    else
        start_quick_copy(CH_BUS, g.index);
}

// Pastes only a pending bus copy taken from a different bus; an input source or this same bus is
// ignored.
void paste_clicked(void*) {
    ChannelType type = CH_GLOBAL;
    unsigned source = 0;
    if (quick_copy_source(&type, &source) && type == CH_BUS && source != g.index)
        finish_quick_copy(CH_BUS, g.index);
}

// ---- building ---------------------------------------------------------------------------

void show_geq_on(bool on) {
    // Text and lamp are driven from ROLE_GEQ_ON notifications through bus_param, and once at build
    // time with the switch off.
    button_set_text(g.geq,
                    QStringLiteral("GEQ  ") + QString::fromUtf8(i18n_text(on ? "ON" : "OFF")));
    g.geq_indicator->set_style_record({255, on ? ui_color::SUCCESS : ui_color::BLACK, 2, 0});
}

// DELAY, polarity and GEQ each take one share of width against two shares of stretch, so together
// they fill three fifths of the row.
QWidget* build_controls(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedHeight(64);
    QBoxLayout* l = editor_layout(row, QBoxLayout::LeftToRight, 6);
    g.delay = editor_value_button(row, "DELAY", "0ms");
    editor_shell_value_gestures(g.shell, g.delay, ROLE_DELAY);
    g.phase = editor_button(row, "", false);
    g.phase_image = new ImageLabel(g.phase);
    g.phase_image->set_image("res/common/img_phase_negative.png", ui_color::WHITE);
    // The image must let clicks through to the button, which toggles ROLE_PHASE. The image changes
    // only when bus_param sees the new value.
    g.phase_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    editor_layout(g.phase, QBoxLayout::LeftToRight, 0)->addWidget(g.phase_image);
    g.geq = editor_button(row, "", false);
    g.geq_indicator = new Box(g.geq);
    g.geq_indicator->setFixedSize(INDICATOR, INDICATOR);
    g.geq_indicator->move(10, 24);
    show_geq_on(false);
    for (QWidget* w : std::initializer_list<QWidget*>{g.delay, g.phase, g.geq})
        l->addWidget(w, 1);
    l->addStretch(2);
    QObject::connect(g.phase, &QAbstractButton::clicked, [] { page_toggle(id_of(ROLE_PHASE)); });
    // Clicking GEQ opens the graphic EQ page; it does not toggle the switch.
    QObject::connect(g.geq, &QAbstractButton::clicked,
                     [] { output_editor_show_detail(OUTPUT_DETAIL_GEQ); });
    return row;
}

void open_detail(int which) {
    output_editor_show_detail(static_cast<OutputDetail>(which));
}

// Both previews are tapped to open their full pages; the PEQ preview is sized to the bus's EQ band
// count.
QWidget* build_channel_page(QWidget* parent) {
    auto* page = new QWidget(parent);
    QBoxLayout* row = editor_layout(page, QBoxLayout::LeftToRight, 8);
    g.peq_preview = peq_preview_create(page, slot_role(CH_BUS, ROLE_EQ_FREQ).count);
    g.comp_preview = comp_preview_create(page);
    editor_preview(row, g.peq_preview, open_detail, OUTPUT_DETAIL_PEQ);
    editor_preview(row, g.comp_preview, open_detail, OUTPUT_DETAIL_COMP);
    return page;
}

void create(PageFrame* page, int) {
    g = Editor{};
    g.frame = page;
    EditorShellHooks hooks;
    hooks.view = view_chosen;
    hooks.link = link_clicked;
    hooks.copy = copy_clicked;
    hooks.paste = paste_clicked;
    g.shell = editor_shell_create(page, CH_BUS, hooks);
    g.focus = g.shell->focus;
    QBoxLayout* column = editor_layout(page, QBoxLayout::TopToBottom, 6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(g.shell->left);
    auto* centre = new QWidget(page);
    QBoxLayout* centre_l = editor_layout(centre, QBoxLayout::TopToBottom, 6);
    centre_l->addWidget(build_controls(centre));
    g.stack = page_stack_create(centre);
    g.channel_page = build_channel_page(g.stack);
    // The bus PEQ asks for 7 bands plus the analyser buttons; peq_page_create clamps the count to
    // the bus's EQ slots.
    g.peq = peq_page_create(g.stack, g.focus, CH_BUS, 7, true);
    // This must follow build_channel_page, which creates the g.comp_preview handed in here.
    g.comp = comp_page_create(g.stack, g.focus, CH_BUS, g.comp_preview);
    g.geq_page = geq_page_create(g.stack);
    g.faders = editor_fader_page_create(g.stack);
    for (QWidget* w : {g.channel_page, peq_page_widget(g.peq), comp_page_widget(g.comp),
                       geq_page_widget(g.geq_page), editor_fader_page_widget(g.faders)})
        page_stack_add(g.stack, w);
    g.shell->peq = g.peq;
    g.shell->comp = g.comp;
    centre_l->addWidget(g.stack, 1);
    top->addWidget(centre, 1);
    g.shell->right_column->addStretch(1);
    top->addWidget(g.shell->right);
    column->addLayout(top, 3);
    g.sends = send_row_create(page, g.focus, CH_BUS);
    column->addWidget(send_row_widget(g.sends), 2);
    // The channel page is shown now, so visible_page is set before any bus is shown.
    value_focus_add(g.focus, g.delay);
    value_focus_pick(g.focus, g.shell->vol);
    show_detail(g.channel_page);

    OutputEditorParts& p = g.parts;
    p.shell = g.shell;
    p.delay = g.delay;
    p.phase = g.phase;
    p.geq = g.geq;
    p.channel_page = g.channel_page;
    p.peq = g.peq;
    p.comp = g.comp;
    p.geq_page = g.geq_page;
    p.sends = g.sends;
}

// ---- showing a bus ---------------------------------------------------------------------

void show_link() {
    // With no store, or on a main bus, the button is unchecked.
    ParamStore* s = page_store();
    g.shell->link->setChecked(s && !main_bus() && is_linked(*s, CH_BUS, g.index));
}

// Besides the shell's own values, this notifies the analyser switch, its colour and the link word,
// which on_param routes to the PEQ page and show_link.
void deliver_all() {
    editor_shell_deliver(g.shell);
    ParamStore* s = page_store();
    if (!s) return;
    for (const ParamId id : {ID_ANALYSER_ON, ID_ANALYSER_COLOUR, ID_BUS_LINKS})
        notify_page(*s, id);
}

// Every part is rebound before values are delivered, so the notifications that follow match the
// new index. The faders view stays on screen across a bus change; any other page falls back to the
// channel page.
void show_bus(unsigned index) {
    g.index = index;
    g.shown = true;
    g.parts.index = static_cast<int>(index);
    editor_shell_bind(g.shell, index);
    g.shell->link->setVisible(!main_bus());
    if (!main_bus()) {
        const unsigned even = index & ~1u;
        button_set_text(g.shell->link, QStringLiteral("AUX%1&%2")
                                           .arg(channel_number(CH_BUS, even) + 1)
                                           .arg(channel_number(CH_BUS, even + 1) + 1));
    }
    value_focus_bind(g.focus, g.delay, id_of(ROLE_DELAY));
    peq_page_bind(g.peq, index);
    comp_page_bind(g.comp, index);
    geq_page_bind(g.geq_page, index);
    send_row_bind(g.sends, index);
    if (page_stack_get_visible(g.stack) == editor_fader_page_widget(g.faders))
        editor_fader_page_bind(g.faders, CH_BUS, index);
    else
        show_parameters();
    value_focus_pick(g.focus, g.shell->vol);
    deliver_all();
    show_link();
    // Started last, once everything is bound; on_hide stops it.
    editor_shell_start(g.shell);
}

// Buses 0 to 13 and the main pair; 14 and 15 are no buses of their own.
void on_arg(PageFrame*, std::int32_t arg) {
    // For example, 13 passes, 14 and 15 return, and 16 up to MAIN_RIGHT_BUS pass.
    if (arg < 0 || arg > static_cast<std::int32_t>(MAIN_RIGHT_BUS) || (arg > 13 && arg < 16))
        return;
    show_bus(static_cast<unsigned>(arg));
}

void on_hide(PageFrame*) {
    editor_shell_stop(g.shell);
}

// ---- changes from the store ----------------------------------------------------------------

void bus_param(SlotRole role, unsigned k, std::uint16_t v) {
    switch (role) {
    case ROLE_DELAY:
        value_button_set_value(g.delay, QString::fromUtf8(value_text(KIND_BUS_DELAY, v)));
        break;
    case ROLE_PHASE:
        g.phase_image->set_image(v == 0 ? "res/common/img_phase_negative.png"
                                        : "res/common/img_phase_positive.png",
                                 ui_color::WHITE);
        break;
    case ROLE_GEQ_ON:
        show_geq_on(v != 0);
        break;
    default:
        eq_graph_show_role(g.peq_preview, role, k, v);
        break;
    }
}

// The order matters. The fader page sees every change. A change the send row claims only moves
// focus. The PEQ page stops a change only when it claims a global id such as the analyser's. Its
// changes for the bus go on, so the preview also redraws through bus_param. Changes for other
// buses are dropped only after that.
void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t) {
    if (!g.shown) return;
    editor_fader_page_on_param(g.faders, id, v);
    if (send_row_on_param(g.sends, id, v)) {
        value_focus_follow(g.focus, id, v);
        return;
    }
    if (editor_shell_on_param(g.shell, id, v)) return;
    if (id == ID_BUS_LINKS) return show_link();
    const ParamAttr a = param_attr(id);
    if (peq_page_on_param(g.peq, id, v) && a.channel_type == CH_GLOBAL) return;
    if (a.channel_type != CH_BUS || a.channel_index != g.index) return;
    if (comp_page_on_param(g.comp, id, v)) return;
    // The GEQ page's answer is not checked, so ROLE_GEQ_ON still reaches bus_param and redraws the
    // button.
    geq_page_on_param(g.geq_page, id, v);
    SlotRole role;
    unsigned k = 0;
    if (role_of_slot(CH_BUS, a.slot, &role, &k)) bus_param(role, k, v);
}

void on_encoder(PageFrame*, int encoder, int delta) {
    editor_encoder_step(g.focus, encoder, delta);
}

void on_name(PageFrame*, int code, const char* name) {
    editor_shell_on_name(g.shell, code, name);
    send_row_on_name(g.sends, code, name);
    editor_fader_page_on_name(g.faders, code, name);
}

} // namespace

const PageDesc PAGE_DESC_EDIT_OUTPUT = {
    PAGE_EDIT_OUTPUT, "edit_output", create,  on_hide,  nullptr, on_arg,
    nullptr,          on_encoder,    nullptr, on_param, on_name, nullptr,
};

const OutputEditorParts& output_editor_parts() {
    return g.parts;
}

// Does nothing before create has built the stack. Each detail page opens in the PARAMETERS view,
// which brings the send row back if the faders view was showing.
void output_editor_show_detail(OutputDetail detail) {
    if (!g.stack) return;
    switch (detail) {
    case OUTPUT_DETAIL_CHANNEL:
        show_parameters();
        break;
    case OUTPUT_DETAIL_PEQ:
        show_in_parameters(peq_page_widget(g.peq));
        break;
    case OUTPUT_DETAIL_COMP:
        show_in_parameters(comp_page_widget(g.comp));
        break;
    case OUTPUT_DETAIL_GEQ:
        show_in_parameters(geq_page_widget(g.geq_page));
        break;
    }
}
