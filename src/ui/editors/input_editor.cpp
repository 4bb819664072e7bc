#include "ui/editors/input_editor.h"

#include "core/channels/channel_colour.h"
#include "core/channels/channel_table.h"
#include "core/channels/meter_levels.h"
#include "core/host/config_block.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "core/protocol/engine.h"
#include "ui/colour/colour_picker.h"
#include "ui/dyn/comp_graph.h"
#include "ui/dyn/gate_graph.h"
#include "ui/editors/dyn_pages.h"
#include "ui/editors/editor_fader_page.h"
#include "ui/editors/editor_groups.h"
#include "ui/editors/editor_sends.h"
#include "ui/editors/input_chain.h"
#include "ui/editors/peq_page.h"
#include "ui/editors/quick_copy.h"
#include "ui/editors/value_focus.h"
#include "ui/entry/text_entry.h"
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
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/toolkit/value_button.h"
#include "ui/widgets/channel_strip.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/meter.h"
#include "ui/widgets/pan_control.h"
#include "ui/widgets/ticker.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <array>
#include <cstring>

namespace {

constexpr unsigned LAST_INPUT = INPUT_COUNT - 1; // 33: edited as 32
constexpr int ROW_BUTTONS = 32;
constexpr int LEFT_COLUMN = 132, RIGHT_COLUMN = 216;
constexpr int METER_FALL = 5;
constexpr int REFUSAL_TOAST_MS = 1500;
constexpr int PAN_CENTRE = 100, PAN_HARD_LEFT = 0, PAN_HARD_RIGHT = 200;
constexpr int PREVIEW_FILL_OPA = 127;

struct Editor {
    QPointer<PageFrame> frame;
    InputEditorParts parts;
    unsigned index = 0;
    bool shown = false; // bound to a channel at least once
    // The left column.
    GradButton* name = nullptr;
    ValueButton* vol = nullptr;
    ChannelStrip* strip = nullptr;
    Meter* meter = nullptr;
    Meter* meter_right = nullptr; // the digital input's right half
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
    QWidget* before_question = nullptr;
    // The right column.
    GradButton* parameters = nullptr;
    GradButton* fader_view = nullptr;
    RadioGroup* view_group = nullptr;
    EditorGroups* groups = nullptr;
    GradButton* link = nullptr;
    GradButton* copy = nullptr;
    GradButton* paste = nullptr;
    std::array<GradButton*, ROW_BUTTONS> row{};
    std::array<QWidget*, ROW_BUTTONS / 2> row_pairs{};
    // The bottom.
    EditorSends* sends = nullptr;
    ValueFocus* focus = nullptr;
    bool rta_skip = false; // the first analyser beat after a switch
} g;

ParamId id_of(SlotRole role, unsigned k = 0) {
    return role_id(CH_INPUT, g.index, role, k);
}

bool digital() {
    return is_digital_input(CH_INPUT, g.index);
}

QString text(const char* english) {
    return QString::fromUtf8(i18n_text(english));
}

GradButton* make_button(QWidget* parent, const char* label, bool checkable, int font = 16) {
    auto* b = grad_button_create(parent);
    b->setCheckable(checkable);
    b->setFont(font_of_size(font));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button_set_text(b, text(label));
    return b;
}

ValueButton* make_value(QWidget* parent, const char* title, const char* initial) {
    ValueButton* b = value_button_create(parent);
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    value_button_set_title(b, text(title));
    value_button_set_value(b, QString::fromUtf8(initial));
    return b;
}

QBoxLayout* bare(QWidget* w, QBoxLayout::Direction d, int gap) {
    auto* l = new QBoxLayout(d, w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(gap);
    return l;
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t);

void deliver(ParamId id) {
    on_param(g.frame, id, page_get(id), 0);
}

// ---- detail pages ------------------------------------------------------------

void show_detail(QWidget* page) {
    page_stack_show(g.stack, page);
    g.parts.visible_page = page;
}

void show_parameters() {
    show_detail(digital() ? peq_page_widget(g.peq) : g.channel_page);
    value_focus_pick(g.focus, g.vol);
    editor_sends_widget(g.sends)->show();
    radio_group_select(g.view_group, g.parameters);
}

void show_faders() {
    editor_fader_page_bind(g.faders, CH_INPUT, g.index);
    show_detail(editor_fader_page_widget(g.faders));
    editor_sends_widget(g.sends)->hide();
    radio_group_select(g.view_group, g.fader_view);
}

// ---- the phantom-power question ------------------------------------------------

void close_question() {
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
    if (page_stack_get_visible(g.stack) != g.question)
        g.before_question = page_stack_get_visible(g.stack);
    show_detail(g.question);
}

void phantom_answer(bool yes) {
    close_question();
    if (yes && ui_context().online) page_write(id_of(ROLE_PHANTOM), 1);
}

QWidget* build_question(QWidget* parent) {
    auto* box = new Box(parent);
    box->set_style_record({255, ui_color::AMBER, 4, 1, ui_color::WHITE, 255});
    QBoxLayout* column = bare(box, QBoxLayout::TopToBottom, 32);
    column->setAlignment(Qt::AlignCenter);
    auto* question = new QLabel(text("Are you sure to turn on the phantom power?"), box);
    question->setFont(font_24());
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    white_text(question);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(48);
    for (const bool yes : {false, true}) {
        GradButton* b = make_button(box, yes ? "YES" : "NO", false, 32);
        b->setFixedSize(120, 60);
        buttons->addWidget(b);
        QObject::connect(b, &QAbstractButton::clicked, [yes] { phantom_answer(yes); });
        (yes ? g.parts.phantom_yes : g.parts.phantom_no) = b;
    }
    column->addLayout(buttons);
    return box;
}

// ---- names -----------------------------------------------------------------------

QString channel_label(unsigned index) {
    return page_channel_name(CH_INPUT, index);
}

void show_name(const QString& name) {
    button_set_text(g.name, name);
    value_button_set_title(g.vol, name);
}

void rename_done(QWidget*, std::uint16_t, int code, void*, const char* typed) {
    const char* name = *typed ? typed : channel_default_label(CH_INPUT, unsigned(code));
    if (ui_context().engine) set_custom_channel_name(*ui_context().engine, code, name);
    // Everyone who shows the name hears it: this page, the header, the
    // FADER page.
    announce_channel_name(code, name);
}

void rename_over(QWidget* target, const QString& initial) {
    const unsigned code = channel_code(CH_INPUT, g.index);
    text_entry_open(rename_done, QRect(), target, ENTRY_CODE_FREE_TEXT,
                    static_cast<std::uint16_t>(ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY | code),
                    nullptr, initial);
}

void show_colour() {
    const std::uint16_t index = page_get(channel_colour_id(channel_code(CH_INPUT, g.index)));
    grad_button_set_color(g.name, channel_colour(index));
}

// ---- link, copy and paste --------------------------------------------------------------

void link_clicked() {
    ParamStore* s = page_store();
    if (!s || digital()) return;
    const unsigned even = g.index & ~1u, odd = even + 1;
    if (is_linked(*s, CH_INPUT, even)) {
        set_linked(*s, CH_INPUT, even, false);
        page_write(role_id(CH_INPUT, even, ROLE_PAN), PAN_CENTRE);
        page_write(role_id(CH_INPUT, odd, ROLE_PAN), PAN_CENTRE);
    } else {
        copy_channel_watched(CH_INPUT, odd, even);
        set_linked(*s, CH_INPUT, even, true);
        page_write(role_id(CH_INPUT, even, ROLE_PAN), PAN_HARD_LEFT);
        page_write(role_id(CH_INPUT, odd, ROLE_PAN), PAN_HARD_RIGHT);
    }
    deliver(ID_INPUT_LINKS);
}

void refuse_stereo() {
    show_toast(text("Stereo copying is unsupported!"), ui_color::FAILURE, REFUSAL_TOAST_MS, nullptr,
               true);
}

void copy_clicked() {
    ChannelType type = CH_GLOBAL;
    unsigned source = 0;
    if (quick_copy_source(&type, &source) && type == CH_INPUT && source == g.index) {
        cancel_quick_copy();
        return;
    }
    if (digital()) {
        cancel_quick_copy();
        refuse_stereo();
        return;
    }
    start_quick_copy(CH_INPUT, g.index);
}

void paste_clicked() {
    ChannelType type = CH_GLOBAL;
    unsigned source = 0;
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
        g.row[n]->setHidden(channel_hidden(channel_code(CH_INPUT, input)));
        button_set_text(g.row[n], channel_label(input));
        g.row[n]->setChecked(input == g.index);
    }
    for (int pair = 0; pair < ROW_BUTTONS / 2; ++pair)
        g.row_pairs[pair]->setHidden(g.row[2 * pair]->isHidden() &&
                                     g.row[2 * pair + 1]->isHidden());
}

// ---- meters and analyser -----------------------------------------------------------------

void meter_beat(std::uint32_t, void*) {
    ParamStore* s = page_store();
    // A question about phantom power means nothing without the mixer.
    if (!ui_context().online) close_question();
    if (!s || !ui_context().online) return;
    MeterSource src;
    if (meter_source(CH_INPUT, g.index, &src)) {
        meter_set_level(g.meter, meter_byte(*s, src), METER_FALL);
        param_request(*s, src.id);
    }
    if (digital()) {
        MeterSource right;
        if (meter_source(CH_INPUT, g.index + 1, &right)) {
            meter_set_level(g.meter_right, meter_byte(*s, right), METER_FALL);
            param_request(*s, right.id);
        }
    }
    comp_page_show_meters(g.comp);
    param_request(*s, METER_COMP_ID);
}

void rta_beat(std::uint32_t, void*) {
    ParamStore* s = page_store();
    Engine* e = ui_context().engine;
    const bool source = s && e && page_get(ID_ANALYSER_ON) != 0 &&
                        is_selected(*s, CH_INPUT, g.index) && !g.rta_skip;
    g.rta_skip = false;
    if (!source) {
        peq_page_feed_rta(g.peq, nullptr, ANALYSER_LEVELS);
        return;
    }
    peq_page_feed_rta(g.peq, e->status, ANALYSER_LEVELS);
    if (ui_context().online) request_analyser(*e);
}

void start_beats() {
    editor_meter_ticker().add(meter_beat, nullptr);
    g.parts.meters_running = true;
    if (config_block.analyser_enabled == 0) return;
    peq_page_set_rta(g.peq, true);
    eq_graph_set_rta(g.peq_preview, false);
    rta_ticker().add(rta_beat, nullptr);
    g.parts.rta_running = true;
}

void stop_beats() {
    editor_meter_ticker().remove(meter_beat, nullptr);
    rta_ticker().remove(rta_beat, nullptr);
    if (g.frame) peq_page_set_rta(g.peq, false);
    g.parts.meters_running = g.parts.rta_running = false;
}

// ---- writes from the controls --------------------------------------------------------------

void strip_event(ChannelStrip*, int code, void*) {
    switch (code) {
    case CHANNEL_STRIP_MUTE:
        page_toggle(id_of(ROLE_ON));
        break;
    case CHANNEL_STRIP_SOLO:
        page_write_solo(CH_INPUT, g.index, g.strip->solo_button()->isChecked());
        break;
    case CHANNEL_STRIP_FADER:
        value_focus_fader_moved(g.focus);
        break;
    default:
        break;
    }
}

void fader_to_default(QWidget*, void*) {
    const ParamId id = value_focus_id(g.focus);
    if (id == ID_UNDEF) return;
    const unsigned kind = param_kind(id);
    const bool level_word = kind == KIND_FADER || kind == KIND_SEND || kind == KIND_COMP_GAIN;
    const std::uint16_t def = page_default(id);
    page_write(id, level_word ? level_word_with(page_get(id), def) : def);
}

void pan_moved(PanControl*, int value, void*) {
    page_write(id_of(ROLE_PAN), eng_to_value(KIND_PAN, value));
}

void pan_to_centre(QWidget*, void*) {
    page_write(id_of(ROLE_PAN), PAN_CENTRE);
}

void name_clicked(QWidget*, void*) {
    QWidget* top = ui_top_layer();
    const QPoint at = top ? g.name->mapTo(top, QPoint(0, g.name->height())) : QPoint();
    colour_picker_open(at, CH_INPUT, g.index);
}

void name_held(QWidget*, void*) {
    rename_over(g.name, channel_label(g.index));
}

void vol_held(QWidget*, void*) {
    rename_over(g.vol, g.vol->title());
}

void row_clicked(int n) {
    open_editor(CH_INPUT, static_cast<unsigned>(n));
}

// Wheel over a value button steps the parameter it edits.
void value_stepped(QWidget* button, int steps, void* role) {
    ParamStore* s = page_store();
    const ParamId id = id_of(static_cast<SlotRole>(reinterpret_cast<std::uintptr_t>(role)));
    if (!s || id == ID_UNDEF || !button->isEnabled()) return;
    for (int k = 0; k < std::abs(steps); ++k)
        param_step(*s, id, steps > 0 ? 1 : -1, 0);
}

void wheel_steps(QWidget* button, SlotRole role) {
    wheel_watch(button, value_stepped, reinterpret_cast<void*>(static_cast<std::uintptr_t>(role)));
}

// ---- building ----------------------------------------------------------------------------

QWidget* build_left(QWidget* page) {
    auto* column = new QWidget(page);
    column->setFixedWidth(LEFT_COLUMN);
    QBoxLayout* l = bare(column, QBoxLayout::TopToBottom, 4);
    g.name = make_button(column, "IN1", false);
    g.name->setFixedHeight(36);
    click_watch(g.name, name_clicked, nullptr);
    long_press_watch(g.name, name_held, nullptr);
    l->addWidget(g.name);
    g.vol = make_value(column, "IN1", "0dB");
    g.vol->setFixedHeight(56);
    long_press_watch(g.vol, vol_held, nullptr);
    wheel_steps(g.vol, ROLE_LEVEL);
    l->addWidget(g.vol);
    auto* strip_row = new QHBoxLayout;
    strip_row->setSpacing(2);
    g.strip = channel_strip_create(column);
    channel_strip_set_name(g.strip, QString());
    channel_strip_add_value_label(g.strip);
    channel_strip_set_cb(g.strip, strip_event, nullptr);
    double_click_watch(g.strip->fader(), fader_to_default, nullptr);
    strip_row->addWidget(g.strip, 1);
    g.meter = meter_create(column);
    g.meter_right = meter_create(column);
    for (Meter* m : {g.meter, g.meter_right}) {
        m->setFixedWidth(14);
        strip_row->addWidget(m);
    }
    l->addLayout(strip_row, 1);
    return column;
}

QWidget* build_controls(QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setFixedHeight(64);
    QBoxLayout* l = bare(row, QBoxLayout::LeftToRight, 6);
    g.gain = make_value(row, "GAIN", "0dB");
    wheel_steps(g.gain, ROLE_GAIN);
    g.delay = make_value(row, "DELAY", "0ms");
    wheel_steps(g.delay, ROLE_DELAY);
    g.phase = make_button(row, "", false);
    g.phase_image = new ImageLabel(g.phase);
    g.phase_image->set_image("res/common/img_phase_negative.png", ui_color::WHITE);
    bare(g.phase, QBoxLayout::LeftToRight, 0)->addWidget(g.phase_image);
    g.phase_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    g.phantom = make_button(row, "48v", true);
    g.hi_z = make_button(row, "HI-Z", true);
    g.pan = make_value(row, "PAN", "C");
    wheel_steps(g.pan, ROLE_PAN);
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
        page_write(id, static_cast<std::uint16_t>((page_get(id) & ~1u) | (on ? 1u : 0u)));
    });
    return row;
}

