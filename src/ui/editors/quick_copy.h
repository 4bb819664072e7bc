// The editors' COPY and PASTE, and LINK's copy of a channel onto its
// partner. COPY remembers a source channel (a blinking badge says which);
// PASTE copies every setting onto the channel shown, through the link rules
// like a change made by hand. The copy counts as done only when the mixer
// has acknowledged every value it wrote: "COPY DONE!"; a value given up
// unacknowledged or a link lost on the way says it did not finish.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>

class QWidget;

enum CopyOutcome {
    COPY_RUNNING = 0,    // values still on their way
    COPY_FINISHED = 1,   // every value acknowledged
    COPY_UNFINISHED = 2, // a value given up, or the link lost
    COPY_NOTHING = 3,    // nothing was written (same channel, empty clipboard)
};

void start_quick_copy(ChannelType type, unsigned index);
void cancel_quick_copy();
// The source held for pasting, if any.
bool quick_copy_source(ChannelType* type, unsigned* index);
// Copies the held source onto target (same family only), ends the quick
// copy and watches the writes.
CopyOutcome finish_quick_copy(ChannelType type, unsigned target);
// Copies source onto target of one family and watches the writes (LINK).
CopyOutcome copy_channel_watched(ChannelType type, unsigned target, unsigned source);
// The outcome of the last copy, and a callback when it is known (one
// listener: the control port).
CopyOutcome last_copy_outcome();
using CopyOutcomeCb = void (*)(CopyOutcome outcome, void* user);
void set_copy_outcome_cb(CopyOutcomeCb cb, void* user);
QWidget* quick_copy_badge(); // null while no copy is held
