// The pan control: "L", a horizontal track with a fill from its centre
// towards the value and a tall knob, "R". Pressing anywhere on it moves the
// value to the pointer; a dead zone around the centre snaps to 0.
#pragma once

#include <QWidget>

class PanControl;
// Called while the user drags, on every change, with the new value.
using PanCallback = void (*)(PanControl* pan, int value, void* user);

// The value is set and read through pan_set_value and pan_get_value.
class PanControl : public QWidget {
  public:
    explicit PanControl(QWidget* parent = nullptr);
    void set_callback(PanCallback cb, void* user);
    bool dragging() const { return dragging_; }
    // The track's ends in widget coordinates, as last laid out.
    int track_left() const { return track_left_; }
    int track_right() const { return track_right_; }
    // Where the knob's centre sits for the current value.
    int knob_x() const;
    QSize sizeHint() const override { return {96, 32}; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    friend void pan_set_value(PanControl*, int);
    friend int pan_get_value(const PanControl*);

    void lay_out();
    int value_at(int x) const;
    void drag_to(int x);

    int min_ = -100, max_ = 100, value_ = 0;
    bool dragging_ = false;
    int track_left_ = 0, track_right_ = 0;
    int track_h_ = 0;
    PanCallback cb_ = nullptr;
    void* user_ = nullptr;
};

PanControl* pan_create(QWidget* parent);
// Clamped to the range, redraws, reports nothing. Ignored while the user
// drags the control, so an incoming value never fights the finger.
void pan_set_value(PanControl* p, int v);
int pan_get_value(const PanControl* p);
