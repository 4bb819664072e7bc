// The mixer's network as surfaces see it: the settings it leaves the factory
// with, the Wi-Fi station that joins only a network its scan finds, and the
// scan list itself, with hostile names, byte for byte and cut to a frame.
#include "surface_peer.h"

#include "core/protocol/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

std::string add(const std::string& text) {
    return "wlan-add " + text;
}

// The scan list's payload as the mixer should send it.
std::string scan_payload(const Names& names) {
    std::string p(1, static_cast<char>(names.size()));
    for (const std::string& name : names)
        p += name + '\0';
    return p;
}

} // namespace

TEST(SimNetwork, FactorySettingsAreAnswered) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    auto peer = connect_surface(sim);
    ASSERT_TRUE(peer);
    const struct {
        const char *key, *value;
    } defaults[] = {
        {"ETH_DHCP", "on"},
        {"ETH_IP", "192.168.1.100"},
        {"ETH_NETMASK", "255.255.255.0"},
        {"ETH_GATEWAY", "192.168.1.1"},
        {"ETH_DNS", "8.8.8.8"},
        {"WIFI_MODE", "ap"},
        {"AP_SSID", "VORNE32"},
        {"WIFI_DHCP", "on"},
        {"WIFI_IP", "0.0.0.0"},
        {"WIFI_NETMASK", "0.0.0.0"},
        {"WIFI_GATEWAY", "0.0.0.0"},
        {"WIFI_DNS", "8.8.8.8"},
        {"STA_SSID", ""},
        {"WIFI_STATE", "down"},
        {"APIP", "192.168.4.1"},
        {"DOMAIN", "vorne32.local"},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(ask_text(*peer, MSG_TEXT_QUERY, std::string(d.key) + "="),
                  std::string(d.key) + "=" + d.value + "\n");
}

// The station is up after a text set leaves it in station mode with a
// network the scan list holds at that moment; down otherwise.
TEST(SimNetwork, StationJoinsOnlyANetworkTheScanFinds) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    auto peer = connect_surface(sim);
    ASSERT_TRUE(peer);
    const struct {
        std::string command; // run first; "" none
        std::string set;
        const char* state;
    } steps[] = {
        {"", "WIFI_MODE=sta\nSTA_SSID=Backstage", "up"},
        {"", "WIFI_MODE=ap", "down"},
        {"", "WIFI_MODE=sta\nSTA_SSID=Elsewhere", "down"},
        {"", "STA_SSID=FOH-5G", "up"},
        {"", "STA_SSID=", "down"},
        {add("Green Room"), "STA_SSID=Green Room", "up"},
        {"wlan-clear", "WIFI_MODE=sta\nSTA_SSID=Studio", "down"},
    };
    for (const auto& s : steps) {
        if (!s.command.empty()) {
            EXPECT_EQ(sim.command(s.command).rfind("wlan-", 0), 0u) << s.command;
        }
        EXPECT_NE(ask_text(*peer, MSG_TEXT_SET, s.set), "") << s.set;
        EXPECT_EQ(ask_text(*peer, MSG_TEXT_QUERY, "WIFI_STATE="),
                  std::string("WIFI_STATE=") + s.state + "\n")
            << s.set;
    }
}

// Names are given with escapes on standard input and the command line; the
// list goes out as it is, whole names in order until the next would not fit
// a frame's payload.
TEST(SimNetwork, ScanListArrivesByteExactAndCutToAFrame) {
    const std::string n49(49, 'c'), n200(200, 'N'), n249(249, 'd'), n250(250, 'e');
    const struct {
        const char* what;
        std::vector<std::string> args, lines;
        Names sent;
    } cases[] = {
        {"the default", {}, {}, {"Studio", "Backstage", "FOH-5G"}},
        {"given at start",
         {"--wlan", "Stage Left", "--wlan", "x\\ny=1"},
         {},
         {"Stage Left", "x\ny=1"}},
        {"hostile names",
         {},
         {"wlan-clear", add("Lobby\\nETH_IP=1.2.3.4"), add("a=b"), "wlan-add",
          add("Caf\\xc3\\xA9 大厅"), add("tab\\there\\r\\\\")},
         {"Lobby\nETH_IP=1.2.3.4", "a=b", "", "Café 大厅", "tab\there\r\\"}},
        {"200 bytes, then no room", {}, {"wlan-clear", add(n200), add(n49), add("x")}, {n200}},
        {"a full payload",
         {},
         {"wlan-clear", add(n49), add(n49), add(n49), add(n49), add(n49), add(n49)},
         {n49, n49, n49, n49, n49}},
        {"the longest name", {}, {"wlan-clear", add(n249)}, {n249}},
        {"one byte too long", {}, {"wlan-clear", add(n250), add("x")}, {}},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        ASSERT_TRUE(sim.start(c.args)) << c.what;
        int held = 0;
        for (const std::string& line : c.lines)
            EXPECT_EQ(sim.command(line),
                      line == "wlan-clear" ? line : "wlan-add " + std::to_string(++held))
                << c.what;
        auto peer = connect_surface(sim);
        ASSERT_TRUE(peer) << c.what;
        const std::uint8_t none = 0;
        ASSERT_TRUE(peer->send_frame(MSG_WLAN_LIST, &none, 0));
        EXPECT_EQ(next_payload(*peer, MSG_WLAN_LIST), scan_payload(c.sent)) << c.what;
    }
}
