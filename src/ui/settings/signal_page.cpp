/*
 * Drives a signal generator through an ON/OFF toggle, three signal shapes in a radio group, a grid
 * of output routing buttons, and frequency and volume buttons. A value focus ties those two
 * buttons to the fader and the encoder. Clicks write the store and start a single-shot 50 ms
 * redraw that reads the on, signal and output words back. Frequency and level changes update their
 * buttons at once instead. The page record, the radio group and the focus are namespace-scope and
 * are rebuilt on each create.
 */
#include "ui/settings/signal_page.h"

#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "core/params/value_text.h"
#include "ui/editors/value_focus.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int REDRAW_MS = 50;
// Index k names signal value k + 1 in the store; a value of 0 or above 3 shows no shape.
constexpr const char* SIGNAL_NAMES[3] = {"WHITE NOISE", "PINK NOISE", "SINE WAVE"};

struct Signal {
    SignalPageParts parts;
    QPointer<PageFrame> alive;
    QPointer<QTimer> redraw;
    RadioGroup* signal_group = nullptr;
    ValueFocus* focus = nullptr;
} g;

QString tr_text(const char* key) {
    return QString::fromUtf8(i18n_text(key));
}

// "Frequency\n1000Hz", "Volume\n0dB".
void show_value(ParamId id) {
    const bool frequency = id == ID_GENERATOR_FREQUENCY;
    // Any id other than the frequency is written on the volume button.
    QAbstractButton* b = frequency ? g.parts.frequency : g.parts.volume;
    button_set_text(static_cast<StyledButton*>(b),
                    QString::asprintf(i18n_text(frequency ? "Frequency\n%s" : "Volume\n%s"),
                                      value_text(param_kind(id), page_get(id))));
}

void redraw() {
    if (!g.alive) return;
    // Any nonzero word counts as on.
    const bool on = page_get(ID_GENERATOR_ON) != 0;
    g.parts.on->setChecked(on);
    button_set_text(static_cast<StyledButton*>(g.parts.on), tr_text(on ? "ON" : "OFF"));
    const int signal = page_get(ID_GENERATOR_SIGNAL);
    // While the generator is off no signal shows chosen.
    if (on && signal >= 1 && signal <= 3) {
        radio_group_select(g.signal_group, g.parts.shapes[signal - 1]);
        g.parts.shapes[signal - 1]->setChecked(true); // the group's own mark may be it already
    } else
        for (QAbstractButton* b : g.parts.shapes)
            b->setChecked(false);
    for (int k = 0; k < GENERATOR_OUTPUT_COUNT; ++k)
        g.parts.outputs[k]->setChecked(on && page_get(signal_output_id(k)) != 0);
}

void redraw_soon() {
    // Starting only when idle merges a burst of changes into one redraw, 50 ms after the first.
    if (g.redraw && !g.redraw->isActive()) g.redraw->start();
}

GradButton* button(QWidget* parent, const QString& text, bool checkable) {
    auto* b = grad_button_create(parent);
    b->setFont(font_of_size(16));
    b->setCheckable(checkable);
    button_set_text(b, text);
    return b;
}

QWidget* build_controls(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    GradButton* on = button(box, tr_text("OFF"), true);
    on->setFixedSize(64, 64);
    grad_button_set_scheme(on, SCHEME_ON);
    QObject::connect(on, &QAbstractButton::clicked, [] {
        // The toggle's own checked state is then corrected by the redraw from the store.
        page_toggle(ID_GENERATOR_ON);
        redraw_soon();
    });
    g.parts.on = on;
    top->addWidget(on);
    for (int k = 0; k < 3; ++k) {
        GradButton* b = button(box, tr_text(SIGNAL_NAMES[k]), true);
        b->setFixedHeight(64);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        g.parts.shapes[k] = b;
        top->addWidget(b);
    }
    column->addLayout(top);
    if (g.signal_group) radio_group_delete(g.signal_group); // of a page built before
    g.signal_group = radio_group_create(g.parts.shapes, 3);
    radio_group_set_cb(
        g.signal_group,
        [](RadioGroup*, QAbstractButton* b, void*) {
            for (int k = 0; k < 3; ++k)
                if (b == g.parts.shapes[k]) page_write(ID_GENERATOR_SIGNAL, k + 1);
            redraw_soon();
        },
        nullptr);

    auto* values = new QHBoxLayout;
    values->setSpacing(12);
    g.parts.frequency = button(box, QString(), true);
    g.parts.volume = button(box, QString(), true);
    for (QAbstractButton* b : {g.parts.frequency, g.parts.volume}) {
        b->setFixedHeight(72);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        values->addWidget(b);
    }
    column->addLayout(values);

    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    for (int k = 0; k < GENERATOR_OUTPUT_COUNT; ++k) {
        // Outputs 1 to 14, then the main left and right (buses 16 and 17).
        const QString label = page_channel_name(CH_BUS, static_cast<unsigned>(k < 14 ? k : k + 2));
        GradButton* b = button(box, label, true);
        b->setFixedHeight(48);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(b, &QAbstractButton::clicked, [k] {
            const ParamId id = signal_output_id(k);
            // Toggles between 0 and GENERATOR_ROUTED; any nonzero word counts as routed and is
            // cleared by a click.
            page_write(id, page_get(id) != 0 ? 0 : GENERATOR_ROUTED);
            redraw_soon();
        });
        // Eight to a row: output index 10 goes to row 1, column 2.
        grid->addWidget(b, k / 8, k % 8);
        g.parts.outputs[k] = b;
    }
    column->addLayout(grid);
    column->addStretch(1);
    return box;
}

