// The device list: a modal overlay that finds the mixers on the network,
// lets the user connect to one, or run without one ("Demo").
#pragma once

class QWidget;

// Opens the list (or brings the open one to the front). Every call drops
// the UDP target, the online state and everything queued.
void device_list_open();
bool device_list_is_open();
// The overlay while open, for tests.
QWidget* device_list_overlay();
