// A three-colour level bar: green up to 7/12 of its range, yellow up to
// 11/12, red above. Both pictures of the bar, unlit and lit, are rendered
// once per size; a level change repaints only the rows between the old and
// the new level, copying them from the two pictures.
#pragma once

#include <QImage>
#include <QWidget>

// Ranged, set and read through the meter_bar_ functions below.
class MeterBar : public QWidget {
  public:
    explicit MeterBar(QWidget* parent = nullptr);

    int yellow_threshold() const { return yellow_; }
    int red_threshold() const { return red_; }
    // The two pictures at the current size (null when the bar is too small
    // for three segments).
    const QImage& lit_image() const;
    const QImage& unlit_image() const;

    QSize sizeHint() const override { return {12, 120}; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    friend void meter_bar_set_range(MeterBar*, int, int);
    friend void meter_bar_set_value(MeterBar*, int);
    friend void meter_bar_get_range(const MeterBar*, int*, int*);
    friend int meter_bar_get_value(const MeterBar*);

    // The first row (from the top) drawn from the lit picture.
    int level_row(int value) const;
    void render_images() const;

    int min_ = 0, max_ = 120;
    int value_ = 0;
    int yellow_ = 70, red_ = 110;
    // Rendered when first needed at a new size: a hidden bar's resize event
    // waits until it is shown.
    mutable QImage unlit_, lit_;
    mutable QSize images_size_;
};

MeterBar* meter_bar_create(QWidget* parent);
// Applies when min < max; recomputes the thresholds and clamps the value.
void meter_bar_set_range(MeterBar* bar, int min, int max);
// Clamped to the range; repaints only when the value changed.
void meter_bar_set_value(MeterBar* bar, int value);
void meter_bar_get_range(const MeterBar* bar, int* min, int* max);
int meter_bar_get_value(const MeterBar* bar);
