// "edit_dca": the eight DCA groups. The PARAM view selects the DCA to edit
// (a long press or a right click on its button renames it), switches each
// DCA on or off, and assigns channels to the edited DCA with a button per
// visible channel and CLEAR; the FADER view holds the eight DCA strips. The
// argument is the DCA (0-7); any other is ignored. Every control writes a
// parameter and is drawn again from the store, so a change made on another
// surface shows within 50 ms.
#pragma once

#include "core/params/param_id.h"
#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_EDIT_DCA;

class ChannelStrip;
class QAbstractButton;
class QWidget;
struct DcaMembers;

// The parts of the page, for the program's tests.
struct DcaEditorParts {
    int dca = -1; // the DCA edited, -1 before the first
    PageFrame* page = nullptr;
    QAbstractButton* select[DCA_COUNT] = {};
    QAbstractButton* on[DCA_COUNT] = {};
    QAbstractButton* clear = nullptr;
    QAbstractButton* param_tab = nullptr;
    QAbstractButton* fader_tab = nullptr;
    QWidget* param_view = nullptr;
    QWidget* fader_view = nullptr;
    ChannelStrip* strips[DCA_COUNT] = {};
    DcaMembers* members = nullptr;
    int redraws = 0; // how often the buttons were drawn again from the store
};
const DcaEditorParts& dca_editor_parts();
