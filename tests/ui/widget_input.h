// Pointer input for widget tests: mouse events sent straight to a widget,
// so a press, moves with the button held and a release arrive exactly as
// written.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void send_mouse(QWidget* w, QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, QPoint at) {
    send_mouse(w, QEvent::MouseButtonPress, at);
}
inline void move_to(QWidget* w, QPoint at) {
    send_mouse(w, QEvent::MouseMove, at);
}
inline void release(QWidget* w, QPoint at) {
    send_mouse(w, QEvent::MouseButtonRelease, at);
}

// A press and release in the middle of a widget.
inline void click(QWidget* w) {
    const QPoint c = w->rect().center();
    press(w, c);
    release(w, c);
}
