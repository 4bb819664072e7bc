/*
 * Builds the full-size parametric EQ page and the small preview graph used on channel pages.
 * peq_page_create lays out a draggable EQ graph, a button column and a table with high-pass,
 * low-pass and per-band rows. peq_page_bind then points every cell and focus entry at one
 * channel's parameter ids. Clicks, drags and RESET only write parameters, and peq_page_on_param
 * redraws cells and graph when the change is reported. A PeqPage lives exactly as long as its box
 * widget.
 */
#include "ui/editors/peq_page.h"

#include "core/eq/pass_filter_code.h"
#include "core/host/config_block.h"
#include "core/i18n/i18n.h"
#include "core/params/dynamics.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/editors/editor_shell.h"
#include "ui/editors/rta_colour_dialog.h"
#include "ui/editors/value_cell.h"
#include "ui/editors/value_focus.h"
#include "ui/eq/eq_graph.h"
#include "ui/eq/eq_graph_roles.h"
#include "ui/eq/rta_colour.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int LARGE_FILL_OPA = 153, PREVIEW_FILL_OPA = 127;
// The high- and low-pass filters until their parameters arrive.
constexpr double INITIAL_HIGH_PASS_HZ = 23, INITIAL_LOW_PASS_HZ = 16000;
constexpr PassFilterCode INITIAL_HIGH_PASS_CODE = 8, INITIAL_LOW_PASS_CODE = 9;
// Named band labels apply only when the table has exactly four bands; any other count is numbered
// from 1.
constexpr int BAND_NAMES_OF_INPUTS = 4;
const char* const INPUT_BAND_NAMES[BAND_NAMES_OF_INPUTS] = {"LOW", "L MID", "H MID", "HIGH"};

// One pass-filter row: a frequency cell and two buttons that step the filter code.
struct PassRowCells {
    ValueCell* freq = nullptr;
    GradButton* filter = nullptr;
    GradButton* slope = nullptr;
};

struct BandCells {
    ValueCell* freq = nullptr;
    ValueCell* gain = nullptr;
    ValueCell* q = nullptr;
};

} // namespace

// type and index select the parameter ids that every cell and callback uses. bands has one entry
// per table row, which can be fewer than the type's EQ slots.
struct PeqPage {
    QWidget* box = nullptr;
    ValueFocus* focus = nullptr;
    ChannelType type = CH_INPUT;
    unsigned index = 0;
    EqGraph* graph = nullptr;
    GradButton* bypass = nullptr;
    GradButton* reset = nullptr;
    GradButton* rta = nullptr;
    GradButton* colour = nullptr;
    std::array<PassRowCells, 2> pass{}; // high, low
    std::vector<BandCells> bands;
};

