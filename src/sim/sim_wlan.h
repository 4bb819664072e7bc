// The networks the simulated mixer's Wi-Fi scan finds, as it answers a
// surface's type-56 request: a count byte, then that many names, each ended
// by a NUL. Names are given on the command line and standard input with C
// escapes, so that any bytes but NUL can be tested.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The answer's payload into p (room for a frame's payload): the names in
// order, as many whole ones as fit, and their count. Returns its length.
int sim_wlan_payload(const std::vector<std::string>& names, std::uint8_t* p);
// text with \n, \r, \t, \\ and \xHH (two hex digits) decoded into name.
// False, with the reason in why, for another escape or a NUL.
bool sim_wlan_decode(const char* text, std::string& name, const char*& why);
