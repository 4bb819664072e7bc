// Helpers of the widget tests: a clock the test moves by hand, and pointer
// presses, drags and releases sent straight to a widget.
#pragma once

#include "ui/toolkit/ui_clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstdint>

// Replaces the interface clock for the life of the object.
class FakeClock {
  public:
    FakeClock() {
        now_ = 1000;
        ui_set_clock([] { return now_; });
    }
    ~FakeClock() { ui_set_clock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;
    void set(std::uint32_t ms) { now_ = ms; }
    void advance(std::uint32_t ms) { now_ += ms; }
    std::uint32_t now() const { return now_; }

  private:
    static inline std::uint32_t now_ = 0;
};

inline void press_at(QWidget* w, QPoint p) {
    QTest::mousePress(w, Qt::LeftButton, {}, p);
}
inline void release_at(QWidget* w, QPoint p) {
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}
inline void move_to(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
