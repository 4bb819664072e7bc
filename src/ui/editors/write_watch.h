// Values on their way to the mixer, watched until each is acknowledged or
// given up (the store's send queue holds each until its acknowledgement, or
// gives it up after its last try), or until the link goes down.
#pragma once

#include "core/params/param_id.h"

#include <vector>

using WriteWatchDone = void (*)(bool acknowledged, void* user);

struct WriteWatch;

WriteWatch* write_watch_create(WriteWatchDone done, void* user);
void write_watch_delete(WriteWatch* w);
// Watches the given identifiers, or every value waiting to be sent when ids
// is null. False when none of them waits: nothing to watch, no call.
bool write_watch_start(WriteWatch* w, const ParamId* ids = nullptr, int count = 0);
bool write_watch_running(const WriteWatch* w);
// The identifiers of the last watch that were not acknowledged: given up,
// or still waiting when the link went down.
const std::vector<ParamId>& write_watch_failed(const WriteWatch* w);
