/*
 * Opens a modal popup of colour swatches for one channel and writes the picked colour number into
 * that channel's colour parameter. colour_picker_open closes any open popup, records the channel
 * in the file-wide g_picker, builds a dim ModalLayer holding a panel of swatches in rows of six
 * plus a "CLR" button, and places it at the given point. Each swatch and CLR click goes through
 * choose, which writes the value (0 for CLR) and then closes. A click on the dim layer only
 * closes.
 */
#include "ui/colour/colour_picker.h"

#include "core/channels/channel_colour.h"
#include "core/i18n/i18n.h"
#include "core/params/channel_code.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/overlays.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// A 64 x 64 swatch of one colour.
class Swatch : public QAbstractButton {
  public:
    Swatch(QWidget* parent, std::uint16_t colour) : QAbstractButton(parent), colour_(colour) {
        setFixedSize(64, 64);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), rgb565(colour_)); }

  private:
    std::uint16_t colour_;
};

void choose(unsigned value);

// The pointer mark at the container's left: a square turned on its corner.
class PointerMark : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPolygonF diamond({QPointF(0, height() / 2.0), QPointF(width() / 2.0, 0),
                                 QPointF(width(), height() / 2.0),
                                 QPointF(width() / 2.0, height())});
        p.setBrush(rgb565(ui_color::DARK_PANEL));
        p.setPen(Qt::NoPen);
        p.drawPolygon(diamond);
        // Only the two left edges are outlined, because the right half of the diamond lies under
        // the panel.
        p.setPen(QPen(rgb565(ui_color::GREY_TEXT), 2));
        p.drawLine(diamond[0], diamond[1]);
        p.drawLine(diamond[3], diamond[0]);
    }
};

// The single open popup and the channel it writes to. A second open replaces the first, because
// colour_picker_open closes the old one before filling these fields.
struct Picker {
    QPointer<ModalLayer> layer;
    ChannelType type = 0;
    unsigned index = 0;
} g_picker;

void close_picker() {
    // Deletion waits for the event loop, because close_picker runs from inside clicks on the layer
    // and its children.
    if (g_picker.layer) g_picker.layer->deleteLater();
    // The pointer is cleared now, so colour_picker_is_open turns false at once rather than when
    // the deferred deletion happens.
    g_picker.layer = nullptr;
}

void choose(unsigned value) {
    // With no store, nothing is written, but the popup still closes.
    if (ParamStore* s = ui_context().store)
        param_set_linked(*s, channel_colour_id(channel_code(g_picker.type, g_picker.index)),
                         static_cast<std::uint16_t>(value), true);
    close_picker();
}

} // namespace

void colour_picker_open(QPoint point, ChannelType type, unsigned index) {
    QWidget* top = ui_top_layer();
    if (!top) return;
    close_picker();
    g_picker.type = type;
    g_picker.index = index;
    // A click on the dim layer closes the popup without a choice.
    auto* layer = new ModalLayer(top, 76, [](ModalLayer*, void*) { close_picker(); });
    g_picker.layer = layer;

    auto* container = new QWidget(layer);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(16);
    auto* panel = new Box(container);
    panel->set_style_record({255, ui_color::DARK_PANEL, 0, 2, ui_color::GREY_TEXT, 255});
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setAlignment(Qt::AlignHCenter);
    auto* title = new QLabel(QString::fromUtf8(i18n_text("SELECT CHANNEL COLOR")), panel);
    title->setFont(font_24());
    white_text(title);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Numbering starts at 1 because 0 is the value CLR writes. Swatch n sits at row (n-1)/6,
    // column (n-1)%6, so n = 7 opens the second row at column 0.
    for (unsigned n = 1; n < CHANNEL_COLOUR_COUNT; ++n) {
        auto* swatch = new Swatch(panel, channel_colour(n));
        QObject::connect(swatch, &QAbstractButton::clicked, [n] { choose(n); });
        grid->addWidget(swatch, static_cast<int>((n - 1) / 6), static_cast<int>((n - 1) % 6));
    }
    column->addLayout(grid);
    row->addWidget(panel);
    // CLR is a child of the panel but is not in its layout. It is placed by hand further down.
    auto* clear = new QPushButton(QString::fromUtf8(i18n_text("CLR")), panel);
    clear->setFont(font_16());
    clear->setStyleSheet(QStringLiteral(
        "QPushButton { background: #5A5D5A; color: white; border: none; padding: 6px; }"));
    QObject::connect(clear, &QAbstractButton::clicked, [] { choose(0); });
    // The layout is activated and the sizes adjusted first, so that panel->sizeHint() and
    // clear->width() are real when CLR is put 8 px in from the panel's top-right corner.
    row->activate();
    container->adjustSize();
    clear->adjustSize();
    clear->move(panel->sizeHint().width() - clear->width() - 8, 8);
    // The mark spans x 4 to 28 and the panel starts at x 16. Lowering the mark beneath the panel
    // leaves only its left half showing, a point aimed left.
    auto* mark = new PointerMark(container);
    mark->setGeometry(4, 16, 24, 24);
    mark->lower();
    container->move(point);
    layer->show();
    layer->raise();
}

bool colour_picker_is_open() {
    return g_picker.layer != nullptr;
}
QWidget* colour_picker_popup() {
    return g_picker.layer;
}
