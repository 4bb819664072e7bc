// "setting": everything that is not mixing. A menu of sections on the left,
// each showing its page on the right under an optional title. The menu
// offers the sections whose pages are built (the factory section only with
// factory access) and remembers the one shown last. The argument, when it
// is the page id of a section, shows that section; any other argument goes
// to the section on screen.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_SETTING;

class QAbstractButton;
class QLabel;

inline constexpr int SETTING_SECTIONS = 8;

// The parts of the page, for the program's tests.
struct SettingPageParts {
    PageFrame* page = nullptr;
    QAbstractButton* entries[SETTING_SECTIONS] = {}; // null for a section not offered
    QLabel* title = nullptr;
    int section = 0; // page id of the section on screen
};
const SettingPageParts& setting_page_parts();
