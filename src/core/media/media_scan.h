// The walk over the USB disk's folders: depth first, one item per question.
// A folder is listed (its first item comes back), then asked item after item
// until the one marked last; its folders are then walked in turn, and a
// folder is forgotten once done. Every file found goes to the scan_item
// callback; the end goes to scan_finished with the number of files and a
// ScanEnd code.
//
// Answers carry no mark of the question they answer, so the walk takes only
// the answer it expects: after a list, a folder's first item (index 0) or
// "no items" (for that folder, when the answer names one); after "the item
// after k", item k + 1. An item taken before is a late answer and is
// dropped, so a late answer and the answer to its retry never both count;
// only the answer to a repeated question may be an item met before (a
// folder that holds itself or an ancestor), and it is not taken twice.
// Folders deeper than SCAN_DEPTH_MAX are not entered; more than
// SCAN_FOLDERS_MAX folders or SCAN_ITEMS_MAX items end the scan.
#pragma once

#include "core/media/media_engine.h"

#include <cstdint>

inline constexpr int MEDIA_FIRST_ITEM = 0;

// Starts a scan at ROOT unless one runs (then warns and returns false). The
// module counts as heard at now.
bool scan_start(MediaEngine& m, std::uint32_t now);
// Ends a running scan with SCAN_CANCELLED. From inside a scan callback it
// only marks the scan: the scan ends once the step that called ends.
void scan_cancel(MediaEngine& m);
inline bool scan_running(const MediaEngine& m) {
    return m.scan.cursor != nullptr;
}
inline int scan_file_count(const MediaEngine& m) {
    return m.scan.file_count;
}
// Folders held by the walk (the path and siblings not yet visited).
inline int scan_nodes_held(const MediaEngine& m) {
    return m.scan.nodes_live;
}

// The engine's side. A kind-1 or kind-2 record during a scan.
void scan_on_record(MediaEngine& m, const MediaRecord& r, std::uint32_t now);
// Repeats an unanswered question, leaves an empty folder once waited for.
void scan_supervise(MediaEngine& m, std::uint32_t now);
// Ends a running scan: forgets every folder, empties the record queue and
// calls scan_finished.
void scan_end(MediaEngine& m, ScanEnd code);
