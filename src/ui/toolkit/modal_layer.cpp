/*
 * Keeps a press-catching layer sized to its parent: a filter on the parent refits it on resize,
 * and showing or reparenting refits it too. Presses on the layer are accepted and passed to the
 * optional callback.
 */
#include "ui/toolkit/modal_layer.h"

#include <QMouseEvent>
#include <QPainter>

ModalLayer::ModalLayer(QWidget* parent, int dim_alpha, ModalLayerPress on_press, void* user)
    : QWidget(parent), dim_alpha_(dim_alpha), on_press_(on_press), user_(user) {
    // parent must not be null; it is used at once.
    setGeometry(parent->rect());
    parent->installEventFilter(this);
}

bool ModalLayer::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

bool ModalLayer::event(QEvent* e) {
    if ((e->type() == QEvent::Show || e->type() == QEvent::ParentChange) && parentWidget())
        setGeometry(parentWidget()->rect());
    return QWidget::event(e);
}

void ModalLayer::mousePressEvent(QMouseEvent* e) {
    // Accepted so the press stops here instead of reaching the parent.
    e->accept();
    if (on_press_) on_press_(this, user_);
}

void ModalLayer::paintEvent(QPaintEvent*) {
    // A dim alpha of 0 paints nothing, leaving only the press capture.
    if (dim_alpha_ > 0) QPainter(this).fillRect(rect(), QColor(0, 0, 0, dim_alpha_));
}
