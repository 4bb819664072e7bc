/*
 * Reads the command line into SimOptions. Each argument is matched in turn, and any value it needs
 * is checked for form and range before it is taken; the scene and media fault switches are tried
 * last by their name prefixes. The password comes first from the environment and is overridden by
 * --password, whose text is then overwritten in argv. sim_parse_options returns 1 after printing
 * the help or the version, -1 with a message at the first bad option, and 0 otherwise; options not
 * given keep the values SimOptions starts with.
 */
#include "sim/sim_options.h"

#include "core/version.h"
#include "sim/sim_media_disk.h"
#include "sim/sim_reset.h"
#include "sim/sim_wlan.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Printed whole by --help. The limits it states must agree with the checks in sim_parse_options,
// e.g. ports 0 to 65535 and --reset-delay at most 60000, so a change to either must be made in
// both.
constexpr const char* HELP =
    "usage: vorne32-sim [options]\n"
    "A simulated VORNE32 mixer (parameter server) on loopback only.\n"
    "\n"
    "Standard input takes one command a line; each is answered with one line on\n"
    "standard output, or with 'error: WHY' when it is refused:\n"
    "  set ID VALUE        store VALUE (0-65535) under identifier ID (0-5862) and\n"
    "                      report it to every surface as a change made elsewhere;\n"
    "                      answer 'set ID VALUE'\n"
    "  get ID              answer 'value ID VALUE', the value the mixer holds\n"
    "  name CODE TEXT      name channel CODE (0-63) TEXT (UTF-8, cut to 31 bytes\n"
    "                      between characters; none clears it) and report it to\n"
    "                      every surface; answer 'name CODE STORED-TEXT'\n"
    "  pause SECONDS       read and send nothing for SECONDS (at most 600; 0 ends a\n"
    "                      pause), keeping every socket and the pseudo-terminal\n"
    "                      open; 'set' and 'name' meanwhile only store; answer\n"
    "                      'pause SECONDS'\n"
    "  status              answer 'status tcp=N udp=N serial=N surfaces=N paused=S\n"
    "                      writes=N requests=N changed=N': connections by kind,\n"
    "                      those that hear changes, seconds of pause left, pairs\n"
    "                      surfaces wrote, identifiers they asked for, identifiers\n"
    "                      whose value is no longer the one at start\n"
    "  flood COUNT RATE    send COUNT type-37 pairs at RATE pairs per second to\n"
    "                      every surface; answer 'flood COUNT at RATE/s'\n"
    "  quit                stop; answer 'quit'\n"
    "  scene N get ID      answer 'scene N value ID VALUE' from scene slot N (1-16)\n"
    "  scene N set ID VALUE\n"
    "                      store VALUE under ID in slot N; answer the line\n"
    "  scene N name        answer 'scene N name TEXT', the slot's name\n"
    "  scene N rename TEXT name slot N (cut to 31 bytes between characters);\n"
    "                      answer 'scene N rename STORED-TEXT'\n"
    "  scene N text I      answer 'scene N text I TEXT', the slot's text entry I\n"
    "                      (0-63)\n"
    "  scene N settext I TEXT\n"
    "                      store text entry I (cut as names are); answer\n"
    "                      'scene N settext I STORED-TEXT'\n"
    "  scene-fault NAME VALUE\n"
    "                      set a fault switch of scene traffic, as the --scene-\n"
    "                      options below: nth, late, silent (0 or 1), stop-after or\n"
    "                      wrong (0 or 1); 0 turns it off; answer the line\n"
    "  media plug          plug the USB disk in; answer 'media plug'\n"
    "  media pull          pull the USB disk out; answer 'media pull'\n"
    "  media bt-pair       pair a Bluetooth device, or unpair the one paired; answer\n"
    "                      'media bt-pair on' or 'media bt-pair off'\n"
    "  media silent SECONDS\n"
    "                      the media module sends nothing and takes no command for\n"
    "                      SECONDS (at most 600; 0 ends it); answer the line\n"
    "  media-fault NAME VALUE\n"
    "                      set a fault switch of media answers, as the --media-\n"
    "                      options below: drop, late, bad-sum or false-start; 0\n"
    "                      turns it off; answer the line\n"
    "  panel key CODE      the mixer's own panel sends key CODE (0-65535: bit 15 the\n"
    "                      second function, bit 14 held) as a type-96 pair on\n"
    "                      control 1; answer the line\n"
    "  panel fader CONTROL VALUE\n"
    "                      a panel fader (CONTROL 2-52) moves to VALUE (0-65535);\n"
    "                      answer the line\n"
    "  panel enc CONTROL STEP\n"
    "                      a panel encoder (CONTROL 53-103) turns by STEP (-32768\n"
    "                      to 32767, sent as a 16-bit signed value); answer the line\n"
    "  panel show          answer 'panel pairs=N words=M positions P0 .. P50 lamps\n"
    "                      W0 .. W7': position and lamp word pairs received in\n"
    "                      all, then the last positions (controls 104-154) and lamp\n"
    "                      words (controls 157-164) type-99 frames brought, '-'\n"
    "                      for those that never came\n"
    "  drop-every N        ignore every Nth received frame from now on, as\n"
    "                      --drop-every (0: none); answer 'drop-every N'\n"
    "  no-ack FIRST-LAST   store values written to identifiers FIRST to LAST (or one\n"
    "                      identifier) without acknowledging them, as --no-ack;\n"
    "                      'no-ack off' acknowledges everything again; answer\n"
    "                      the line\n"
    "  clamp 0|1           1: keep written values within their kinds' ranges, as\n"
    "                      --clamp; answer the line\n"
    "  panel-fault drop-echo 0|1\n"
    "                      1: store positions without acknowledging them, as\n"
    "                      --panel-drop-echo; answer the line\n"
    "  reset-fault never|fail|off\n"
    "                      how factory resets end, as --reset-fault; off: the\n"
    "                      mixer is restored and says so; answer the line\n"
    "  forcelock-ignore 0|1\n"
    "                      1: answer CMD=FORCELOCK without locking, as\n"
    "                      --ignore-forcelock; answer the line\n"
    "  wlan-add TEXT       add a network named TEXT (the rest of the line; none:\n"
    "                      an empty name; \\n \\r \\t \\\\ and \\xHH decoded, no\n"
    "                      NUL) to the Wi-Fi scan list; answer 'wlan-add N', the\n"
    "                      names it holds\n"
    "  wlan-clear          empty the Wi-Fi scan list; answer 'wlan-clear'\n"
    "Panel input goes to the surface that owns the panel, the local device: the\n"
    "most recent connection that is a surface (a connection, the pseudo-terminal\n"
    "or a UDP peer past its handshake); with none, or while paused, it is refused.\n"
    "The panel acknowledges each fader position it receives by sending its pair\n"
    "back in a type-99 frame; the type-96 pairs a surface echoes are ignored.\n"
    "Identifiers 5208 to 5212 (the media client identity and claim) are kept per\n"
    "connection: each surface reads back what it wrote, others never hear of it,\n"
    "and 'set' and 'get' refuse them. Lines over 1023 characters are refused whole.\n"
    "A scene import (values, texts and name) is kept for the connection that sends\n"
    "it and replaces the slot only when that connection commits it.\n"
    "A surface's write of 0x55AA to identifier 55 asks for a factory reset: it is\n"
    "acknowledged as any write; after --reset-delay every value is back at the one\n"
    "at start, the password at the one given at start, the text keys (network\n"
    "settings) at their defaults and the surface lock (5213) at 0, and every\n"
    "surface hears 'CMD=RESET' and 'RESULT=OK' in a type-58 frame. A resend while\n"
    "one is pending starts no other. The Wi-Fi scan (type 56) is answered with as\n"
    "many whole names of its list as fit a frame. After a text set the Wi-Fi\n"
    "station is up (WIFI_STATE) while WIFI_MODE is sta and STA_SSID is a name of\n"
    "that list. PWD, NEWPWD and keys ending in KEY, PASS, PASSWORD, PSK or SECRET\n"
    "are stored but never sent back.\n"
    "\n"
    "  --tcp-port N        TCP port on 127.0.0.1 (default 8087; 0: any free port)\n"
    "  --udp-port N        UDP port on 127.0.0.1 (default 8086; 0: any free port)\n"
    "  --no-tcp            do not serve TCP\n"
    "  --no-udp            do not serve UDP (no local probe, no discovery)\n"
    "  --serial            serve a pseudo-terminal and print its path\n"
    "  --no-discovery      do not answer discovery on 127.0.0.255\n"
    "  --name TEXT         device name (default \"VORNE32 sim\"; \"unnamed\" to test naming)\n"
    "  --device-code HEX   device code of the handshake answer (default E001)\n"
    "  --device-type HEX   device type of the handshake answer (default 27)\n"
    "  --password TEXT     initial surface password (default 0000); it shows in the\n"
    "                      process list while the simulator starts: prefer the\n"
    "                      environment (below) or --password-stdin\n"
    "  --password-stdin    the password is the first line of standard input; commands\n"
    "                      follow it\n"
    "  --changes N         send N type-37 changes a second, as other surfaces would\n"
    "  --drop-every N      ignore every Nth received frame\n"
    "  --corrupt-every N   damage the CRC of every Nth sent frame\n"
    "  --delay-ms N        wait N ms before handling each received frame\n"
    "  --log               print every received frame to standard error, the values\n"
    "                      of the keys never sent back masked\n"
    "  --exit-after S      stop by itself after S seconds\n"
    "  --panel-drop-echo   the panel never acknowledges fader positions\n"
    "  --no-ack FIRST-LAST store values written to identifiers FIRST to LAST (or\n"
    "                      one identifier) but never acknowledge them\n"
    "  --clamp             keep a written value within its kind's range (levels\n"
    "                      and linear kinds) and acknowledge what was kept\n"
    "  --locked            the surface lock (identifier 5213) is on at start\n"
    "  --ignore-forcelock  answer CMD=FORCELOCK without locking\n"
    "  --wlan NAME         a network the Wi-Fi scan finds (repeatable; the first\n"
    "                      replaces Studio, Backstage and FOH-5G); escapes as in\n"
    "                      'wlan-add'\n"
    "  --reset-delay MS    a factory reset takes MS ms (default 3000, at most 60000)\n"
    "  --reset-fault never|fail\n"
    "                      factory resets are never confirmed, or fail; nothing is\n"
    "                      restored either way\n"
    "  --help              this text\n"
    "  --version           the version\n"
    "\n"
    "Faults of scene traffic (calls, saves, and the transfers of a slot's values,\n"
    "texts and name), each also set at run time with 'scene-fault':\n"
    "  --scene-nth K       act on and answer a request only when a connection sends\n"
    "                      it the Kth time in a row (at most 100)\n"
    "  --scene-late MS     send every scene answer MS ms late (at most 10000),\n"
    "                      serving everything else meanwhile; at most 64 answers\n"
    "                      wait at once, more are lost\n"
    "  --scene-silent      neither answer nor act on scene traffic\n"
    "  --scene-stop-after K\n"
    "                      answer K transfer requests, then none\n"
    "  --scene-wrong       answers name the next scene (16: 1); nothing is done\n"
    "\n"
    "The mixer has a media module only with --media, --usb or --usb-files; without\n"
    "one it sends no media frames, ignores media commands and refuses 'media' and\n"
    "'media-fault'. The module sends every surface its status each second and at\n"
    "each change, and the play time each second while it plays. One surface at a\n"
    "time owns it: the first to set its claim word (5212) while nobody does, until\n"
    "it clears it or goes away; 5204 to 5207 name the owner to every surface.\n"
    "  --media             a media module with no disk plugged in\n"
    "  --usb DIR           the USB disk holds the files and folders under DIR, read\n"
    "                      once at start (hidden entries skipped, links that lead\n"
    "                      back up not followed, at most 32 folders deep and\n"
    "                      70000 items); names go out in UTF-16\n"
    "  --usb-files N       the USB disk holds a generated tree of N files (at most\n"
    "                      65535) with an empty folder, a chain of 12 folders, and\n"
    "                      Chinese and non-basic-plane characters in names\n"
    "With --media alone 'media plug' plugs in an empty disk.\n"
    "Faults of the media module's answers to a surface's folder listing, each also\n"
    "set at run time with 'media-fault':\n"
    "  --media-drop N      leave every Nth answer out (at most 1000)\n"
    "  --media-late MS     send every answer again MS ms later (at most 10000)\n"
    "  --media-bad-sum N   damage the checksum of every Nth answer (at most 1000)\n"
    "  --media-false-start N\n"
    "                      put a stray sync byte before every Nth answer (at most\n"
    "                      1000)\n"
    "\n"
    "VORNE32_SIM_PASSWORD in the environment sets the password when no option does.\n";

