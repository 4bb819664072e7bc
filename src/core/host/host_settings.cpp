/*
 * Builds HostSettings from the configuration block, keys of section "app" in the settings file,
 * and two passes over the command line. host_settings_from_block fills the link fields, which the
 * command line options overwrite where they are given. The first pass, parse_options_early, runs
 * the actions that may end the program. The second pass skips the options the first one handles
 * and fills the switches, link and control port. option_number and port_number are the shared
 * number readers behind the options and OSC_PORT.
 */
#include "core/host/host_settings.h"

#include "core/host/ini_file.h"
#include "core/link/serial_rate.h"
#include "core/osc/osc_allow.h"
#include "core/version.h"

#include <cctype>
#include <climits>
#include <cstring>

// Link mode and rate are taken unchecked. The 12-byte name is cut at index 11 inside the 256-byte
// path, so a field lacking its NUL loses its last character. factory_access is only ever raised
// here, never cleared.
void host_settings_from_block(HostSettings& s, const ConfigBlock& b) {
    s.link_mode = b.link_mode;
    std::memcpy(s.serial_path, b.serial_name, CONFIG_SERIAL_NAME_SIZE);
    s.serial_path[CONFIG_SERIAL_NAME_SIZE - 1] = '\0';
    s.serial_rate = b.serial_rate;
    s.factory_access = s.factory_access || config_block_is_factory(b);
}

// ini_read empties value on a miss, so buf gets an empty string when the key is absent. A longer
// value is already cut to 11 characters before it is copied to buf.
bool read_setting(const char* ini_path, const char* key, char* buf, std::size_t cap,
                  std::FILE* log) {
    char value[HOST_SETTING_SIZE];
    const bool found = ini_read(ini_path, HOST_INI_SECTION, key, value, sizeof value, log);
    if (cap > 0) std::snprintf(buf, cap, "%s", value);
    return found;
}

void read_language(const char* ini_path, char* buf, std::size_t cap, std::FILE* log) {
    read_setting(ini_path, "LANG", buf, cap, log);
    // A present but empty LANG= is treated like a missing one.
    if (cap > 0 && buf[0] == '\0') std::snprintf(buf, cap, "en");
}

bool write_language(const char* ini_path, const char* name, std::FILE* log) {
    return ini_write(ini_path, HOST_INI_SECTION, "LANG", name, log);
}

bool read_debug_mode(const char* ini_path, std::FILE* log) {
    char value[HOST_SETTING_SIZE];
    read_setting(ini_path, "DEBUG", value, sizeof value, log);
    // The match is exact and case-sensitive, so "Yes" or "YES" do not count.
    return std::strcmp(value, "yes") == 0;
}

namespace {

// A port number, 1 to 65535, written as digits alone; 0 for anything else.
unsigned port_number(const char* text) {
    // The digits-only test comes first because option_number would read "+80" or "80x" as 80; here
    // both give 0. A number too large for long also comes back as 0 and is refused.
    if (!text || !*text || std::strspn(text, "0123456789") != std::strlen(text)) return 0;
    const long n = option_number(text);
    return n >= 1 && n <= 65535 ? static_cast<unsigned>(n) : 0;
}

} // namespace

unsigned read_osc_port(const char* ini_path, std::FILE* log) {
    char value[HOST_SETTING_SIZE];
    // A missing or empty OSC_PORT keeps the port closed silently; only a present value that is not
    // a port is warned about.
    if (!read_setting(ini_path, "OSC_PORT", value, sizeof value, log) || !value[0]) return 0;
    const unsigned port = port_number(value);
    if (!port)
        std::fprintf(log, "[WARN] OSC_PORT=%s is not a port: the control port stays closed\n",
                     value);
    return port;
}

long option_number(const char* text) {
    if (!text) return 0;
    const char* p = text;
    bool negative = false;
    // A single sign is taken, so "-" alone or "--5" read no digits and give 0.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long n = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        // The check keeps n * 10 + 9 at or below LONG_MAX, so a number too large for long makes
        // the whole text 0 instead of overflowing.
        if (n > (LONG_MAX - 9) / 10) return 0; // out of range: treated as no number
        n = n * 10 + (*p - '0');
    }
    return negative ? -n : n;
}

