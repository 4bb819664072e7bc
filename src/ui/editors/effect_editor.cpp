/*
 * The editor page for an effect return, kept in the single state g that create resets. It places
 * the shared shell's columns around a side column (EFFECT TYPES and a PEQ preview) and a page
 * stack (the effect page, the PEQ page and the fader page), with a send row below. Picking an
 * effect button sends the choice at once, watches for its acknowledgement, and stores the type and
 * parameters from the effect memory locally. A type change relabels the parameters and asks the
 * mixer for their values unless the page stored them itself. Notifications pass to the fader page,
 * the send row, the shell, then the channel's own roles.
 */
#include "ui/editors/effect_editor.h"

#include "core/channels/channel_table.h"
#include "core/fx/effect_choice.h"
#include "core/fx/effect_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_text.h"
#include "core/protocol/engine.h"
#include "ui/editors/editor_encoders.h"
#include "ui/editors/editor_fader_page.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/peq_page.h"
#include "ui/editors/send_row.h"
#include "ui/editors/value_focus.h"
#include "ui/editors/write_watch.h"
#include "ui/eq/eq_graph.h"
#include "ui/eq/eq_graph_roles.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/ui_clock.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/meter.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

#include <array>

namespace {

// The preview and the PEQ page show only bands 0 to 3.
constexpr int SHOWN_BANDS = 4; // the return's fifth band has no cell
constexpr int GRID_COLUMNS = 4;
// How long, in milliseconds, the failure toast stays up.
constexpr int FAILED_TOAST_MS = 2000;
// The key code that taps, like the TAP button.
constexpr int SPACE_KEY = ' ';

// Every function here reads g. create starts it over, and show_channel rebinds it to a return.
struct Editor {
    QPointer<PageFrame> frame;
    EffectEditorParts parts;
    EditorShell* shell = nullptr;
    unsigned index = 0;
    bool shown = false;
    // Set while stored words are notified, so type_changed asks the mixer for nothing.
    bool own_choice = false; // the page is storing a recalled effect
    GradButton* types = nullptr;
    EqGraph* peq_preview = nullptr;
    PageStack* stack = nullptr;
    QWidget* effect_page = nullptr;
    ValueButton* param1 = nullptr;
    ValueButton* param2 = nullptr;
    GradButton* tap = nullptr;
    std::array<GradButton*, EFFECT_BUTTON_COUNT> effects{};
    RadioGroup* effect_group = nullptr;
    PeqPage* peq = nullptr;
    EditorFaderPage* faders = nullptr;
    SendRow* sends = nullptr;
    ValueFocus* focus = nullptr;
    WriteWatch* choice = nullptr; // the last effect choice on its way
    // The previous tap: a flag, as any time (0 too) may be one.
    bool tapped = false;
    std::uint32_t last_tap_ms = 0;
} g;

ParamId id_of(SlotRole role) {
    return role_id(CH_EFFECT, g.index, role);
}

// The type the channel runs, as this channel shows it (0: undefined).
int shown_type() {
    // The shown type comes from effect_type_shown, applied to the stored type word for this
    // return.
    return effect_type_shown(g.index, page_get(id_of(ROLE_EFFECT_TYPE)));
}

void show_detail(QWidget* page) {
    // The visible page is also recorded in parts.
    page_stack_show(g.stack, page);
    g.parts.visible_page = page;
}

// A page of the PARAMETERS view, whichever view was shown.
void show_in_parameters(QWidget* page) {
    show_detail(page);
    // The fader view hides the send row and the meter, so they are shown again here.
    // editor_shell_show_view does not call view_chosen back.
    send_row_widget(g.sends)->show();
    g.shell->meter->show();
    editor_shell_show_view(g.shell, false);
}

void show_parameters() {
    show_in_parameters(g.effect_page);
    // Leaving a view always puts VOL back under the value focus.
    value_focus_pick(g.focus, g.shell->vol);
}

void show_faders() {
    // The fader page is bound before it is shown, so it shows the current return.
    editor_fader_page_bind(g.faders, CH_EFFECT, g.index);
    show_detail(editor_fader_page_widget(g.faders));
    value_focus_pick(g.focus, g.shell->vol);
    send_row_widget(g.sends)->hide();
    g.shell->meter->hide();
    editor_shell_show_view(g.shell, true);
}

void view_chosen(void*, bool faders) {
    if (faders)
        show_faders();
    else
        show_parameters();
}

// ---- the effect and its parameters -----------------------------------------------------

void show_titles() {
    const int t = shown_type();
    value_button_set_title(g.param1, QString::fromUtf8(i18n_text(effect_param_title(t, 1))));
    value_button_set_title(g.param2, QString::fromUtf8(i18n_text(effect_param_title(t, 2))));
    // TAP appears only for an effect that has a tap for this return.
    g.tap->setVisible(effect_has_tap(g.index, t));
    // The fader runs over the type's own range; none for an undefined type.
    value_focus_limit(g.focus, g.param1, effect_param_max(t, 1));
    value_focus_limit(g.focus, g.param2, effect_param_max(t, 2));
}

void show_param(ValueButton* b, ParamId id) {
    ParamStore* s = page_store();
    // With no store the value is shown blank.
    value_button_set_value(b, s ? QString::fromUtf8(param_text(*s, id)) : QString());
}

void choice_confirmed(bool acknowledged, void*) {
    // An acknowledged choice needs nothing more.
    if (acknowledged) return;
    // The mixer never took the choice: show what it runs.
    ParamStore* s = page_store();
    // The request runs from the type word up to two ids past PARAM2, so the mixer's report
    // replaces what the page stored.
    if (s)
        param_request_range(*s, id_of(ROLE_EFFECT_TYPE),
                            static_cast<ParamId>(id_of(ROLE_EFFECT_PARAM2) + 2));
    // The failure is counted in parts as well as shown as a toast.
    ++g.parts.choices_failed;
    show_toast(QString::fromUtf8(i18n_text("EFFECT NOT CHANGED!")), ui_color::FAILURE,
               FAILED_TOAST_MS, nullptr, true);
}

void store_recalled(ParamId id, std::uint16_t v) {
    ParamStore* s = page_store();
    if (!s) return;
    // The word goes into the store only, then the page is notified, so on_param runs for it at
    // once.
    param_store_only(*s, id, v);
    notify_page(*s, id);
}

void effect_chosen(RadioGroup*, QAbstractButton* b, void*) {
    int n = 0;
    // n is the 1-based number of the pressed button; the third button gives n = 3. A button that
    // is not found leaves n at 0, and nothing is written.
    for (int k = 0; k < EFFECT_BUTTON_COUNT; ++k)
        if (g.effects[static_cast<std::size_t>(k)] == b) n = k + 1;
    ParamStore* s = page_store();
    if (n == 0 || !s) return;
    // Each return has its own choice word, ID_EFFECT_BUTTON plus the return's index.
    const auto button_id = static_cast<ParamId>(ID_EFFECT_BUTTON + g.index);
    // The choice leaves at once; the sender repeats it until acknowledged.
    page_write(button_id, static_cast<std::uint16_t>(n));
    if (Engine* e = ui_context().engine) send_value_now(*e, button_id);
    // The watch tracks this one id and calls choice_confirmed with the outcome.
    write_watch_start(g.choice, &button_id, 1);
    // The parameters come from the effect memory at once; a bad record is
    // refused and the channel's words stay as they are.
    EffectRecord r;
    if (!effect_memory_record(*s, g.index, n, &r)) return;
    // The flag stays set around the three stores, so type_changed, reached through the type's
    // notification, asks nothing for parameters that were just stored.
    g.own_choice = true;
    store_recalled(id_of(ROLE_EFFECT_TYPE),
                   static_cast<std::uint16_t>(effect_type_of_button(g.index, r.number)));
    store_recalled(id_of(ROLE_EFFECT_PARAM1), static_cast<std::uint16_t>(r.param1));
    store_recalled(id_of(ROLE_EFFECT_PARAM2), static_cast<std::uint16_t>(r.param2));
    g.own_choice = false;
}

void type_changed(std::uint16_t t) {
    const int n = effect_button_of_type(g.index, t);
    // A type with no button (n of 0 or less) leaves the selection as it was.
    if (n > 0) radio_group_select(g.effect_group, g.effects[static_cast<std::size_t>(n - 1)]);
    show_titles();
    show_param(g.param1, id_of(ROLE_EFFECT_PARAM1));
    show_param(g.param2, id_of(ROLE_EFFECT_PARAM2));
    ParamStore* s = page_store();
    // For a type that arrived from the mixer, PARAM1 through two ids past PARAM2 are requested
    // afresh.
    if (!g.own_choice && s)
        param_request_range(*s, id_of(ROLE_EFFECT_PARAM1),
                            static_cast<ParamId>(id_of(ROLE_EFFECT_PARAM2) + 2));
}

void label_effects() {
    for (int n = 1; n <= EFFECT_BUTTON_COUNT; ++n)
        button_set_text(g.effects[static_cast<std::size_t>(n - 1)],
                        QStringLiteral("%1. %2").arg(n).arg(QString::fromUtf8(
                            i18n_text(effect_type_name(effect_type_of_button(g.index, n))))));
}

// ---- building ----------------------------------------------------------------------------

QWidget* build_effect_page(QWidget* parent) {
    auto* page = new QWidget(parent);
    QBoxLayout* column = editor_layout(page, QBoxLayout::TopToBottom, 16);
    auto* params = new QHBoxLayout;
    params->setSpacing(8);
    // The parameter buttons show "-" until a channel's words arrive.
    g.param1 = editor_value_button(page, "PARAM1", "-");
    g.param2 = editor_value_button(page, "PARAM2", "-");
    g.tap = editor_button(page, "TAP", false);
    editor_shell_value_gestures(g.shell, g.param1, ROLE_EFFECT_PARAM1);
    editor_shell_value_gestures(g.shell, g.param2, ROLE_EFFECT_PARAM2);
    params->addWidget(g.param1, 2);
    params->addWidget(g.param2, 2);
    params->addWidget(g.tap, 1);
    column->addLayout(params, 1);
    // Tap times come from the UI clock, the same as the space key.
    QObject::connect(g.tap, &QAbstractButton::clicked, [] { effect_editor_tap(ui_now_ms()); });
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // The group starts empty and gets one button per loop pass.
    g.effect_group = radio_group_create(nullptr, 0);
    for (int k = 0; k < EFFECT_BUTTON_COUNT; ++k) {
        GradButton* b = editor_button(page, "", true, 14);
        grad_button_set_scheme(b, SCHEME_GREEN);
        // Four to a row: button k = 5 lands in row 1, column 1.
        grid->addWidget(b, k / GRID_COLUMNS, k % GRID_COLUMNS);
        QAbstractButton* const one[] = {b};
        radio_group_add(g.effect_group, one, 1);
        g.effects[static_cast<std::size_t>(k)] = b;
        // parts lets other code reach the same buttons.
        g.parts.effects[k] = b;
    }
    radio_group_set_cb(g.effect_group, effect_chosen, nullptr);
    column->addLayout(grid, 3);
    return page;
}

QWidget* build_side(QWidget* parent) {
    auto* side = new QWidget(parent);
    side->setFixedWidth(180);
    QBoxLayout* column = editor_layout(side, QBoxLayout::TopToBottom, 6);
    g.types = editor_button(side, "EFFECT\nTYPES", false);
    g.types->setFixedHeight(80);
    // EFFECT TYPES returns to the effect page in the PARAMETERS view.
    QObject::connect(g.types, &QAbstractButton::clicked, [] { show_parameters(); });
    column->addWidget(g.types);
    column->addWidget(editor_label(side, QStringLiteral("PEQ"), 14));
    g.peq_preview = peq_preview_create(side, SHOWN_BANDS);
    g.peq_preview->setFixedHeight(112);
    g.peq_preview->setCursor(Qt::PointingHandCursor);
    click_watch(
        g.peq_preview,
        [](QWidget*, void*) {
            effect_editor_show_peq();
            // Opening the PEQ page from the preview leaves VOL under the value focus.
            value_focus_pick(g.focus, g.shell->vol);
        },
        nullptr);
    column->addWidget(g.peq_preview);
    column->addStretch(1);
    return side;
}

void create(PageFrame* page, int) {
    // g is reset, and pointers left over from an earlier page are dropped.
    g = Editor{};
    g.frame = page;
    EditorShellHooks hooks;
    hooks.view = view_chosen;
    g.shell = editor_shell_create(page, CH_EFFECT, hooks);
    g.focus = g.shell->focus;
    // An effect return has no pair to link and no copy of its own here.
    for (QWidget* w : {static_cast<QWidget*>(g.shell->link), static_cast<QWidget*>(g.shell->copy),
                       static_cast<QWidget*>(g.shell->paste)})
        w->hide();
    g.choice = write_watch_create(choice_confirmed, nullptr);
    // The write watch is freed with the page.
    QObject::connect(page, &QObject::destroyed, [w = g.choice] { write_watch_delete(w); });
    QBoxLayout* column = editor_layout(page, QBoxLayout::TopToBottom, 6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(g.shell->left);
    top->addWidget(build_side(page));
    g.stack = page_stack_create(page);
    g.effect_page = build_effect_page(g.stack);
    g.peq = peq_page_create(g.stack, g.focus, CH_EFFECT, SHOWN_BANDS, false);
    g.faders = editor_fader_page_create(g.stack);
    for (QWidget* w : {g.effect_page, peq_page_widget(g.peq), editor_fader_page_widget(g.faders)})
        page_stack_add(g.stack, w);
    top->addWidget(g.stack, 1);
    // The stretch keeps the right column's controls at its top.
    g.shell->right_column->addStretch(1);
    top->addWidget(g.shell->right);
    column->addLayout(top, 2);
    g.sends = send_row_create(page, g.focus, CH_EFFECT);
    column->addWidget(send_row_widget(g.sends), 1);
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(g.param1), static_cast<QAbstractButton*>(g.param2)})
        value_focus_add(g.focus, b);
    value_focus_pick(g.focus, g.shell->vol);
    // The effect page is the first page of the stack shown.
    show_detail(g.effect_page);

