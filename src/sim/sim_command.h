// The commands the simulator takes on standard input, one a line, parsed
// and checked before anything runs. Every command line is answered with
// one line on standard output: the answers are in sim_options.cpp's help.
#pragma once

#include "core/params/param_id.h"

#include <cstdint>
#include <string>

inline constexpr int SIM_PAUSE_MAX_S = 600;

enum SimCommandKind {
    SIM_CMD_NONE, // an empty line: no answer
    SIM_CMD_ERROR,
    SIM_CMD_QUIT,
    SIM_CMD_FLOOD,
    SIM_CMD_SET,
    SIM_CMD_GET,
    SIM_CMD_NAME,
    SIM_CMD_PAUSE,
    SIM_CMD_STATUS,
    SIM_CMD_SCENE,            // scene N VERB ...: a scene slot looked at or seeded
    SIM_CMD_SCENE_FAULT,      // scene-fault NAME VALUE
    SIM_CMD_MEDIA,            // media VERB ...: the media module
    SIM_CMD_MEDIA_FAULT,      // media-fault NAME VALUE
    SIM_CMD_PANEL,            // panel VERB ...: the mixer's own panel
    SIM_CMD_PANEL_FAULT,      // panel-fault drop-echo VALUE
    SIM_CMD_NO_ACK,           // no-ack FIRST-LAST | off
    SIM_CMD_DROP_EVERY,       // drop-every N
    SIM_CMD_CLAMP,            // clamp VALUE
    SIM_CMD_RESET_FAULT,      // reset-fault NAME
    SIM_CMD_FORCELOCK_IGNORE, // forcelock-ignore VALUE
    SIM_CMD_WLAN_ADD,         // wlan-add TEXT
    SIM_CMD_WLAN_CLEAR,
};

enum SimMediaVerb {
    SIM_MEDIA_PLUG,
    SIM_MEDIA_PULL,
    SIM_MEDIA_BT_PAIR,
    SIM_MEDIA_SILENT,
};

enum SimPanelVerb {
    SIM_PANEL_KEY,
    SIM_PANEL_FADER,
    SIM_PANEL_ENC,
    SIM_PANEL_SHOW,
};

enum SimSceneVerb {
    SIM_SCENE_GET,
    SIM_SCENE_SET,
    SIM_SCENE_NAME,
    SIM_SCENE_RENAME,
    SIM_SCENE_TEXT,
    SIM_SCENE_SETTEXT,
};

struct SimCommand {
    SimCommandKind kind = SIM_CMD_NONE;
    ParamId id = 0;          // set, get, scene get and set
    std::uint16_t value = 0; // set, scene set; panel: the pair's value (a step as 16-bit signed)
    int code = 0;            // name: the channel's index in the name table
    const char* text = "";   // name, scene rename and settext: the rest of the line, as it came
    int scene = 0;           // scene: the slot, 1 to 16
    SimSceneVerb verb = SIM_SCENE_GET;
    SimMediaVerb media = SIM_MEDIA_PLUG;
    SimPanelVerb panel = SIM_PANEL_SHOW;
    unsigned control = 0; // panel key, fader and enc: the control its pair names
    unsigned first = 0;   // no-ack: the identifiers, first to last (off: last below first)
    unsigned last = 0;
    int index = 0;   // scene text and settext: the text entry; the fault switch or reset fault
    long level = 0;  // scene-fault, media-fault, clamp, forcelock-ignore, drop-every: the new value
    int seconds = 0; // pause, media silent
    long count = 0;  // flood: pairs
    int rate = 0;    // flood: pairs a second
    std::string wlan;     // wlan-add: the network's name, its escapes decoded
    char error[112] = ""; // the answer to a refused line
};

// Parses one line. The command's text points into line.
SimCommand sim_command_parse(const char* line);
