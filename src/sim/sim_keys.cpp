/*
 * Holds the simulated mixer's text keys in a map, starting from the factory values. Secret names
 * are recognised by the endings the frame dump masks, and WIFI_STATE is worked out again from the
 * mode, the station SSID and a scan list.
 */
#include "sim/sim_keys.h"

#include "core/protocol/dump_mask.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

SimKeys sim_keys_at_start(const SimOptions& o) {
    return {{"DEVNAME", o.name},
            {"FW_VER", "1.0.0-sim"},
            {"FW_BUILD", "sim"},
            {"LAYER", "0"},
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
            {"DOMAIN", "vorne32.local"}};
}

// The size check keeps the pointer arithmetic in range, so a key shorter than an ending never
// matches it.
bool sim_keys_secret(const std::string& key) {
    return std::any_of(
        std::begin(DUMP_SECRET_ENDINGS), std::end(DUMP_SECRET_ENDINGS), [&](const char* ending) {
            const std::size_t n = std::strlen(ending);
            return key.size() >= n && strcasecmp(key.c_str() + key.size() - n, ending) == 0;
        });
}

void sim_keys_station(SimKeys& keys, const std::vector<std::string>& scan) {
    // operator[] inserts empty values for missing keys, and inserting into a std::map leaves this
    // reference valid.
    const std::string& ssid = keys["STA_SSID"];
    const bool up = keys["WIFI_MODE"] == "sta" && !ssid.empty() &&
                    std::find(scan.begin(), scan.end(), ssid) != scan.end();
    keys["WIFI_STATE"] = up ? "up" : "down";
}
