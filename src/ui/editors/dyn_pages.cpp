/*
 * Builds the gate and compressor editor pages, each made of a large graph, ON and RESET buttons,
 * and value cells registered with a shared ValueFocus. The page may also have an optional small
 * preview graph that mirrors the large one. A page is bound to a channel index by its bind call.
 * After that, its on_param call receives each store change, checks the id belongs to that channel
 * and one of its roles, and updates cells and graphs. It returns false for anything else, so a
 * caller can offer an id to several pages. Buttons and graph drags write only through page_write
 * and page_toggle; the pages change their display only when on_param brings the value back. The
 * compressor page also draws input, output and gain-reduction meters from the store when
 * comp_page_show_meters is called.
 */
#include "ui/editors/dyn_pages.h"

#include "core/channels/meter_levels.h"
#include "core/i18n/i18n.h"
#include "core/params/dynamics.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/dyn/comp_graph.h"
#include "ui/dyn/gate_graph.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/value_cell.h"
#include "ui/editors/value_focus.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/gr_meter.h"
#include "ui/widgets/meter.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <array>

namespace {

constexpr int PAGE_RADIUS = 6;
// Matches the labels "0" and "-30" placed above and below the gain-reduction meter.
constexpr int GR_RANGE_DB = 30;
constexpr int METER_FALL = 5;
// The large gate graph until the parameters arrive.
constexpr double GATE_START_ATTACK = 80, GATE_START_HOLD = 2300, GATE_START_DECAY = 1500;

void show_on(GradButton* b, bool on) {
    b->setChecked(on);
    button_set_text(b, QString::fromUtf8(i18n_text(on ? "ON" : "OFF")));
}

// Writes the preset image's values of a run of roles.
void reset_roles(ChannelType type, unsigned index, const SlotRole* roles, int count) {
    // A role the channel type does not have maps to ID_UNDEF and is skipped. Each write comes back
    // through on_param like any other change.
    for (int r = 0; r < count; ++r) {
        const ParamId id = role_id(type, index, roles[r]);
        if (id != ID_UNDEF) page_write(id, page_default(id));
    }
}

bool role_of(ChannelType type, unsigned index, ParamId id, SlotRole* role) {
    const ParamAttr a = param_attr(id);
    unsigned k = 0;
    // Checks the channel first, then asks role_of_slot for the role of the id's slot; the extra
    // output k is not used here.
    return a.channel_type == type && a.channel_index == index &&
           role_of_slot(type, a.slot, role, &k);
}

} // namespace

// ---- gate ------------------------------------------------------------------

struct GatePage {
    // graph is the large graph owned by the page; preview belongs to the caller and may be null.
    // index is the input set by gate_page_bind.
    QWidget* box = nullptr;
    GateGraph* graph = nullptr;
    GateGraph* preview = nullptr;
    GradButton* on = nullptr;
    GradButton* reset = nullptr;
    ValueCell* threshold = nullptr;
    ValueCell* attack = nullptr;
    ValueCell* decay = nullptr;
    ValueCell* hold = nullptr;
    ValueFocus* focus = nullptr;
    unsigned index = 0;
};

namespace {

// Slots 2 to 7 of an input: what RESET brings back.
constexpr SlotRole GATE_ROLES[] = {ROLE_GATE_ON, ROLE_GATE_THRESHOLD, ROLE_GATE_ATTACK,
                                   ROLE_GATE_DECAY, ROLE_GATE_HOLD};

void gate_both(GatePage* p, void (*set)(GateGraph*, double), double v) {
    set(p->graph, v);
    // The preview is optional, so every graph update goes through here to reach both when present.
    if (p->preview) set(p->preview, v);
}

void gate_show_decay(GatePage* p) {
    // The decay curve is computed by dyn_gate_decay from both the attack and the decay words. This
    // is why both the attack and decay cases in gate_page_on_param call this.
    const std::uint16_t attack = page_get(role_id(CH_INPUT, p->index, ROLE_GATE_ATTACK));
    const std::uint16_t decay = page_get(role_id(CH_INPUT, p->index, ROLE_GATE_DECAY));
    gate_both(p, gate_graph_set_decay, dyn_gate_decay(attack, decay));
}

} // namespace

