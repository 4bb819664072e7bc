// "set_scene": the scene list. Twelve rows (number and name) of which one is
// selected, and beside them RENAME, COMPARE, CALL, UNDO CALL, SAVE, IMPORT,
// EXPORT and the lock of the device's scene keys. The row of the current
// scene is selected when the device reports it; every button but UNDO CALL
// and the lock needs a selected row. The work itself is the scene service's
// (scene_service.h), the undo of a call the history service's
// (history_service.h) and the list of differences compare_list.h's.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_SET_SCENE;

inline constexpr int SCENE_PAGE_ROWS = 12;

class QAbstractButton;
class QLabel;

// The row of scene (1 to 12) becomes the selected one; nothing happens
// before the page exists.
void scene_page_select(int scene);
// The selected scene, 0 when none (or no page yet).
int scene_page_selected();
// The lock button follows the scene-key lock.
void scene_page_show_lock(bool on);
// "Please select a scene!"
void scene_ask_for_row();

// The parts of the page, for the program's tests.
struct ScenePageParts {
    PageFrame* page = nullptr;
    QAbstractButton* rows[SCENE_PAGE_ROWS] = {};
    QLabel* names[SCENE_PAGE_ROWS] = {};
    QAbstractButton* rename = nullptr;
    QAbstractButton* compare = nullptr;
    QAbstractButton* call = nullptr;
    QAbstractButton* undo_call = nullptr;
    QAbstractButton* save = nullptr;
    QAbstractButton* import_ = nullptr;
    QAbstractButton* export_ = nullptr;
    QAbstractButton* lock = nullptr;
};
const ScenePageParts& scene_page_parts();
