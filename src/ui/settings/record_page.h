// "set_record": which channel each of the 32 recording tracks records (REC
// IN, from the inputs or main left and right) and which channel each plays
// back to (REC OUT), as two matrices of tracks by channels behind two tabs.
// A matrix is an edit until APPLY writes it; RECOVER brings back track n to
// channel n and applies that. A channel may feed one track at most. The
// matrices are redrawn from the store 50 ms after any of their words
// changes, every track cleared first.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_SET_RECORD;

class QAbstractButton;
class RoutingMatrix;

// The parts of the page, for the program's tests.
struct RecordPanelParts {
    QWidget* panel = nullptr;
    RoutingMatrix* matrix = nullptr;
    QAbstractButton* apply = nullptr;
    QAbstractButton* recover = nullptr;
};
struct RecordPageParts {
    PageFrame* page = nullptr;
    QAbstractButton* in_tab = nullptr;
    QAbstractButton* out_tab = nullptr;
    RecordPanelParts in, out;
};
const RecordPageParts& record_page_parts();
