// The gain-reduction meter: a dark red pill with a bright red indicator
// that hangs from the top, as long as the reduction.
#pragma once

#include <QWidget>

// Ranged and set through the gr_meter_ functions below.
class GrMeter : public QWidget {
  public:
    explicit GrMeter(QWidget* parent = nullptr);

    int range_max() const { return max_; }
    int value() const { return value_; }
    // Height in pixels of the indicator, from the top of the content area.
    int indicator_height() const;

    QSize sizeHint() const override { return {12, 200}; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    friend void gr_meter_set_range(GrMeter*, int, int);
    friend void gr_meter_set_value(GrMeter*, int);

    int min_ = 0, max_ = 100;
    int value_ = 50;
};

GrMeter* gr_meter_create(QWidget* parent);
// Applies when min < max, and clamps the value.
void gr_meter_set_range(GrMeter* g, int min, int max);
// Clamped; repaints only when it changed.
void gr_meter_set_value(GrMeter* g, int value);