template <class W> W* preview_box(QBoxLayout* row, W* graph, InputDetail detail) {
    graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    graph->setCursor(Qt::PointingHandCursor);
    row->addWidget(graph, 1);
    click_watch(
        graph,
        [](QWidget*, void* d) {
            input_editor_show_detail(static_cast<InputDetail>(reinterpret_cast<std::uintptr_t>(d)));
        },
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(detail)));
    return graph;
}

QWidget* build_channel_page(QWidget* parent) {
    auto* page = new QWidget(parent);
    QBoxLayout* column = bare(page, QBoxLayout::TopToBottom, 6);
    auto* previews = new QHBoxLayout;
    previews->setSpacing(8);
    g.peq_preview = eq_graph_create(page);
    eq_graph_set_compact(g.peq_preview, true);
    eq_graph_set_plain_grid(g.peq_preview, true);
    eq_graph_set_curve_color(g.peq_preview, eq_color::MAIN_BLUE);
    eq_graph_set_outline(g.peq_preview, false);
    eq_graph_set_fill_opa(g.peq_preview, PREVIEW_FILL_OPA);
    eq_graph_add_high_pass(g.peq_preview, 23, 8);
    eq_graph_add_low_pass(g.peq_preview, 16000, 9);
    eq_graph_reset_bands(g.peq_preview, slot_role(CH_INPUT, ROLE_EQ_FREQ).count);
    preview_box(previews, g.peq_preview, INPUT_DETAIL_PEQ);
    g.gate_preview = preview_box(previews, gate_preview_create(page), INPUT_DETAIL_GATE);
    g.comp_preview = preview_box(previews, comp_preview_create(page), INPUT_DETAIL_COMP);
    column->addLayout(previews, 3);
    g.chain = input_chain_create(page, g.focus);
    column->addWidget(input_chain_widget(g.chain), 1);
    return page;
}

