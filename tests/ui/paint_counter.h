// Counts the paint events a widget receives and keeps the last one's area.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>

struct PaintCounter : QObject {
    int paints = 0;
    QRect last;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            last = static_cast<QPaintEvent*>(e)->rect();
        }
        return false;
    }
};