// Only text strtol reads to its end is taken: '12x' and the empty string are refused, and a
// leading space is skipped by strtol and accepted. With base 16, 'E001' and '0xE001' both give
// 57345. A number beyond long's range is clamped by strtol and then fails the range check, since
// every max used here is small.
bool number(const char* text, long min, long max, int base, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, base);
    return end && *end == 0 && end != text && out >= min && out <= max;
}

// --scene-NAME [VALUE]: a fault switch of scene traffic. i moves past a
// value taken.
bool scene_fault(const char* a, const char* v, int& i, SimSceneFaults& f) {
    // Only arguments starting with --scene- are looked up, by the rest of the name: --scene-late
    // looks up 'late'.
    const int which = std::strncmp(a, "--scene-", 8) ? -1 : sim_fault_find(a + 8);
    if (which < 0) return false;
    long n = 1;
    // A flag switch takes no value and is set to 1; any other must be followed by a number from 0
    // to its max, and only then is i moved past it. Returning false lets the caller try the media
    // switches and then report a bad option.
    if (!SIM_FAULTS[which].flag) {
        if (!v || !number(v, 0, SIM_FAULTS[which].max, 10, n)) return false;
        ++i;
    }
    sim_fault_set(f, which, n);
    return true;
}

// --media-NAME VALUE: a fault switch of media answers. i moves past the value.
bool media_fault(const char* a, const char* v, int& i, SimMediaFaults& f) {
    // Every media switch needs a value within the table's limit, so --media-late 20000 is refused
    // because late allows at most 10000. Plain --media has no dash after it and never matches
    // here.
    const int which = std::strncmp(a, "--media-", 8) ? -1 : sim_media_fault_find(a + 8);
    long n = 0;
    if (which < 0 || !v || !number(v, 0, SIM_MEDIA_FAULTS[which].max, 10, n)) return false;
    ++i;
    // Stored as given; 0 turns the switch off.
    f.values[which] = static_cast<int>(n);
    return true;
}

