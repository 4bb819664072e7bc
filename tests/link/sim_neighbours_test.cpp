// The simulator against bad neighbours: a surface that stops reading, more
// connections than it has descriptors, peers that never became surfaces,
// secrets sent to it, and its password kept out of the process list.
#include "surface_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string temp_path(const char* name) {
    return testing::TempDir() + name + std::to_string(getpid());
}

// One identifier asked for and its answer awaited: the time it took, or a
// full second when no answer came.
milliseconds answer_time(RawPeer& p, std::uint16_t id) {
    std::uint8_t ask[2];
    be16_put(ask, id);
    const auto start = Clock::now();
    p.send_frame(MSG_REQUEST, ask, 2);
    std::uint8_t f[FRAME_MAX];
    while (Clock::now() - start < milliseconds(1000)) {
        const int n = p.next_frame(f, 1000);
        if (n == 9 && f[2] == MSG_REQUEST && be16_at(f + 3) == id)
            return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    }
    return milliseconds(1000);
}

// A connection that asks for sixty values at a time and never reads the
// answers fills the simulator's queue for it: the simulator keeps answering
// the other surface, then drops the stalled one.
TEST(SimNeighbours, AConnectionThatStopsReadingHoldsUpNobody) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    RawPeer stalled(SOCK_STREAM, "127.0.0.1", sim.tcp_port, 4096);
    RawPeer other(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
    ASSERT_GE(stalled.fd, 0);
    ASSERT_GE(other.fd, 0);
    std::uint8_t sixty[2 * 60];
    for (int k = 0; k < 60; ++k)
        be16_put(sixty + 2 * k, static_cast<unsigned>(k));
    std::vector<milliseconds> times;
    bool dropped = false;
    const auto end = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < end && (!dropped || times.size() < 50)) {
        for (int k = 0; k < 32 && !dropped; ++k)
            dropped = !stalled.send_frame(MSG_REQUEST, sixty, sizeof sixty) &&
                      (errno == EPIPE || errno == ECONNRESET);
        times.push_back(answer_time(other, 1));
    }
    EXPECT_TRUE(dropped) << "the stalled connection was never dropped";
    ASSERT_FALSE(times.empty());
    // Waiting for the stalled reader would cost seconds per answer.
    const milliseconds slowest = *std::max_element(times.begin(), times.end());
    EXPECT_LT(slowest, milliseconds(50)) << times.size() << " answers";
}

// With no descriptor left, a pending connection keeps the listening socket
// readable; the simulator waits before trying again instead of spinning,
// says so once (not again while closing connections free descriptors one by
// one), and takes connections again when descriptors come free.
TEST(SimNeighbours, OutOfDescriptorsItWaitsInsteadOfSpinning) {
    SimProcess sim;
    sim.max_files = 12; // standard streams, three sockets, six connections
    sim.stderr_path = temp_path("sim_fds");
    ASSERT_TRUE(sim.start());
    std::vector<std::unique_ptr<RawPeer>> crowd;
    for (int k = 0; k < 10; ++k)
        crowd.push_back(std::make_unique<RawPeer>(SOCK_STREAM, "127.0.0.1", sim.tcp_port));
    std::this_thread::sleep_for(milliseconds(200));
    const double before = process_cpu_seconds(sim.pid);
    std::this_thread::sleep_for(milliseconds(2000));
    const double used = process_cpu_seconds(sim.pid) - before;
    EXPECT_LT(used, 0.5) << "seconds of processor time in 2 s: spinning on accept";
    crowd.clear();
    RawPeer late(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
    EXPECT_LT(answer_time(late, 1), milliseconds(1000)) << "accepting did not resume";
    sim.stop();
    const std::string log = read_file(sim.stderr_path);
    std::remove(sim.stderr_path.c_str());
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = log.find("cannot accept", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u) << log;
}

// Changes made elsewhere go to surfaces only: a UDP peer becomes one by
// completing the handshake (sending it and carrying on). A discovery sends
// only the handshake, the local probe only asks for a value.
TEST(SimNeighbours, OnlyPeersThatCompletedTheHandshakeHearChanges) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--changes", "200"}));
    const std::uint8_t zero = 0;
    const std::uint8_t id0[2] = {0, 0};
    const struct {
        const char* peer;
        const char* to;
        std::vector<std::uint8_t> sends;
        bool hears;
    } cases[] = {
        {"a discovery", "127.0.0.255", {MSG_HANDSHAKE}, false},
        {"the local probe", "127.0.0.1", {MSG_REQUEST}, false},
        {"a surface", "127.0.0.1", {MSG_REQUEST, MSG_HANDSHAKE, MSG_REQUEST}, true},
    };
    for (const auto& c : cases) {
        RawPeer p(SOCK_DGRAM, c.to, sim.udp_port);
        for (std::uint8_t type : c.sends)
            p.send_frame(type, type == MSG_HANDSHAKE ? &zero : id0, type == MSG_HANDSHAKE ? 1 : 2);
        int answers = 0, changes = 0;
        std::uint8_t f[FRAME_MAX];
        const auto end = Clock::now() + milliseconds(500);
        while (Clock::now() < end) {
            const int n = p.next_frame(f, 100);
            if (n > 0) ++(f[2] == MSG_CHANGES ? changes : answers);
        }
        EXPECT_EQ(answers, static_cast<int>(c.sends.size())) << c.peer;
        EXPECT_EQ(changes > 0, c.hears) << c.peer << " heard " << changes << " change frames";
    }
}

