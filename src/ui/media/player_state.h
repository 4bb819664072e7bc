// What the player page keeps between its parts (player_page.cpp: source,
// ownership and transport; player_layout.cpp: the widgets; player_lists.cpp:
// the folder and file lists, the scan and the play list cache).
#pragma once

#include "core/media/playlist.h"
#include "ui/media/player_page.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <cstdint>

struct PlayerState {
    PlayerParts parts;
    QPointer<PageFrame> alive;
    // Made with the page, and gone with it.
    QTimer* claim = nullptr;   // 1 s: keeps the claim while shown or scanning
    QTimer* hold = nullptr;    // 10 s one-shot: the browsing hold
    QTimer* play = nullptr;    // 1 s one-shot: the file clicked last is played
    QTimer* turning = nullptr; // 80 ms: the refresh icon turns during a scan

    bool status_heard = false; // the module's first status frame came
    bool started = false;      // this showing chose and claimed (see player_start)
    bool claimed = false;      // 5212 was set to 1 and not released since
    bool owned = false;
    bool local_switch = false;
    std::uint32_t local_switch_at = 0;

    bool disk = false;
    bool scan_blocked = true;
    int module_count = 0;
    int cached_count = 0;
    PlayList list;  // the folder list on screen
    PlayList cache; // read from the play list file, or kept when the disk went
    int open_folder = -1;
    bool files_shown = false;
    std::uint32_t playing = 0;
    bool resync = true;
    bool holding = false;
    std::uint32_t clicked = 0;
    int turn = 0;
    int last_current = -1;
    int last_format = -1;
    bool repeat_one = false;
};

PlayerState& player();

// player_layout.cpp
// White text of px pixels.
QLabel* player_label(QWidget* parent, const QString& text, int px = 20);
QWidget* player_layout_player(QWidget* parent);
QWidget* player_layout_recorder(QWidget* parent);
QWidget* player_layout_bluetooth(QWidget* parent);
QWidget* player_layout_picture(QWidget* parent, const char* image);

// player_lists.cpp
void lists_build_cache();
void lists_wire();
void lists_status(int file_count);
void lists_play_time(std::uint32_t file);
void lists_disk(bool present);
void lists_refresh();
void lists_back();
void lists_page(bool up);
void lists_hold();
