// The player's folder and file lists: filled by the scan or taken from the
// play list file, kept in step with the file the module plays, and browsed.
#include "core/media/media_commands.h"
#include "core/media/media_scan.h"
#include "core/media/playlist_file.h"
#include "ui/media/media_service.h"
#include "ui/media/player_state.h"
#include "ui/res/resources.h"
#include "ui/widgets/scroll_list.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTransform>

#include <cstdio>
#include <utility>

namespace {

// How long the lists stay where the user left them after any browse before select_playing may move
// them back to the playing file.
constexpr int HOLD_MS = 10000;
// Delay between a tap on a file and the play command. Each tap restarts the timer, so only the
// last of several quick taps is sent.
constexpr int PLAY_DELAY_MS = 1000;
// Together with TURN_DEGREES: the refresh icon rotates 15° every 80 ms while a scan runs, so a
// full turn takes 24 steps, or 1920 ms.
constexpr int TURN_MS = 80;
constexpr int TURN_DEGREES = 15;

PlayerState& s() {
    return player();
}

MediaEngine& m() {
    return media_engine();
}

// Row text is the name plus the file count, e.g. a folder named Live holding 12 files shows "Live
// (12)".
QString folder_text(const PlayList& p, int folder) {
    return QString::fromUtf8(playlist_folder_name(p, folder)) +
           QString::asprintf(" (%d)", p.folders[static_cast<std::size_t>(folder)].count);
}

// Numbers rows from 1 within the folder. The row's user pointer stores the play list's file index,
// which the file list's click callback casts back.
void add_file_row(int position_in_folder, int file) {
    list_insert(s().parts.files, -1,
                QString::asprintf("%d.", position_in_folder + 1) +
                    QString::fromUtf8(playlist_file_name(s().list, file)),
                reinterpret_cast<void*>(static_cast<std::intptr_t>(file)));
}

// Returns to the top level: the folder list is shown and the path reads "/". The open folder index
// is kept so lists_back can reselect it.
void show_folder_list() {
    s().files_shown = false;
    s().parts.files->hide();
    s().parts.folders->show();
    s().parts.path->setText("/");
}

void fill_folders() {
    list_clear(s().parts.folders);
    for (int f = 0; f < static_cast<int>(s().list.folders.size()); ++f)
        list_insert(s().parts.folders, -1, folder_text(s().list, f), nullptr);
}

// Empties the player's list and both views and closes the open folder; the cache is left
// untouched.
void clear_lists() {
    playlist_clear(s().list);
    list_clear(s().parts.folders);
    list_clear(s().parts.files);
    s().open_folder = -1;
    show_folder_list();
}

// Fills the file view with the given folder's files and switches to it, selecting the playing file
// only if it lies in this folder. folder must be a valid index into list.folders.
void open_folder(int folder) {
    PlayerState& g = s();
    g.open_folder = folder;
    list_clear(g.parts.files);
    const PlaylistFolder& f = g.list.folders[static_cast<std::size_t>(folder)];
    for (int k = 0; k < f.count; ++k)
        add_file_row(k, f.first + k);
    // A file that is not found, or that sits in another folder, fails the range test, so no row is
    // selected.
    const int playing = playlist_find(g.list, g.playing);
    if (playing >= f.first && playing < f.first + f.count)
        list_select(g.parts.files, playing - f.first);
    g.parts.folders->hide();
    g.parts.files->show();
    g.files_shown = true;
    g.parts.path->setText(QString::fromUtf8(playlist_folder_name(g.list, folder)));
}

// Moves the views to the playing file unless the user is holding them. It reopens the folder only
// when a different folder is open or the file view is empty. It then selects and scrolls to the
// row relative to the folder's first file, e.g. file 37 in a folder starting at 30 is row 7.
void select_playing() {
    PlayerState& g = s();
    if (g.holding) return;
    const int file = playlist_find(g.list, g.playing);
    if (file < 0) return;
    const int folder = playlist_folder_of(g.list, file);
    if (folder != g.open_folder || list_count(g.parts.files) == 0) {
        list_select(g.parts.folders, folder);
        open_folder(folder);
    }
    const int row = file - g.list.folders[static_cast<std::size_t>(folder)].first;
    list_select(g.parts.files, row);
    list_scroll_to(g.parts.files, row);
}

// Starts or stops the spinning refresh icon and the "found / total" counter. Stopping resets the
// angle and puts back the unrotated icon.
void turn_refresh(bool on) {
    PlayerState& g = s();
    g.parts.scanned->setVisible(on);
    if (on) {
        g.turning->start(TURN_MS);
        return;
    }
    g.turning->stop();
    g.turn = 0;
    g.parts.refresh->setIcon(QIcon(res_image("res/media/png_icon_refresh.png")));
}

// Blocks status-driven scans first, then drops the lists and the cache. If scan_start refuses, the
// lists stay empty and scans stay blocked until a disk is plugged in or refresh clears the block.
void start_scan() {
    PlayerState& g = s();
    g.scan_blocked = true;
    clear_lists();
    playlist_clear(g.cache);
    g.cached_count = 0;
    if (!scan_start(m(), media_now())) return;
    g.parts.scanned->setText(QString::asprintf("0 / %d", g.module_count));
    turn_refresh(true);
}

// Called for each file the scan finds; first marks the first file of a new folder, which gets a
// new folder row. The last folder's text is then refreshed with its grown count. A file row is
// appended only while that folder is open in the file view.
void on_scan_item(void*, const MediaNode* folder, const char* name, std::uint32_t id, int,
                  bool first) {
    PlayerState& g = s();
    // A file the play list rejects leaves the views and counter unchanged.
    if (!g.alive || !playlist_add_scanned(g.list, folder->name, id, name, first)) return;
    const int last = static_cast<int>(g.list.folders.size()) - 1;
    if (first) list_insert(g.parts.folders, -1, folder_text(g.list, last), nullptr);
    if (ScrollItem* row = list_get(g.parts.folders, last)) {
        row->text = folder_text(g.list, last);
        g.parts.folders->update();
    }
    const int file = playlist_file_count(g.list) - 1;
    if (g.open_folder == last && g.files_shown) {
        add_file_row(file - g.list.folders[static_cast<std::size_t>(last)].first, file);
        if (id == g.playing) select_playing();
    } else if (id == g.playing) {
        select_playing();
    }
    const int found = playlist_file_count(g.list);
    g.parts.scanned->setText(QString::asprintf("%d / %d", found, g.module_count));
    // E.g. the module reports 120 files but 121 are found: the walk no longer matches the module,
    // so it is cancelled.
    if (g.module_count < found) scan_cancel(m()); // ends after this step
}

// cached_count is recorded even when the page is gone. A later status reporting the same count
// then finds an empty cache and starts no new scan.
void on_scan_finished(void*, int count, int code) {
    PlayerState& g = s();
    std::printf("scan finished! count: %d    err: %d\n", count, code);
    g.cached_count = count;
    if (!g.alive) return;
    turn_refresh(false);
    // Only a whole walk is worth keeping: a partial list stays on screen
    // until refresh or another disk, but never becomes the cache.
    if (code == SCAN_COMPLETE) {
        playlist_write(g.list, PLAYLIST_FILE_NAME, stdout);
        // Only while a disk is present are status-driven scans unblocked again; the matching
        // cached_count still keeps lists_status from rescanning.
        g.scan_blocked = !g.disk;
    }
}

// The disk's list once scanned or adopted, else the cached play list.
const PlayList& listed() {
    return s().list.files.empty() ? s().cache : s().list;
}

} // namespace

