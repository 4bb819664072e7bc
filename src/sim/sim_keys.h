// The simulated mixer's text keys (types 57 and 58): its name and firmware,
// and its network settings as they leave the factory, which a reset brings
// back. Secret keys are stored but never sent back, and the Wi-Fi station's
// state follows its mode and the network it is told to join.
#pragma once

#include "sim/sim_options.h"

#include <map>
#include <string>
#include <vector>

using SimKeys = std::map<std::string, std::string>;

// The keys as at start: the name the options give, the network defaults.
SimKeys sim_keys_at_start(const SimOptions& o);
// PWD, NEWPWD, AP_KEY, STA_KEY and any key named the same way or as a
// password, pass phrase, pre-shared key or secret: the names the frame dump
// masks, in any case.
bool sim_keys_secret(const std::string& key);
// WIFI_STATE after a text set: up while WIFI_MODE is sta and STA_SSID names a
// network of the scan list, down otherwise.
void sim_keys_station(SimKeys& keys, const std::vector<std::string>& scan);
