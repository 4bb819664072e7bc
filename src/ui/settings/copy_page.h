// "set_copy": every setting of one channel copied onto others. Two sections,
// inputs and outputs, each with its SOURCE list, a TARGET grid of channels
// and COPY. A copy counts as finished only when the mixer has acknowledged
// every value it wrote; otherwise the status names the channels that did not
// get everything. One copy at a time, and none without a mixer.
#pragma once

#include "ui/frame/page.h"

#include <vector>

extern const PageDesc PAGE_DESC_SET_COPY;

class QAbstractButton;
class QComboBox;
class QLabel;

// The parts of the page, for the program's tests.
struct CopySectionParts {
    QComboBox* source = nullptr;
    std::vector<QAbstractButton*> targets; // by channel index
    QLabel* status = nullptr;
    QAbstractButton* copy = nullptr;
};
struct CopyPageParts {
    PageFrame* page = nullptr;
    CopySectionParts inputs, outputs;
};
const CopyPageParts& copy_page_parts();
