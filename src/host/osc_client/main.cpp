// vorne32-osc: sends one message to the program's control port and prints
// what comes back, for scripts and tests.
#include "core/osc/osc_allow.h"
#include "core/version.h"
#include "host/osc/osc_codec.h"
#include "host/osc/osc_words.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* USAGE =
    "usage: vorne32-osc [--host ADDRESS] [--wait MS] [--listen S] PORT ADDRESS [ARG...]\n"
    "Sends one OSC message to the control port of vorne32 on ADDRESS:PORT (127.0.0.1\n"
    "unless --host says otherwise) from a port of its own, and prints each message that\n"
    "comes back, one a line: the address, then the arguments (texts in double quotes).\n"
    "It waits up to MS milliseconds (default 300) and stops at the first answer;\n"
    "--listen S keeps printing everything that arrives for S seconds (after\n"
    "/vorne32/subscribe).\n"
    "An argument that is a whole number goes as an int, a number with a point or an\n"
    "exponent as a float, anything else as text; i:, f: or s: in front says the type\n"
    "(s:12 sends the text \"12\").\n"
    "Exit status: 0, or 1 when the program answered /vorne32/error, 2 for a bad\n"
    "command line or a socket that failed. --help shows this, --version the version.\n"
    "  vorne32-osc 9000 /vorne32/ch/in/1/fader 1000\n"
    "  vorne32-osc 9000 /vorne32/position/75\n"
    "  vorne32-osc --listen 10 9000 /vorne32/subscribe 10\n";

struct Options {
    const char* host = "127.0.0.1";
    long wait_ms = 300;
    long listen_s = 0;
    long port = 0;
    const char* address = nullptr;
    int first_arg = 0; // index of the first message argument
};

// Rejects an empty word, trailing characters and values outside [min, max]; "300ms" fails.
bool number(const char* text, long min, long max, long* out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!text[0] || *end || v < min || v > max) return false;
    *out = v;
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    int i = 1;
    // Options come in pairs and only before the port. The loop stops at the first word not
    // starting with "--", or when fewer than two words remain; "--wait 50 9000 /x" leaves i at 3.
    for (; i + 1 < argc && argv[i][0] == '-' && argv[i][1] == '-'; i += 2) {
        // The host is taken as given here and parsed in main.
        if (!std::strcmp(argv[i], "--host"))
            o.host = argv[i + 1];
        else if (!std::strcmp(argv[i], "--wait") && number(argv[i + 1], 0, 60000, &o.wait_ms))
            continue;
        else if (!std::strcmp(argv[i], "--listen") && number(argv[i + 1], 1, 3600, &o.listen_s))
            continue;
        else
            return false;
    }
    // A port and an address must follow, and the address must start with '/'.
    if (i + 1 >= argc || !number(argv[i], 1, 65535, &o.port) || argv[i + 1][0] != '/') return false;
    o.address = argv[i + 1];
    o.first_arg = i + 2;
    return true;
}

// A steady clock, so wall-clock changes do not move the deadline.
long long now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Socket failures print errno's text and exit with 2.
int fail(const char* what) {
    std::perror(what);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    std::uint32_t host = 0;
    // --help and --version count only as the first word.
    if (argc > 1 && !std::strcmp(argv[1], "--help")) return std::fputs(USAGE, stdout), 0;
    if (argc > 1 && !std::strcmp(argv[1], "--version"))
        return std::printf("vorne32-osc %s\n", VORNE32_VERSION), 0;
    if (!parse(argc, argv, o) || !osc_ipv4_parse(o.host, &host))
        return std::fputs(USAGE, stderr), 2;
    OscMessage m;
    osc_message_begin(m, {host, static_cast<std::uint16_t>(o.port)}, o.address);
    // An address that does not fit m.address is refused rather than sent cut.
    if (std::strlen(o.address) >= sizeof m.address)
        return std::fprintf(stderr, "vorne32-osc: address too long\n"), 2;
    for (int i = o.first_arg; i < argc; ++i) {
        // Too many arguments, or a word that is no valid argument, ends the run with status 2.
        if (m.argc == OSC_ARG_MAX || !osc_word_arg(argv[i], &m.args[m.argc]))
            return std::fprintf(stderr, "vorne32-osc: bad argument '%s'\n", argv[i]), 2;
        ++m.argc;
    }
    // One spare byte, as in the port's receiver; the buffer is reused for the answers.
    unsigned char buf[OSC_DATAGRAM_MAX + 1];
    const std::size_t n = osc_encode(m, buf, sizeof buf);
    // osc_encode returns 0 when the message does not fit.
    if (n == 0) return std::fprintf(stderr, "vorne32-osc: message too large\n"), 2;

    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail("vorne32-osc: socket");
    // Answers come back to this socket; on loopback it listens on loopback
    // only.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // Port 0 lets the system pick the reply port; a loopback target keeps it on loopback, any
    // other target listens on every interface.
    local.sin_addr.s_addr = htonl(osc_ipv4_loopback(host) ? INADDR_LOOPBACK : INADDR_ANY);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(host);
    to.sin_port = htons(static_cast<std::uint16_t>(o.port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0)
        return fail("vorne32-osc: bind");
    if (sendto(fd, buf, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        return fail("vorne32-osc: send");

    // --listen replaces the wait: --listen 10 gives a 10000 ms deadline, otherwise wait_ms
    // applies, 300 by default.
    const long long end = now_ms() + (o.listen_s ? o.listen_s * 1000 : o.wait_ms);
    int status = 0;
    // The time left is recomputed each pass, so poll never waits past the deadline.
    for (long long left; (left = end - now_ms()) > 0;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t got = recv(fd, buf, sizeof buf, 0);
        if (got <= 0) continue;
        OscMessage reply;
        osc_decode(buf, static_cast<std::size_t>(got), reply);
        // Datagrams that do not decode are skipped without output.
        if (reply.decode != OSC_DECODED) continue;
        char line[1024];
        osc_words_of(reply, line, sizeof line);
        std::printf("%s\n", line);
        std::fflush(stdout);
        // An error answer sets status 1; in listen mode reading still goes on.
        if (!std::strcmp(reply.address, "/vorne32/error")) status = 1;
        // Without --listen the first printed answer ends the wait.
        if (!o.listen_s) break;
    }
    close(fd);
    return status;
}
