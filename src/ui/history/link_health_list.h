// The link's health in a list: how many values wait for the mixer's
// acknowledgement and how many were given up, and for each value given up
// the setting, the value this surface wanted and the one the mixer holds. A
// tap on a row sends that value again; SEND ALL AGAIN sends them all. The
// list follows the link while it is open.
#pragma once

class WordList;

WordList* link_health_list_open();
