// The host's settings: the diagnostic switches, the link choice and the
// language, gathered from the configuration block, "nativecfg.ini", the
// connection dialog and the command line.
#pragma once

#include "core/host/config_block.h"

#include <cstddef>
#include <cstdio>

struct DebugSwitches {
    bool disable_spectrum = false;
    bool disable_online_lock = false;
    bool disable_resync = false;
    bool print_bluetooth_data = false;
    bool print_link_tx = false;
    bool print_link_rx = false;
    bool take_over_panel = false;
    bool print_friendly_writes = false;
    bool show_global_bar = false;
};

inline constexpr std::size_t HOST_PATH_SIZE = 256;
inline constexpr std::size_t HOST_ADAPTER_SIZE = 32;
inline constexpr std::size_t HOST_ADDRESS_SIZE = 16; // a dotted IPv4 address
inline constexpr std::size_t HOST_ALLOW_SIZE = 256;

struct HostSettings {
    DebugSwitches sw;
    int media_log_level = 2;
    bool factory_access = false;
    bool debug_mode = false; // DEBUG=yes: connection dialog and console
    // The link, from the configuration block unless the command line says
    // otherwise. A serial device path may be longer than the block's field.
    int link_mode = 2;
    char serial_path[HOST_PATH_SIZE] = {};
    unsigned serial_rate = 0;
    // Device discovery is held to this adapter when not empty ("lo").
    char discover_adapter[HOST_ADAPTER_SIZE] = {};
    // The TCP port of the parameter server on this host; 0: the usual one.
    unsigned tcp_port = 0;
    // The local control port (OSC over UDP): closed while 0. Bound to
    // loopback unless another address is named, which takes an allow-list of
    // the senders it may hear.
    unsigned osc_port = 0;
    char osc_bind[HOST_ADDRESS_SIZE] = "127.0.0.1";
    char osc_allow[HOST_ALLOW_SIZE] = {};
};

// Fills the link fields from a configuration block and the factory flag.
void host_settings_from_block(HostSettings& s, const ConfigBlock& b);

inline constexpr char HOST_INI_NAME[] = "nativecfg.ini";
inline constexpr char HOST_INI_SECTION[] = "app";
inline constexpr std::size_t HOST_SETTING_SIZE = 12; // values of at most 11 characters

// A key of section "app" of the settings file at path; empty when missing.
// A file that is not a regular file, or is too large, is said on log.
bool read_setting(const char* ini_path, const char* key, char* buf, std::size_t cap,
                  std::FILE* log = stdout);
// LANG, "en" when missing or empty.
void read_language(const char* ini_path, char* buf, std::size_t cap, std::FILE* log = stdout);
bool write_language(const char* ini_path, const char* name, std::FILE* log = stdout);
// DEBUG is exactly "yes".
bool read_debug_mode(const char* ini_path, std::FILE* log = stdout);
// OSC_PORT, the control port (1 to 65535); 0 when missing, and when it is
// not such a number (said on log).
unsigned read_osc_port(const char* ini_path, std::FILE* log = stdout);

// Actions of the first option pass, run in the order the options appear.
struct EarlyActions {
    void* user = nullptr;
    void (*make_preset)(void* user) = nullptr;
    // Returns false when the probe socket could not be set up.
    bool (*wait_datacenter)(void* user) = nullptr;
    // Makes the per-user folder the working folder; false (with the reason
    // printed) when it cannot be made or entered.
    bool (*use_user_dir)(void* user) = nullptr;
};

inline constexpr int OPTIONS_CONTINUE = -1;

// The first pass, before the window exists: "-mkdef" writes the preset file
// and ends (0), "-wdc" waits for the parameter server, "-user-dir" moves to
// the per-user folder (or ends with 1), "--help" prints the usage and
// "--version" the version, and both end (0). Everything else is left for the second pass. Returns
// an exit code, or OPTIONS_CONTINUE.
// The per-user folder: $XDG_CONFIG_HOME/vorne32, or $HOME/.config/vorne32
// when XDG_CONFIG_HOME is unset, empty or not absolute. False when neither
// gives an absolute path or the path does not fit.
bool user_dir_path(const char* xdg_config_home, const char* home, char* out, std::size_t cap);

int parse_options_early(int argc, const char* const* argv, const EarlyActions& actions,
                        std::FILE* out);
// The second pass: the switches, link and control port options; an unknown
// option or a bad value prints its message and ends with 1, and so does a
// control port bound to an address other than loopback without an
// allow-list. Returns an exit code, or OPTIONS_CONTINUE.
int parse_options(int argc, const char* const* argv, HostSettings& s, std::FILE* out);

// The number an option takes: an optional sign and leading decimal digits;
// anything else, or nothing, is 0.
long option_number(const char* text);

void print_usage(std::FILE* out);