QWidget* build_right(QWidget* page) {
    auto* column = new QWidget(page);
    column->setFixedWidth(RIGHT_COLUMN);
    QBoxLayout* l = bare(column, QBoxLayout::TopToBottom, 6);
    auto* select = new QLabel(text("SELECT"), column);
    select->setFont(font_14());
    white_text(select);
    l->addWidget(select);
    auto* views = new QHBoxLayout;
    g.parameters = make_button(column, "PARAMETERS", true, 12);
    g.fader_view = make_button(column, "FADER", true, 12);
    for (GradButton* b : {g.parameters, g.fader_view}) {
        b->setFixedHeight(34);
        views->addWidget(b);
    }
    QAbstractButton* const view_buttons[] = {g.parameters, g.fader_view};
    g.view_group = radio_group_create(view_buttons, 2);
    radio_group_set_cb(
        g.view_group,
        [](RadioGroup*, QAbstractButton* b, void*) {
            if (b == g.fader_view)
                show_faders();
            else
                show_parameters();
        },
        nullptr);
    l->addLayout(views);
    g.groups = editor_groups_create(column);
    l->addWidget(editor_groups_widget(g.groups));
    auto* actions = new QHBoxLayout;
    actions->setSpacing(4);
    g.link = make_button(column, "LINK", true, 12);
    g.copy = make_button(column, "COPY", false, 12);
    g.paste = make_button(column, "PASTE", false, 12);
    for (GradButton* b : {g.link, g.copy, g.paste}) {
        b->setFixedHeight(40);
        actions->addWidget(b);
    }
    QObject::connect(g.link, &QAbstractButton::clicked, [] { link_clicked(); });
    QObject::connect(g.copy, &QAbstractButton::clicked, [] { copy_clicked(); });
    QObject::connect(g.paste, &QAbstractButton::clicked, [] { paste_clicked(); });
    l->addLayout(actions);
    // The channel row: a pair of inputs a row, scrolled.
    auto* scroll = new QScrollArea(column);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // the wheel scrolls
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* rows = new QWidget;
    QBoxLayout* rows_l = bare(rows, QBoxLayout::TopToBottom, 3);
    for (int pair = 0; pair < ROW_BUTTONS / 2; ++pair) {
        g.row_pairs[pair] = new QWidget(rows);
        QBoxLayout* pair_l = bare(g.row_pairs[pair], QBoxLayout::LeftToRight, 3);
        for (int n = 2 * pair; n < 2 * pair + 2; ++n) {
            g.row[n] = make_button(g.row_pairs[pair], "", true, 12);
            button_set_text(g.row[n], QStringLiteral("CH%1").arg(n + 1));
            g.row[n]->setFixedHeight(30);
            QObject::connect(g.row[n], &QAbstractButton::clicked, [n] { row_clicked(n); });
            pair_l->addWidget(g.row[n]);
            g.parts.channel_button[n] = g.row[n];
        }
        rows_l->addWidget(g.row_pairs[pair]);
    }
    rows_l->addStretch(1);
    scroll->setWidget(rows);
    l->addWidget(scroll, 1);
    return column;
}