    EffectEditorParts& p = g.parts;
    p.shell = g.shell;
    p.param1 = g.param1;
    p.param2 = g.param2;
    p.tap = g.tap;
    p.types = g.types;
    p.effect_page = g.effect_page;
    p.peq_page = peq_page_widget(g.peq);
    p.sends = g.sends;
}

// ---- showing a channel --------------------------------------------------------------------

void show_channel(unsigned index) {
    // The index is set first, because id_of and every bind below read it.
    g.index = index;
    g.shown = true;
    g.parts.index = static_cast<int>(index);
    editor_shell_bind(g.shell, index);
    label_effects();
    value_focus_bind(g.focus, g.param1, id_of(ROLE_EFFECT_PARAM1));
    value_focus_bind(g.focus, g.param2, id_of(ROLE_EFFECT_PARAM2));
    peq_page_bind(g.peq, index);
    send_row_bind(g.sends, index);
    // A return shown while the fader view is up stays in that view; otherwise the PARAMETERS view
    // is set up.
    if (page_stack_get_visible(g.stack) == editor_fader_page_widget(g.faders))
        editor_fader_page_bind(g.faders, CH_EFFECT, index);
    else
        show_parameters();
    value_focus_pick(g.focus, g.shell->vol);
    // The delivered words are already stored, so type_changed must not request them again.
    g.own_choice = true; // the stored words, nothing to ask for
    editor_shell_deliver(g.shell);
    g.own_choice = false;
    // Start comes last, after the channel's words are on screen.
    editor_shell_start(g.shell);
}