void create(PageFrame* page, int) {
    g.parts = {};
    g.parts.page = page;
    g.alive = page;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(24);
    row->addWidget(build_controls(page), 1);
    g.parts.fader = fader_create(page);
    fader_set_knob_image(g.parts.fader, "res/common/img_slider_normal.png");
    g.parts.fader->setFixedWidth(120);
    row->addWidget(g.parts.fader);
    // The focus decides which of the two parameters the fader and the encoder change; it starts on
    // frequency.
    g.focus = value_focus_create(g.parts.fader, nullptr);
    value_focus_add(g.focus, g.parts.frequency);
    value_focus_add(g.focus, g.parts.volume);
    value_focus_bind(g.focus, g.parts.frequency, ID_GENERATOR_FREQUENCY);
    value_focus_bind(g.focus, g.parts.volume, ID_GENERATOR_LEVEL);
    g.parts.fader->set_callback(
        [](Fader*, int event, void*) {
            if (event != FADER_VALUE_CHANGED) return;
            value_focus_fader_moved(g.focus);
            // After a fader move, the button of the parameter the focus holds is relabelled.
            show_value(value_focus_id(g.focus));
        },
        nullptr);
    value_focus_pick(g.focus, g.parts.frequency);
    g.redraw = new QTimer(page);
    g.redraw->setSingleShot(true);
    g.redraw->setInterval(REDRAW_MS);
    // create reads nothing from the store; the first redraw comes from on_show.
    QObject::connect(g.redraw, &QTimer::timeout, redraw);
}

void on_show(PageFrame*) {
    for (ParamId id : {ID_GENERATOR_FREQUENCY, ID_GENERATOR_LEVEL}) {
        show_value(id);
        // Both buttons are labelled and the focus gets both current values, whichever one it
        // holds.
        value_focus_follow(g.focus, id, page_get(id));
    }
    redraw();
}

bool redraws(ParamId id) {
    if (id == ID_GENERATOR_ON || id == ID_GENERATOR_SIGNAL) return true;
    for (int k = 0; k < GENERATOR_OUTPUT_COUNT; ++k)
        if (id == signal_output_id(k)) return true;
    return false;
}

void on_param(PageFrame*, std::uint16_t id, std::uint16_t value, std::uint8_t) {
    if (id == ID_GENERATOR_FREQUENCY || id == ID_GENERATOR_LEVEL) {
        show_value(id);
        // Frequency and level skip the timer: the label and the focus take the reported value at
        // once.
        value_focus_follow(g.focus, id, value);
    } else if (redraws(id)) {
        redraw_soon();
    }
}

void on_encoder(PageFrame*, int, int steps) {
    ParamStore* s = page_store();
    const ParamId id = value_focus_id(g.focus);
    // Nothing happens without a store, with zero steps, or when the focus holds no parameter.
    if (!s || steps == 0 || id == ID_UNDEF) return;
    // One unit step per detent: -3 steps calls param_step three times with -1.
    for (int n = steps < 0 ? -steps : steps; n > 0; --n)
        param_step(*s, id, steps > 0 ? 1 : -1, 0);
    show_value(id);
    value_focus_follow(g.focus, id, page_get(id));
}

} // namespace

const PageDesc PAGE_DESC_SIGNAL = {
    PAGE_SIGNAL, "signal",   create,  nullptr,  on_show, nullptr,
    nullptr,     on_encoder, nullptr, on_param, nullptr, nullptr,
};

const SignalPageParts& signal_page_parts() {
    return g.parts;
}

ParamId signal_output_id(int k) {
    return static_cast<ParamId>(k < 14 ? ID_GENERATOR_OUTPUTS + k
                                       : ID_GENERATOR_MAIN_LEFT + k - 14);
}