GatePage* gate_page_create(QWidget* parent, ValueFocus* focus, GateGraph* preview) {
    auto* p = new GatePage;
    p->focus = focus;
    p->preview = preview;
    p->box = new QWidget(parent);
    QObject::connect(p->box, &QObject::destroyed, [p] { delete p; });
    auto* row = new QHBoxLayout(p->box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    p->graph = gate_graph_create(p->box);
    gate_graph_set_radius(p->graph, PAGE_RADIUS);
    gate_graph_set_colour(p->graph, dyn_color::GATE_CURVE);
    // These start values are replaced as soon as on_param delivers the real attack, hold and
    // decay.
    gate_graph_set_attack(p->graph, GATE_START_ATTACK);
    gate_graph_set_hold(p->graph, GATE_START_HOLD);
    gate_graph_set_decay(p->graph, GATE_START_DECAY);
    p->graph->setMinimumSize(200, 200);
    p->graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(p->graph, 1);

    auto* cells = new QWidget(p->box);
    auto* grid = new QGridLayout(cells);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    p->on = editor_button(cells, "ON", true);
    p->reset = editor_button(cells, "RESET", false);
    p->threshold = value_cell_create(cells, "THRESHOLD", "0.0dB");
    p->attack = value_cell_create(cells, "ATTACK", "0ms");
    p->decay = value_cell_create(cells, "DECAY", "x2");
    // The decay is shown as a multiplier, so its cell text takes an "x" before the number.
    p->decay->prefix = "x";
    p->hold = value_cell_create(cells, "HOLD", "0ms");
    grid->addWidget(p->on, 0, 0);
    grid->addWidget(p->reset, 0, 1);
    grid->addWidget(p->threshold->box, 1, 0);
    grid->addWidget(p->attack->box, 1, 1);
    grid->addWidget(p->decay->box, 2, 0);
    grid->addWidget(p->hold->box, 2, 1);
    // The cells join the focus in this order: threshold, attack, decay, hold.
    for (ValueCell* c : {p->threshold, p->attack, p->decay, p->hold})
        value_focus_add(focus, c->button);
    row->addWidget(cells, 1);

    QObject::connect(p->on, &QAbstractButton::clicked,
                     [p] { page_toggle(role_id(CH_INPUT, p->index, ROLE_GATE_ON)); });
    QObject::connect(p->reset, &QAbstractButton::clicked, [p] {
        reset_roles(CH_INPUT, p->index, GATE_ROLES, static_cast<int>(std::size(GATE_ROLES)));
    });
    return p;
}

QWidget* gate_page_widget(const GatePage* p) {
    return p->box;
}

// Only the index and the cells' bindings change here; the display is updated as on_param delivers
// values for the new input.
void gate_page_bind(GatePage* p, unsigned input) {
    p->index = input;
    const std::pair<ValueCell*, SlotRole> cells[] = {{p->threshold, ROLE_GATE_THRESHOLD},
                                                     {p->attack, ROLE_GATE_ATTACK},
                                                     {p->decay, ROLE_GATE_DECAY},
                                                     {p->hold, ROLE_GATE_HOLD}};
    for (const auto& [cell, role] : cells) {
        const ParamId id = role_id(CH_INPUT, input, role);
        value_cell_bind(cell, id, slot_role(CH_INPUT, role).kind);
        value_focus_bind(p->focus, cell->button, id);
    }
}

bool gate_page_on_param(GatePage* p, ParamId id, std::uint16_t v) {
    SlotRole role;
    if (!role_of(CH_INPUT, p->index, id, &role)) return false;
    switch (role) {
    case ROLE_GATE_ON:
        show_on(p->on, v != 0);
        // An OFF gate still draws its curve, marked as not enabled on the large graph and the
        // preview alike.
        gate_graph_set_enabled(p->graph, v != 0);
        if (p->preview) gate_graph_set_enabled(p->preview, v != 0);
        return true;
    case ROLE_GATE_THRESHOLD:
        value_cell_show(p->threshold, v);
        gate_both(p, gate_graph_set_threshold, dyn_clamped_eng(KIND_GATE_THRESHOLD, v));
        return true;
    case ROLE_GATE_ATTACK:
        value_cell_show(p->attack, v);
        gate_both(p, gate_graph_set_attack, dyn_clamped_eng(KIND_GATE_ATTACK, v));
        gate_show_decay(p);
        return true;
    case ROLE_GATE_DECAY:
        value_cell_show(p->decay, v);
        gate_show_decay(p);
        return true;
    case ROLE_GATE_HOLD:
        value_cell_show(p->hold, v);
        gate_both(p, gate_graph_set_hold, dyn_clamped_eng(KIND_GATE_HOLD, v));
        return true;
    default:
        return false;
    }
}

// ---- compressor --------------------------------------------------------------

struct CompPage {
    QWidget* box = nullptr;
    CompGraph* graph = nullptr;
    CompGraph* preview = nullptr;
    Meter* in_meter = nullptr;
    Meter* out_meter = nullptr;
    GrMeter* gr = nullptr;
    GradButton* on = nullptr;
    GradButton* reset = nullptr;
    ValueCell* gain = nullptr;
    ValueCell* threshold = nullptr;
    ValueCell* ratio = nullptr;
    ValueCell* attack = nullptr;
    ValueCell* release = nullptr;
    ValueFocus* focus = nullptr;
    // The same page serves any channel type given at creation; every role id is built from type
    // and index.
    ChannelType type = CH_INPUT;
    unsigned index = 0;
};

namespace {

// The roles RESET writes back to their preset values, in this order.
constexpr SlotRole COMP_ROLES[] = {ROLE_COMP_ON,      ROLE_COMP_RATIO,     ROLE_COMP_ATTACK,
                                   ROLE_COMP_RELEASE, ROLE_COMP_THRESHOLD, ROLE_COMP_GAIN};

void comp_both(CompPage* p, void (*set)(CompGraph*, double), double v) {
    set(p->graph, v);
    if (p->preview) set(p->preview, v);
}

// A drag writes the threshold, then the ratio.
void comp_dragged(CompGraph* graph, int, void* user) {
    // The int argument from the graph is not used; the graph's current threshold and ratio are
    // read back and converted to store words.
    auto* p = static_cast<CompPage*>(user);
    const ParamId threshold = role_id(p->type, p->index, ROLE_COMP_THRESHOLD);
    const ParamId ratio = role_id(p->type, p->index, ROLE_COMP_RATIO);
    // Each write returns through comp_page_on_param, which sets the graph again from the stored,
    // converted value.
    page_write(threshold, eng_to_value(KIND_COMP_THRESHOLD, comp_graph_get_threshold(graph)));
    page_write(ratio, eng_to_value(KIND_COMP_RATIO, comp_graph_get_ratio(graph)));
}

Meter* page_meter(QWidget* parent) {
    Meter* m = meter_create(parent);
    // Both level meters are 24 pixels wide and take the full height of the row.
    m->setFixedWidth(24);
    m->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return m;
}

} // namespace

CompPage* comp_page_create(QWidget* parent, ValueFocus* focus, ChannelType type,
                           CompGraph* preview) {
    auto* p = new CompPage;
    p->focus = focus;
    p->type = type;
    p->preview = preview;
    p->box = new QWidget(parent);
    QObject::connect(p->box, &QObject::destroyed, [p] { delete p; });
    auto* row = new QHBoxLayout(p->box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    p->in_meter = page_meter(p->box);
    p->out_meter = page_meter(p->box);
    row->addWidget(p->in_meter);
    row->addWidget(p->out_meter);
    const auto table = dyn_comp_editor_table();
    // The same editor table is passed for both table arguments of the graph.
    p->graph = comp_graph_create(p->box, table.data(), static_cast<int>(table.size()), table.data(),
                                 static_cast<int>(table.size()));
    comp_graph_set_radius(p->graph, PAGE_RADIUS);
    comp_graph_set_colour(p->graph, dyn_color::COMP_CURVE);
    comp_graph_set_change_cb(p->graph, comp_dragged, p);
    p->graph->setMinimumSize(200, 200);
    p->graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    row->addWidget(p->graph, 1);
    auto* gr_column = new QVBoxLayout;
    gr_column->setSpacing(2);
    // The gain-reduction meter sits between fixed labels for 0 and 30 dB, centred in its own
    // column.
    gr_column->addWidget(editor_label(p->box, QStringLiteral("0"), 12));
    p->gr = gr_meter_create(p->box);
    gr_meter_set_range(p->gr, 0, GR_RANGE_DB);
    gr_meter_set_value(p->gr, 0);
    gr_column->addWidget(p->gr, 1, Qt::AlignHCenter);
    gr_column->addWidget(editor_label(p->box, QStringLiteral("-30"), 12));
    row->addLayout(gr_column);

    auto* cells = new QWidget(p->box);
    auto* grid = new QGridLayout(cells);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    p->on = editor_button(cells, "ON", true);
    p->reset = editor_button(cells, "RESET", false);
    p->gain = value_cell_create(cells, "GAIN", "0.0dB");
    button_set_progress(p->gain->button, 50);
    p->threshold = value_cell_create(cells, "THRESHOLD", "0.0dB");
    p->ratio = value_cell_create(cells, "RATIO", "1.00");
    p->attack = value_cell_create(cells, "ATTACK", "0ms");
    p->release = value_cell_create(cells, "RELEASE", "0ms");
    grid->addWidget(p->on, 0, 0);
    grid->addWidget(p->reset, 0, 1);
    grid->addWidget(p->gain->box, 1, 0);
    grid->addWidget(p->threshold->box, 1, 1);
    grid->addWidget(p->ratio->box, 2, 0);
    grid->addWidget(p->attack->box, 2, 1);
    grid->addWidget(p->release->box, 3, 0);
    // The cells join the focus in this order: gain, threshold, ratio, attack, release.
    for (ValueCell* c : {p->gain, p->threshold, p->ratio, p->attack, p->release})
        value_focus_add(focus, c->button);
    row->addWidget(cells, 1);

    QObject::connect(p->on, &QAbstractButton::clicked,
                     [p] { page_toggle(role_id(p->type, p->index, ROLE_COMP_ON)); });
    QObject::connect(p->reset, &QAbstractButton::clicked, [p] {
        reset_roles(p->type, p->index, COMP_ROLES, static_cast<int>(std::size(COMP_ROLES)));
    });
    return p;
}

QWidget* comp_page_widget(const CompPage* p) {
    return p->box;
}

CompGraph* comp_page_graph(const CompPage* p) {
    return p->graph;
}

void comp_page_bind(CompPage* p, unsigned index) {
    p->index = index;
    const std::pair<ValueCell*, SlotRole> cells[] = {{p->gain, ROLE_COMP_GAIN},
                                                     {p->threshold, ROLE_COMP_THRESHOLD},
                                                     {p->ratio, ROLE_COMP_RATIO},
                                                     {p->attack, ROLE_COMP_ATTACK},
                                                     {p->release, ROLE_COMP_RELEASE}};
    for (const auto& [cell, role] : cells) {
        const ParamId id = role_id(p->type, index, role);
        value_cell_bind(cell, id, slot_role(p->type, role).kind);
        value_focus_bind(p->focus, cell->button, id);
    }
}

bool comp_page_on_param(CompPage* p, ParamId id, std::uint16_t v) {
    SlotRole role;
    if (!role_of(p->type, p->index, id, &role)) return false;
    switch (role) {
    case ROLE_COMP_ON:
        show_on(p->on, v != 0);
        comp_graph_set_enabled(p->graph, v != 0);
        if (p->preview) comp_graph_set_enabled(p->preview, v != 0);
        return true;
    case ROLE_COMP_RATIO:
        value_cell_show(p->ratio, v);
        // The ratio graph value comes from dyn_ratio, not from the generic clamped conversion the
        // other roles use.
        comp_both(p, comp_graph_set_ratio, dyn_ratio(v));
        return true;
    case ROLE_COMP_THRESHOLD:
        value_cell_show(p->threshold, v);
        comp_both(p, comp_graph_set_threshold, dyn_clamped_eng(KIND_COMP_THRESHOLD, v));
        return true;
    case ROLE_COMP_GAIN:
        value_cell_show(p->gain, v);
        comp_both(p, comp_graph_set_gain, dyn_clamped_eng(KIND_COMP_GAIN, v));
        return true;
    case ROLE_COMP_ATTACK:
        // Attack and release change only their cells; neither is drawn on the graph.
        value_cell_show(p->attack, v);
        return true;
    case ROLE_COMP_RELEASE:
        value_cell_show(p->release, v);
        return true;
    default:
        return false;
    }
}

void comp_page_show_meters(CompPage* p) {
    ParamStore* s = page_store();
    if (!s) return;
    // The same meter id is read for the input (false) and output (true) level.
    const MeterSource in{METER_COMP_ID, false}, out{METER_COMP_ID, true};
    const int in_db = meter_byte(*s, in), out_db = meter_byte(*s, out);
    meter_set_level(p->in_meter, in_db, METER_FALL);
    meter_set_level(p->out_meter, out_db, METER_FALL);
    const std::uint16_t makeup = page_get(role_id(p->type, p->index, ROLE_COMP_GAIN));
    // With no input signal the meter shows 0 reduction. Otherwise dyn_gain_reduction derives it
    // from the makeup gain word and the two levels.
    gr_meter_set_value(p->gr,
                       in_db == METER_NO_SIGNAL ? 0 : dyn_gain_reduction(makeup, in_db, out_db));
}

// Returns what the meter last received from comp_page_show_meters, or 0 before the first call.
int comp_page_gain_reduction(const CompPage* p) {
    return p->gr->value();
}

GateGraph* gate_preview_create(QWidget* parent) {
    GateGraph* g = gate_graph_create(parent);
    gate_graph_set_colour(g, dyn_color::GATE_CURVE);
    // The preview uses compact mode; its values come only through the page's gate_both calls.
    gate_graph_set_compact(g, true);
    g->setMinimumSize(60, 60);
    return g;
}

CompGraph* comp_preview_create(QWidget* parent) {
    CompGraph* g = comp_graph_create(parent);
    comp_graph_set_colour(g, dyn_color::COMP_CURVE);
    comp_graph_set_compact(g, true);
    // The compressor preview takes no clicks, and it has no change callback, so only the large
    // graph can be dragged to write the store.
    comp_graph_set_clickable(g, false);
    g->setMinimumSize(60, 60);
    return g;
}
