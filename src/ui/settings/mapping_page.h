// "set_input" and "set_output": which connector feeds which logical channel.
// One page each, built alike: a row of hardware channels (one chosen at a
// time), a row of logical channels, each with its name over the connector
// it is joined to, and RESET, which brings back the preset mapping. Tapping
// a logical channel joins it to the chosen connector, which lets go of any
// other. What is shown is always the store's, redrawn 50 ms after a change.
#pragma once

#include "ui/frame/page.h"

#include <vector>

extern const PageDesc PAGE_DESC_SET_INPUT;
extern const PageDesc PAGE_DESC_SET_OUTPUT;

class QAbstractButton;

// The parts of one of the pages, for the program's tests.
struct MappingPageParts {
    PageFrame* page = nullptr;
    std::vector<QAbstractButton*> hardware; // by connector, 0-based
    std::vector<QAbstractButton*> logical;  // by channel, 0-based
    QAbstractButton* reset = nullptr;
    int chosen = -1; // the hardware button chosen, none before the first tap
};
const MappingPageParts& input_mapping_page_parts();
const MappingPageParts& output_mapping_page_parts();