// XDG_CONFIG_HOME wins only when it is absolute; a relative one falls back to HOME. snprintf
// returns the full length, so a result that does not fit is refused. For example, HOME "/h" gives
// "/h/.config/vorne32", 18 characters, which needs a cap of at least 19.
bool user_dir_path(const char* xdg, const char* home, char* out, std::size_t cap) {
    int n = -1;
    if (xdg && xdg[0] == '/')
        n = std::snprintf(out, cap, "%s/vorne32", xdg);
    else if (home && home[0] == '/')
        n = std::snprintf(out, cap, "%s/.config/vorne32", home);
    return n > 0 && static_cast<std::size_t>(n) < cap;
}

void print_usage(std::FILE* out) {
    std::fputs("usage: vorne32 [options]\n"
               "  -link N        link mode: 1 serial, 2 UDP, 3 TCP to 127.0.0.1:8087, 4 none\n"
               "  -serial PATH   serial device path (for example /dev/ttyUSB0)\n"
               "  -rate N        serial rate in bit/s\n"
               "  -tcp-port N    TCP port of the parameter server on 127.0.0.1 (default 8087)\n"
               "  -discover IF   hold device discovery to one network adapter (for example lo)\n"
               "  -osc PORT      open the local control port (OSC over UDP) on 127.0.0.1:PORT;\n"
               "                 OSC_PORT=PORT in section [app] of nativecfg.ini does the same\n"
               "  -osc-bind A    bind the control port to address A instead (needs -osc-allow)\n"
               "  -osc-allow L   take control messages only from the senders in L, a comma-\n"
               "                 separated list of addresses and networks (192.168.1.0/24)\n"
               "  -panel         serve the mixer's own control panel (faders, keys, lamps)\n"
               "  -ps N          print every sent frame when N is not 0\n"
               "  -pr N          print every received block when N is not 0\n"
               "  -gbar N        show the global status bar when N is not 0\n"
               "  -log6951 N     media engine log level\n"
               "  -wdc           wait for the parameter server on this host before starting\n"
               "  -mkdef         write preset.bin to the temporary directory and exit\n"
               "  -user-dir      work in the per-user folder $XDG_CONFIG_HOME/vorne32\n"
               "                 (~/.config/vorne32), made on first use; the desktop entry\n"
               "                 starts the program so. Otherwise nativecfg.ini and the\n"
               "                 program's other files are in the working folder\n"
               "  --help         show this help and exit\n"
               "  --version      show the version and exit\n",
               out);
}

int parse_options_early(int argc, const char* const* argv, const EarlyActions& a, std::FILE* out) {
    // Options are acted on in argv order, so "-wdc -mkdef" waits before writing the preset, while
    // "-mkdef -wdc" ends before any wait. Only exact option words match.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            print_usage(out);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fprintf(out, "vorne32 %s\n", VORNE32_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "-user-dir") == 0) {
            // A missing use_user_dir action counts as a failure and ends with 1.
            if (!a.use_user_dir || !a.use_user_dir(a.user)) return 1;
            continue;
        }
        if (std::strcmp(argv[i], "-mkdef") == 0) {
            // -mkdef ends with 0 even when no make_preset action is given.
            if (a.make_preset) a.make_preset(a.user);
            return 0;
        }
        if (std::strcmp(argv[i], "-wdc") == 0) {
            std::fputs("waiting datacenter...\n", out);
            // Without a wait_datacenter action the wait is reported as "error!", and the pass goes
            // on.
            const bool ok = a.wait_datacenter && a.wait_datacenter(a.user);
            std::fputs(ok ? "ok!\n" : "error!\n", out);
        }
    }
    return OPTIONS_CONTINUE;
}

namespace {

// The value after option i, or nullptr when it is the last argument.
const char* value_of(int argc, const char* const* argv, int* i) {
    // Advancing *i makes the caller's loop skip the value. At the end of argv, nullptr comes back
    // and *i stays, so option_number gives 0 and copy_text leaves the field alone.
    if (*i + 1 >= argc) return nullptr;
    return argv[++*i];
}

void copy_text(char* dst, std::size_t cap, const char* text) {
    // A null text leaves dst as it was; a longer text is cut to cap - 1 characters.
    if (text) std::snprintf(dst, cap, "%s", text);
}

} // namespace

