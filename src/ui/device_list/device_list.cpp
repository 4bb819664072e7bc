/*
 * Shows a modal overlay listing the mixers found by discovery, and lets the user check one row and
 * connect to it, or leave with "Demo". device_list_open clears the link's UDP target and tells the
 * engine the list is open. It builds the overlay once and schedules the first discovery; later
 * runs come from Refresh. All state lives in g_state: the overlay (a QPointer), plus the rows
 * widget and its layout, which refresh_list fills with checkable DeviceRows. Connect aims the link
 * at the checked row's address and requests every parameter with names. Both Connect and Demo
 * leave through close_list, which tells the engine the list has closed.
 */
#include "ui/device_list/device_list.h"

#include "core/i18n/i18n.h"
#include "core/link/device_link.h"
#include "core/link/discovery.h"
#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/share_size.h"
#include "ui/toolkit/styled_button.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>

#include <arpa/inet.h>

namespace {

// One found device: its name, and its address in grey brackets (or the
// address alone, white, when the device has no name).
class DeviceRow : public QAbstractButton {
  public:
    DeviceRow(QWidget* parent, const DiscoveredDevice& d)
        : QAbstractButton(parent), address(d.address) {
        setCheckable(true);
        setFixedHeight(44);
        name_ = QString::fromUtf8(d.name);
        // The buffer starts empty, so if inet_ntop fails the row shows no address text. The
        // address is used as an in_addr value, that is, in network byte order.
        char dotted[INET_ADDRSTRLEN] = "";
        in_addr a{d.address};
        inet_ntop(AF_INET, &a, dotted, sizeof dotted);
        address_text_ = QString::fromLatin1(dotted);
        setText(name_);
    }
    const std::uint32_t address;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(),
                   rgb565(isChecked() ? ui_color::DEVICE_ROW_CHECKED : ui_color::RAISED_BOTTOM));
        QRect r = rect().adjusted(8, 0, -8, 0);
        p.setFont(font_20());
        if (name_.isEmpty()) {
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, address_text_);
            return;
        }
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, name_);
        // The grey address starts 1 px after the name's width measured in font_20, the font the
        // name is drawn in.
        r.setLeft(r.left() + QFontMetrics(font_20()).horizontalAdvance(name_) + 1);
        p.setFont(font_16());
        p.setPen(rgb565(ui_color::GREY_TEXT));
        p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("(%1)").arg(address_text_));
    }

  private:
    QString name_, address_text_;
};

struct DeviceListState {
    QPointer<ModalLayer> overlay;
    // This is a plain pointer. close_list nulls it, and connect_clicked relies on that to do
    // nothing after closing.
    QWidget* rows = nullptr; // the list's column of rows
    QVBoxLayout* rows_layout = nullptr;
};

DeviceListState g_state;

void close_list() {
    // Deletion is deferred because close_list runs from clicks on buttons inside the overlay.
    if (g_state.overlay) g_state.overlay->deleteLater();
    g_state.overlay = nullptr;
    g_state.rows = nullptr;
    if (Engine* e = ui_context().engine) engine_set_device_list_open(*e, false);
}

// Makes the checks exclusive. Clicking an already checked row toggles it off, and then
// setChecked(true) re-checks it, so a checked row stays checked.
void row_clicked(DeviceRow* clicked) {
    for (DeviceRow* r : g_state.rows->findChildren<DeviceRow*>())
        r->setChecked(r == clicked);
}

// With no row checked nothing happens and the list stays open. Only the first checked row is used.
void connect_clicked() {
    if (!g_state.rows) return;
    for (DeviceRow* r : g_state.rows->findChildren<DeviceRow*>()) {
        if (!r->isChecked()) continue;
        UiContext& ui = ui_context();
        if (ui.engine) link_set_udp_target(*ui.engine->link, r->address);
        if (ui.store) param_request_all_with_names(*ui.store);
        close_list();
        return;
    }
}

