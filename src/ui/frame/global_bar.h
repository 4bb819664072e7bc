// The optional global bar at the top of the main frame: small level
// displays of the first channels, media and system tabs, UNDO, REDO and
// HISTORY, the link's counts of values waiting and given up (a tap opens
// their list), and the link icon.
#pragma once

#include <cstdint>

class QAbstractButton;
class QWidget;

inline constexpr int GLOBAL_BAR_HEIGHT = 64;

// Builds the bar in the main frame (once).
QWidget* global_bar_create(QWidget* frame);
QWidget* global_bar();
// A fader level changed: the channel's slider follows, when it has one.
void global_bar_level(std::uint16_t id, std::uint16_t value);
void global_bar_set_online(bool online);
// The slider value of a channel (type, index), or -1 when it has none.
int global_bar_slider_value(int type, int index);

// The bar's undo and link parts, for the program's tests.
struct GlobalBarParts {
    QAbstractButton* undo = nullptr;
    QAbstractButton* redo = nullptr;
    QAbstractButton* history = nullptr;
    QWidget* link_counts = nullptr; // link_counts.h
};
const GlobalBarParts& global_bar_parts();
// Brings UNDO and REDO up to date (the bar does it every 250 ms).
void global_bar_refresh();
