// The network page against vorne32-sim: it shows what the device answers,
// takes only addresses, masks, names and keys the device can hold and says
// why not, never lets a late answer undo a change, sends keys blind and
// keeps none, and shows the network joined from the device's answers only.
#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "core/protocol/text_command.h"
#include "editor_sim_fixture.h"
#include "raw_peer.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/navigation.h"
#include "ui/settings/network_page.h"
#include "ui/settings/secret_field.h"
#include "ui/settings/sys_page.h"
#include "ui/toolkit/overlays.h"
#include "ui/widgets/scroll_list.h"

#include <QLabel>

#include <cstring>

namespace {

class NetworkPageSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        show_setting(PAGE_NETWORK);
        ASSERT_TRUE(p().page && p().page->isVisible());
        ASSERT_TRUE(shows(NET_ETH_IP, "192.168.1.100")) << "the device's answer";
    }
    static const NetworkPageParts& p() { return network_page_parts(); }
    static bool shows(int field, const char* text) {
        return QTest::qWaitFor([&] { return p().texts[field]->text() == text; }, 3000);
    }
    static bool toast_says(const char* english) {
        const QString want = QString::fromUtf8(i18n_text(english));
        return QTest::qWaitFor([&] { return toast_visible() && toast_label()->text() == want; },
                               3000);
    }
    // A tap on the field, the text typed, Enter; false when the field took
    // no tap.
    static bool type_field(int field, const char* text) {
        QWidget* f = p().fields[field];
        QTest::mouseClick(f, Qt::LeftButton, {}, f->rect().center());
        if (!text_entry_is_open()) return false;
        text_entry_box()->setText(QString::fromUtf8(text));
        text_entry_accept();
        return true;
    }
    static void type_secret(SecretField* f, const char* text) {
        QTest::mouseClick(f, Qt::LeftButton, {}, f->rect().center());
        ASSERT_TRUE(text_entry_is_open());
        EXPECT_EQ(text_entry_box()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(text_entry_box()->text().isEmpty()) << "a key is never pre-filled";
        text_entry_box()->setText(QString::fromUtf8(text));
        text_entry_accept();
    }
    // What the device holds under key, asked as another client would.
    std::string device_key(const char* key) {
        RawPeer peer(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
        if (!peer.send_text(MSG_TEXT_QUERY, std::string(key) + "=\n")) return "?";
        std::uint8_t f[FRAME_MAX];
        for (int n; (n = peer.next_frame(f, 2000)) > 0;) {
            if (f[2] != MSG_TEXT_QUERY) continue;
            TextCommandReader r = text_reader(reinterpret_cast<const char*>(f + 3), n - 5);
            char value[128];
            text_find_value(r, key, value, sizeof value);
            return value;
        }
        return "?";
    }
    // The device holds value under key, once the set has reached it (the
    // saved notice may still be the one of the set before).
    bool device_holds(const char* key, const std::string& value) {
        return QTest::qWaitFor([&] { return device_key(key) == value; }, 3000);
    }
};

TEST_F(NetworkPageSimTest, AddressesAreTakenOnlyWhenTheyAreAddresses) {
    // With DHCP on, the fields are grey and take no typing.
    EXPECT_FALSE(type_field(NET_ETH_IP, "10.9.9.9"));
    EXPECT_EQ(p().texts[NET_ETH_IP]->text(), "192.168.1.100");
    click(p().eth_dhcp); // off: the fields can be typed in
    ASSERT_FALSE(p().eth_dhcp->isChecked());
    click(p().station);
    click(p().wifi_dhcp);
    ASSERT_FALSE(p().wifi_dhcp->isChecked());
    const struct {
        int field;
        const char* typed;
        const char* shown; // null: refused, the old text stays
        const char* refusal;
    } cases[] = {
        {NET_ETH_IP, "10.0.0.1", "10.0.0.1", nullptr},
        {NET_ETH_IP, "192.168.1.256", nullptr, "Not a valid address!"},
        {NET_ETH_IP, "192.168.100.1000", nullptr, "Not a valid address!"},
        {NET_ETH_IP, "10.0.0.1\nETH_DNS=6.6.6.6", nullptr, "Not a valid address!"},
        {NET_ETH_GATEWAY, "010.000.000.001", "10.0.0.1", nullptr},
        {NET_ETH_NETMASK, "255.0.255.0", nullptr, "Not a valid subnet mask!"},
        {NET_ETH_NETMASK, "255.255.0.0", "255.255.0.0", nullptr},
        {NET_ETH_DNS, "1.1.1.1", "1.1.1.1", nullptr},
        {NET_WIFI_IP, "172.16.0.20", "172.16.0.20", nullptr},
        {NET_WIFI_IP, "172.16.0", nullptr, "Not a valid address!"},
        {NET_WIFI_NETMASK, "255.255.255.128", "255.255.255.128", nullptr},
        {NET_WIFI_NETMASK, "255.255.255.127", nullptr, "Not a valid subnet mask!"},
        {NET_WIFI_GATEWAY, "172.16.0.1", "172.16.0.1", nullptr},
        {NET_WIFI_DNS, "9.9.9.9 ", nullptr, "Not a valid address!"},
    };
    for (const auto& c : cases) {
        hide_toast();
        const QString before = p().texts[c.field]->text();
        ASSERT_TRUE(type_field(c.field, c.typed)) << c.typed;
        if (c.shown) {
            EXPECT_EQ(p().texts[c.field]->text(), c.shown) << c.typed;
        } else {
            EXPECT_EQ(p().texts[c.field]->text(), before) << c.typed;
            EXPECT_TRUE(toast_says(c.refusal)) << c.typed;
        }
    }
    // A late answer to the opening questions leaves what the user changed.
    ui.engine->hooks.network_key(nullptr, "ETH_IP", "192.168.1.100");
    EXPECT_EQ(p().texts[NET_ETH_IP]->text(), "10.0.0.1");
    // Left unsent and opened again: the device's values.
    click(sys_page_parts().hosted_back);
    click(sys_page_parts().tiles[SYS_TILE_NETWORK]);
    EXPECT_TRUE(shows(NET_ETH_IP, "192.168.1.100"));
    // Both switches as the device answers them, before they are tapped: a
    // tap before its answer would be the user's, and keep DHCP on.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return p().eth_dhcp->isChecked() && p().wifi_dhcp->isChecked(); }, 3000));
    click(p().eth_dhcp);
    click(p().station);
    click(p().wifi_dhcp);
    for (const auto& c : cases) {
        if (c.shown) {
            ASSERT_TRUE(type_field(c.field, c.shown));
        }
    }

    hide_toast();
    click(p().eth_ok);
    EXPECT_TRUE(toast_says("Configuration saved!\nTake effect after reboot!"));
    EXPECT_TRUE(device_holds("ETH_IP", "10.0.0.1"));
    EXPECT_TRUE(device_holds("ETH_GATEWAY", "10.0.0.1"));
    EXPECT_TRUE(device_holds("ETH_NETMASK", "255.255.0.0"));
    EXPECT_TRUE(device_holds("ETH_DHCP", "off"));

    hide_toast();
    click(p().station_ok);
    EXPECT_TRUE(toast_says("Configuration saved!\nTake effect after reboot!"));
    EXPECT_TRUE(device_holds("WIFI_MODE", "sta"));
    EXPECT_TRUE(device_holds("WIFI_DHCP", "off"));
    EXPECT_TRUE(device_holds("WIFI_IP", "172.16.0.20"));
    EXPECT_TRUE(device_holds("WIFI_NETMASK", "255.255.255.128"));
    // The device's word on the mode moves the page, once nothing is edited.
    ASSERT_TRUE(QTest::qWaitFor([] { return p().station_panel->isVisible(); }, 3000));
    ui.engine->hooks.network_key(nullptr, "WIFI_MODE", "ap");
    EXPECT_TRUE(p().ap_panel->isVisible());
    EXPECT_FALSE(p().wifi_state->isVisible());
}

TEST_F(NetworkPageSimTest, TheAccessPointsKeyIsTypedBlindCheckedAndNeverKept) {
    hide_toast();
    type_secret(p().ap_key, "1234567");
    click(p().ap_ok);
    EXPECT_TRUE(toast_says("Password must be at least 8 characters!"));
    hide_toast();
    type_secret(p().ap_key, std::string(64, 'k').c_str()); // the entry holds 63
    EXPECT_EQ(p().ap_key->text().size(), 63u);
    hide_toast();
    ASSERT_TRUE(type_field(NET_AP_SSID, std::string(33, 's').c_str()));
    EXPECT_TRUE(toast_says("A network name is 1 to 32 bytes!"));
    ASSERT_TRUE(type_field(NET_AP_SSID, "FOH rig"));
    type_secret(p().ap_key, "stagekey");
    hide_toast();
    click(p().ap_ok);
    EXPECT_TRUE(toast_says("Configuration saved!\nTake effect after reboot!"));
    EXPECT_TRUE(p().ap_key->text().empty()) << "wiped once sent";
    EXPECT_TRUE(device_holds("AP_SSID", "FOH rig"));
    EXPECT_EQ(device_key("AP_KEY"), "") << "the device never tells a key";
}

// Names from the scan may hold anything: they are shown on one line, and
// one the device could not take as a value is refused, not sent.
TEST_F(NetworkPageSimTest, TheChoosersNamesAreShownSafelyAndJoinedByTheDevicesWord) {
    ASSERT_EQ(sim.command("wlan-clear"), "wlan-clear");
    ASSERT_EQ(sim.command("wlan-add Studio"), "wlan-add 1");
    ASSERT_EQ(sim.command("wlan-add Evil\\nETH_IP=6.6.6.6"), "wlan-add 2");
    click(p().station);
    click(p().wifi_state);
    ASSERT_TRUE(p().chooser->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([] { return list_count(p().networks) == 2; }, 3000));
    EXPECT_EQ(list_get(p().networks, 1)->text, QString::fromUtf8("Evil\xEF\xBF\xBD"
                                                                 "ETH_IP=6.6.6.6"));

    list_select(p().networks, 1);
    hide_toast();
    click(p().chooser_ok);
    EXPECT_TRUE(toast_says("This network name cannot be used!"));
    EXPECT_EQ(device_key("ETH_IP"), "192.168.1.100") << "nothing reached the device";

    list_select(p().networks, 0);
    type_secret(p().chooser_key, "studio-key");
    click(p().chooser_ok);
    EXPECT_FALSE(p().chooser->isVisible());
    EXPECT_TRUE(p().chooser_key->text().empty());
    // The name shows once the device says so, and the state with it.
    EXPECT_TRUE(QTest::qWaitFor([] { return p().station_ssid->text() == "Studio"; }, 3000));
    EXPECT_EQ(device_key("WIFI_STATE"), "up");
    EXPECT_EQ(device_key("STA_KEY"), "");
}

// Every secret typed on the surface (the AP key, a station key, the
// current and the new password, the lock password) is masked in the link's
// dump both ways, and kept nowhere once sent.
TEST_F(NetworkPageSimTest, NoSecretIsWrittenDownAnywhere) {
    std::FILE* dump = std::tmpfile();
    ui.link->dump_out = dump;
    ui.link->print_tx = ui.link->print_rx = true;
    const char* secrets[] = {"apsecret1", "stasecret2", "cur7Pwx", "pw123456"};

    type_secret(p().ap_key, secrets[0]);
    click(p().ap_ok);
    click(p().station);
    click(p().wifi_state);
    ASSERT_TRUE(QTest::qWaitFor([] { return list_count(p().networks) > 0; }, 3000));
    list_select(p().networks, 0);
    type_secret(p().chooser_key, secrets[1]);
    click(p().chooser_ok);
    const TextPair change[] = {{"CMD", "CHGPWD"}, {"PWD", secrets[2]}, {"NEWPWD", secrets[3]}};
    ASSERT_TRUE(send_text_pairs(*ui.engine, change, 3));
    const TextPair lock[] = {{"CMD", "CHGLOCK"}, {"PWD", secrets[3]}, {"LOCK", "OFF"}};
    ASSERT_TRUE(send_text_pairs(*ui.engine, lock, 3));
    QTest::qWait(500);
    EXPECT_TRUE(text_entry_box()->text().isEmpty()) << "the entry keeps no secret";

    ui.link->print_tx = ui.link->print_rx = false;
    ui.link->dump_out = stdout;
    std::fflush(dump);
    std::rewind(dump);
    std::string all;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, dump))
        all.append(buf, n);
    std::fclose(dump);
    ASSERT_NE(all.find("S: "), std::string::npos) << "the dump was written";
    for (const char* secret : secrets) {
        std::string hex;
        for (const char* c = secret; *c; ++c) {
            char h[3];
            std::snprintf(h, sizeof h, "%02X", static_cast<unsigned char>(*c));
            hex += h;
        }
        EXPECT_EQ(all.find(hex), std::string::npos) << secret << " is in the dump";
    }
}

} // namespace
