// "set_sys": the SYSTEM section of the settings, a launcher of nine tiles.
// NETWORK, RECORD, PHONES, INPUT and OUTPUT show their pages under a header
// of their own, and the page forwards the mixer's changes to the one shown.
// RESET opens the factory reset; LOCK leads to the password and the lock.
// LANGUAGE writes the language of the next start to nativecfg.ini in the
// working directory and offers to restart the program; VERSION shows the
// device's name, which a tap renames, and its firmware. The page always
// opens on its tiles; each sub-page leads back to them.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_SET_SYS;

struct Engine;
class QAbstractButton;
class QLabel;

// Points the engine's device-name and firmware hooks at the VERSION labels.
// Whoever chains a hook of its own onto them does so afterwards.
void sys_page_wire(Engine& engine);

// Whether a tile shows page under its header; showing the system page with
// that page as the argument opens it.
bool sys_page_hosts(int page);

inline constexpr int SYS_TILES = 9;

enum SysTile {
    SYS_TILE_NETWORK,
    SYS_TILE_RESET,
    SYS_TILE_LOCK,
    SYS_TILE_RECORD,
    SYS_TILE_PHONES,
    SYS_TILE_LANGUAGE,
    SYS_TILE_VERSION,
    SYS_TILE_INPUT,
    SYS_TILE_OUTPUT,
};

// The parts of the page, for the program's tests.
struct SysPageParts {
    PageFrame* page = nullptr;
    QWidget* tile_panel = nullptr;
    QAbstractButton* tiles[SYS_TILES] = {};
    // LANGUAGE
    QWidget* language = nullptr;
    QAbstractButton* language_back = nullptr;
    QAbstractButton* chinese = nullptr;
    QAbstractButton* english = nullptr;
    QLabel* restart_notice = nullptr; // red: takes effect at the next start
    QLabel* write_failed = nullptr;   // red: the file could not be written
    QAbstractButton* restart = nullptr;
    // INPUT, OUTPUT: a page of its own under a header
    QWidget* hosted = nullptr;
    QAbstractButton* hosted_back = nullptr;
    QLabel* hosted_title = nullptr;
    // LOCK
    QWidget* lock = nullptr;
    QAbstractButton* lock_back = nullptr;
    QAbstractButton* password_button = nullptr;
    QAbstractButton* lock_button = nullptr;
    // VERSION
    QWidget* version = nullptr;
    QAbstractButton* version_close = nullptr;
    QLabel* device_name = nullptr;
    QLabel* firmware = nullptr;
};
const SysPageParts& sys_page_parts();
