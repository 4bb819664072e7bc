// "network": the device's wired LAN and its Wi-Fi role, an access point of
// its own or a station on a chosen network, all as text commands. Shown, it
// asks the device for every value and shows the answers, except in a
// control the user changed since: a late answer never undoes a change. An
// address is taken only when it is one (a mask only when contiguous) and a
// name or key only when the device can hold it; every refusal is told. Keys
// are typed blind, never shown or asked for, and wiped once sent. What the
// device joined is shown from its answers only.
#pragma once

#include "ui/frame/page.h"

extern const PageDesc PAGE_DESC_NETWORK;

struct Engine;
class QAbstractButton;
class QLabel;
class QWidget;
class ScrollList;
class SecretField;

// Points the engine's network hooks (answers, saved, the Wi-Fi list) at
// the page.
void network_page_wire(Engine& engine);

enum NetworkField {
    NET_ETH_IP,
    NET_ETH_NETMASK,
    NET_ETH_GATEWAY,
    NET_ETH_DNS,
    NET_WIFI_IP,
    NET_WIFI_NETMASK,
    NET_WIFI_GATEWAY,
    NET_WIFI_DNS,
    NET_AP_SSID,
    NET_FIELDS,
};

// The parts of the page, for the program's tests.
struct NetworkPageParts {
    PageFrame* page = nullptr;
    QWidget* fields[NET_FIELDS] = {};
    QLabel* texts[NET_FIELDS] = {};
    QAbstractButton* eth_dhcp = nullptr;
    QAbstractButton* eth_ok = nullptr;
    QAbstractButton* ap = nullptr;
    QAbstractButton* station = nullptr;
    QAbstractButton* wifi_state = nullptr;
    QWidget* ap_panel = nullptr;
    SecretField* ap_key = nullptr;
    QAbstractButton* ap_ok = nullptr;
    QLabel* ap_info = nullptr;
    QWidget* station_panel = nullptr;
    QLabel* station_ssid = nullptr;
    QAbstractButton* wifi_dhcp = nullptr;
    QAbstractButton* station_ok = nullptr;
    // The network chooser.
    QWidget* chooser = nullptr;
    QAbstractButton* refresh = nullptr;
    ScrollList* networks = nullptr;
    SecretField* chooser_key = nullptr;
    QAbstractButton* chooser_ok = nullptr;
    QAbstractButton* chooser_cancel = nullptr;
};
const NetworkPageParts& network_page_parts();
