/*
 * Turns a widget's double clicks and wheel turns into plain callbacks with a user pointer, through
 * event filters. Each filter is a child of its widget, which lets watch() find and reuse it
 * instead of stacking a second one, and it is destroyed with the widget.
 */
#include "ui/toolkit/desk_gestures.h"

#include <QEvent>
#include <QWheelEvent>

namespace {

constexpr int NOTCH = 120; // angle delta of one wheel notch

class DoubleClickWatcher : public QObject {
  public:
    DoubleClickWatcher(QWidget* w, DoubleClickCallback cb, void* user)
        : QObject(w), widget_(w), cb_(cb), user_(user) {}
    void set(DoubleClickCallback cb, void* user) { cb_ = cb, user_ = user; }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        if (cb_) cb_(widget_, user_);
        // The double click is consumed whether or not a callback is set, so the widget itself
        // never sees it.
        return true;
    }

  private:
    QWidget* widget_;
    DoubleClickCallback cb_;
    void* user_;
};

class WheelWatcher : public QObject {
  public:
    WheelWatcher(QWidget* w, WheelCallback cb, void* user)
        : QObject(w), widget_(w), cb_(cb), user_(user) {}
    void set(WheelCallback cb, void* user) { cb_ = cb, user_ = user; }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        // Partial deltas carry over: three trackpad deltas of 40 reach 120 and give one step.
        // Division truncates towards zero, so -130 gives -1 step and keeps -10.
        rest_ += static_cast<QWheelEvent*>(e)->angleDelta().y();
        const int steps = rest_ / NOTCH;
        rest_ -= steps * NOTCH;
        if (steps != 0 && cb_) cb_(widget_, steps, user_);
        // Wheel events are consumed even when they add up to no step, so they never reach the
        // parent.
        return true;
    }

  private:
    QWidget* widget_;
    WheelCallback cb_;
    void* user_;
    int rest_ = 0;
};

template <class W, class Cb> void watch(QWidget* widget, Cb cb, void* user) {
    if (!widget) return;
    for (QObject* child : widget->children())
        if (auto* w = dynamic_cast<W*>(child)) return w->set(cb, user);
    widget->installEventFilter(new W(widget, cb, user));
}

} // namespace

void double_click_watch(QWidget* widget, DoubleClickCallback cb, void* user) {
    watch<DoubleClickWatcher>(widget, cb, user);
}

void wheel_watch(QWidget* widget, WheelCallback cb, void* user) {
    watch<WheelWatcher>(widget, cb, user);
}
