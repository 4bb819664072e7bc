/*
 * Draws the graphic EQ page of one bus and turns its gestures into parameter writes. Dragging a
 * slider writes that band's gain, a wheel steps it, a double-click writes 0 dB, RESET writes
 * stored defaults and ON toggles the on word. Values come back through geq_page_on_param, which
 * sets the ON lamp, the band frequency labels and the slider positions. geq_page_bind only changes
 * the bus used for ids, so the shown values stay until the new bus's words are delivered. The
 * GeqPage record is deleted when its box widget is destroyed.
 */
#include "ui/editors/geq_page.h"

#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/editors/editor_shell.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Side in pixels of the square lamp laid over the ON button.
constexpr int INDICATOR = 16;
} // namespace

struct GeqPage {
    QWidget* box = nullptr;
    std::array<QLabel*, GEQ_BANDS> labels{};
    std::array<Fader*, GEQ_BANDS> sliders{};
    GradButton* reset = nullptr;
    GradButton* on = nullptr;
    Box* indicator = nullptr;
    // Bus whose role ids every read and write uses; set only by geq_page_bind.
    unsigned bus = 0;
    // Last on state drawn by show_on; geq_page_on reports this rather than reading the store.
    bool shown_on = false;
};

namespace {

ParamId gain_id(const GeqPage* p, int band) {
    return role_id(CH_BUS, p->bus, ROLE_GEQ_GAIN, static_cast<unsigned>(band));
}

// Maps a widget back to its band by a linear search over the sliders. It gives -1 for any widget
// not among them, and each handler then does nothing.
int band_of(const GeqPage* p, const QWidget* slider) {
    const auto it = std::find(p->sliders.begin(), p->sliders.end(), slider);
    return it == p->sliders.end() ? -1 : static_cast<int>(it - p->sliders.begin());
}

// The slider's place of a gain word: hundredths of a dB, held to the range.
int slider_value(std::uint16_t raw) {
    // value_to_eng gives dB, which is scaled to hundredths and rounded. For example 3.456 dB gives
    // 345.6, then 346. A reported 15 dB gives 1500, which is clamped to 1200, the slider's top
    // end.
    const double centi = std::round(value_to_eng(KIND_GEQ_GAIN, raw) * 100.0);
    return static_cast<int>(std::clamp(centi, -double(GEQ_SLIDER_MAX), double(GEQ_SLIDER_MAX)));
}

// Slider positions are hundredths of a dB, so a position of -250 becomes -2.50 dB before it is
// turned into a gain word.
void moved(Fader* slider, int event, void* page) {
    auto* p = static_cast<GeqPage*>(page);
    const int band = band_of(p, slider);
    if (event != FADER_VALUE_CHANGED || band < 0) return;
    const ParamId id = gain_id(p, band);
    const std::uint16_t raw = eng_to_value(KIND_GEQ_GAIN, fader_get_int(slider) / 100.0);
    // Writes only when the word differs from the stored one, so a position that already matches
    // the store sends nothing.
    if (raw != page_get(id)) page_write(id, raw);
}

void to_zero(QWidget* slider, void* page) {
    auto* p = static_cast<GeqPage*>(page);
    const int band = band_of(p, slider);
    if (band < 0) return;
    // The slider itself is not moved here. It moves when geq_page_on_param receives the new gain.
    page_write(gain_id(p, band), eng_to_value(KIND_GEQ_GAIN, 0.0));
}

// Turns a wheel movement into single param_step calls in its direction, one per step. For example,
// steps of -3 make three steps of -1. Nothing is done without a store.
void stepped(QWidget* slider, int steps, void* page) {
    auto* p = static_cast<GeqPage*>(page);
    const int band = band_of(p, slider);
    ParamStore* s = page_store();
    if (band < 0 || !s) return;
    for (int k = 0; k < std::abs(steps); ++k)
        param_step(*s, gain_id(p, band), steps > 0 ? 1 : -1, 0);
}

// Writes the default of the on word, then of every id from band 0's switch word to the last band's
// width word, inclusive.
void reset_all(GeqPage* p) {
    const ParamId on = role_id(CH_BUS, p->bus, ROLE_GEQ_ON);
    page_write(on, page_default(on));
    const ParamId first = role_id(CH_BUS, p->bus, ROLE_GEQ_SWITCH, 0);
    const ParamId last = role_id(CH_BUS, p->bus, ROLE_GEQ_WIDTH, GEQ_BANDS - 1);
    for (unsigned id = first; id <= last; ++id)
        page_write(static_cast<ParamId>(id), page_default(static_cast<ParamId>(id)));
}

// Keeps the checked state, the ON/OFF text, the lamp colour and shown_on in step.
void show_on(GeqPage* p, bool on) {
    p->shown_on = on;
    p->on->setChecked(on);
    button_set_text(p->on, QString::fromUtf8(i18n_text(on ? "ON" : "OFF")));
    p->indicator->set_style_record({255, on ? ui_color::SUCCESS : ui_color::BLACK, 2, 0});
}

// The 12, 0 and -12 marks are separated by equal stretches, so 0 sits halfway up the column.
QWidget* scale(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* l = new QVBoxLayout(column);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(editor_label(column, QStringLiteral("12"), 12));
    l->addStretch(1);
    l->addWidget(editor_label(column, QStringLiteral("0"), 12));
    l->addStretch(1);
    l->addWidget(editor_label(column, QStringLiteral("-12"), 12));
    return column;
}

} // namespace

