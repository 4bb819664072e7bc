// "factory_mode": the factory's own section, offered only with factory
// access. Two buttons open or close every level at once: the faders of
// every input, effect return, output, DCA group and the main pair, and the
// input and effect sends, at 0 dB or at minus infinity. Only the level bits
// of each word change; a send's switches (pre/post, on) stay.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_FACTORY_MODE;

class QAbstractButton;

// The parts of the page, for the program's tests.
struct FactoryPageParts {
    PageFrame* page = nullptr;
    QAbstractButton* open_all = nullptr;
    QAbstractButton* close_all = nullptr;
};
const FactoryPageParts& factory_page_parts();
