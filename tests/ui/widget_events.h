// Helpers of the widget tests: a clock the test moves by hand, pointer
// presses, drags and releases sent straight to a widget, and a log of what a
// widget reported through its callback.
#pragma once

#include "ui/toolkit/ui_clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <vector>

// The code or value of every call of a widget's callback, in order. Its
// record function fits any callback of the shape (widget, code, user).
struct Reports {
    std::vector<int> values;
    int count() const { return static_cast<int>(values.size()); }
    int count(int code) const {
        return static_cast<int>(std::count(values.begin(), values.end(), code));
    }
    template <class Widget> static void record(Widget*, int value, void* reports) {
        static_cast<Reports*>(reports)->values.push_back(value);
    }
};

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
