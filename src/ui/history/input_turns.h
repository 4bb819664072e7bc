// Where one user action ends and the next begins, for the undo history: a
// press (mouse, touch) or a key starts a new turn; a wheel notch or a held
// key's repeat starts one that may continue the last entry. Everything the
// press leads to until the next one (its drag, its release) is one turn.
#pragma once

// Watches the application's input from now on (once; later calls do nothing).
void input_turns_watch();
