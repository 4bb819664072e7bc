// The editors' COPY and PASTE, and LINK's copy of a channel onto its
// partner. COPY remembers a source channel (a blinking badge says which);
// PASTE copies every setting onto the channel shown, through the link rules
// like a change made by hand. The copy counts as done only when the mixer
// has acknowledged every value it wrote: "COPY DONE!"; a value given up
// unacknowledged or a link lost on the way says it did not finish.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>
#include <vector>

class QWidget;

enum CopyOutcome {
    COPY_RUNNING = 0,    // values still on their way
    COPY_FINISHED = 1,   // every value acknowledged
    COPY_UNFINISHED = 2, // a value given up, or the link lost
    COPY_NOTHING = 3,    // nothing was written (same channel, empty clipboard)
    COPY_BUSY = 4,       // refused: the last copy's values are still on their way
    COPY_OFFLINE = 5,    // refused: no mixer to copy to
};

// What did not arrive of an unfinished copy: the targets some of whose own
// values were not acknowledged, and whether a group membership word was
// among them (those words hold many channels at once).
struct CopyFailures {
    std::vector<unsigned> targets;
    bool groups = false;
};

void start_quick_copy(ChannelType type, unsigned index);
void cancel_quick_copy();
// The source held for pasting, if any.
bool quick_copy_source(ChannelType* type, unsigned* index);
// Copies the held source onto target (same family only), ends the quick
// copy and watches the writes.
CopyOutcome finish_quick_copy(ChannelType type, unsigned target);
// Copies source onto target of one family and watches the writes (LINK),
// with a toast of the outcome.
CopyOutcome copy_channel_watched(ChannelType type, unsigned target, unsigned source);
// Copies source onto each target in turn (the copy page, the control port)
// and watches the writes; an outcome known later goes to done (if any) and
// to the outcome callback, without a toast. One copy at a time, and only
// while the mixer is there.
using CopyOutcomeCb = void (*)(CopyOutcome outcome, void* user);
CopyOutcome copy_channels_watched(ChannelType type, unsigned source, const unsigned* targets,
                                  int count, CopyOutcomeCb done = nullptr, void* user = nullptr);
const CopyFailures& last_copy_failures();
// The outcome of the last copy, and a callback when it is known (one
// listener: the control port).
CopyOutcome last_copy_outcome();
void set_copy_outcome_cb(CopyOutcomeCb cb, void* user);
QWidget* quick_copy_badge(); // null while no copy is held
