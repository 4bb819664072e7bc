// The GEQ page of the output editor: "GRAPHIC EQUALIZER", fifteen band
// sliders from -12 to +12 dB under their frequencies, RESET and ON. A slider
// writes its band's gain as it moves and never follows a value arriving
// while the user holds it; a gain reported outside the range sits at the
// slider's end.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class Fader;
class QWidget;
struct GeqPage;

inline constexpr int GEQ_BANDS = 15;
inline constexpr int GEQ_SLIDER_MAX = 1200; // hundredths of a dB, both ways

GeqPage* geq_page_create(QWidget* parent);
QWidget* geq_page_widget(const GeqPage* p);
void geq_page_bind(GeqPage* p, unsigned bus);
bool geq_page_on_param(GeqPage* p, ParamId id, std::uint16_t value);
Fader* geq_page_slider(const GeqPage* p, int band);
// Whether the graphic EQ is on, as the page shows it.
bool geq_page_on(const GeqPage* p);