void on_arg(PageFrame*, std::int32_t arg) {
    // An argument outside 0 to EFFECT_COUNT-1 is ignored.
    if (arg < 0 || arg >= EFFECT_COUNT) return;
    show_channel(static_cast<unsigned>(arg));
}

void on_hide(PageFrame*) {
    editor_shell_stop(g.shell);
}

void on_key(PageFrame*, int key) {
    // The space key taps only while TAP is visible.
    if (key == SPACE_KEY && g.tap->isVisible()) effect_editor_tap(ui_now_ms());
}

void on_encoder(PageFrame*, int encoder, int delta) {
    editor_encoder_step(g.focus, encoder, delta);
}

// ---- changes from the store ------------------------------------------------------------------

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t) {
    if (!g.shown) return;
    // The fader page sees every word, before any filtering.
    editor_fader_page_on_param(g.faders, id, v);
    // Send row words also move the value focus, then stop here.
    if (send_row_on_param(g.sends, id, v)) {
        value_focus_follow(g.focus, id, v);
        return;
    }
    if (editor_shell_on_param(g.shell, id, v)) return;
    const ParamAttr a = param_attr(id);
    if (a.channel_type != CH_EFFECT || a.channel_index != g.index) return;
    peq_page_on_param(g.peq, id, v);
    SlotRole role;
    unsigned k = 0;
    // Slots with no role for an effect channel stop here.
    if (!role_of_slot(CH_EFFECT, a.slot, &role, &k)) return;
    switch (role) {
    case ROLE_EFFECT_TYPE:
        type_changed(v);
        break;
    case ROLE_EFFECT_PARAM1:
        show_param(g.param1, id);
        break;
    case ROLE_EFFECT_PARAM2:
        show_param(g.param2, id);
        break;
    default:
        // Band roles of bands 0 to 3 go to the preview; any higher band is left out.
        if (k < SHOWN_BANDS) eq_graph_show_role(g.peq_preview, role, k, v);
        break;
    }
}

