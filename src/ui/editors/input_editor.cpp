/*
 * Runs the input channel editor page: one file-wide Editor record, g, holds every widget and the
 * channel shown. create builds the shell, the control row, a page stack (channel page, PEQ, gate,
 * comp, fader page and the phantom question), the channel row and the sends. on_arg chooses the
 * channel; show_channel rebinds each part and redraws it from the store. on_param passes each word
 * through the fader page, sends, shell, chain, links, PEQ, gate and comp, then to the channel's
 * own controls. Phantom power is turned on only after a yes on the question page. The digital pair
 * is edited as input 32.
 */
#include "ui/editors/input_editor.h"

#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/dyn/comp_graph.h"
#include "ui/dyn/gate_graph.h"
#include "ui/editors/dyn_pages.h"
#include "ui/editors/editor_encoders.h"
#include "ui/editors/editor_fader_page.h"
#include "ui/editors/editor_sends.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/input_chain.h"
#include "ui/editors/peq_page.h"
#include "ui/editors/quick_copy.h"
#include "ui/editors/value_focus.h"
#include "ui/eq/eq_graph.h"
#include "ui/eq/eq_graph_roles.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/press_watch.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/pan_control.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <array>

namespace {

constexpr unsigned LAST_INPUT = INPUT_COUNT - 1; // 33: edited as 32
// Thirty-two row buttons, laid out as 16 pairs.
constexpr int ROW_BUTTONS = 32;
constexpr int REFUSAL_TOAST_MS = 1500;
// Pan words used by linking and by the centre gestures; a link pans the pair hard left and right.
constexpr int PAN_CENTRE = 100, PAN_HARD_LEFT = 0, PAN_HARD_RIGHT = 200;

// create resets g with Editor{}, so nothing from an earlier build survives. frame is a QPointer,
// so deliver passes null once the page is gone.
struct Editor {
    QPointer<PageFrame> frame;
    InputEditorParts parts;
    EditorShell* shell = nullptr;
    unsigned index = 0;
    // Until the first show_channel, on_param ignores every word, because the controls are bound to
    // no channel.
    bool shown = false; // bound to a channel at least once
    // The input controls.
    ValueButton* gain = nullptr;
    ValueButton* delay = nullptr;
    GradButton* phase = nullptr;
    ImageLabel* phase_image = nullptr;
    GradButton* phantom = nullptr;
    GradButton* hi_z = nullptr;
    ValueButton* pan = nullptr;
    PanControl* pan_knob = nullptr;
    // The detail pages.
    PageStack* stack = nullptr;
    QWidget* channel_page = nullptr;
    EqGraph* peq_preview = nullptr;
    GateGraph* gate_preview = nullptr;
    CompGraph* comp_preview = nullptr;
    InputChain* chain = nullptr;
    PeqPage* peq = nullptr;
    GatePage* gate = nullptr;
    CompPage* comp = nullptr;
    EditorFaderPage* faders = nullptr;
    QWidget* question = nullptr;
    // The page to return to when the question closes.
    QWidget* before_question = nullptr;
    // The channel row.
    std::array<GradButton*, ROW_BUTTONS> row{};
    std::array<QWidget*, ROW_BUTTONS / 2> row_pairs{};
    // The bottom.
    EditorSends* sends = nullptr;
    ValueFocus* focus = nullptr;
} g;

// Ids always refer to the channel shown, g.index.
ParamId id_of(SlotRole role, unsigned k = 0) {
    return role_id(CH_INPUT, g.index, role, k);
}

bool digital() {
    return is_digital_input(CH_INPUT, g.index);
}

QString text(const char* english) {
    return QString::fromUtf8(i18n_text(english));
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t);

// Redraws one word from its stored value through the normal dispatch, without asking the device.
void deliver(ParamId id) {
    on_param(g.frame, id, page_get(id), 0);
}

// ---- detail pages ------------------------------------------------------------

void show_detail(QWidget* page) {
    page_stack_show(g.stack, page);
    // Mirrored into the parts so the tests see the same page as the stack.
    g.parts.visible_page = page;
}

// A page of the PARAMETERS view, whichever view was shown.
void show_in_parameters(QWidget* page) {
    show_detail(page);
    editor_sends_widget(g.sends)->show();
    editor_shell_show_view(g.shell, false);
}

void show_parameters() {
    // A digital input has no channel page, so its PARAMETERS view opens on the PEQ. The focus goes
    // back to the level either way.
    show_in_parameters(digital() ? peq_page_widget(g.peq) : g.channel_page);
    value_focus_pick(g.focus, g.shell->vol);
}

void show_faders() {
    // The fader page is rebound each time it is shown, because show_channel rebinds it only while
    // it is visible.
    editor_fader_page_bind(g.faders, CH_INPUT, g.index);
    show_detail(editor_fader_page_widget(g.faders));
    editor_sends_widget(g.sends)->hide();
    editor_shell_show_view(g.shell, true);
}

// ---- the phantom-power question ------------------------------------------------

void close_question() {
    // Acts only while the question is the visible page. It falls back to the channel page when no
    // earlier page was remembered.
    if (!g.question || page_stack_get_visible(g.stack) != g.question) return;
    show_detail(g.before_question ? g.before_question : g.channel_page);
}

void phantom_clicked() {
    const ParamId id = id_of(ROLE_PHANTOM);
    if (page_get(id) != 0) {
        page_write(id, 0);
        return;
    }
    // On needs a yes: nothing is written until then.
    g.phantom->setChecked(false);
    // A second click while the question shows must not record the question itself as the page to
    // return to.
    if (page_stack_get_visible(g.stack) != g.question)
        g.before_question = page_stack_get_visible(g.stack);
    show_detail(g.question);
}

void phantom_answer(bool yes) {
    close_question();
    // The question always closes; phantom is written only for a yes while the mixer is online.
    if (yes && ui_context().online) page_write(id_of(ROLE_PHANTOM), 1);
}

QWidget* build_question(QWidget* parent) {
    auto* box = new Box(parent);
    box->set_style_record({255, ui_color::AMBER, 4, 1, ui_color::WHITE, 255});
    QBoxLayout* column = editor_layout(box, QBoxLayout::TopToBottom, 32);
    column->setAlignment(Qt::AlignCenter);
    auto* question = new QLabel(text("Are you sure to turn on the phantom power?"), box);
    question->setFont(font_24());
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    white_text(question);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(48);
    // NO is built first, so it sits on the left.
    for (const bool yes : {false, true}) {
        GradButton* b = editor_button(box, yes ? "YES" : "NO", false, 32);
        b->setFixedSize(120, 60);
        buttons->addWidget(b);
        QObject::connect(b, &QAbstractButton::clicked, [yes] { phantom_answer(yes); });
        (yes ? g.parts.phantom_yes : g.parts.phantom_no) = b;
    }
    column->addLayout(buttons);
    return box;
}

// ---- link, copy and paste --------------------------------------------------------------

QString channel_label(unsigned index) {
    return page_channel_name(CH_INPUT, index);
}

void link_clicked(void*) {
    ParamStore* s = page_store();
    if (!s || digital()) return;
    // The pair is found by clearing the low bit: index 5 gives even 4 and odd 5.
    const unsigned even = g.index & ~1u, odd = even + 1;
    if (is_linked(*s, CH_INPUT, even)) {
        // Unlinking centres both pans; linking copies between the halves and then pans them hard
        // left and right.
        set_linked(*s, CH_INPUT, even, false);
        page_write(role_id(CH_INPUT, even, ROLE_PAN), PAN_CENTRE);
        page_write(role_id(CH_INPUT, odd, ROLE_PAN), PAN_CENTRE);
    } else {
        copy_channel_watched(CH_INPUT, odd, even);
        set_linked(*s, CH_INPUT, even, true);
        page_write(role_id(CH_INPUT, even, ROLE_PAN), PAN_HARD_LEFT);
        page_write(role_id(CH_INPUT, odd, ROLE_PAN), PAN_HARD_RIGHT);
    }
    // Redelivers the link word so show_link updates the LINK button and the pan controls.
    deliver(ID_INPUT_LINKS);
}

void refuse_stereo() {
    show_toast(text("Stereo copying is unsupported!"), ui_color::FAILURE, REFUSAL_TOAST_MS, nullptr,
               true);
}

void copy_clicked(void*) {
    ChannelType type = CH_GLOBAL;
    unsigned source = 0;
    // Tapping COPY on the channel already being copied cancels the copy.
    if (quick_copy_source(&type, &source) && type == CH_INPUT && source == g.index) {
        cancel_quick_copy();
        return;
    }
    // A digital input cancels any pending copy before refusing.
    if (digital()) {
        cancel_quick_copy();
        refuse_stereo();
        return;
    }
    start_quick_copy(CH_INPUT, g.index);
}

void paste_clicked(void*) {
    ChannelType type = CH_GLOBAL;
    unsigned source = 0;
    // Nothing happens unless an input copy from another channel is pending.
    if (!quick_copy_source(&type, &source) || type != CH_INPUT || source == g.index) return;
    if (digital()) {
        refuse_stereo();
        return;
    }
    finish_quick_copy(CH_INPUT, g.index);
}

// ---- the channel row ---------------------------------------------------------------------

void show_row() {
    for (int n = 0; n < ROW_BUTTONS; ++n) {
        const unsigned input = static_cast<unsigned>(n);
        // Each button follows its channel's hidden flag, its name and whether it is the channel
        // shown.
        g.row[n]->setHidden(channel_hidden(channel_code(CH_INPUT, input)));
        button_set_text(g.row[n], channel_label(input));
        g.row[n]->setChecked(input == g.index);
    }
    // A pair's row is hidden only when both of its buttons are hidden.
    for (int pair = 0; pair < ROW_BUTTONS / 2; ++pair)
        g.row_pairs[pair]->setHidden(g.row[2 * pair]->isHidden() &&
                                     g.row[2 * pair + 1]->isHidden());
}

// ---- writes from the controls --------------------------------------------------------------

void pan_moved(PanControl*, int value, void*) {
    // The knob reports engineering units, which are converted to the pan word.
    page_write(id_of(ROLE_PAN), eng_to_value(KIND_PAN, value));
}

void pan_to_centre(QWidget*, void*) {
    page_write(id_of(ROLE_PAN), PAN_CENTRE);
}

void row_clicked(int n) {
    open_editor(CH_INPUT, static_cast<unsigned>(n));
}

// ---- building ----------------------------------------------------------------------------

QWidget* build_controls(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedHeight(64);
    QBoxLayout* l = editor_layout(row, QBoxLayout::LeftToRight, 6);
    g.gain = editor_value_button(row, "GAIN", "0dB");
    editor_shell_value_gestures(g.shell, g.gain, ROLE_GAIN);
    g.delay = editor_value_button(row, "DELAY", "0ms");
    editor_shell_value_gestures(g.shell, g.delay, ROLE_DELAY);
    // The phase button shows only an image. The image passes mouse events through, so clicks reach
    // the button.
    g.phase = editor_button(row, "", false);
    g.phase_image = new ImageLabel(g.phase);
    g.phase_image->set_image("res/common/img_phase_negative.png", ui_color::WHITE);
    editor_layout(g.phase, QBoxLayout::LeftToRight, 0)->addWidget(g.phase_image);
    g.phase_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    g.phantom = editor_button(row, "48v", true);
    g.hi_z = editor_button(row, "HI-Z", true);
    g.pan = editor_value_button(row, "PAN", "C");
    editor_shell_value_gestures(g.shell, g.pan, ROLE_PAN);
    // Two ways back to centre: a long press on the PAN button or a double-click on the knob.
    long_press_watch(g.pan, pan_to_centre, nullptr);
    g.pan_knob = pan_create(row);
    g.pan_knob->set_callback(pan_moved, nullptr);
    double_click_watch(g.pan_knob, pan_to_centre, nullptr);
    for (QWidget* w :
         std::initializer_list<QWidget*>{g.gain, g.delay, g.phase, g.phantom, g.hi_z, g.pan})
        l->addWidget(w, 2);
    l->addWidget(g.pan_knob, 3);
    QObject::connect(g.phase, &QAbstractButton::clicked, [] { page_toggle(id_of(ROLE_PHASE)); });
    QObject::connect(g.phantom, &QAbstractButton::clicked, [] { phantom_clicked(); });
    QObject::connect(g.hi_z, &QAbstractButton::clicked, [](bool on) {
        const ParamId id = id_of(ROLE_HI_Z);
        // Only bit 0 changes, and the word's other bits are kept. For example, a stored 0x6 turned
        // on gives 0x7.
        page_write(id, static_cast<std::uint16_t>((page_get(id) & ~1u) | (on ? 1u : 0u)));
    });
    return row;
}

void open_detail(int which) {
    input_editor_show_detail(static_cast<InputDetail>(which));
}

QWidget* build_channel_page(QWidget* parent) {
    auto* page = new QWidget(parent);
    QBoxLayout* column = editor_layout(page, QBoxLayout::TopToBottom, 6);
    auto* previews = new QHBoxLayout;
    previews->setSpacing(8);
    // The preview is sized by the number of EQ frequency slots an input channel has.
    g.peq_preview = peq_preview_create(page, slot_role(CH_INPUT, ROLE_EQ_FREQ).count);
    g.gate_preview = gate_preview_create(page);
    g.comp_preview = comp_preview_create(page);
    editor_preview(previews, g.peq_preview, open_detail, INPUT_DETAIL_PEQ);
    editor_preview(previews, g.gate_preview, open_detail, INPUT_DETAIL_GATE);
    editor_preview(previews, g.comp_preview, open_detail, INPUT_DETAIL_COMP);
    column->addLayout(previews, 3);
    g.chain = input_chain_create(page, g.focus);
    column->addWidget(input_chain_widget(g.chain), 1);
    return page;
}

// The channel row at the foot of the right column: a pair of inputs a row,
// scrolled.
void build_row() {
    QWidget* column = g.shell->right;
    auto* scroll = new QScrollArea(column);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the wheel scrolls
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* rows = new QWidget;
    QBoxLayout* rows_l = editor_layout(rows, QBoxLayout::TopToBottom, 3);
    // Buttons read CH1 to CH32 until show_row and on_name replace the text with channel names.
    for (int pair = 0; pair < ROW_BUTTONS / 2; ++pair) {
        g.row_pairs[pair] = new QWidget(rows);
        QBoxLayout* pair_l = editor_layout(g.row_pairs[pair], QBoxLayout::LeftToRight, 3);
        for (int n = 2 * pair; n < 2 * pair + 2; ++n) {
            g.row[n] = editor_button(g.row_pairs[pair], "", true, 12);
            button_set_text(g.row[n], QStringLiteral("CH%1").arg(n + 1));
            g.row[n]->setFixedHeight(30);
            QObject::connect(g.row[n], &QAbstractButton::clicked, [n] { row_clicked(n); });
            pair_l->addWidget(g.row[n]);
        }
        rows_l->addWidget(g.row_pairs[pair]);
    }
    rows_l->addStretch(1);
    scroll->setWidget(rows);
    g.shell->right_column->addWidget(scroll, 1);
}

void view_chosen(void*, bool faders) {
    if (faders)
        show_faders();
    else
        show_parameters();
}

void went_offline(void*) {
    // A question about phantom power means nothing without the mixer.
    close_question();
}

// The shell comes first because the controls use its gestures and its focus. The channel page
// comes before the gate and comp pages because they take the previews it creates.
void create(PageFrame* page, int) {
    g = Editor{};
    g.frame = page;
    EditorShellHooks hooks;
    hooks.view = view_chosen;
    hooks.link = link_clicked;
    hooks.copy = copy_clicked;
    hooks.paste = paste_clicked;
    hooks.offline = went_offline;
    g.shell = editor_shell_create(page, CH_INPUT, hooks);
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
    g.peq = peq_page_create(g.stack, g.focus, CH_INPUT, 4, true);
    g.gate = gate_page_create(g.stack, g.focus, g.gate_preview);
    g.comp = comp_page_create(g.stack, g.focus, CH_INPUT, g.comp_preview);
    g.faders = editor_fader_page_create(g.stack);
    g.question = build_question(g.stack);
    for (QWidget* w : {g.channel_page, peq_page_widget(g.peq), gate_page_widget(g.gate),
                       comp_page_widget(g.comp), editor_fader_page_widget(g.faders), g.question})
        page_stack_add(g.stack, w);
    // The shell holds the PEQ and comp pages too.
    g.shell->peq = g.peq;
    g.shell->comp = g.comp;
    centre_l->addWidget(g.stack, 1);
    top->addWidget(centre, 1);
    build_row();
    top->addWidget(g.shell->right);
    column->addLayout(top, 3);
    g.sends = editor_sends_create(page, g.focus);
    column->addWidget(editor_sends_widget(g.sends), 2);

    // One focus: the level first, then the cells in the order they sit.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{g.gain, g.delay, g.pan})
        value_focus_add(g.focus, b);
    value_focus_pick(g.focus, g.shell->vol);
    show_detail(g.channel_page);

    InputEditorParts& p = g.parts;
    p.shell = g.shell;
    p.strip = g.shell->strip;
    p.vol = g.shell->vol;
    p.gain = g.gain;
    p.delay = g.delay;
    p.phase = g.phase;
    p.phantom = g.phantom;
    p.hi_z = g.hi_z;
    p.pan = g.pan;
    p.link = g.shell->link;
    p.copy = g.shell->copy;
    p.paste = g.shell->paste;
    p.phantom_question = g.question;
    p.channel_page = g.channel_page;
    p.peq_page = peq_page_widget(g.peq);
    p.gate_page = gate_page_widget(g.gate);
    p.sends_row = editor_sends_widget(g.sends);
    p.comp = g.comp;
    p.groups = g.shell->groups;
}

// ---- showing a channel ----------------------------------------------------------------------

void bind_focus() {
    // Points the gain, delay and pan cells of the focus at the current channel's words.
    const std::pair<QAbstractButton*, SlotRole> members[] = {
        {g.gain, ROLE_GAIN}, {g.delay, ROLE_DELAY}, {g.pan, ROLE_PAN}};
    for (const auto& [b, role] : members)
        value_focus_bind(g.focus, b, id_of(role));
}

// Every control from the store, nothing requested from the device.
void deliver_all() {
    editor_shell_deliver(g.shell);
    ParamStore* s = page_store();
    if (!s) return;
    if (digital()) {
        // The right half's main right send and AUX sends.
        notify_page(*s, role_id(CH_INPUT, g.index + 1, ROLE_MAIN_SEND, 1));
        for (unsigned k = 0; k < slot_role(CH_INPUT, ROLE_AUX_SEND).count; ++k)
            notify_page(*s, role_id(CH_INPUT, g.index + 1, ROLE_AUX_SEND, k));
    }
    // Global words the page shows (links, analyser) are notified again so their displays refresh.
    for (const ParamId id : {ID_INPUT_LINKS, ID_ANALYSER_ON, ID_ANALYSER_COLOUR})
        notify_page(*s, id);
    for (int k = 0; k < STEREO_SEND_MODE_WORDS; ++k)
        notify_page(*s, static_cast<ParamId>(ID_STEREO_SEND_MODES + k));
}

void show_channel(unsigned index) {
    // Closes any phantom question first, so it never stays up for a different channel.
    close_question();
    g.index = index;
    g.shown = true;
    g.parts.index = static_cast<int>(index);
    editor_shell_bind(g.shell, index);
    // The digital pair has no phantom, gain, link, copy or paste, so those are hidden for it.
    const bool mono = !digital();
    for (QWidget* w : std::initializer_list<QWidget*>{g.phantom, g.gain, g.shell->link,
                                                      g.shell->copy, g.shell->paste})
        w->setVisible(mono);
    // HI-Z is shown only for inputs 0 and 1.
    g.hi_z->setVisible(index <= 1);
    if (mono) {
        const unsigned even = index & ~1u;
        // The label gives the pair's one-based channel numbers.
        button_set_text(g.shell->link, QStringLiteral("CH%1&%2")
                                           .arg(channel_number(CH_INPUT, even) + 1)
                                           .arg(channel_number(CH_INPUT, even + 1) + 1));
    }
    show_row();
    bind_focus();
    peq_page_bind(g.peq, index);
    gate_page_bind(g.gate, index);
    comp_page_bind(g.comp, index);
    editor_sends_bind(g.sends, CH_INPUT, index);
    input_chain_bind(g.chain, index);
    // The FADER view stays on the new channel if it is showing; any other page returns to the
    // PARAMETERS view.
    if (page_stack_get_visible(g.stack) == editor_fader_page_widget(g.faders))
        editor_fader_page_bind(g.faders, CH_INPUT, index);
    else
        show_parameters();
    value_focus_pick(g.focus, g.shell->vol);
    // Stored values are delivered only after every part is bound, so each value lands on the new
    // channel's controls. The meters start last.
    deliver_all();
    editor_shell_start(g.shell);
    g.parts.meters_running = g.shell->meters_running;
    g.parts.rta_running = g.shell->rta_running;
}

void on_arg(PageFrame*, std::int32_t arg) {
    // Arguments outside 0 to 33 are ignored.
    if (arg < 0 || static_cast<unsigned>(arg) > LAST_INPUT) return;
    unsigned index = static_cast<unsigned>(arg);
    if (is_digital_input_second(CH_INPUT, index)) index = 32; // the pair is edited as one
    show_channel(index);
}

void on_hide(PageFrame*) {
    editor_shell_stop(g.shell);
    // Meters stop, and any open phantom question is closed.
    g.parts.meters_running = g.parts.rta_running = false;
    close_question();
}

// ---- changes from the store --------------------------------------------------------------------

void channel_param(SlotRole role, unsigned k, std::uint16_t v) {
    switch (role) {
    case ROLE_HI_Z:
        // Only bit 0 of the word is the HI-Z state.
        g.hi_z->setChecked(v & 1u);
        break;
    case ROLE_PHANTOM:
        g.phantom->setChecked(v != 0);
        // Already on: the question has nothing left to ask.
        if (v != 0) close_question();
        break;
    case ROLE_GAIN:
        value_button_set_value(g.gain, QString::fromUtf8(value_text(KIND_GAIN, v)));
        break;
    case ROLE_DELAY:
        value_button_set_value(g.delay, QString::fromUtf8(value_text(KIND_DELAY, v)));
        break;
    case ROLE_PHASE:
        g.phase_image->set_image(v == 0 ? "res/common/img_phase_negative.png"
                                        : "res/common/img_phase_positive.png",
                                 ui_color::WHITE);
        break;
    case ROLE_PAN:
        // A knob being dragged keeps its place; the PAN text still updates.
        if (!g.pan_knob->dragging())
            pan_set_value(g.pan_knob, static_cast<int>(value_to_eng(KIND_PAN, v)));
        value_button_set_value(g.pan, QString::fromUtf8(value_text(KIND_PAN, v)));
        break;
    // Every other channel role goes to the PEQ preview.
    default:
        eq_graph_show_role(g.peq_preview, role, k, v);
        break;
    }
}

// The value is not used; the linked state is read from the store for the pair containing g.index.
void show_link(std::uint16_t) {
    ParamStore* s = page_store();
    const bool linked = s && !digital() && is_linked(*s, CH_INPUT, g.index);
    g.shell->link->setChecked(linked);
    // A linked pair and the digital input pan as one: no pan of their own.
    const bool pan_free = !linked && !digital();
    for (QWidget* w : std::initializer_list<QWidget*>{g.pan, g.pan_knob}) {
        w->setEnabled(pan_free);
        w->setVisible(pan_free);
    }
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t) {
    if (!g.shown) return;
    // Every word reaches the fader page, which never stops dispatch. The sends consume their
    // words, and the focus follows the new value.
    editor_fader_page_on_param(g.faders, id, v);
    if (editor_sends_on_param(g.sends, id, v)) {
        value_focus_follow(g.focus, id, v);
        return;
    }
    ParamAttr a = param_attr(id);
    // The digital pair: the left half's writes are told as the right
    // half's; show the left half's stored value.
    if (digital() && a.channel_type == CH_INPUT && a.channel_index == g.index + 1) {
        id = param_id(CH_INPUT, g.index, a.slot);
        v = page_get(id);
        a = param_attr(id);
    }
    if (editor_shell_on_param(g.shell, id, v) || input_chain_on_param(g.chain, id)) return;
    if (id == ID_INPUT_LINKS) return show_link(v);
    // The PEQ page ends dispatch only for global words. A channel word it takes still goes on to
    // the gate, the comp and channel_param, so the preview sees it too.
    if (peq_page_on_param(g.peq, id, v) && a.channel_type == CH_GLOBAL) return;
    if (a.channel_type != CH_INPUT || a.channel_index != g.index) return;
    if (gate_page_on_param(g.gate, id, v) || comp_page_on_param(g.comp, id, v)) return;
    SlotRole role;
    unsigned k = 0;
    if (role_of_slot(CH_INPUT, a.slot, &role, &k)) channel_param(role, k, v);
}

void on_encoder(PageFrame*, int encoder, int delta) {
    editor_encoder_step(g.focus, encoder, delta);
}

void on_name(PageFrame*, int code, const char* name) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    // An empty name falls back to the default label for the row button; the shell, sends and fader
    // page get the name as received.
    const char* shown = *name ? name : channel_default_label(ch.type, ch.index);
    editor_shell_on_name(g.shell, code, name);
    if (ch.type == CH_INPUT && ch.index < ROW_BUTTONS)
        button_set_text(g.row[ch.index], QString::fromUtf8(shown));
    editor_sends_on_name(g.sends, code, name);
    editor_fader_page_on_name(g.faders, code, name);
}

} // namespace

const PageDesc PAGE_DESC_EDIT_INPUT = {
    PAGE_EDIT_INPUT, "edit_input", create,  on_hide,  nullptr, on_arg,
    nullptr,         on_encoder,   nullptr, on_param, on_name, nullptr,
};

const InputEditorParts& input_editor_parts() {
    return g.parts;
}

void input_editor_show_detail(InputDetail detail) {
    // Before create there is no stack, and the call does nothing.
    if (!g.stack) return;
    switch (detail) {
    case INPUT_DETAIL_CHANNEL:
        show_parameters();
        break;
    case INPUT_DETAIL_PEQ:
        show_in_parameters(peq_page_widget(g.peq));
        break;
    case INPUT_DETAIL_GATE:
        show_in_parameters(gate_page_widget(g.gate));
        break;
    case INPUT_DETAIL_COMP:
        show_in_parameters(comp_page_widget(g.comp));
        break;
    }
}