// Sliders run from -1200 to +1200 and start at 0. The page starts shown as off until an on word
// arrives.
GeqPage* geq_page_create(QWidget* parent) {
    auto* p = new GeqPage;
    p->box = new QWidget(parent);
    QObject::connect(p->box, &QObject::destroyed, [p] { delete p; });
    auto* column = new QVBoxLayout(p->box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(editor_label(p->box, QString::fromUtf8(i18n_text("GRAPHIC EQUALIZER")), 16));
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The dB scales take column 0 and the column after the last band, so band b sits in column b +
    // 1.
    grid->addWidget(scale(p->box), 1, 0);
    for (int b = 0; b < GEQ_BANDS; ++b) {
        p->labels[b] = editor_label(p->box, QStringLiteral("Hz"), 10);
        p->sliders[b] = fader_create(p->box);
        fader_set_range(p->sliders[b], -GEQ_SLIDER_MAX, GEQ_SLIDER_MAX);
        fader_set_knob_image(p->sliders[b], "res/common/img_slider_small.png");
        fader_set_value(p->sliders[b], 0);
        p->sliders[b]->set_callback(moved, p);
        p->sliders[b]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        double_click_watch(p->sliders[b], to_zero, p);
        wheel_watch(p->sliders[b], stepped, p);
        grid->addWidget(p->labels[b], 0, b + 1);
        grid->addWidget(p->sliders[b], 1, b + 1);
        grid->setColumnStretch(b + 1, 1);
    }
    grid->addWidget(scale(p->box), 1, GEQ_BANDS + 1);
    grid->setRowStretch(1, 1);
    column->addLayout(grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    p->reset = editor_button(p->box, "RESET", false);
    p->on = editor_button(p->box, "ON", true);
    // The lamp is a child of the ON button, so it moves with the button and sits 8 px into its
    // corner.
    p->indicator = new Box(p->on);
    p->indicator->setFixedSize(INDICATOR, INDICATOR);
    p->indicator->move(8, 8);
    for (GradButton* b : {p->reset, p->on}) {
        b->setFixedSize(120, 44);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    QObject::connect(p->reset, &QAbstractButton::clicked, [p] { reset_all(p); });
    QObject::connect(p->on, &QAbstractButton::clicked,
                     [p] { page_toggle(role_id(CH_BUS, p->bus, ROLE_GEQ_ON)); });
    show_on(p, false);
    return p;
}

QWidget* geq_page_widget(const GeqPage* p) {
    return p->box;
}

void geq_page_bind(GeqPage* p, unsigned bus) {
    p->bus = bus;
}

// Claims only words of the bound bus whose slot has a role. k from role_of_slot indexes the labels
// and sliders directly, so it must be below GEQ_BANDS.
bool geq_page_on_param(GeqPage* p, ParamId id, std::uint16_t v) {
    const ParamAttr a = param_attr(id);
    if (a.channel_type != CH_BUS || a.channel_index != p->bus) return false;
    SlotRole role;
    unsigned k = 0;
    if (!role_of_slot(CH_BUS, a.slot, &role, &k)) return false;
    switch (role) {
    case ROLE_GEQ_ON:
        show_on(p, v != 0);
        return true;
    case ROLE_GEQ_FREQ:
        p->labels[k]->setText(QString::fromUtf8(value_text_plain(KIND_GEQ_FREQ, v)));
        return true;
    case ROLE_GEQ_GAIN:
        // A slider the user holds keeps its place.
        fader_set_value(p->sliders[k], static_cast<float>(slider_value(v)));
        return true;
    // These words are claimed so the caller stops dispatching them, though nothing on the page
    // shows them.
    case ROLE_GEQ_SWITCH:
    case ROLE_GEQ_WIDTH:
        return true;
    default:
        return false;
    }
}

// Any band outside 0 to GEQ_BANDS - 1 gives nullptr.
Fader* geq_page_slider(const GeqPage* p, int band) {
    return band >= 0 && band < GEQ_BANDS ? p->sliders[static_cast<std::size_t>(band)] : nullptr;
}

bool geq_page_on(const GeqPage* p) {
    return p->shown_on;
}