void stop_beats();

void create(PageFrame* page, int) {
    g = Editor{};
    g.frame = page;
    // The beats never outlive the page.
    QObject::connect(page, &QObject::destroyed, [] { stop_beats(); });
    QBoxLayout* column = bare(page, QBoxLayout::TopToBottom, 6);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(build_left(page));
    g.focus = value_focus_create(g.strip->fader(), g.strip->value_label());

    auto* centre = new QWidget(page);
    QBoxLayout* centre_l = bare(centre, QBoxLayout::TopToBottom, 6);
    centre_l->addWidget(build_controls(centre));
    g.stack = page_stack_create(centre);
    g.channel_page = build_channel_page(g.stack);
    g.peq = peq_page_create(g.stack, g.focus, CH_INPUT);
    g.gate = gate_page_create(g.stack, g.focus, g.gate_preview);
    g.comp = comp_page_create(g.stack, g.focus, CH_INPUT, g.comp_preview);
    g.faders = editor_fader_page_create(g.stack);
    g.question = build_question(g.stack);
    for (QWidget* w : {g.channel_page, peq_page_widget(g.peq), gate_page_widget(g.gate),
                       comp_page_widget(g.comp), editor_fader_page_widget(g.faders), g.question})
        page_stack_add(g.stack, w);
    centre_l->addWidget(g.stack, 1);
    top->addWidget(centre, 1);
    top->addWidget(build_right(page));
    column->addLayout(top, 3);
    g.sends = editor_sends_create(page, g.focus);
    column->addWidget(editor_sends_widget(g.sends), 2);

    // One focus: the level first, then the cells in the order they sit.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{g.vol, g.gain, g.delay, g.pan})
        value_focus_add(g.focus, b);
    value_focus_pick(g.focus, g.vol);
    radio_group_select(g.view_group, g.parameters);
    show_detail(g.channel_page);

    InputEditorParts& p = g.parts;
    p.strip = g.strip;
    p.vol = g.vol;
    p.gain = g.gain;
    p.delay = g.delay;
    p.phase = g.phase;
    p.phantom = g.phantom;
    p.hi_z = g.hi_z;
    p.pan = g.pan;
    p.link = g.link;
    p.copy = g.copy;
    p.paste = g.paste;
    p.parameters = g.parameters;
    p.fader_view = g.fader_view;
    p.name = g.name;
    p.peq_preview = g.peq_preview;
    p.gate_preview = g.gate_preview;
    p.comp_preview = g.comp_preview;
    p.phantom_question = g.question;
    p.channel_page = g.channel_page;
    p.sends_row = editor_sends_widget(g.sends);
    p.peq = g.peq;
    p.gate = g.gate;
    p.comp = g.comp;
    p.faders = g.faders;
    p.groups = g.groups;
    p.sends = g.sends;
    p.focus = g.focus;
}