// Wi-Fi keys, passwords and keys named like them (in either case) go in; no
// reply carries them back and the frame log masks them.
TEST(SimNeighbours, SecretsAreNeitherEchoedNorLogged) {
    SimProcess sim;
    sim.stderr_path = temp_path("sim_log");
    ASSERT_TRUE(sim.start({"--log"}));
    RawPeer p(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
    const char* secrets[] = {"supersecret1", "stasecret2", "pwdsecret3", "passsecret4",
                             "pwsecret5",    "psksecret6", "keptsecret7"};
    const struct {
        std::uint8_t type;
        std::string text;
        const char* shows; // proof that the frame was handled
    } sent[] = {
        {MSG_TEXT_SET, "WIFI_MODE=ap\nAP_SSID=Stage\nAP_KEY=supersecret1\n", "AP_SSID=Stage"},
        {MSG_TEXT_SET, "WIFI_MODE=sta\nSTA_SSID=Studio\nSTA_KEY = stasecret2\n", "STA_SSID=Studio"},
        {MSG_TEXT_SET, "CMD=CHGPWD\nPWD=0000\nNEWPWD=pwdsecret3", "RESULT=OK"},
        {MSG_TEXT_SET,
         "ETH_PASS=passsecret4\nADMIN_PASSWORD=pwsecret5\nwpa_psk=psksecret6\n"
         "RADIUS_SECRET=keptsecret7\nDOMAIN=studio.local\n",
         "DOMAIN=studio.local"},
        {MSG_TEXT_QUERY, "AP_SSID=\nAP_KEY=\nSTA_KEY=\nPWD=\nNEWPWD=\n", "AP_SSID=Stage"},
        {MSG_TEXT_QUERY, "ETH_PASS=\nADMIN_PASSWORD=\nwpa_psk=\nRADIUS_SECRET=\nDOMAIN=\n",
         "DOMAIN=studio.local"},
    };
    for (const auto& s : sent) {
        ASSERT_TRUE(p.send_text(s.type, s.text));
        const std::string reply = next_payload(p, s.type);
        EXPECT_NE(reply.find(s.shows), std::string::npos) << reply;
        for (const char* secret : secrets)
            EXPECT_EQ(reply.find(secret), std::string::npos) << reply;
    }
    sim.stop();
    const std::string log = read_file(sim.stderr_path);
    std::remove(sim.stderr_path.c_str());
    EXPECT_NE(log.find("rx "), std::string::npos);
    for (const char* secret : secrets) {
        std::string hex;
        for (const char* c = secret; *c; ++c) {
            char b[4];
            std::snprintf(b, sizeof b, " %02X", static_cast<unsigned char>(*c));
            hex += b;
        }
        EXPECT_EQ(log.find(hex), std::string::npos) << secret << " in the log";
    }
}

// The password may come from the environment, standard input or the
// command line; it never stays in the process list, and it is the one the
// surface lock checks.
TEST(SimNeighbours, PasswordStaysOutOfTheProcessList) {
    const struct {
        const char* from;
        std::vector<std::string> environment, args;
        std::string input, password;
    } cases[] = {
        {"environment", {"VORNE32_SIM_PASSWORD=envpass7"}, {}, "", "envpass7"},
        {"standard input", {}, {"--password-stdin"}, "stdinpw8\n", "stdinpw8"},
        {"command line", {}, {"--password", "optpass9"}, "", "optpass9"},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        sim.environment = c.environment;
        sim.first_input = c.input;
        ASSERT_TRUE(sim.start(c.args)) << c.from;
        const std::string cmdline = read_file("/proc/" + std::to_string(sim.pid) + "/cmdline");
        EXPECT_EQ(cmdline.find(c.password), std::string::npos) << c.from;
        RawPeer p(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
        for (const std::string& tried : {std::string("0000"), c.password}) {
            ASSERT_TRUE(p.send_text(MSG_TEXT_SET, "CMD=CHGLOCK\nPWD=" + tried + "\nLOCK=OFF"));
            const bool ok = next_payload(p, MSG_TEXT_SET).find("RESULT=OK") != std::string::npos;
            EXPECT_EQ(ok, tried == c.password) << c.from << ", tried " << tried;
        }
    }
}

} // namespace
