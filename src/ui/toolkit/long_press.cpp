/*
 * Detects a held left press with an event filter and a single-shot timer. The press starts the
 * timer, a release before it fires cancels it, and a release after it is swallowed. The filter is
 * a child of the watched widget, so it is destroyed with it.
 */
#include "ui/toolkit/long_press.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

class LongPressFilter : public QObject {
  public:
    LongPressFilter(QWidget* widget, std::function<void(QWidget*)> fn)
        : QObject(widget), widget_(widget), fn_(std::move(fn)) {
        timer_.setSingleShot(true);
        timer_.setInterval(LONG_PRESS_MS);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // Set before the callback runs, so the release that follows is treated as ending a
            // long press.
            fired_ = true;
            fn_(widget_);
        });
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // Other buttons pass untouched and never start or stop the timer.
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
            fired_ = false;
            timer_.start();
            // A widget that takes no presses itself (a label) would pass the
            // press on to its parent, and the release would never come back
            // here: keep both.
            return !is_button();
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
            timer_.stop();
            // A short press on a button lets the release through so the button sees its click; on
            // other widgets the release is consumed like the press.
            if (!fired_) return !is_button();
            fired_ = false;
            // The button went down on the press it saw; clearing that state keeps it from looking
            // held once its release is swallowed.
            if (auto* b = qobject_cast<QAbstractButton*>(widget_)) b->setDown(false);
            return true;
        case QEvent::Hide:
            // A widget hidden during a press may never get its release; stopping the timer keeps
            // it from firing.
            timer_.stop();
            return false;
        default:
            return false;
        }
    }

  private:
    bool is_button() const { return qobject_cast<QAbstractButton*>(widget_) != nullptr; }

    QWidget* widget_;
    std::function<void(QWidget*)> fn_;
    QTimer timer_;
    bool fired_ = false;
};

} // namespace

void long_press_watch(QWidget* widget, std::function<void(QWidget*)> on_long_press) {
    new LongPressFilter(widget, std::move(on_long_press));
}
