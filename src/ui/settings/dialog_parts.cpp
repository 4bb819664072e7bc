/*
 * Builds the settings dialogs from a few calls. dialog_layer_create makes a hidden ModalLayer over
 * the top layer, dialog_box centres a fixed-width Box on it, and dialog_label and dialog_button
 * add captions and buttons whose texts pass through i18n_text. The layer must exist before its
 * box. dialog_show resizes the layer to its parent each time it shows it. dialog_send checks the
 * engine and the online flag before sending, and turns each failure into a refusal toast.
 */
#include "ui/settings/dialog_parts.h"

#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"

#include <QBoxLayout>

namespace {
// How long a refusal toast stays up, in milliseconds.
constexpr int REFUSAL_MS = 3000;
} // namespace

ModalLayer* dialog_layer_create(int dim) {
    auto* layer = new ModalLayer(ui_top_layer(), dim);
    layer->setGeometry(ui_top_layer()->rect());
    layer->hide();
    return layer;
}

Box* dialog_box(ModalLayer* layer, int width, int spacing) {
    // The layer's layout only centres the box. The box gets a second layout, the column that
    // callers reach through box->layout() and add their rows to.
    auto* center = new QVBoxLayout(layer);
    auto* box = new Box(layer);
    box->set_style_record({255, ui_color::DARK_PANEL, 8, 1, ui_color::LIGHT_BORDER, 255});
    box->setFixedWidth(width);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(spacing);
    center->addWidget(box, 0, Qt::AlignCenter);
    return box;
}

QLabel* dialog_label(QWidget* parent, const char* english, int px) {
    auto* l = new QLabel(QString::fromUtf8(i18n_text(english)), parent);
    l->setFont(font_of_size(px));
    white_text(l);
    return l;
}

GradButton* dialog_button(QWidget* parent, const char* english, int width, int height) {
    auto* b = grad_button_create(parent);
    b->setFont(font_of_size(20));
    button_set_text(b, QString::fromUtf8(i18n_text(english)));
    b->setFixedHeight(height);
    // A width of zero or less leaves the button's width to the layout.
    if (width > 0) b->setFixedWidth(width);
    return b;
}

void dialog_show(ModalLayer* layer) {
    // The layer is fitted to the parent's current size, not the size it had when it was created.
    layer->setGeometry(layer->parentWidget()->rect());
    layer->show();
    layer->raise();
}

void dialog_refuse(const char* english) {
    show_toast(QString::fromUtf8(i18n_text(english)), ui_color::FAILURE, REFUSAL_MS, nullptr, true);
}

bool dialog_send(const TextPair* pairs, int n, const char* unsent) {
    Engine* e = ui_context().engine;
    // A missing engine and an offline one get the same refusal, and nothing is sent in either
    // case.
    if (!e || !ui_context().online) {
        dialog_refuse("No mixer connected!");
        return false;
    }
    if (!send_text_pairs(*e, pairs, n)) {
        dialog_refuse(unsent);
        return false;
    }
    return true;
}
