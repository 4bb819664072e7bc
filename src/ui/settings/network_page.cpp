/*
 * Builds the network settings page: a LAN section, and a Wi-Fi section whose AP or station panel
 * is chosen by two check boxes, plus the chooser that opens from the Wi-Fi state button. On every
 * showing, ask_device clears the edited flags and sends three text queries. The answers come back
 * one key at a time through the engine hook into apply_key, which fills a control only while its
 * edited flag is false and then calls refresh to grey the DHCP fields and swap the panels. User
 * edits go through the text entry, are checked, set the edited flag and are sent only by the
 * section's OK button as key/value pairs. All state lives in g, which create resets; g.alive
 * guards hooks that fire after the page is gone.
 */
#include "ui/settings/network_page.h"

#include "core/i18n/i18n.h"
#include "core/net/net_address.h"
#include "core/protocol/engine.h"
#include "core/protocol/text_command.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/settings/dialog_parts.h"
#include "ui/settings/network_chooser.h"
#include "ui/settings/secret_field.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/press_watch.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <string>

namespace {

constexpr int CAPTION_WIDTH = 160;
constexpr int FIELD_WIDTH = 220;
constexpr int FIELD_HEIGHT = 40;
constexpr int OK_WIDTH = 120;
constexpr int NOTICE_MS = 2000;

// The kind picks the check in field_entered: addresses and masks are parsed and rewritten from the
// parsed number, and names go through net_ssid_ok.
enum FieldKind { KIND_ADDRESS, KIND_MASK, KIND_NAME };

struct FieldDesc {
    const char* key;
    const char* caption;
    const char* initial;
    FieldKind kind;
};

// Indexed by NetworkField, so the order must match the enum. key is both the device key matched in
// apply_key and the one the OK handlers send; initial is shown until an answer replaces it.
constexpr FieldDesc FIELDS[NET_FIELDS] = {
    {"ETH_IP", "IP address:", "0.0.0.0", KIND_ADDRESS},
    {"ETH_NETMASK", "Subnet mask:", "0.0.0.0", KIND_MASK},
    {"ETH_GATEWAY", "Gateway:", "0.0.0.0", KIND_ADDRESS},
    {"ETH_DNS", "DNS:", "8.8.8.8", KIND_ADDRESS},
    {"WIFI_IP", "IP address:", "0.0.0.0", KIND_ADDRESS},
    {"WIFI_NETMASK", "Subnet mask:", "0.0.0.0", KIND_MASK},
    {"WIFI_GATEWAY", "Gateway:", "0.0.0.0", KIND_ADDRESS},
    {"WIFI_DNS", "DNS:", "8.8.8.8", KIND_ADDRESS},
    {"AP_SSID", "SSID:", "", KIND_NAME},
};
// Each interface's four address rows run on from its first index (Ethernet 0 to 3, Wi-Fi 4 to 7);
// every first..first+ADDRESS_ROWS loop depends on that order.
constexpr int ETH_FIRST = NET_ETH_IP, WIFI_FIRST = NET_WIFI_IP, ADDRESS_ROWS = 4;

// The device's keys are asked for in three texts; secrets are never asked
// for, since they are never shown.
constexpr const char* QUERIES[] = {
    "ETH_DHCP=\nETH_IP=\nETH_NETMASK=\nETH_GATEWAY=\nETH_DNS=\n",
    "AP_SSID=\nSTA_SSID=\nAPIP=\nDOMAIN=\n",
    "WIFI_MODE=\nWIFI_DHCP=\nWIFI_IP=\nWIFI_NETMASK=\nWIFI_GATEWAY=\nWIFI_DNS=\nWIFI_STATE=\n",
};

// Controls the user changed since the page was shown: the device's answers
// leave them alone until the next showing.
struct Edited {
    bool field[NET_FIELDS] = {};
    bool eth_dhcp = false;
    bool wifi_dhcp = false;
    // One flag covers both the AP and the Station box.
    bool mode = false;
};

struct NetworkPage {
    NetworkPageParts parts;
    QPointer<PageFrame> alive;
    ImageLabel* wifi_icon = nullptr;
    // The AP address and domain arrive as separate answers, so both are kept and show_ap_info
    // joins them each time either changes.
    QString apip, domain;
    Edited edited;
} g;

QString tr_text(const char* key) {
    return QString::fromUtf8(i18n_text(key));
}

void notice(const char* english, std::uint16_t colour) {
    show_toast(tr_text(english), colour, NOTICE_MS);
}

QString field_text(int f) {
    return g.parts.texts[f]->text();
}

void set_field(int f, const QString& text) {
    g.parts.texts[f]->setText(text);
}

// DHCP boxes grey their four fields; the mode shows its panel.
void refresh() {
    // For each interface a checked DHCP box greys and disables its four fields, so field_clicked
    // ignores taps on them; an unchecked box makes them white and enabled again.
    for (const auto& [box, first] :
         {std::pair{g.parts.eth_dhcp, ETH_FIRST}, std::pair{g.parts.wifi_dhcp, WIFI_FIRST}}) {
        const bool automatic = box->isChecked();
        for (int f = first; f < first + ADDRESS_ROWS; ++f) {
            auto* field = static_cast<Box*>(g.parts.fields[f]);
            BoxStyle s = field->style_record();
            s.bg_color = automatic ? ui_color::GREY_TEXT : ui_color::WHITE;
            field->set_style_record(s);
            field->setEnabled(!automatic);
        }
    }
    // In AP mode the station panel and the Wi-Fi state button are hidden, so the chooser cannot be
    // opened from there.
    const bool ap = g.parts.ap->isChecked();
    g.parts.ap_panel->setVisible(ap);
    g.parts.station_panel->setVisible(!ap);
    g.parts.wifi_state->setVisible(!ap);
}

void set_wifi_state(bool up) {
    g.wifi_icon->set_image(up ? "res/setting/png_icon_wifi_conn.png"
                              : "res/setting/png_icon_wifi_disconn.png",
                           up ? ui_color::SUCCESS : ui_color::FAILURE);
}

void set_mode(bool station) {
    // The two boxes are kept exclusive here rather than by a button group; set_mode(false) means
    // AP.
    g.parts.ap->setChecked(!station);
    g.parts.station->setChecked(station);
}

void show_ap_info() {
    g.parts.ap_info->setText(
        QStringLiteral("IP: ") + g.apip + QStringLiteral("\nURL: ") +
        (g.domain.isEmpty() ? QString() : QStringLiteral("http://%1/").arg(g.domain)));
}

void apply_key(const char* key, const char* value) {
    if (!g.alive) return;
    const QString v = QString::fromUtf8(value);
    // For the DHCP boxes any value but exactly "off" counts as on, so "on" and "1" both check the
    // box.
    const bool on = std::strcmp(value, "off") != 0;
    // A field key sets its field only if the user has not edited it, then refreshes and returns
    // without trying the other keys.
    for (int f = 0; f < NET_FIELDS; ++f)
        if (std::strcmp(key, FIELDS[f].key) == 0) {
            if (!g.edited.field[f]) set_field(f, v);
            return refresh();
        }
    if (std::strcmp(key, "ETH_DHCP") == 0) {
        if (!g.edited.eth_dhcp) g.parts.eth_dhcp->setChecked(on);
    } else if (std::strcmp(key, "WIFI_DHCP") == 0) {
        if (!g.edited.wifi_dhcp) g.parts.wifi_dhcp->setChecked(on);
    } else if (std::strcmp(key, "WIFI_MODE") == 0) {
        if (!g.edited.mode) set_mode(std::strcmp(value, "sta") == 0);
    } else if (std::strcmp(key, "STA_SSID") == 0) {
        // STA_SSID, WIFI_STATE, APIP and DOMAIN have no edited flag because none of them can be
        // edited here; the station name comes only from the device.
        g.parts.station_ssid->setText(v);
    } else if (std::strcmp(key, "WIFI_STATE") == 0) {
        // Only the exact value "up" shows connected; anything else shows disconnected.
        set_wifi_state(std::strcmp(value, "up") == 0);
    } else if (std::strcmp(key, "APIP") == 0) {
        g.apip = v;
        show_ap_info();
    } else if (std::strcmp(key, "DOMAIN") == 0) {
        g.domain = v;
        show_ap_info();
    }
    refresh();
}

void ask_device() {
    // Clearing the flags first lets the coming answers overwrite every control; with no engine the
    // page keeps what it shows.
    g.edited = {};
    Engine* e = ui_context().engine;
    if (!e) return;
    for (const char* q : QUERIES)
        send_text_query(*e, q);
}

// dialog_send's result is dropped here, so callers carry on the same way whether or not the send
// went out.
void send(const TextPair* pairs, int n) {
    dialog_send(pairs, n, "These settings cannot be sent!");
}

// ---- the user's changes ----

void field_entered(QWidget*, std::uint16_t, int, void* user, const char* text) {
    // The field index travels in the user pointer that value_field set.
    const int f = static_cast<int>(reinterpret_cast<std::intptr_t>(user));
    QString taken = QString::fromUtf8(text);
    // A refused value leaves both the field and its edited flag as they were.
    if (FIELDS[f].kind == KIND_NAME) {
        if (!net_ssid_ok(text)) return dialog_refuse("A network name is 1 to 32 bytes!");
    } else {
        std::uint32_t ip = 0;
        if (!net_ipv4_parse(text, &ip)) return dialog_refuse("Not a valid address!");
        if (FIELDS[f].kind == KIND_MASK && !net_mask_ok(ip))
            return dialog_refuse("Not a valid subnet mask!");
        char canonical[NET_ADDRESS_TEXT];
        // The shown text is rebuilt from the parsed number, so what is later sent is
        // net_ipv4_text's form, not the typed text.
        net_ipv4_text(ip, canonical);
        taken = QString::fromLatin1(canonical);
    }
    // Only an accepted value marks the field, so later answers leave it until the next showing.
    g.edited.field[f] = true;
    set_field(f, taken);
}

void field_clicked(QWidget* w, void* user) {
    // Fields greyed by DHCP are disabled, so taps on them open nothing.
    if (!w->isEnabled()) return;
    const int f = static_cast<int>(reinterpret_cast<std::intptr_t>(user));
    // A name may be 32 bytes: the box takes more, so that a longer one is
    // refused, not cut.
    const std::uint16_t longer = FIELDS[f].kind == KIND_NAME ? ENTRY_LONG : 0;
    // The entry opens on the field's current text, and its result comes back through
    // field_entered.
    text_entry_open(field_entered, QRect(), w, ENTRY_CODE_FREE_TEXT, ENTRY_TOUCH_ACCEPTS | longer,
                    user, field_text(f));
}

void dhcp_clicked(QAbstractButton* box, int first, bool* edited) {
    *edited = true;
    if (box->isChecked())
        for (int f = first; f < first + ADDRESS_ROWS; ++f) {
            set_field(f, QStringLiteral("0.0.0.0"));
            g.edited.field[f] = true;
        }
    refresh();
}

// The four address fields after a DHCP switch, as pairs for a set.
void address_pairs(TextPair* out, int first, std::string* values) {
    // The strings are written into the caller's values array, which lives until the caller's send
    // returns.
    for (int k = 0; k < ADDRESS_ROWS; ++k) {
        values[k] = field_text(first + k).toStdString();
        out[k] = {FIELDS[first + k].key, values[k]};
    }
}

void eth_ok() {
    std::string values[ADDRESS_ROWS];
    // Pair 0 is the DHCP switch and pairs 1 to 4 are the Ethernet fields filled by address_pairs,
    // five pairs in all.
    TextPair pairs[1 + ADDRESS_ROWS] = {{"ETH_DHCP", g.parts.eth_dhcp->isChecked() ? "on" : "off"}};
    address_pairs(pairs + 1, ETH_FIRST, values);
    send(pairs, 1 + ADDRESS_ROWS);
}

void ap_ok() {
    const std::string& key = g.parts.ap_key->text();
    // A key shorter than NET_KEY_MIN is refused before the name is checked, so ap_ok sends nothing
    // with a short key.
    if (key.size() < NET_KEY_MIN) return dialog_refuse("Password must be at least 8 characters!");
    const std::string ssid = field_text(NET_AP_SSID).toStdString();
    if (!net_ssid_ok(ssid)) return dialog_refuse("A network name is 1 to 32 bytes!");
    const TextPair pairs[] = {{"WIFI_MODE", "ap"}, {"AP_SSID", ssid}, {"AP_KEY", key}};
    send(pairs, 3);
    // The key is wiped after the send, whatever its outcome.
    g.parts.ap_key->clear();
}

void station_ok() {
    std::string values[ADDRESS_ROWS];
    // Mode, DHCP, then the four Wi-Fi fields: six pairs. The station's name and key are sent by
    // the chooser, not here.
    TextPair pairs[2 + ADDRESS_ROWS] = {
        {"WIFI_MODE", "sta"}, {"WIFI_DHCP", g.parts.wifi_dhcp->isChecked() ? "on" : "off"}};
    address_pairs(pairs + 2, WIFI_FIRST, values);
    send(pairs, 2 + ADDRESS_ROWS);
}

// ---- building ----

QWidget* value_field(QWidget* parent, int f) {
    auto* field = new Box(parent);
    field->set_style_record({255, ui_color::WHITE, 6, 0, ui_color::WHITE, 255});
    field->setFixedSize(FIELD_WIDTH, FIELD_HEIGHT);
    auto* row = new QHBoxLayout(field);
    row->setContentsMargins(4, 4, 4, 4);
    auto* text = new QLabel(QString::fromUtf8(FIELDS[f].initial), field);
    text->setFont(font_of_size(18));
    text->setStyleSheet("color: black;");
    // The label passes clicks through to the box, which click_watch watches.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(text);
    // The field index is carried as the user pointer and read back in field_clicked and
    // field_entered.
    click_watch(field, field_clicked, reinterpret_cast<void*>(static_cast<std::intptr_t>(f)));
    g.parts.fields[f] = field;
    g.parts.texts[f] = text;
    return field;
}

QCheckBox* check_box(QWidget* parent, const char* english) {
    auto* b = new QCheckBox(tr_text(english), parent);
    b->setFont(font_of_size(18));
    b->setStyleSheet("QCheckBox { color: white; } QCheckBox::indicator { width: 28px; height: "
                     "28px; }");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* caption(QWidget* parent, const char* english) {
    QLabel* l = dialog_label(parent, english, 18);
    l->setFixedWidth(CAPTION_WIDTH);
    return l;
}

QAbstractButton* ok_button(QWidget* parent, void (*action)()) {
    QAbstractButton* b = dialog_button(parent, "OK", OK_WIDTH, FIELD_HEIGHT + 4);
    QObject::connect(b, &QAbstractButton::clicked, action);
    return b;
}

// The DHCP box and the four address rows from first.
void address_rows(QWidget* parent, QVBoxLayout* column, int first, QAbstractButton** dhcp) {
    auto* box = check_box(parent, "Obtain an IP address automatically");
    // Checked by default, so the fields start greyed until the device answers.
    box->setChecked(true);
    *dhcp = box;
    column->addWidget(box);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    for (int k = 0; k < ADDRESS_ROWS; ++k) {
        grid->addWidget(caption(parent, FIELDS[first + k].caption), k, 0);
        grid->addWidget(value_field(parent, first + k), k, 1);
    }
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
}

QWidget* section(QWidget* parent, const char* title, QVBoxLayout** column) {
    auto* s = new Box(parent);
    s->set_style_record({0, 0, 8, 1, ui_color::LIGHT_BORDER, 255});
    *column = new QVBoxLayout(s);
    (*column)->setContentsMargins(16, 12, 16, 16);
    (*column)->setSpacing(10);
    (*column)->addWidget(dialog_label(s, title, 22));
    return s;
}

QWidget* lan_section(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* s = section(parent, "LAN", &column);
    address_rows(s, column, ETH_FIRST, &g.parts.eth_dhcp);
    g.parts.eth_ok = ok_button(s, eth_ok);
    column->addWidget(g.parts.eth_ok, 0, Qt::AlignRight);
    column->addStretch(1);
    return s;
}

QWidget* ap_panel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    grid->addWidget(caption(panel, "SSID:"), 0, 0);
    grid->addWidget(value_field(panel, NET_AP_SSID), 0, 1);
    grid->addWidget(caption(panel, "Password:"), 1, 0);
    g.parts.ap_key = new SecretField(panel, secret_key_check, true);
    g.parts.ap_key->setFixedWidth(FIELD_WIDTH);
    grid->addWidget(g.parts.ap_key, 1, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    g.parts.ap_ok = ok_button(panel, ap_ok);
    column->addWidget(g.parts.ap_ok, 0, Qt::AlignRight);
    auto* info = new Box(panel);
    info->set_style_record({255, ui_color::GREY_TEXT, 6, 0, ui_color::WHITE, 255});
    auto* info_row = new QVBoxLayout(info);
    g.parts.ap_info = dialog_label(info, "", 18);
    info_row->addWidget(g.parts.ap_info);
    column->addWidget(info);
    column->addStretch(1);
    return panel;
}

QWidget* station_panel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(caption(panel, "SSID:"));
    g.parts.station_ssid = dialog_label(panel, "", 18);
    row->addWidget(g.parts.station_ssid, 1);
    column->addLayout(row);
    address_rows(panel, column, WIFI_FIRST, &g.parts.wifi_dhcp);
    g.parts.station_ok = ok_button(panel, station_ok);
    column->addWidget(g.parts.station_ok, 0, Qt::AlignRight);
    column->addStretch(1);
    return panel;
}

QWidget* wireless_section(QWidget* parent) {
    QVBoxLayout* column = nullptr;
    QWidget* s = section(parent, "Wireless LAN", &column);
    auto* modes = new QHBoxLayout;
    auto* ap = check_box(s, "AP");
    auto* station = check_box(s, "Station");
    g.parts.ap = ap;
    g.parts.station = station;
    modes->addWidget(ap);
    modes->addWidget(station);
    modes->addStretch(1);
    // A flat button holds the connection icon; the icon lets taps through, so a tap on it opens
    // the chooser.
    auto* state = new QPushButton(s);
    state->setFlat(true);
    state->setFixedSize(48, 48);
    state->setFocusPolicy(Qt::NoFocus);
    g.wifi_icon = new ImageLabel(state);
    g.wifi_icon->setGeometry(4, 4, 40, 40);
    g.wifi_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    g.parts.wifi_state = state;
    modes->addWidget(state);
    column->addLayout(modes);
    g.parts.ap_panel = ap_panel(s);
    g.parts.station_panel = station_panel(s);
    column->addWidget(g.parts.ap_panel);
    column->addWidget(g.parts.station_panel);
    // The section starts in AP mode and disconnected until answers say otherwise.
    set_mode(false);
    set_wifi_state(false);
    // Either box marks the mode edited; tapping the box that is already checked keeps it checked,
    // because set_mode checks it again.
    for (QAbstractButton* b : {g.parts.ap, g.parts.station})
        QObject::connect(b, &QAbstractButton::clicked, [b] {
            g.edited.mode = true;
            set_mode(b == g.parts.station);
            refresh();
        });
    QObject::connect(state, &QAbstractButton::clicked, [] { network_chooser_open(); });
    return s;
}

void create(PageFrame* page, int) {
    // Resets every flag and pointer, so nothing from an earlier build of the page stays in g.
    g = NetworkPage{};
    g.parts.page = page;
    g.alive = page;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(8, 0, 8, 8);
    row->setSpacing(16);
    row->addWidget(lan_section(page), 1);
    row->addWidget(wireless_section(page), 1);
    QObject::connect(g.parts.eth_dhcp, &QAbstractButton::clicked,
                     [] { dhcp_clicked(g.parts.eth_dhcp, ETH_FIRST, &g.edited.eth_dhcp); });
    QObject::connect(g.parts.wifi_dhcp, &QAbstractButton::clicked,
                     [] { dhcp_clicked(g.parts.wifi_dhcp, WIFI_FIRST, &g.edited.wifi_dhcp); });
    // The chooser is built after the sections and writes its own parts into g.parts.
    network_chooser_build(page, g.parts);
    show_ap_info();
    refresh();
}

void on_show(PageFrame*) {
    // Each showing starts with the chooser closed and the AP key wiped, then asks the device for
    // fresh values.
    network_chooser_close();
    g.parts.ap_key->clear();
    ask_device();
    refresh();
}

void on_hide(PageFrame*) {
    network_chooser_close();
    g.parts.ap_key->clear();
}

} // namespace

void network_page_wire(Engine& engine) {
    engine.hooks.network_key = [](void*, const char* key, const char* value) {
        apply_key(key, value);
    };
    // On a refusal only a notice is shown. On success the page asks again if it is visible, and
    // that clears the edited flags, so the device's values replace the typed ones.
    engine.hooks.network_saved = [](void*, bool saved) {
        if (!g.alive) return;
        if (!saved) return notice("The device refused these settings!", ui_color::FAILURE);
        notice("Configuration saved!\nTake effect after reboot!", ui_color::SUCCESS);
        // What the device holds now, not what was typed.
        if (g.parts.page->isVisible()) ask_device();
    };
    // Scan names that arrive after the page is gone are dropped.
    engine.hooks.wlan_network = [](void*, const char* name) {
        if (g.alive) network_chooser_add(name);
    };
}

const NetworkPageParts& network_page_parts() {
    return g.parts;
}

const PageDesc PAGE_DESC_NETWORK = {
    PAGE_NETWORK, "network", create,  on_hide, on_show, nullptr,
    nullptr,      nullptr,   nullptr, nullptr, nullptr, nullptr,
};