// Loads the saved play list into the cache. If the module later reports this same file count,
// lists_status adopts the cache instead of scanning.
void lists_build_cache() {
    PlayerState& g = s();
    playlist_read(g.cache, PLAYLIST_FILE_NAME, stdout);
    g.cached_count = playlist_file_count(g.cache);
}

// Copies the callbacks already registered and adds the two scan callbacks. It must therefore run
// after create's media_service_set_callbacks, or the page's callbacks would be replaced.
void lists_wire() {
    PlayerState& g = s();
    MediaCallbacks cb = m().cb;
    cb.scan_item = on_scan_item;
    cb.scan_finished = on_scan_finished;
    media_service_set_callbacks(cb);
    list_set_cb(
        g.parts.folders,
        [](ScrollList*, int index, ScrollItem* item, void*) {
            // Taps do nothing while another surface owns the module. Every tap holds the lists so
            // following the playing file does not undo the browse.
            if (!item || !s().owned) return;
            lists_hold();
            open_folder(index);
        },
        nullptr);
    list_set_cb(
        g.parts.files,
        [](ScrollList*, int, ScrollItem* item, void*) {
            if (!item || !s().owned) return;
            lists_hold();
            // Recovers the file index that add_file_row stored in the row.
            const int file = static_cast<int>(reinterpret_cast<std::intptr_t>(item->user));
            s().clicked = s().list.files[static_cast<std::size_t>(file)].id;
            s().play->start(PLAY_DELAY_MS);
        },
        nullptr);
    g.play->setSingleShot(true);
    // Plays whichever file was tapped last when the delay ends.
    QObject::connect(g.play, &QTimer::timeout,
                     [] { media_play_file(m(), s().clicked, media_now()); });
    g.hold->setSingleShot(true);
    // When the hold ends, the lists jump back to the playing file.
    QObject::connect(g.hold, &QTimer::timeout, [] {
        s().holding = false;
        select_playing();
    });
    QObject::connect(g.turning, &QTimer::timeout, [] {
        PlayerState& p = s();
        // Advances the angle and wraps at 360, e.g. 345 + 15 gives 0.
        p.turn = (p.turn + TURN_DEGREES) % 360;
        const QPixmap& icon = res_image("res/media/png_icon_refresh.png");
        p.parts.refresh->setIcon(QIcon(icon.transformed(QTransform().rotate(p.turn))));
    });
}