int parse_options(int argc, const char* const* argv, HostSettings& s, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Words that are not options are passed over; values are consumed through value_of, so
        // they never reach this point.
        if (arg[0] != '-') continue;
        // These take no value and belong to the first pass; skipping them keeps them from being
        // reported as unknown.
        if (std::strcmp(arg, "-wdc") == 0 || std::strcmp(arg, "-user-dir") == 0) continue;
        if (std::strcmp(arg, "-ps") == 0) {
            s.sw.print_link_tx = option_number(value_of(argc, argv, &i)) != 0;
        } else if (std::strcmp(arg, "-pr") == 0) {
            s.sw.print_link_rx = option_number(value_of(argc, argv, &i)) != 0;
        } else if (std::strcmp(arg, "-panel") == 0) {
            s.sw.take_over_panel = true;
        } else if (std::strcmp(arg, "-gbar") == 0) {
            s.sw.show_global_bar = option_number(value_of(argc, argv, &i)) != 0;
        } else if (std::strcmp(arg, "-log6951") == 0) {
            // The level is taken as given, with no range check.
            s.media_log_level = static_cast<int>(option_number(value_of(argc, argv, &i)));
        } else if (std::strcmp(arg, "-link") == 0) {
            const long mode = option_number(value_of(argc, argv, &i));
            // A missing or non-numeric value reads as 0 and is refused just like 5.
            if (mode < 1 || mode > 4) {
                std::fprintf(out, "invalid link mode for '%s'!\n", arg);
                return 1;
            }
            s.link_mode = static_cast<int>(mode);
        } else if (std::strcmp(arg, "-rate") == 0) {
            const char* text = value_of(argc, argv, &i);
            const long rate = option_number(text);
            if (!serial_rate_supported(rate)) {
                std::fprintf(out,
                             "unsupported serial rate '%s'! supported rates: ", text ? text : "");
                serial_rates_print(out);
                std::fputc('\n', out);
                return 1;
            }
            s.serial_rate = static_cast<unsigned>(rate);
        } else if (std::strcmp(arg, "-serial") == 0) {
            copy_text(s.serial_path, sizeof s.serial_path, value_of(argc, argv, &i));
        } else if (std::strcmp(arg, "-discover") == 0) {
            copy_text(s.discover_adapter, sizeof s.discover_adapter, value_of(argc, argv, &i));
        } else if (std::strcmp(arg, "-tcp-port") == 0 || std::strcmp(arg, "-osc") == 0) {
            const unsigned port = port_number(value_of(argc, argv, &i));
            if (!port) {
                std::fprintf(out, "invalid port for '%s'!\n", arg);
                return 1;
            }
            (std::strcmp(arg, "-osc") == 0 ? s.osc_port : s.tcp_port) = port;
        } else if (std::strcmp(arg, "-osc-bind") == 0) {
            const char* text = value_of(argc, argv, &i);
            std::uint32_t ip = 0;
            // The parsed address only validates the text; the text itself is what osc_bind keeps.
            if (!osc_ipv4_parse(text, &ip)) {
                std::fprintf(out, "invalid address for '%s'!\n", arg);
                return 1;
            }
            copy_text(s.osc_bind, sizeof s.osc_bind, text);
        } else if (std::strcmp(arg, "-osc-allow") == 0) {
            const char* text = value_of(argc, argv, &i);
            OscAllowList list;
            // The list is likewise parsed only to validate it, and is stored as text.
            if (!osc_allow_parse(text, &list)) {
                std::fprintf(out, "invalid address list for '%s'!\n", arg);
                return 1;
            }
            copy_text(s.osc_allow, sizeof s.osc_allow, text);
        } else {
            std::fprintf(out, "unknow parameter '%s'!\n", arg);
            return 1;
        }
    }
    std::uint32_t bind = 0;
    // The check runs once after all options, so -osc-bind and -osc-allow may come in either order.
    // It applies even while osc_port is 0.
    if (osc_ipv4_parse(s.osc_bind, &bind) && !osc_ipv4_loopback(bind) && !s.osc_allow[0]) {
        std::fprintf(out, "the control port on %s needs '-osc-allow'!\n", s.osc_bind);
        return 1;
    }
    return OPTIONS_CONTINUE;
}
