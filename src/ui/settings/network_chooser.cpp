/*
 * Builds a modal chooser on the network page that lists the Wi-Fi names the device reports, lets
 * the user pick one and type a key, and sends a station setup. network_chooser_build must run
 * first: it resets the single shared state g and points it at the page's parts, and open, close
 * and add all return early while the layer is gone. Opening clears the key, shows the layer and
 * asks the engine for a scan; each answer comes in through network_chooser_add, which keeps the
 * raw name by row and lists a displayable copy. join reads the chosen row back from the raw list,
 * so the name sent is the one received, not the one displayed.
 */
#include "ui/settings/network_chooser.h"

#include "core/net/net_address.h"
#include "core/protocol/engine.h"
#include "core/protocol/text_command.h"
#include "ui/frame/ui_context.h"
#include "ui/settings/dialog_parts.h"
#include "ui/settings/secret_field.h"
#include "ui/widgets/scroll_list.h"

#include <QBoxLayout>
#include <QPointer>

#include <string>
#include <vector>

namespace {

constexpr int BOX_WIDTH = 520;
constexpr int LIST_HEIGHT = 260;
constexpr int ROW_PX = 44;
constexpr int BUTTON_WIDTH = 80;
constexpr int BUTTON_HEIGHT = 44;
// Once this many names are held, later scan answers are dropped until a refresh empties the list.
constexpr std::size_t NAMES_MAX = 255; // what one scan answer can hold

struct Chooser {
    NetworkPageParts* parts = nullptr;
    QPointer<ModalLayer> layer;
    // Row k of the list is names[k]: refresh_list clears both together and network_chooser_add
    // appends to both together.
    std::vector<std::string> names; // as the device sent them, by row
} g;

// Control characters shown as U+FFFD: a name is one line on screen.
QString shown(const std::string& name) {
    QString s = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    // Each UTF-16 unit below 0x20, or equal to 0x7F, is replaced; a name "a\nb" shows as a,
    // U+FFFD, b on one line.
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(0xFFFD);
    return s;
}

// Both the names and the rows are emptied before the scan is asked for, so its answers start at
// row 0; with no engine the list just stays empty.
void refresh_list() {
    g.names.clear();
    list_clear(g.parts->networks);
    if (Engine* e = ui_context().engine) request_wlan_scan(*e);
}

void join() {
    const int row = list_selected(g.parts->networks);
    // No row chosen (-1), or a row past the names, closes the chooser without sending.
    if (row < 0 || row >= static_cast<int>(g.names.size())) return network_chooser_close();
    const std::string& name = g.names[static_cast<std::size_t>(row)];
    if (!net_ssid_ok(name)) return dialog_refuse("This network name cannot be used!");
    // Open networks have no key; others 8 to 63 characters.
    const TextPair pairs[] = {
        {"WIFI_MODE", "sta"}, {"STA_SSID", name}, {"STA_KEY", g.parts->chooser_key->text()}};
    // On a failed send the chooser stays open with the key still typed, so the user can try again;
    // on success, closing also wipes the key.
    if (!dialog_send(pairs, 3, "These settings cannot be sent!")) return;
    // The station's name is shown once the device answers with it.
    network_chooser_close();
}

} // namespace

void network_chooser_build(QWidget* page, NetworkPageParts& parts) {
    // A fresh build drops any names and parts kept from an earlier page.
    g = Chooser{};
    g.parts = &parts;
    // The layer's callback closes the chooser by the same path as Cancel.
    auto* layer = new ModalLayer(page, 153, [](ModalLayer*, void*) { network_chooser_close(); });
    layer->hide();
    g.layer = layer;
    parts.chooser = layer;
    Box* box = dialog_box(layer, BOX_WIDTH, 12);
    box->set_style_record({255, ui_color::DARK_PANEL, 8, 2, ui_color::SUCCESS, 255});
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    auto* head = new QHBoxLayout;
    head->addWidget(dialog_label(box, "SSID List:", 20), 1);
    parts.refresh = dialog_button(box, "Refresh", 64 + 32, BUTTON_HEIGHT);
    head->addWidget(parts.refresh);
    column->addLayout(head);
    parts.networks = list_create(box);
    list_set_row_height(parts.networks, ROW_PX);
    parts.networks->setFixedHeight(LIST_HEIGHT);
    list_set_cb(
        parts.networks,
        [](ScrollList* l, int index, ScrollItem* item, void*) {
            // A tap on a row selects it, and join reads that selection; a null item changes
            // nothing.
            if (item) list_select(l, index);
        },
        nullptr);
    column->addWidget(parts.networks);
    auto* key_row = new QHBoxLayout;
    key_row->addWidget(dialog_label(box, "Password:", 20));
    parts.chooser_key = new SecretField(box, secret_key_check, true);
    key_row->addWidget(parts.chooser_key, 1);
    column->addLayout(key_row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    parts.chooser_cancel = dialog_button(box, "Cancel", BUTTON_WIDTH, BUTTON_HEIGHT);
    parts.chooser_ok = dialog_button(box, "OK", BUTTON_WIDTH, BUTTON_HEIGHT);
    buttons->addWidget(parts.chooser_cancel);
    buttons->addWidget(parts.chooser_ok);
    column->addLayout(buttons);
    QObject::connect(parts.refresh, &QAbstractButton::clicked, refresh_list);
    QObject::connect(parts.chooser_cancel, &QAbstractButton::clicked, network_chooser_close);
    QObject::connect(parts.chooser_ok, &QAbstractButton::clicked, join);
}

void network_chooser_open() {
    // Before network_chooser_build, or once the layer is destroyed, opening does nothing.
    if (!g.layer) return;
    g.parts->chooser_key->clear();
    dialog_show(g.layer);
    refresh_list();
}

void network_chooser_close() {
    if (!g.layer) return;
    g.parts->chooser_key->clear();
    g.layer->hide();
}

void network_chooser_add(const char* name) {
    // Names that arrive with no chooser built, or past the cap, are dropped.
    if (!g.layer || g.names.size() >= NAMES_MAX) return;
    g.names.emplace_back(name);
    list_insert(g.parts->networks, -1, shown(g.names.back()), nullptr);
}
