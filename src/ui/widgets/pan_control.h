// The pan control: "L", a horizontal track with a fill from its centre
// towards the value and a tall knob, "R". Pressing anywhere on it moves the
// value to the pointer; a dead zone around the centre snaps to 0.
#pragma once

#include <QWidget>

class PanControl : public QWidget {
    Q_OBJECT

  public:
    explicit PanControl(QWidget* parent = nullptr);
    // Clamped to the range, redraws, sends nothing. Ignored while the user
    // drags the control, so an incoming value never fights the finger.
    void set_value(int v);
    int value() const { return value_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    bool dragging() const { return dragging_; }
    // The track's ends in widget coordinates, as last laid out.
    int track_left() const { return track_left_; }
    int track_right() const { return track_right_; }
    // Where the knob's centre sits for the current value.
    int knob_x() const;
    QSize sizeHint() const override { return {96, 32}; }

  signals:
    void value_changed(int value); // while dragging, on every change

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void lay_out();
    int value_at(int x) const;
    void drag_to(int x);

    int min_ = -100, max_ = 100, value_ = 0;
    bool dragging_ = false;
    int track_left_ = 0, track_right_ = 0;
    int track_h_ = 0;
};

PanControl* pan_create(QWidget* parent);
inline void pan_set_value(PanControl* p, int v) {
    p->set_value(v);
}
inline int pan_get_value(const PanControl* p) {
    return p->value();
}
