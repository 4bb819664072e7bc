// Values on their way to the mixer, watched until it acknowledges them all
// (the store's send queue holds each until its acknowledgement, or gives it
// up after its last try), or until one is given up or the link goes down.
#pragma once

#include "core/params/param_id.h"

using WriteWatchDone = void (*)(bool acknowledged, void* user);

struct WriteWatch;

WriteWatch* write_watch_create(WriteWatchDone done, void* user);
void write_watch_delete(WriteWatch* w);
// Watches the given identifiers, or every value waiting to be sent when ids
// is null. False when none of them waits: nothing to watch, no call.
bool write_watch_start(WriteWatch* w, const ParamId* ids = nullptr, int count = 0);
bool write_watch_running(const WriteWatch* w);