// NAME of --wlan: a network of the scan list; the first one given replaces
// the default list.
bool wlan_name(const char* v, bool& given, std::vector<std::string>& list) {
    std::string name;
    const char* why = "";
    // Escapes are decoded here, and a name that fails to decode makes the option bad.
    if (!v || !sim_wlan_decode(v, name, why)) return false;
    // The first --wlan clears the default list and later ones add to it, so '--wlan A --wlan B'
    // leaves exactly A and B.
    if (!given) list.clear();
    given = true;
    list.push_back(name);
    return true;
}

bool reset_fault(const char* v, SimResetFault& fault) {
    // A missing value or an unknown name is refused; the index found is used directly as the
    // SimResetFault value.
    const int which = v ? sim_reset_fault_find(v) : -1;
    if (which < 0) return false;
    fault = static_cast<SimResetFault>(which);
    return true;
}

} // namespace

int sim_parse_options(int argc, char** argv, SimOptions& o) {
    // The environment is read before any argument, so --password, met later in the loop, takes
    // precedence over it.
    if (const char* p = std::getenv("VORNE32_SIM_PASSWORD")) o.password = p;
    bool wlan_given = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // v is the next argument, or null after the last. An option that needs a value finds no
        // match without one and falls through to the fault parsers and then the error.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        // take checks and converts v into n and moves i past it only on success; a failed take
        // lets the option fall through to the error.
        auto take = [&](long min, long max, int base) {
            if (!v || !number(v, min, max, base, n)) return false;
            ++i;
            return true;
        };
        if (!std::strcmp(a, "--help")) {
            std::fputs(HELP, stdout);
            // Help and version return at once, so the arguments after them are not checked.
            return 1;
        } else if (!std::strcmp(a, "--version")) {
            std::printf("vorne32-sim %s\n", VORNE32_VERSION);
            return 1;
        } else if (!std::strcmp(a, "--no-tcp")) {
            o.tcp = false;
        } else if (!std::strcmp(a, "--no-udp")) {
            o.udp = false;
        } else if (!std::strcmp(a, "--serial")) {
            o.serial = true;
        } else if (!std::strcmp(a, "--no-discovery")) {
            o.discovery = false;
        } else if (!std::strcmp(a, "--log")) {
            o.log = true;
        } else if (!std::strcmp(a, "--name") && v) {
            // The next argument is taken as the name as it is, even one that starts with --.
            o.name = argv[++i];
        } else if (!std::strcmp(a, "--password") && v) {
            o.password = argv[++i];
            // --password cancels an earlier --password-stdin, and a later --password-stdin turns
            // it back on.
            o.password_stdin = false;
            // The argument's bytes are overwritten with the same number of x's, so the process
            // list shows no password.
            std::memset(argv[i], 'x', std::strlen(argv[i]));
        } else if (!std::strcmp(a, "--password-stdin")) {
            o.password_stdin = true;
        } else if (!std::strcmp(a, "--tcp-port") && take(0, 65535, 10)) {
            o.tcp_port = static_cast<std::uint16_t>(n);
        } else if (!std::strcmp(a, "--udp-port") && take(0, 65535, 10)) {
            o.udp_port = static_cast<std::uint16_t>(n);
        } else if (!std::strcmp(a, "--device-code") && take(0, 0xFFFF, 16)) {
            o.device_code = static_cast<std::uint16_t>(n);
        } else if (!std::strcmp(a, "--device-type") && take(0, 0xFF, 16)) {
            o.device_type = static_cast<std::uint8_t>(n);
        } else if (!std::strcmp(a, "--changes") && take(0, 100000, 10)) {
            o.changes_per_second = static_cast<int>(n);
        } else if (!std::strcmp(a, "--drop-every") && take(0, 1000000, 10)) {
            // 0 is accepted and means no frame is dropped; --corrupt-every accepts 0 in the same
            // way.
            o.drop_every = static_cast<int>(n);
        } else if (!std::strcmp(a, "--corrupt-every") && take(0, 1000000, 10)) {
            o.corrupt_every = static_cast<int>(n);
        } else if (!std::strcmp(a, "--delay-ms") && take(0, 10000, 10)) {
            o.delay_ms = static_cast<int>(n);
        } else if (!std::strcmp(a, "--exit-after") && take(0, 86400, 10)) {
            o.exit_after_s = static_cast<int>(n);
        } else if (!std::strcmp(a, "--no-ack") && v &&
                   sim_writes_parse_range(v, o.write_faults.no_ack_first,
                                          o.write_faults.no_ack_last)) {
            o.write_faults.no_ack = true;
            ++i;
        } else if (!std::strcmp(a, "--clamp")) {
            o.write_faults.clamp = true;
        } else if (!std::strcmp(a, "--locked")) {
            o.locked = true;
        } else if (!std::strcmp(a, "--ignore-forcelock")) {
            o.ignore_forcelock = true;
        } else if (!std::strcmp(a, "--reset-delay") && take(0, 60000, 10)) {
            o.reset_delay_ms = static_cast<int>(n);
        } else if (!std::strcmp(a, "--reset-fault") && reset_fault(v, o.reset_fault)) {
            ++i;
        } else if (!std::strcmp(a, "--wlan") && wlan_name(v, wlan_given, o.wlan)) {
            ++i;
        } else if (!std::strcmp(a, "--panel-drop-echo")) {
            o.panel_drop_echo = true;
        } else if (!std::strcmp(a, "--media")) {
            o.media = true;
        } else if (!std::strcmp(a, "--usb") && v) {
            // The directory is taken as given and is not checked here.
            o.usb_dir = argv[++i];
            o.media = true;
        } else if (!std::strcmp(a, "--usb-files") && take(1, SIM_DISK_GENERATED_MAX, 10)) {
            o.usb_files = static_cast<int>(n);
            o.media = true;
        } else if (!scene_fault(a, v, i, o.scene_faults) && !media_fault(a, v, i, o.media_faults)) {
            std::fprintf(stderr, "vorne32-sim: bad option '%s' (see --help)\n", a);
            // Parsing stops at the first bad option; the options read before it stay set in o.
            return -1;
        }
    }
    // A repeated option keeps its last value, except --wlan, which collects every name given.
    return 0;
}
