// "set_mute_group" and "set_phantom_group": one page each, built alike. The
// group buttons pick the group edited (one at a time), each with its switch
// below it (MUTE, or ON, which asks first: it puts phantom power on every
// member); a grid of the channels a group can hold, checked while members;
// and two buttons that make every channel a member or none. What is shown is
// always the store's: every change of a group's words redraws the page 50 ms
// later, after this surface's writes too, so the device's echo is what stays.
#pragma once

#include "ui/frame/page.h"

#include <vector>

extern const PageDesc PAGE_DESC_SET_MUTE_GROUP;
extern const PageDesc PAGE_DESC_SET_PHANTOM_GROUP;

class QAbstractButton;

// The parts of one of the pages, for the program's tests.
struct GroupPageParts {
    PageFrame* page = nullptr;
    std::vector<QAbstractButton*> groups;   // "1" ...
    std::vector<QAbstractButton*> switches; // MUTE or ON, by group
    std::vector<QAbstractButton*> channels; // in grid order
    QAbstractButton* all = nullptr;         // ALL MUTED / ALL ON
    QAbstractButton* none = nullptr;        // UNMUTE / ALL OFF
    int group = 0;                          // the group edited
};
const GroupPageParts& mute_group_page_parts();
const GroupPageParts& phantom_group_page_parts();
