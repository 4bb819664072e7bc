// What a desk user does with a mouse beside pressing: a double click (a
// fader or knob back to its default, a typed value for a cell) and the
// wheel (one step per notch of the control under the pointer).
#pragma once

#include <QWidget>

using DoubleClickCallback = void (*)(QWidget* widget, void* user);
// steps: +1 per notch away from the user (up), -1 towards; a trackpad's
// small deltas add up to whole notches.
using WheelCallback = void (*)(QWidget* widget, int steps, void* user);

// One watcher per widget and gesture; a second call replaces the callback.
void double_click_watch(QWidget* widget, DoubleClickCallback cb, void* user);
void wheel_watch(QWidget* widget, WheelCallback cb, void* user);