// Runs on each playback status with the module's file count. If the count differs from
// cached_count, a scan starts. If it matches and a cache exists, the cache becomes the list
// without a scan and the module is asked to resume. Nothing happens while blocked, while scanning,
// or with no files.
void lists_status(int file_count) {
    PlayerState& g = s();
    if (g.scan_blocked || scan_running(m()) || file_count == 0) return;
    if (file_count != g.cached_count) {
        start_scan();
    } else if (!g.cache.folders.empty()) {
        clear_lists();
        // clear_lists has just emptied the list, so after the swap the cache is empty and later
        // matching statuses do nothing.
        std::swap(g.list, g.cache);
        fill_folders();
        show_folder_list();
        lists_hold();
        // Resetting playing and setting resync makes the next play time select its file even if
        // the id is unchanged.
        g.playing = 0;
        g.resync = true;
        media_resume_cached(m(), media_now());
    }
}

// Follows the playing file only when the id changes or a resync is pending.
void lists_play_time(std::uint32_t file) {
    PlayerState& g = s();
    if (file == g.playing && !g.resync) return;
    g.playing = file;
    g.resync = false;
    select_playing();
}

// Plugging in only unblocks scans; the next status decides what to do. Pulling out blocks scans
// and cancels a running one. It then empties the lists and zeroes the counters and times.
void lists_disk(bool present) {
    PlayerState& g = s();
    g.disk = present;
    std::printf(present ? "==== usb disk plug in ====\n" : "==== usb disk pull out ====\n");
    if (present) {
        g.scan_blocked = false;
        return;
    }
    g.scan_blocked = true;
    if (scan_running(m())) scan_cancel(m());
    if (!g.alive) return;
    // Keeps the disk's list as the cache, since the old cache is what clear_lists empties next.
    // player_find_file and a later status with the same count can then still use it.
    if (g.cached_count > 0 && !g.list.folders.empty()) std::swap(g.list, g.cache);
    clear_lists();
    for (QLabel* l : {g.parts.number, g.parts.count})
        l->setText("0");
    for (QLabel* l : {g.parts.elapsed, g.parts.total})
        l->setText("00:00");
}

// Does nothing while a scan runs. With the cache gone, the next status with any file count starts
// a scan once a disk is present.
void lists_refresh() {
    PlayerState& g = s();
    if (scan_running(m())) return;
    clear_lists();
    playlist_clear(g.cache);
    g.cached_count = 0; // else the next status adopts nothing and scans nothing
    g.scan_blocked = !g.disk;
}

// Returns to the folder list with the folder that was open selected, and holds the lists.
void lists_back() {
    PlayerState& g = s();
    show_folder_list();
    list_select(g.parts.folders, g.open_folder);
    lists_hold();
}

// Pages whichever list is visible and holds the lists so the view stays where the user paged to.
void lists_page(bool up) {
    ScrollList* l = s().files_shown ? s().parts.files : s().parts.folders;
    if (up)
        list_page_up(l);
    else
        list_page_down(l);
    lists_hold();
}

// Each browse restarts the 10 s hold.
void lists_hold() {
    s().holding = true;
    s().hold->start(HOLD_MS);
}

// On success it sets *id and returns nullptr; otherwise it returns a message and leaves *id
// unchanged. Lookups go to the disk's list, or to the cache when no list exists.
const char* player_find_file(const char* path, std::uint32_t* id) {
    // The page lists the disk when it is shown.
    constexpr const char* UNLISTED = "the disk's files are not listed yet: show the player page";
    if (!s().alive) return UNLISTED;
    const PlayList& list = listed();
    if (list.files.empty()) return UNLISTED;
    const int file = playlist_find_path(list, path);
    if (file == PLAYLIST_PATH_AMBIGUOUS) return "more than one file has this folder and name";
    if (file < 0) return "no such file on the player's lists";
    *id = list.files[static_cast<std::size_t>(file)].id;
    return nullptr;
}

// Returns an empty string when the page is gone or the id is on neither list.
const char* player_file_name(std::uint32_t id) {
    if (!s().alive) return "";
    const PlayList& list = listed();
    const int file = playlist_find(list, id);
    return file < 0 ? "" : playlist_file_name(list, file);
}
