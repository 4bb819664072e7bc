// "lamp": the desk lamp, a switch and its brightness on a yellow slider
// whose ends show the brightness range. Both write at once and follow the
// store (the panel's lamp encoder steps the brightness too), never while
// the slider is held.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_LAMP;

class Fader;
class QAbstractButton;
class QLabel;

// The parts of the page, for the program's tests.
struct LampPageParts {
    PageFrame* page = nullptr;
    QAbstractButton* on = nullptr;
    Fader* brightness = nullptr;
    QLabel* low = nullptr; // the range's ends
    QLabel* high = nullptr;
};
const LampPageParts& lamp_page_parts();
