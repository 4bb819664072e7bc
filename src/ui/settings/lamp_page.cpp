/*
 * Builds the lamp page from a checkable switch and a fader, tied to two store words, ID_LAMP_ON
 * and ID_LAMP_BRIGHTNESS. The switch toggles its word and then sets its checked state and label
 * from the store. The fader writes its value converted through word_of; on_show and on_param move
 * it back through units_of. The labels at the fader's ends show the minimum and maximum from the
 * brightness description, which also set the fader's range.
 */
#include "ui/settings/lamp_page.h"

#include "core/i18n/i18n.h"
#include "core/params/value_kind.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

struct LampPage {
    LampPageParts parts;
} g;

// The brightness in its kind's units and back to the word.
int units_of(std::uint16_t word) {
    return value_units(param_kind(ID_LAMP_BRIGHTNESS), word);
}
std::uint16_t word_of(int units) {
    const unsigned kind = param_kind(ID_LAMP_BRIGHTNESS);
    // Units are turned into the engineering value first and then into the stored word.
    return eng_to_value(kind, value_from_units(kind, units));
}

void show_switch() {
    // Any nonzero word counts as on.
    const bool on = page_get(ID_LAMP_ON) != 0;
    g.parts.on->setChecked(on);
    button_set_text(static_cast<StyledButton*>(g.parts.on),
                    QString::fromUtf8(i18n_text(on ? "ON" : "OFF")));
}

QLabel* label(QWidget* parent, const QString& text, int size) {
    auto* l = new QLabel(text, parent);
    l->setFont(font_of_size(size));
    l->setAlignment(Qt::AlignCenter);
    white_text(l);
    return l;
}

void create(PageFrame* page, int) {
    g.parts = {};
    g.parts.page = page;
    const ValueDesc& d = param_desc(ID_LAMP_BRIGHTNESS);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(48);
    auto* left = new QVBoxLayout;
    left->addWidget(label(page, QString::fromUtf8(i18n_text("LAMP")), 24));
    auto* on = grad_button_create(page);
    on->setCheckable(true);
    on->setFont(font_of_size(20));
    on->setFixedSize(120, 64);
    grad_button_set_scheme(on, SCHEME_ON);
    QObject::connect(on, &QAbstractButton::clicked, [] {
        // show_switch runs right after the toggle and reads the store, so the checked state left
        // by the click is replaced by the stored one.
        page_toggle(ID_LAMP_ON);
        show_switch();
    });
    g.parts.on = on;
    left->addWidget(on, 0, Qt::AlignHCenter);
    left->addStretch(1);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    // The range ends are read once, at creation, from the value's description.
    g.parts.high = label(page, QString::asprintf("%d", d.max), 18);
    right->addWidget(g.parts.high);
    g.parts.brightness = fader_create(page);
    fader_set_knob_image(g.parts.brightness, "res/common/img_slider_normal.png");
    fader_set_range(g.parts.brightness, d.min, d.max);
    FaderLook look = g.parts.brightness->look();
    look.fill_color = ui_color::WARNING;
    look.show_labels = false;
    look.centred = true;
    g.parts.brightness->set_look(look);
    g.parts.brightness->setFixedSize(120, 420);
    g.parts.brightness->set_callback(
        [](Fader* f, int event, void*) {
            // Only FADER_VALUE_CHANGED events write; the fader's other events are ignored.
            if (event == FADER_VALUE_CHANGED)
                page_write(ID_LAMP_BRIGHTNESS, word_of(fader_get_int(f)), false);
        },
        nullptr);
    right->addWidget(g.parts.brightness, 0, Qt::AlignHCenter);
    g.parts.low = label(page, QString::asprintf("%d", d.min), 18);
    right->addWidget(g.parts.low);
    right->addStretch(1);
    row->addLayout(right);
    row->addStretch(1);
}

void on_show(PageFrame*) {
    show_switch();
    fader_set_value(g.parts.brightness, static_cast<float>(units_of(page_get(ID_LAMP_BRIGHTNESS))));
}

// The value passed in is used directly, without reading the store again.
void on_param(PageFrame*, std::uint16_t id, std::uint16_t value, std::uint8_t) {
    if (id == ID_LAMP_ON) show_switch();
    // A held slider keeps its place (fader_set_value waits for the finger).
    if (id == ID_LAMP_BRIGHTNESS)
        fader_set_value(g.parts.brightness, static_cast<float>(units_of(value)));
}

} // namespace

const PageDesc PAGE_DESC_LAMP = {
    PAGE_LAMP, "lamp",  create,  nullptr,  on_show, nullptr,
    nullptr,   nullptr, nullptr, on_param, nullptr, nullptr,
};

const LampPageParts& lamp_page_parts() {
    return g.parts;
}