// ---- showing a channel ----------------------------------------------------------------------

void bind_focus() {
    const std::pair<QAbstractButton*, SlotRole> members[] = {
        {g.vol, ROLE_LEVEL}, {g.gain, ROLE_GAIN}, {g.delay, ROLE_DELAY}, {g.pan, ROLE_PAN}};
    for (const auto& [b, role] : members)
        value_focus_bind(g.focus, b, id_of(role));
}

// Every control from the store, nothing requested from the device.
void deliver_all() {
    ParamStore* s = page_store();
    if (!s) return;
    unsigned first = 0, last = 0;
    family_slots(CH_INPUT, &first, &last);
    for (unsigned slot = first; slot <= last; ++slot)
        notify_page(*s, param_id(CH_INPUT, g.index, slot));
    if (digital()) {
        // The right half's main right send and AUX sends.
        notify_page(*s, role_id(CH_INPUT, g.index + 1, ROLE_MAIN_SEND, 1));
        for (unsigned k = 0; k < slot_role(CH_INPUT, ROLE_AUX_SEND).count; ++k)
            notify_page(*s, role_id(CH_INPUT, g.index + 1, ROLE_AUX_SEND, k));
    }
    for (const ParamId id : {ID_INPUT_LINKS, ID_ANALYSER_ON, ID_ANALYSER_COLOUR})
        notify_page(*s, id);
    for (unsigned k = 0; k < 6; ++k)
        notify_page(*s, static_cast<ParamId>(ID_STEREO_SEND_MODES + k));
    notify_page(*s, channel_colour_id(channel_code(CH_INPUT, g.index)));
}

