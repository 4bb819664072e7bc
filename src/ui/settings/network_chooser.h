// The network page's chooser of a Wi-Fi network to join: the device's scan
// list, one entry chosen, a key typed blind. Names arrive as the device
// sends them and may hold anything; they are shown with control characters
// made visible and sent only when the device can hold them.
#pragma once

#include "ui/settings/network_page.h"

class QWidget;

void network_chooser_build(QWidget* page, NetworkPageParts& parts);
void network_chooser_open();
void network_chooser_close();
// One name of the device's scan list.
void network_chooser_add(const char* name);
