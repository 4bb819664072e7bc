/*
 * Drives the depth-first folder walk as a state machine: scan_on_record feeds it answers and
 * scan_supervise times it. Nodes come from a fixed pool filled in order and reset only by
 * scan_start, so a freed folder does not give its slot back; nodes_live counts the nodes still
 * held. An accepted record passes expected, then the seen-id table, then step. step reports files,
 * appends folders as children of the cursor, and either asks the next question or moves the
 * cursor. in_step and cancelled let a callback cancel without the tree being freed under the
 * running step.
 */
#include "core/media/media_scan.h"

#include "core/media/media_commands.h"
#include "core/media/media_log.h"

#include <cstdio>
#include <cstring>

namespace {

// A new folder of the walk, or null when the pool is spent.
MediaNode* node_new(MediaEngine& m, MediaNode* parent, std::uint32_t id, int index,
                    const char* name) {
    MediaScan& s = m.scan;
    // nodes_used only grows during a scan, so this limit counts every folder created, not only
    // those still held.
    if (s.nodes_used == SCAN_FOLDERS_MAX) {
        media_log(m, MEDIA_LOG_ERROR, "[ERROR] alloc node fail! (more than %d folders)\n",
                  SCAN_FOLDERS_MAX);
        return nullptr;
    }
    MediaNode& n = s.nodes[s.nodes_used++];
    n.parent = parent;
    n.child = nullptr;
    n.next = nullptr;
    n.id = id;
    n.index = index;
    // ROOT has depth 0 and its folders depth 1; add_folder compares this depth with
    // SCAN_DEPTH_MAX.
    n.depth = parent ? parent->depth + 1 : 0;
    // snprintf cuts a long name to the node's buffer and always terminates it.
    std::snprintf(n.name, sizeof n.name, "%s", name);
    ++s.nodes_live;
    return &n;
}

void node_free(MediaScan& s, MediaNode* n) {
    // Freeing only unlinks the node; its pool slot stays used until the next scan_start.
    n->parent = n->child = n->next = nullptr;
    --s.nodes_live;
}

// Every node below and after n.
void free_tree(MediaScan& s, MediaNode* n) {
    while (n) {
        MediaNode* next = n->next;
        // The recursion goes one level per folder depth, which add_folder bounds.
        free_tree(s, n->child);
        node_free(s, n);
        n = next;
    }
}

// The set of item identifiers taken: open addressing, never more than half
// full.
int seen_slot(const MediaScan& s, std::uint32_t id) {
    // The shift keeps the top 17 bits of the 32-bit product as the starting slot.
    int i = static_cast<int>((id * 0x9E3779B1u) >> 15);
    // Linear probing stops at the slot holding id or at the first unused one, which is where
    // seen_add stores a new id.
    while (s.seen_used[i / 64] >> (i % 64) & 1) {
        if (s.seen_ids[i] == id) return i;
        i = (i + 1) % SCAN_SEEN_SLOTS;
    }
    return i;
}

bool seen_has(const MediaScan& s, std::uint32_t id) {
    const int i = seen_slot(s, id);
    return (s.seen_used[i / 64] >> (i % 64) & 1) != 0;
}

void seen_add(MediaScan& s, std::uint32_t id) {
    const int i = seen_slot(s, id);
    s.seen_ids[i] = id;
    s.seen_used[i / 64] |= std::uint64_t{1} << (i % 64);
    // scan_on_record checks seen_count against SCAN_ITEMS_MAX before each add.
    ++s.seen_count;
}

void ask_list(MediaEngine& m, std::uint32_t now) {
    media_list_folder(m, m.scan.cursor->id);
    // last_request is what scan_supervise measures the retry delay from.
    m.scan.last_request = now;
}

void ask_next(MediaEngine& m, int index, std::uint32_t now) {
    // The next answer must carry last_index + 1, and a retry asks about last_index again.
    m.scan.last_index = index;
    media_next_item(m, index);
    m.scan.last_request = now;
}

void enter(MediaEngine& m, MediaNode* n, std::uint32_t now) {
    MediaScan& s = m.scan;
    s.cursor = n;
    // A folder being entered has no children yet, so its first folder item becomes cursor->child.
    s.last_child = nullptr;
    s.state = SCAN_ENTERING;
    media_log(m, MEDIA_LOG_INFO, "[INFO] enter folder: %s\n", n->name);
    ask_list(m, now);
}

// Leaves the cursor and every folder above it that has no sibling left,
// forgetting each; enters the first sibling found, or ends the scan at ROOT.
void go_up(MediaEngine& m, std::uint32_t now) {
    MediaScan& s = m.scan;
    MediaNode* n = s.cursor;
    // A folder with no sibling left is its parent's only remaining child, because each finished
    // sibling was unlinked when it was left; clearing parent->child drops it.
    while (!n->next) {
        MediaNode* parent = n->parent;
        media_log(m, MEDIA_LOG_INFO, "[INFO] exit folder: %s\n", n->name);
        if (!parent) {
            // Reaching ROOT with no sibling means the tree is done; scan_end frees ROOT.
            scan_end(m, SCAN_COMPLETE);
            return;
        }
        node_free(s, n);
        parent->child = nullptr;
        n = parent;
    }
    media_log(m, MEDIA_LOG_INFO, "[INFO] exit folder: %s\n", n->name);
    MediaNode* sibling = n->next;
    // n is always the parent's first child here, so the sibling takes its place.
    n->parent->child = sibling;
    node_free(s, n);
    enter(m, sibling, now);
}

void descend_or_go_up(MediaEngine& m, std::uint32_t now) {
    if (m.scan.cursor->child)
        enter(m, m.scan.cursor->child, now);
    else
        go_up(m, now);
}

// Adds a folder item after the cursor's last child; false when the pool is
// spent (the scan has ended then). A folder too deep is passed over.
bool add_folder(MediaEngine& m, const MediaRecord& r) {
    MediaScan& s = m.scan;
    // Checked before allocating, so a folder that is too deep costs no slot; take_item still asks
    // for the next item.
    if (s.cursor->depth == SCAN_DEPTH_MAX) {
        media_log(m, MEDIA_LOG_WARNING, "[WARNING] folder too deep, not entered: %s\n", r.name);
        return true;
    }
    MediaNode* n = node_new(m, s.cursor, r.id, r.index, r.name);
    if (!n) {
        scan_end(m, SCAN_TOO_MANY);
        return false;
    }
    // last_child keeps appends cheap and keeps the children in the module's order.
    if (s.last_child)
        s.last_child->next = n;
    else
        s.cursor->child = n;
    s.last_child = n;
    return true;
}

void report_file(MediaEngine& m, const MediaRecord& r) {
    MediaScan& s = m.scan;
    ++s.file_count;
    // Only the first file of a listing gets first = true. For a folder listing subdir, a, b, only
    // a is first, so a callback can open one folder entry.
    const bool first = s.first_file;
    s.first_file = false;
    if (m.cb.scan_item) m.cb.scan_item(m.cb.user, s.cursor, r.name, r.id, r.index, first);
}

// One item of the folder being listed. An item met before (a folder that
// holds itself or an ancestor) moves the walk on and is not taken again.
void take_item(MediaEngine& m, const MediaRecord& r, bool met_before, std::uint32_t now) {
    const bool file = r.flags & MEDIA_ITEM_FILE;
    media_log(m, MEDIA_LOG_INFO, "[INFO] got %s %s: %s\n",
              m.scan.state == SCAN_ENTERING ? "first" : "next", file ? "file" : "folder", r.name);
    // A met-before item still moves the walk on below, so a folder that holds itself cannot stall
    // it. When add_folder fails, the scan has already ended and nothing more is asked.
    if (met_before)
        media_log(m, MEDIA_LOG_WARNING, "[WARNING] item met before, skipped: %s\n", r.name);
    else if (file)
        report_file(m, r);
    else if (!add_folder(m, r))
        return;
    // The item marked last ends the listing: the walk enters the cursor's first child folder or
    // leaves the cursor.
    if (r.flags & MEDIA_ITEM_LAST) {
        descend_or_go_up(m, now);
    } else {
        m.scan.state = SCAN_QUERYING;
        ask_next(m, r.index, now);
    }
}

void step(MediaEngine& m, const MediaRecord& r, bool met_before, std::uint32_t now) {
    MediaScan& s = m.scan;
    // An empty folder is not left at once; scan_supervise leaves it after SCAN_EMPTY_WAIT_MS, and
    // repeats of the empty answer are counted off meanwhile.
    if (r.kind == MEDIA_KIND_EMPTY) {
        s.state = SCAN_WAITING;
        s.wait_start = now;
        return;
    }
    // ENTERING means this record is the folder's first item.
    if (s.state == SCAN_ENTERING) s.first_file = true;
    take_item(m, r, met_before, now);
}

// Whether r answers the question asked last.
bool expected(MediaScan& s, const MediaRecord& r, bool met_before) {
    if (r.kind == MEDIA_KIND_EMPTY) {
        // A module that names the folder in the answer is held to it.
        if (s.state != SCAN_ENTERING || (r.id != 0 && r.id != s.cursor->id)) return false;
        // With retries = 2, three list questions went out. The first empty answer is taken and
        // empty_repeats = 2 drops the two late ones, whether they arrive while waiting or after
        // the walk has moved on.
        if (s.empty_repeats > 0) {
            --s.empty_repeats;
            return false;
        }
        return true;
    }
    if (r.kind != MEDIA_KIND_ITEM) return false;
    // An item taken before is a late answer, unless the question was asked
    // again and this is still its answer.
    if (met_before && s.retries == 0) return false;
    // After asking for the item after 4, only index 5 counts; a listing answer must carry index 0.
    if (s.state == SCAN_ENTERING) return r.index == MEDIA_FIRST_ITEM;
    return r.index == s.last_index + 1;
}

} // namespace

