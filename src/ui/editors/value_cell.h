// A value cell of the editors: a checkable button that shows one
// parameter's text and its place in the range as a progress bar, under an
// optional title. The wheel steps the parameter; a double click opens a
// typed entry for it. A cell shows what the store says: the page calls
// value_cell_show from its change notifications.
#pragma once

#include "core/params/param_id.h"

#include <QWidget>

#include <cstdint>

class GradButton;
class QLabel;

struct ValueCell {
    QWidget* box = nullptr;  // the title above the button, or the button alone
    QLabel* title = nullptr; // null without a title
    GradButton* button = nullptr;
    ParamId id = ID_UNDEF;
    unsigned kind = 0;
    const char* prefix = ""; // put before the kind's text ("x" for the gate decay)
};

// title: English, through the language table; null for no title. initial:
// the text shown until a value arrives.
ValueCell* value_cell_create(QWidget* parent, const char* title, const char* initial);
void value_cell_bind(ValueCell* c, ParamId id, unsigned kind);
// The kind's text and position of raw, held to the kind's range first.
void value_cell_show(ValueCell* c, std::uint16_t raw);
// The raw value a typed text stands for: a number with an optional unit or
// sign ("-12.5dB", "400Hz", "1.2k"); false when the text holds no number.
bool value_cell_parse(unsigned kind, const char* text, std::uint16_t* raw);
// A typed value for a parameter, over target; a text without a number
// writes nothing and says so.
void value_entry_open(QWidget* target, ParamId id);