void show_channel(unsigned index) {
    close_question();
    g.index = index;
    g.shown = true;
    g.parts.index = static_cast<int>(index);
    show_name(channel_label(index));
    const bool mono = !digital();
    for (QWidget* w : std::initializer_list<QWidget*>{g.phantom, g.gain, g.link, g.copy, g.paste})
        w->setVisible(mono);
    g.hi_z->setVisible(index <= 1);
    g.meter_right->setVisible(!mono);
    if (mono) {
        const unsigned even = index & ~1u;
        button_set_text(g.link, QStringLiteral("CH%1&%2")
                                    .arg(channel_number(CH_INPUT, even) + 1)
                                    .arg(channel_number(CH_INPUT, even + 1) + 1));
    }
    show_row();
    bind_focus();
    peq_page_bind(g.peq, index);
    gate_page_bind(g.gate, index);
    comp_page_bind(g.comp, index);
    editor_sends_bind(g.sends, CH_INPUT, index);
    editor_groups_bind(g.groups, CH_INPUT, index);
    input_chain_bind(g.chain, index);
    if (page_stack_get_visible(g.stack) == editor_fader_page_widget(g.faders))
        editor_fader_page_bind(g.faders, CH_INPUT, index);
    else
        show_parameters();
    value_focus_pick(g.focus, g.vol);
    show_colour();
    deliver_all();
    // The analyser's source is the channel the user opened; its first beat
    // shows nothing of the channel before.
    ParamStore* s = page_store();
    if (s) select_channel(*s, CH_INPUT, index);
    if (Engine* e = ui_context().engine) std::memset(e->status, 0, ANALYSER_LEVELS);
    g.rta_skip = true;
    peq_page_feed_rta(g.peq, nullptr, ANALYSER_LEVELS);
    start_beats();
}

