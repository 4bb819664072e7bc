/*
 * Builds the full-screen colour picker on first open, keeps it in g_layer, and reshows it sized to
 * the top layer each time. A swatch writes its palette index to the analyser colour word and hides
 * the layer. A press outside the panel reaches closed, which hides the layer without writing.
 */
#include "ui/editors/rta_colour_dialog.h"

#include "core/i18n/i18n.h"
#include "ui/eq/rta_colour.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

namespace {

constexpr int DIM = 153;
constexpr int COLUMNS = 6;
constexpr int SWATCH = 56;

QPointer<ModalLayer> g_layer;

// Hides rather than deletes, so the built layer is reused on the next open.
void closed(ModalLayer* layer, void*) {
    layer->hide();
}

void build() {
    g_layer = new ModalLayer(ui_top_layer(), DIM, closed, nullptr);
    auto* center = new QVBoxLayout(g_layer);
    auto* panel = new Box(g_layer);
    panel->set_style_record({255, ui_color::DARK_PANEL, 6, 1, ui_color::LIGHT_BORDER, 255});
    panel->setAttribute(Qt::WA_NoMousePropagation); // a press on the panel keeps it open
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    auto* title = new QLabel(QString::fromUtf8(i18n_text("SELECT RTA COLOR")), panel);
    title->setFont(font_20());
    title->setAlignment(Qt::AlignCenter);
    white_text(title);
    column->addWidget(title);
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // Swatches fill rows of COLUMNS: swatch 7 sits at row 1, column 1.
    for (int c = 0; c < RTA_COLOUR_COUNT; ++c) {
        auto* swatch = grad_button_create(panel);
        grad_button_set_color(swatch, RTA_COLOURS[c]);
        swatch->setFixedSize(SWATCH, SWATCH);
        grid->addWidget(swatch, c / COLUMNS, c % COLUMNS);
        QObject::connect(swatch, &QAbstractButton::clicked, [c] {
            page_write(ID_ANALYSER_COLOUR, static_cast<std::uint16_t>(c));
            g_layer->hide();
        });
    }
    column->addLayout(grid);
    center->addWidget(panel, 0, Qt::AlignCenter);
}

} // namespace

void rta_colour_dialog_open() {
    // With no top layer nothing is built or shown.
    if (!ui_top_layer()) return;
    if (!g_layer) build();
    // Resized on every open so the layer covers the top layer at its current size.
    g_layer->setGeometry(ui_top_layer()->rect());
    g_layer->show();
    g_layer->raise();
}

QWidget* rta_colour_dialog() {
    return g_layer;
}