void on_name(PageFrame*, int code, const char* name) {
    // Every rename goes to the shell, the send row and the fader page.
    editor_shell_on_name(g.shell, code, name);
    send_row_on_name(g.sends, code, name);
    editor_fader_page_on_name(g.faders, code, name);
}

} // namespace

const PageDesc PAGE_DESC_EDIT_EFX = {
    PAGE_EDIT_EFX, "edit_efx", create,  on_hide,  nullptr, on_arg,
    on_key,        on_encoder, nullptr, on_param, on_name, nullptr,
};

const EffectEditorParts& effect_editor_parts() {
    return g.parts;
}

void effect_editor_show_peq() {
    // Before create, g.stack is null and nothing is shown.
    if (g.stack) show_in_parameters(peq_page_widget(g.peq));
}

void effect_editor_tap(std::uint32_t now_ms) {
    if (!g.shown) return;
    const bool had = g.tapped;
    // Unsigned subtraction keeps the interval right when the clock wraps between taps.
    const std::uint32_t interval = now_ms - g.last_tap_ms;
    g.tapped = true;
    g.last_tap_ms = now_ms;
    // tapped is never reset, so a later tap measures from the previous one, however long ago. Taps
    // at 1000 and 1500 give an interval of 500.
    if (!had) return; // the first tap only starts a measurement
    const int p1 = effect_tap_param1(g.index, shown_type(), interval);
    // A negative result from effect_tap_param1 writes nothing.
    if (p1 >= 0) page_write(id_of(ROLE_EFFECT_PARAM1), static_cast<std::uint16_t>(p1));
}