void on_arg(PageFrame*, std::int32_t arg) {
    if (arg < 0 || static_cast<unsigned>(arg) > LAST_INPUT) return;
    unsigned index = static_cast<unsigned>(arg);
    if (is_digital_input_second(CH_INPUT, index)) index = 32; // the pair is edited as one
    show_channel(index);
}

void on_hide(PageFrame*) {
    stop_beats();
    close_question();
}

// ---- changes from the store --------------------------------------------------------------------

void show_level(std::uint16_t v) {
    value_button_set_value(g.vol, QString::fromUtf8(value_text(KIND_FADER, v)));
    if (value_focus_id(g.focus) == id_of(ROLE_LEVEL)) return; // the focus moves the fader
}

void channel_param(SlotRole role, unsigned k, std::uint16_t v) {
    switch (role) {
    case ROLE_HI_Z:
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
    case ROLE_LEVEL:
        show_level(v);
        break;
    case ROLE_PHASE:
        g.phase_image->set_image(v == 0 ? "res/common/img_phase_negative.png"
                                        : "res/common/img_phase_positive.png",
                                 ui_color::WHITE);
        break;
    case ROLE_ON:
        channel_strip_set_mute(g.strip, v == 0);
        break;
    case ROLE_PAN:
        if (!g.pan_knob->dragging())
            pan_set_value(g.pan_knob, static_cast<int>(value_to_eng(KIND_PAN, v)));
        value_button_set_value(g.pan, QString::fromUtf8(value_text(KIND_PAN, v)));
        break;
    case ROLE_SOLO:
        channel_strip_set_solo(g.strip, solo_word_on(v));
        break;
    default:
        eq_graph_show_role(g.peq_preview, role, k, v);
        break;
    }
}

