// The optional global bar at the top of the main frame: small level
// displays of the first channels, media and system tabs, and the link icon.
#pragma once

#include <cstdint>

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
