// "set_phones": where the headphones listen to each channel, before (PRE) or
// after (POST) its fader. One box per channel of the strip banks (inputs,
// effect returns, outputs) and one for the main pair; PRE or POST changes
// only bit 15 of the channel's monitoring word, keeping its solo switch and
// level. Redrawn from the store 50 ms after a change.
#pragma once

#include "core/params/channel_code.h"
#include "ui/frame/page.h"

#include <vector>

extern const PageDesc PAGE_DESC_SET_PHONES;

class QAbstractButton;
class QLabel;

// The parts of the page, for the program's tests.
struct PhonesBoxParts {
    ChannelRef channel; // main left stands for the main pair
    QLabel* name = nullptr;
    QAbstractButton* pre = nullptr;
    QAbstractButton* post = nullptr;
};
struct PhonesPageParts {
    PageFrame* page = nullptr;
    std::vector<PhonesBoxParts> boxes;
};
const PhonesPageParts& phones_page_parts();