void show_link(std::uint16_t) {
    ParamStore* s = page_store();
    const bool linked = s && !digital() && is_linked(*s, CH_INPUT, g.index);
    g.link->setChecked(linked);
    // A linked pair and the digital input pan as one: no pan of their own.
    const bool pan_free = !linked && !digital();
    for (QWidget* w : std::initializer_list<QWidget*>{g.pan, g.pan_knob}) {
        w->setEnabled(pan_free);
        w->setVisible(pan_free);
    }
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t v, std::uint8_t) {
    if (!g.shown) return;
    editor_fader_page_on_param(g.faders, id, v);
    if (editor_sends_on_param(g.sends, id, v)) {
        value_focus_follow(g.focus, id, v);
        return;
    }
    if (editor_groups_on_param(g.groups, id) || input_chain_on_param(g.chain, id)) return;
    if (id == ID_INPUT_LINKS) return show_link(v);
    if (id >= ID_STEREO_SEND_MODES && id <= ID_STEREO_SEND_MODES + 5) return;
    if (channel_colour_code(id) == static_cast<int>(channel_code(CH_INPUT, g.index)))
        return show_colour();
    if (id == ID_ANALYSER_ON && v != 0 && config_block.analyser_enabled) {
        // Switched on: this channel becomes the analyser's source.
        if (ParamStore* s = page_store()) select_channel(*s, CH_INPUT, g.index);
    }
    if (peq_page_on_param(g.peq, id, v) && param_attr(id).channel_type == CH_GLOBAL) return;

    ParamAttr a = param_attr(id);
    if (a.channel_type != CH_INPUT) return;
    // The digital pair: the left half's writes are told as the right
    // half's; show the left half's stored value.
    if (digital() && a.channel_index == g.index + 1) {
        id = param_id(CH_INPUT, g.index, a.slot);
        v = page_get(id);
        a = param_attr(id);
        peq_page_on_param(g.peq, id, v);
    } else if (a.channel_index != g.index) {
        return;
    }
    value_focus_follow(g.focus, id, v);
    if (gate_page_on_param(g.gate, id, v) || comp_page_on_param(g.comp, id, v)) return;
    SlotRole role;
    unsigned k = 0;
    if (role_of_slot(CH_INPUT, a.slot, &role, &k)) channel_param(role, k, v);
}

void on_name(PageFrame*, int code, const char* name) {
    ChannelRef ch;
    if (!channel_of_code(static_cast<unsigned>(code), &ch)) return;
    const char* shown = *name ? name : channel_default_label(ch.type, ch.index);
    if (ch.type == CH_INPUT && ch.index == g.index) show_name(QString::fromUtf8(shown));
    if (ch.type == CH_INPUT && ch.index < ROW_BUTTONS)
        button_set_text(g.row[ch.index], QString::fromUtf8(shown));
    editor_sends_on_name(g.sends, code, name);
    editor_fader_page_on_name(g.faders, code, name);
}

} // namespace

const PageDesc PAGE_DESC_EDIT_INPUT = {
    PAGE_EDIT_INPUT, "edit_input", create,  on_hide,  nullptr, on_arg,
    nullptr,         nullptr,      nullptr, on_param, on_name, nullptr,
};

const InputEditorParts& input_editor_parts() {
    return g.parts;
}

void input_editor_show_detail(InputDetail detail) {
    if (!g.stack) return;
    switch (detail) {
    case INPUT_DETAIL_CHANNEL:
        show_parameters();
        break;
    case INPUT_DETAIL_PEQ:
        show_detail(peq_page_widget(g.peq));
        break;
    case INPUT_DETAIL_GATE:
        show_detail(gate_page_widget(g.gate));
        break;
    case INPUT_DETAIL_COMP:
        show_detail(comp_page_widget(g.comp));
        break;
    }
}