bool scan_start(MediaEngine& m, std::uint32_t now) {
    MediaScan& s = m.scan;
    if (scan_running(m)) {
        media_log(m, MEDIA_LOG_WARNING, "[WARNING] scanner is working!\n");
        return false;
    }
    // Resetting nodes_used reuses the pool from its start; this is the only point where slots come
    // back.
    s.nodes_used = 0;
    s.nodes_live = 0;
    s.root = node_new(m, nullptr, 0, 0, "ROOT");
    std::memset(s.seen_used, 0, sizeof s.seen_used);
    s.seen_count = 0;
    s.empty_repeats = 0;
    s.file_count = 0;
    s.retries = 0;
    s.first_file = false;
    s.in_step = false;
    s.cancelled = false;
    m.mute = false;
    m.last_rx = now;
    // Bytes queued before the scan are dropped, so an old answer cannot be taken as the first.
    frame_ring_reset(m.queue);
    // enter sets cursor, which is what scan_running checks.
    enter(m, s.root, now);
    return true;
}

void scan_cancel(MediaEngine& m) {
    if (!scan_running(m)) return;
    // in_step is set only around step; ending the scan there would free nodes the step still uses,
    // so the end is deferred.
    if (m.scan.in_step)
        m.scan.cancelled = true;
    else
        scan_end(m, SCAN_CANCELLED);
}

