// The headphone level pop-up ("Phone: -10dB") on the top layer. Unpinned,
// it hides 2000 ms after it was last shown; pinned (the panel's phones
// key), it stays until the key unpins it, and showing it again (a turn of
// the phones encoder) only refreshes its text.
#pragma once

class QLabel;

// Shows the pop-up with the current level; pinned keeps it up.
void show_phones_level(bool pinned);
void hide_phones_level();
bool phones_level_pinned();
bool phones_level_shown();
QLabel* phones_level_label(); // null before the first show

// The panel's phones key: pins and shows the pop-up, or unpins and hides
// it. Returns whether it is pinned now.
bool phones_level_toggle_pinned();
