// "HISTORY": this surface's changes in words, newest first, each with the
// time it began ("12:03:04  CH3 fader -10.0dB -> -4.5dB"). Changes taken
// back are marked "(undone)", changes holding a value the mixer never took
// "(not taken)". UNDO and REDO work as the global bar's and the list
// follows them.
#pragma once

class WordList;

WordList* history_list_open();
