// The editor container: the header above every channel editor (close box,
// link and title, bank panels, channel stepper) and the area that holds the
// input, effect, output and DCA editors.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_EDIT_CONT;

void editor_set_link_indicator(bool online);
// The code of the channel being edited, or -1 before the first.
int editor_current_code();
// The code of the channel in the editor, while the editor is on screen;
// -1 otherwise.
int editor_code_on_screen();
