// A three-colour level bar: green up to 7/12 of its range, yellow up to
// 11/12, red above. Both pictures of the bar, unlit and lit, are rendered
// once per size; a level change repaints only the rows between the old and
// the new level, copying them from the two pictures.
#pragma once

#include <QImage>
#include <QWidget>

class MeterBar : public QWidget {
  public:
    explicit MeterBar(QWidget* parent = nullptr);

    // Applies when min < max; recomputes the thresholds and clamps the value.
    void set_range(int min, int max);
    // Clamped to the range; repaints only when the value changed.
    void set_value(int value);
    int range_min() const { return min_; }
    int range_max() const { return max_; }
    int value() const { return value_; }
    int yellow_threshold() const { return yellow_; }
    int red_threshold() const { return red_; }
    // The first row (from the top) drawn from the lit picture.
    int level_row(int value) const;
    // The two pictures at the current size (null when the bar is too small
    // for three segments).
    const QImage& lit_image() const;
    const QImage& unlit_image() const;

    QSize sizeHint() const override { return {12, 120}; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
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
void meter_bar_set_range(MeterBar* bar, int min, int max);
void meter_bar_set_value(MeterBar* bar, int value);
void meter_bar_get_range(const MeterBar* bar, int* min, int* max);
int meter_bar_get_value(const MeterBar* bar);
