#include "ui/toolkit/press_watch.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

class PressWatch : public QObject {
  public:
    // The widget's watcher, made on first use.
    static PressWatch* of(QWidget* widget) {
        for (QObject* child : widget->children())
            if (auto* w = dynamic_cast<PressWatch*>(child)) return w;
        return new PressWatch(widget);
    }

    void on_click(PressCallback cb, void* user) {
        click_ = cb;
        click_user_ = user;
    }
    void on_long_press(PressCallback cb, void* user) {
        long_ = cb;
        long_user_ = user;
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (!left_button(e)) return false;
            pressed_ = true;
            fired_ = false;
            if (long_) timer_.start();
            // A widget that takes no presses itself (a label) would pass the
            // press on to its parent, and the release would never come back
            // here: keep both. A button handles its own.
            return !is_button();
        case QEvent::MouseButtonRelease:
            return released(e);
        case QEvent::Hide:
            timer_.stop();
            pressed_ = false;
            return false;
        default:
            return false;
        }
    }

  private:
    explicit PressWatch(QWidget* widget) : QObject(widget), widget_(widget) {
        timer_.setSingleShot(true);
        timer_.setInterval(LONG_PRESS_MS);
        connect(&timer_, &QTimer::timeout, this, [this] {
            fired_ = true;
            if (long_) long_(widget_, long_user_);
        });
        widget->installEventFilter(this);
    }

    static bool left_button(QEvent* e) {
        return static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
    }
    bool is_button() const { return qobject_cast<QAbstractButton*>(widget_) != nullptr; }

    bool released(QEvent* e) {
        if (!left_button(e)) return false;
        timer_.stop();
        const bool pressed = pressed_;
        pressed_ = false;
        if (fired_) {
            // The end of a long press: neither a click nor a button's click.
            fired_ = false;
            if (auto* b = qobject_cast<QAbstractButton*>(widget_)) b->setDown(false);
            return true;
        }
        const bool handled = !is_button();
        const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
        // Last: the click may take the user elsewhere and this widget with it.
        if (pressed && click_ && widget_->rect().contains(at)) click_(widget_, click_user_);
        return handled;
    }

    QWidget* widget_;
    QTimer timer_;
    PressCallback click_ = nullptr;
    void* click_user_ = nullptr;
    PressCallback long_ = nullptr;
    void* long_user_ = nullptr;
    bool pressed_ = false;
    bool fired_ = false;
};

} // namespace

void click_watch(QWidget* widget, PressCallback on_click, void* user) {
    PressWatch::of(widget)->on_click(on_click, user);
}

void long_press_watch(QWidget* widget, PressCallback on_long_press, void* user) {
    PressWatch::of(widget)->on_long_press(on_long_press, user);
}
