// The command line of vorne32-sim.
#pragma once

#include "sim/sim_fault.h"
#include "sim/sim_media_fault.h"
#include "sim/sim_reset_state.h"
#include "sim/sim_writes.h"

#include <cstdint>
#include <string>
#include <vector>

struct SimOptions {
    std::uint16_t tcp_port = 8087;
    std::uint16_t udp_port = 8086;
    bool tcp = true;
    bool udp = true;
    bool serial = false;   // serve a pseudo-terminal and print its path
    bool discovery = true; // also answer discovery sent to 127.0.0.255
    std::string name = "VORNE32 sim";
    std::uint16_t device_code = 0xE001;
    std::uint8_t device_type = 0x27;
    std::string password = "0000"; // initial surface password
    bool password_stdin = false;   // take it from the first line of standard input
    int changes_per_second = 0;    // type-37 changes as other clients would make
    int drop_every = 0;            // ignore every nth received frame
    int corrupt_every = 0;         // damage the CRC of every nth sent frame
    int delay_ms = 0;              // wait this long before handling each frame
    bool log = false;              // print every received frame to standard error
    int exit_after_s = 0;          // stop by itself after this many seconds
    SimSceneFaults scene_faults;   // the faults scene traffic starts with
    bool media = false;            // the mixer has a media module (implied by the two below)
    std::string usb_dir;           // the USB disk: a host folder, read once at start
    int usb_files = 0;             // or a generated tree of this many files
    SimMediaFaults media_faults;   // the faults media answers start with
    bool panel_drop_echo = false;  // the panel does not acknowledge positions
    SimWriteFaults write_faults;   // what becomes of written values at start
    bool locked = false;           // the surface lock (5213) is on at start
    bool ignore_forcelock = false; // a forced lock is answered but does not lock
    int reset_delay_ms = 3000;     // how long a factory reset takes
    SimResetFault reset_fault = SIM_RESET_FAULT_OFF;
    // The networks the Wi-Fi scan finds; the first --wlan replaces them.
    std::vector<std::string> wlan = {"Studio", "Backstage", "FOH-5G"};
};

// Fills o from the environment (VORNE32_SIM_PASSWORD) and the arguments,
// which win. The text after --password is overwritten in argv, so that it
// does not stay in the process list. Returns 0 to run, 1 after --help or
// --version, -1
// on a bad argument (with a message on standard error).
int sim_parse_options(int argc, char** argv, SimOptions& o);