// Runs one discovery into the open list (what Refresh does).
void refresh_list() {
    // This also stops a scheduled first discovery that fires after the list has closed.
    if (!g_state.overlay) return;
    // Old rows are deleted outright. The stretch item stays, because it is not a DeviceRow.
    for (DeviceRow* r : g_state.rows->findChildren<DeviceRow*>())
        delete r;
    const UiContext& ui = ui_context();
    // The array is reused by every run. A count of zero or less adds no rows.
    static DiscoveredDevice found[DISCOVERY_MAX_DEVICES];
    const int n =
        discover_on_host(ui.discover_adapter, ui.discovery_port, found, DISCOVERY_MAX_DEVICES);
    for (int i = 0; i < n; ++i) {
        auto* row = new DeviceRow(g_state.rows, found[i]);
        // Each row goes in before the layout's last item, the stretch, so rows stack from the top.
        g_state.rows_layout->insertWidget(g_state.rows_layout->count() - 1, row);
        // The rows widget is already visible, so a row added later must be shown explicitly.
        row->show();
        QObject::connect(row, &QAbstractButton::clicked, [row] { row_clicked(row); });
    }
}

GradButton* list_button(QWidget* parent, const char* text, int min_w, int min_h) {
    auto* b = grad_button_create(parent);
    b->setFont(font_16());
    button_set_text(b, QString::fromUtf8(i18n_text(text)));
    b->setMinimumSize(min_w, min_h);
    return b;
}

void build_overlay() {
    QWidget* top = ui_top_layer();
    // It swallows every press aimed at the pages beneath.
    auto* overlay = new ModalLayer(top, 204);
    auto* center = new QVBoxLayout(overlay);
    center->setAlignment(Qt::AlignCenter);
    auto* panel = new Box(overlay);
    panel->set_style_record({255, ui_color::BLACK, 8, 2, ui_color::SUCCESS, 255});
    keep_share_of(panel, overlay, 35, 0);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 8, 8, 8);
    auto* title = new QLabel(QString::fromUtf8(i18n_text("Device List:")), panel);
    white_text(title);
    title->setFont(font_20());
    header->addWidget(title);
    header->addStretch(1);
    GradButton* refresh = list_button(panel, "Refresh", 64, 32);
    header->addWidget(refresh);
    column->addLayout(header);

    auto* scroll = new QScrollArea(panel);
    scroll->setFixedHeight(200);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::Box);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { border: 1px solid rgba(255,255,255,102); }"));
    // The rows area is painted in the panel's black: left unpainted it would
    // show whatever the pages beneath last drew there.
    QPalette black = scroll->palette();
    black.setColor(QPalette::Window, rgb565(ui_color::BLACK));
    scroll->viewport()->setPalette(black);
    scroll->viewport()->setAutoFillBackground(true);
    auto* rows = new QWidget(scroll);
    rows->setPalette(black);
    rows->setAutoFillBackground(true);
    auto* rows_layout = new QVBoxLayout(rows);
    rows_layout->setContentsMargins(0, 0, 0, 0);
    rows_layout->setSpacing(1);
    // This stretch must stay the last item, because refresh_list inserts rows in front of it.
    rows_layout->addStretch(1);
    scroll->setWidget(rows);
    column->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    GradButton* connect = list_button(panel, "Connect", 80, 40);
    buttons->addWidget(connect);
    buttons->addStretch(1);
    GradButton* demo = list_button(panel, "Demo", 80, 40);
    buttons->addWidget(demo);
    buttons->addStretch(1);
    column->addLayout(buttons);
    center->addWidget(panel, 0, Qt::AlignCenter);

    QObject::connect(refresh, &QAbstractButton::clicked, [] { refresh_list(); });
    QObject::connect(connect, &QAbstractButton::clicked, [] { connect_clicked(); });
    QObject::connect(demo, &QAbstractButton::clicked, [] { close_list(); });
    g_state.overlay = overlay;
    g_state.rows = rows;
    g_state.rows_layout = rows_layout;
    overlay->show();
    overlay->raise();
}

} // namespace

// The engine and link changes happen on every call, even when the list is already open.
void device_list_open() {
    UiContext& ui = ui_context();
    if (ui.engine) {
        link_set_udp_target(*ui.engine->link, 0);
        engine_set_device_list_open(*ui.engine, true);
    }
    // An open list is only raised. No new discovery is scheduled.
    if (g_state.overlay) {
        g_state.overlay->raise();
        return;
    }
    if (!ui_top_layer()) return;
    build_overlay();
    // The first discovery runs once the list is on screen; not at all when
    // the list closed before then.
    run_later([](void*, void*) { refresh_list(); }, nullptr, nullptr, 100);
}

bool device_list_is_open() {
    return g_state.overlay != nullptr;
}
QWidget* device_list_overlay() {
    return g_state.overlay;
}