namespace {

QLabel* heading(QWidget* parent, const char* text) {
    return editor_label(parent, QString::fromUtf8(i18n_text(text)), 14);
}

ParamId id_of(const PeqPage* p, SlotRole role, unsigned k = 0) {
    return role_id(p->type, p->index, role, k);
}

// A code that does not decode leaves both buttons unchanged. The characteristic name is
// translated; the slope name is not.
void show_pass_type(PeqPage* p, int row, std::uint16_t code) {
    PassCode pc;
    if (!pass_code_decode(code, &pc)) return;
    button_set_text(p->pass[row].filter,
                    QString::fromUtf8(i18n_text(pass_characteristic_name(pc.characteristic))));
    button_set_text(p->pass[row].slope, QString::fromUtf8(pass_slope_name(pc.slope)));
}

// Writes the stored code one step on, stepping either the slope or the characteristic. The button
// texts change only when the write returns as a notification.
void step_pass(PeqPage* p, int row, bool slope) {
    const SlotRole role = row == 0 ? ROLE_HIGH_PASS_TYPE : ROLE_LOW_PASS_TYPE;
    const ParamId id = id_of(p, role);
    const PassRow pass_row = row == 0 ? PASS_ROW_HIGH : PASS_ROW_LOW;
    page_write(id, static_cast<std::uint16_t>(pass_code_step(pass_row, page_get(id), slope, 1)));
}

void reset_all(PeqPage* p) {
    // The equaliser's switch, filters and bands back to the preset image; on
    // inputs also the unused fifth band that closes the channel's slots.
    const ParamId first = id_of(p, ROLE_EQ_ON);
    const SlotRoleDesc& widths = slot_role(p->type, ROLE_EQ_WIDTH);
    ParamId last = role_id(p->type, p->index, ROLE_EQ_WIDTH, widths.count - 1u);
    unsigned family_first = 0, family_last = 0;
    // On an input, the range runs to the end of the slot family instead of the last width. If
    // family_slots fails, it still ends at the last width.
    if (p->type == CH_INPUT && family_slots(p->type, &family_first, &family_last))
        last = param_id(p->type, p->index, family_last);
    // Every id from the EQ switch to last is reset, so the EQ slots must form one contiguous
    // block. If either end is undefined, nothing is written.
    if (first == ID_UNDEF || last == ID_UNDEF) return;
    for (unsigned id = first; id <= last; ++id)
        page_write(static_cast<ParamId>(id), page_default(static_cast<ParamId>(id)));
}

// Drag callback. The graph reports up to two writes for the moved point. Each is converted to a
// raw value and written only when it differs from the stored one, so a drag that rounds to the
// same step writes nothing. Undefined ids are skipped.
void dragged(EqGraph* graph, EqPoint* point, void* user) {
    auto* p = static_cast<PeqPage*>(user);
    EqDragWrite writes[2];
    const int n = eq_graph_drag_writes(graph, point, writes);
    for (int w = 0; w < n; ++w) {
        const ParamId id = id_of(p, writes[w].role, writes[w].k);
        const std::uint16_t raw = eng_to_value(writes[w].kind, writes[w].value);
        if (id != ID_UNDEF && raw != page_get(id)) page_write(id, raw);
    }
}

// Points the HP and LP frequency cells, then each band's frequency, gain and Q, at the current
// index. The encoder focus is bound to the same ids, so turning an encoder edits the value the
// cell shows.
void bind_cells(PeqPage* p) {
    const SlotRole pass_freq[2] = {ROLE_HIGH_PASS_FREQ, ROLE_LOW_PASS_FREQ};
    for (int row = 0; row < 2; ++row) {
        const ParamId id = id_of(p, pass_freq[row]);
        value_cell_bind(p->pass[row].freq, id, param_kind(id));
        value_focus_bind(p->focus, p->pass[row].freq->button, id);
    }
    for (std::size_t b = 0; b < p->bands.size(); ++b) {
        const auto k = static_cast<unsigned>(b);
        const std::pair<ValueCell*, SlotRole> cells[] = {{p->bands[b].freq, ROLE_EQ_FREQ},
                                                         {p->bands[b].gain, ROLE_EQ_GAIN},
                                                         {p->bands[b].q, ROLE_EQ_WIDTH}};
        for (const auto& [cell, role] : cells) {
            const ParamId id = id_of(p, role, k);
            value_cell_bind(cell, id, param_kind(id));
            value_focus_bind(p->focus, cell->button, id);
        }
    }
}

} // namespace

