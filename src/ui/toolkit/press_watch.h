// The press gestures of widgets that are not buttons (a label, a box, an
// icon): a click, which acts on a release inside the widget that began with
// a press on it, and a long press, held for LONG_PRESS_MS without letting go
// (renaming, resetting a value). The release that ends a long press is
// swallowed, so a long press never also counts as a click, on these widgets
// and on buttons alike. One watcher serves both gestures of a widget, so the
// order of the two calls does not matter.
#pragma once

#include <QWidget>

#include <cstdint>

inline constexpr std::uint32_t LONG_PRESS_MS = 400;

using PressCallback = void (*)(QWidget* widget, void* user);

void click_watch(QWidget* widget, PressCallback on_click, void* user);
void long_press_watch(QWidget* widget, PressCallback on_long_press, void* user);
