/*
 * Builds the editors' value cells and turns wheel or typed input into parameter writes.
 * value_cell_create stacks an optional title over a checkable gradient button, and hooks the wheel
 * to stepped and a double click to open_typed. value_cell_bind sets the parameter those hooks act
 * on. value_cell_show and value_cell_parse both pass their raw word through held_to_range, so a
 * shown or typed value never goes past the kind's ends. A typed entry comes back through typed,
 * which parses the text, keeps a level word's switches and writes through the page.
 */
#include "ui/editors/value_cell.h"

#include "core/i18n/i18n.h"
#include "core/params/dynamics.h"
#include "core/params/param_attr.h"
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/ui_context.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/desk_gestures.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QLabel>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int BAD_VALUE_TOAST_MS = 1500;

// A word past its kind's range (a device may send one) shows as the end.
std::uint16_t held_to_range(unsigned kind, std::uint16_t raw) {
    // The clamped engineering value is compared with the unclamped one, and a new word is built
    // only when they differ, so an in-range word comes back unchanged rather than through a round
    // trip of conversions.
    const double held = dyn_clamped_eng(kind, raw);
    return held == value_to_eng(kind, raw) ? raw : eng_to_value(kind, held);
}

// The wheel's step count is applied one unit at a time in the direction of its sign: -3 makes
// three calls of param_step with -1. Nothing happens without a store or while the cell is unbound.
void stepped(QWidget*, int steps, void* cell) {
    auto* c = static_cast<ValueCell*>(cell);
    ParamStore* s = page_store();
    if (!s || c->id == ID_UNDEF) return;
    for (int k = 0; k < std::abs(steps); ++k)
        param_step(*s, c->id, steps > 0 ? 1 : -1, 0);
}

// The entry's code is the identifier it types.
void typed(QWidget*, std::uint16_t id, int, void*, const char* text) {
    // The identifier arrives as the entry's code, so the kind comes from the parameter itself and
    // not from any cell.
    const unsigned kind = param_kind(id);
    std::uint16_t raw = 0;
    // On a text without a number the toast reports it and nothing is written.
    if (!value_cell_parse(kind, text, &raw)) {
        show_toast(QString::fromUtf8(i18n_text("Enter a number")), ui_color::FAILURE,
                   BAD_VALUE_TOAST_MS);
        return;
    }
    // A level word keeps its switches.
    if (value_kind_is_level(kind)) raw = level_word_with(page_get(id), raw);
    page_write(id, raw);
}

void open_typed(QWidget* button, void* cell) {
    value_entry_open(button, static_cast<ValueCell*>(cell)->id);
}

} // namespace

// The cell is allocated here and deleted by the destroyed connection below when its box goes, so
// the box's owner decides the cell's lifetime.
ValueCell* value_cell_create(QWidget* parent, const char* title, const char* initial) {
    auto* c = new ValueCell;
    c->box = new QWidget(parent);
    auto* column = new QVBoxLayout(c->box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (title) {
        c->title = new QLabel(QString::fromUtf8(i18n_text(title)), c->box);
        c->title->setFont(font_14());
        c->title->setAlignment(Qt::AlignCenter);
        white_text(c->title);
        column->addWidget(c->title);
    }
    c->button = grad_button_create(c->box);
    c->button->setCheckable(true);
    c->button->setFont(font_16());
    c->button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button_set_text(c->button, QString::fromUtf8(i18n_text(initial)));
    column->addWidget(c->button, 1);
    // The cell lives as long as its box.
    QObject::connect(c->box, &QObject::destroyed, [c] { delete c; });
    // The hooks carry the cell pointer and read its id when the event comes, so a later
    // value_cell_bind takes effect without rewiring.
    wheel_watch(c->button, stepped, c);
    double_click_watch(c->button, open_typed, c);
    return c;
}

void value_cell_bind(ValueCell* c, ParamId id, unsigned kind) {
    c->id = id;
    c->kind = kind;
}

void value_cell_show(ValueCell* c, std::uint16_t raw) {
    const std::uint16_t held = held_to_range(c->kind, raw);
    button_set_text(c->button,
                    QString::fromUtf8(c->prefix) + QString::fromUtf8(value_text(c->kind, held)));
    button_set_progress(c->button, value_position(c->kind, held));
}

bool value_cell_parse(unsigned kind, const char* text, std::uint16_t* raw) {
    // Leading spaces and 'x' characters are skipped, so "x4" reads as 4.
    while (*text == ' ' || *text == 'x') // "x4" for the gate decay
        ++text;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    // The text is rejected when strtod consumes nothing or gives an infinite or NaN value;
    // trailing text other than k is ignored, so "-12.5dB" reads -12.5.
    if (end == text || !std::isfinite(v)) return false;
    // A k or K right after the number multiplies it by 1000: "1.2k" gives 1200 before it becomes
    // the kind's raw word.
    if (*end == 'k' || *end == 'K') v *= 1000;
    *raw = held_to_range(kind, eng_to_value(kind, v));
    return true;
}

void value_entry_open(QWidget* target, ParamId id) {
    // The entry opens with ENTRY_TOUCH_ACCEPTS, so a touch outside the box accepts. It is
    // pre-filled with the plain text of the stored value. Unbound or out-of-range identifiers open
    // nothing.
    if (id == ID_UNDEF || id > PARAM_LAST) return;
    text_entry_open(typed, QRect(), target, id, ENTRY_TOUCH_ACCEPTS, nullptr,
                    QString::fromUtf8(value_text_plain(param_kind(id), page_get(id))));
}