PeqPage* peq_page_create(QWidget* parent, ValueFocus* focus, ChannelType type, int bands,
                         bool with_analyser) {
    auto* p = new PeqPage;
    p->type = type;
    p->focus = focus;
    p->box = new QWidget(parent);
    // The PeqPage is deleted along with its box. Callers never delete it and must not use it after
    // the box is gone.
    QObject::connect(p->box, &QObject::destroyed, [p] { delete p; });
    auto* row = new QHBoxLayout(p->box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    // A count above the type's EQ slots is cut down; for example, 7 asked of a type with 4 slots
    // gives 4 rows.
    const int band_count = std::min<int>(bands, slot_role(type, ROLE_EQ_FREQ).count);
    p->graph = eq_graph_create(p->box);
    eq_graph_set_curve_color(p->graph, eq_color::MAIN_BLUE);
    eq_graph_set_outline(p->graph, false);
    eq_graph_set_fill_opa(p->graph, LARGE_FILL_OPA);
    // Until real values arrive, the graph shows pass filters at placeholder frequencies and codes.
    eq_graph_add_high_pass(p->graph, INITIAL_HIGH_PASS_HZ, INITIAL_HIGH_PASS_CODE);
    eq_graph_add_low_pass(p->graph, INITIAL_LOW_PASS_HZ, INITIAL_LOW_PASS_CODE);
    eq_graph_reset_bands(p->graph, band_count);
    eq_graph_set_change_cb(p->graph, dragged, p);
    p->graph->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Graph, button column and table share the row in the ratio 5:1:4.
    row->addWidget(p->graph, 5);

    // BYPASS and RESET share the column with RTA and COLOR, or take 23 %
    // of it each without the analyser.
    auto* buttons = new QWidget(p->box);
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    p->bypass = editor_button(buttons, "BYPASS", true);
    p->reset = editor_button(buttons, "RESET", false);
    p->rta = editor_button(buttons, "RTA", true);
    p->colour = editor_button(buttons, "COLOR", false);
    // RTA and COLOR are always created, but they are placed only when the caller wants the
    // analyser and the configuration enables it; otherwise they stay hidden.
    const bool analyser = with_analyser && config_block.analyser_enabled != 0;
    for (GradButton* b : {p->bypass, p->reset})
        column->addWidget(b, 23);
    if (analyser) {
        column->addWidget(p->rta, 23);
        column->addWidget(p->colour, 23);
    } else {
        p->rta->hide();
        p->colour->hide();
    }
    column->addStretch(analyser ? 8 : 54);
    row->addWidget(buttons, 1);
    QObject::connect(p->bypass, &QAbstractButton::clicked,
                     [p](bool checked) { page_write(id_of(p, ROLE_EQ_ON), checked ? 0 : 1); });
    QObject::connect(p->reset, &QAbstractButton::clicked, [p] { reset_all(p); });
    // This toggles the global analyser switch, which is not tied to this channel.
    QObject::connect(p->rta, &QAbstractButton::clicked, [] { page_toggle(ID_ANALYSER_ON); });
    QObject::connect(p->colour, &QAbstractButton::clicked, [] { rta_colour_dialog_open(); });

    auto* table = new QWidget(p->box);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(3);
    // Grid rows: 0 holds the pass headings, 1 and 2 the HP and LP rows, 3 the band headings, then
    // one row per band. With 7 bands, r ends at 11, and each of those rows gets equal stretch.
    int r = 0;
    const char* const pass_titles[] = {"FREQ", "FILTER", "SLOPE"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(heading(table, pass_titles[c]), r, c + 1);
    ++r;
    const char* const pass_names[] = {"HP", "LP"};
    for (int pass = 0; pass < 2; ++pass, ++r) {
        grid->addWidget(heading(table, pass_names[pass]), r, 0);
        PassRowCells& cells = p->pass[pass];
        // Texts such as 400Hz are placeholders until the first bound value is shown.
        cells.freq = value_cell_create(table, nullptr, "400Hz");
        cells.filter = editor_button(table, "BUTTER\nWORTH", false);
        cells.slope = editor_button(table, "12dB", false);
        cells.filter->setFont(font_12());
        grid->addWidget(cells.freq->box, r, 1);
        grid->addWidget(cells.filter, r, 2);
        grid->addWidget(cells.slope, r, 3);
        // The cell joins the focus ring here; its parameter id is attached later by bind_cells.
        value_focus_add(focus, cells.freq->button);
        QObject::connect(cells.filter, &QAbstractButton::clicked,
                         [p, pass] { step_pass(p, pass, false); });
        QObject::connect(cells.slope, &QAbstractButton::clicked,
                         [p, pass] { step_pass(p, pass, true); });
    }
    const char* const band_titles[] = {"FREQ", "GAIN", "Q"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(heading(table, band_titles[c]), r, c + 1);
    ++r;
    for (int b = 0; b < band_count; ++b, ++r) {
        // For example, four bands read LOW, L MID, H MID, HIGH; seven read 1 to 7.
        const QString name = b < BAND_NAMES_OF_INPUTS && band_count == BAND_NAMES_OF_INPUTS
                                 ? QString::fromUtf8(i18n_text(INPUT_BAND_NAMES[b]))
                                 : QString::number(b + 1);
        grid->addWidget(editor_label(table, name, 14), r, 0);
        BandCells cells;
        cells.freq = value_cell_create(table, nullptr, "400Hz");
        cells.gain = value_cell_create(table, nullptr, "0.0dB");
        cells.q = value_cell_create(table, nullptr, "1.00");
        int c = 1;
        for (ValueCell* cell : {cells.freq, cells.gain, cells.q}) {
            grid->addWidget(cell->box, r, c++);
            value_focus_add(focus, cell->button);
        }
        p->bands.push_back(cells);
    }
    for (int row_at = 0; row_at < r; ++row_at)
        grid->setRowStretch(row_at, 1);
    row->addWidget(table, 4);
    return p;
}

QWidget* peq_page_widget(const PeqPage* p) {
    return p->box;
}

EqGraph* peq_page_graph(const PeqPage* p) {
    return p->graph;
}

// Only rebinds. The new channel's values appear once they are delivered as notifications.
void peq_page_bind(PeqPage* p, unsigned index) {
    p->index = index;
    bind_cells(p);
}

// Returns true when the change belongs to this page. The analyser switch and colour are handled
// for any channel, and RTA shows on only while the configuration enables the analyser. Other ids
// must match this page's type and index and map to a known role.
bool peq_page_on_param(PeqPage* p, ParamId id, std::uint16_t value) {
    if (id == ID_ANALYSER_ON) {
        p->rta->setChecked(value != 0 && config_block.analyser_enabled != 0);
        return true;
    }
    if (id == ID_ANALYSER_COLOUR) {
        eq_graph_set_rta_color(p->graph, rta_colour(value));
        return true;
    }
    const ParamAttr a = param_attr(id);
    if (a.channel_type != p->type || a.channel_index != p->index) return false;
    SlotRole role;
    unsigned k = 0;
    if (!role_of_slot(p->type, a.slot, &role, &k)) return false;
    switch (role) {
    case ROLE_EQ_ON:
        // The EQ switch is answered here and is not passed to the graph.
        p->bypass->setChecked(value == 0);
        return true;
    case ROLE_HIGH_PASS_TYPE:
    case ROLE_LOW_PASS_TYPE:
        show_pass_type(p, role == ROLE_HIGH_PASS_TYPE ? 0 : 1, value);
        break;
    case ROLE_HIGH_PASS_FREQ:
    case ROLE_LOW_PASS_FREQ:
        value_cell_show(p->pass[role == ROLE_HIGH_PASS_FREQ ? 0 : 1].freq, value);
        break;
    case ROLE_EQ_FREQ:
    case ROLE_EQ_GAIN:
    case ROLE_EQ_WIDTH:
        // A band beyond the table's rows gets no cell but still reaches the graph below.
        if (k < p->bands.size()) {
            BandCells& b = p->bands[k];
            value_cell_show(role == ROLE_EQ_FREQ   ? b.freq
                            : role == ROLE_EQ_GAIN ? b.gain
                                                   : b.q,
                            value);
        }
        break;
    default:
        return false;
    }
    // The result comes from the graph, so it can be false even after a cell was updated.
    return eq_graph_show_role(p->graph, role, k, value);
}

// Preview variant: compact, with a plain grid, lighter fill and the same placeholder pass filters.
// It has no drag callback or table, so its owner feeds it roles.
EqGraph* peq_preview_create(QWidget* parent, int bands) {
    EqGraph* g = eq_graph_create(parent);
    eq_graph_set_compact(g, true);
    eq_graph_set_plain_grid(g, true);
    eq_graph_set_curve_color(g, eq_color::MAIN_BLUE);
    eq_graph_set_outline(g, false);
    eq_graph_set_fill_opa(g, PREVIEW_FILL_OPA);
    eq_graph_add_high_pass(g, INITIAL_HIGH_PASS_HZ, INITIAL_HIGH_PASS_CODE);
    eq_graph_add_low_pass(g, INITIAL_LOW_PASS_HZ, INITIAL_LOW_PASS_CODE);
    eq_graph_reset_bands(g, bands);
    return g;
}

// Levels reach the graph separately through peq_page_feed_rta.
void peq_page_set_rta(PeqPage* p, bool on) {
    eq_graph_set_rta(p->graph, on);
}

// Always hands the graph a full EQ_RTA_BANDS array. Bands past count are 0, all of them are 0 when
// bytes is null, and extra input bytes are ignored.
void peq_page_feed_rta(PeqPage* p, const std::uint8_t* bytes, int count) {
    std::array<std::int32_t, EQ_RTA_BANDS> levels{};
    for (int b = 0; b < count && b < EQ_RTA_BANDS; ++b)
        levels[static_cast<std::size_t>(b)] = bytes ? dyn_rta_level(bytes[b]) : 0;
    eq_graph_set_rta_levels(p->graph, levels.data(), EQ_RTA_BANDS);
}