void scan_end(MediaEngine& m, ScanEnd code) {
    MediaScan& s = m.scan;
    free_tree(s, s.root);
    // With cursor null, scan_running is already false when scan_finished is called.
    s.root = s.cursor = s.last_child = nullptr;
    s.state = SCAN_IDLE;
    s.in_step = false;
    s.cancelled = false;
    frame_ring_reset(m.queue);
    media_log(m, MEDIA_LOG_INFO, "[INFO] finished!\n");
    // nodes_live counts nodes created but not freed, logged after the whole tree is freed.
    media_log(m, MEDIA_LOG_INFO, "[INFO] memory leak count: %d\n", s.nodes_live);
    media_log(m, MEDIA_LOG_INFO, "[INFO] song count: %d\n", s.file_count);
    if (m.cb.scan_finished) m.cb.scan_finished(m.cb.user, s.file_count, code);
}

void scan_on_record(MediaEngine& m, const MediaRecord& r, std::uint32_t now) {
    MediaScan& s = m.scan;
    if (!scan_running(m)) return;
    if (s.state == SCAN_WAITING) {
        // While waiting, only repeats of the empty answer are counted off; every other record is
        // ignored.
        if (r.kind == MEDIA_KIND_EMPTY && s.empty_repeats > 0) --s.empty_repeats;
        return;
    }
    // Computed before expected, since that check needs it.
    const bool met_before = r.kind == MEDIA_KIND_ITEM && seen_has(s, r.id);
    if (!expected(s, r, met_before)) return;
    if (r.kind == MEDIA_KIND_ITEM && !met_before) {
        // Checked before adding, so the table never holds more than SCAN_ITEMS_MAX ids.
        if (s.seen_count == SCAN_ITEMS_MAX) {
            media_log(m, MEDIA_LOG_ERROR, "[ERROR] more than %d items!\n", SCAN_ITEMS_MAX);
            scan_end(m, SCAN_TOO_MANY);
            return;
        }
        seen_add(s, r.id);
    }
    // An empty answer taken after retries leaves that many repeats still to come; any other
    // accepted answer clears the count.
    s.empty_repeats = r.kind == MEDIA_KIND_EMPTY ? s.retries : 0;
    // Retries restart at each accepted answer, so SCAN_RETRIES_MAX counts the retries of one
    // question.
    s.retries = 0;
    s.in_step = true;
    step(m, r, met_before, now);
    // scan_end clears in_step, so a scan already ended inside step is not ended twice.
    const bool cancelled = s.in_step && s.cancelled;
    s.in_step = false;
    if (cancelled) scan_end(m, SCAN_CANCELLED);
}

void scan_supervise(MediaEngine& m, std::uint32_t now) {
    MediaScan& s = m.scan;
    if (!scan_running(m)) return;
    if (s.state == SCAN_WAITING) {
        // The unsigned difference stays right when the counter wraps: wait_start 0xFFFFFFF0 and
        // now 0x10 give 32.
        if (now - s.wait_start > SCAN_EMPTY_WAIT_MS) go_up(m, now);
        return;
    }
    if (now - s.last_request <= SCAN_RETRY_MS) return;
    // SCAN_RETRIES_MAX repeats of one question without an accepted answer end the scan.
    if (s.retries == SCAN_RETRIES_MAX) {
        scan_end(m, SCAN_NO_ANSWER);
        return;
    }
    ++s.retries;
    if (s.state == SCAN_QUERYING) {
        media_log(m, MEDIA_LOG_INFO, "[INFO] #### retry read item ####\n");
        ask_next(m, s.last_index, now);
    } else {
        media_log(m, MEDIA_LOG_INFO, "[INFO] #### retry enter folder ####\n");
        ask_list(m, now);
    }
}
