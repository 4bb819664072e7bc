// "player": the front end of the mixer's media module. A source choice (USB
// disk player, recorder, Bluetooth, digital input) over one sub-page per
// source: the player with the disk's folder and file lists, the disc, times,
// progress and transport buttons; the recorder; Bluetooth; the digital
// input. Only one surface at a time drives the module: the page claims it
// (5212) while it is shown, and a notice covers it while another surface
// owns it.
//
// Nothing is chosen, sent or claimed before the module's first status frame
// has come and the full read of the parameters has ended: until then source
// 0 means "not heard yet", not "none chosen". Leaving the page releases the
// claim at once unless a scan runs (then when the scan ends).
#pragma once

#include "core/media/media_owner.h"
#include "ui/frame/page.h"

#include <cstdint>

extern const PageDesc PAGE_DESC_PLAYER;

class QAbstractButton;
class QComboBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class ScrollList;
class MediaDisc;

// The parts of the page, for the program's tests.
struct PlayerParts {
    PageFrame* page = nullptr;
    QComboBox* source = nullptr;
    QStackedWidget* stack = nullptr; // one sub-page per source entry
    QLabel* notice = nullptr;        // "used by another client"
    QLabel* path = nullptr;
    QLabel* scanned = nullptr; // files found, module's count: shown during a scan
    QAbstractButton* refresh = nullptr;
    ScrollList* folders = nullptr;
    ScrollList* files = nullptr;
    QAbstractButton* back = nullptr;
    QAbstractButton* page_up = nullptr;
    QAbstractButton* page_down = nullptr;
    QAbstractButton* repeat = nullptr;
    MediaDisc* disc = nullptr;
    QLabel* number = nullptr;
    QLabel* count = nullptr;
    QLabel* format = nullptr;
    QLabel* elapsed = nullptr;
    QLabel* total = nullptr;
    QProgressBar* progress = nullptr;
    QAbstractButton* previous = nullptr;
    QAbstractButton* play = nullptr;
    QAbstractButton* next = nullptr;
    QLabel* rec_state = nullptr;
    QLabel* rec_time = nullptr;
    QAbstractButton* record = nullptr;
    QLabel* bt_state = nullptr;
    QAbstractButton* bt_previous = nullptr;
    QAbstractButton* bt_play = nullptr;
    QAbstractButton* bt_next = nullptr;
};
const PlayerParts& player_parts();

// The identifier of the file at path on the player's lists: the disk's
// list once scanned or adopted, else the cached play list (see
// playlist_find_path). Null when found, else why not.
const char* player_find_file(const char* path, std::uint32_t* id);
// The name of the file with identifier id on the same lists, or "".
const char* player_file_name(std::uint32_t id);
