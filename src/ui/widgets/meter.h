// A level meter: a dB scale of 13 marks beside a MeterBar. The channel
// pages feed it a level in dB every 100 ms; it rises at once and falls at
// most by a set share of the scale per call.
#pragma once

#include "core/channels/meter_levels.h"
#include "ui/widgets/meter_bar.h"

#include <QPixmap>
#include <QWidget>

inline constexpr int METER_MARK_COUNT = 13;
// The scale, bottom to top, equally spaced.
inline constexpr int METER_MARKS_DB[METER_MARK_COUNT] = {-40, -30, -20, -10, -7, -4, -2,
                                                         0,   2,   4,   7,   10, 14};

// The bar value of a level on a scale from min to max: nothing below the
// lowest mark, linear between neighbouring marks, full from 15 dB up.
int meter_level_value(int level_db, int min, int max);

// Fed through meter_set_level.
class Meter : public QWidget {
  public:
    explicit Meter(QWidget* parent = nullptr);

    MeterBar* bar() const { return bar_; }
    void set_bar_width(int width);
    // A stereo pair shows one scale between its two bars.
    void set_scale_visible(bool visible);

    QSize sizeHint() const override;

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    int scale_width() const;
    void place_bar();

    MeterBar* bar_;
    int bar_w_ = 12;
    bool scale_visible_ = true;
    QPixmap scale_; // the scale's texts at the current size and font
};

Meter* meter_create(QWidget* parent);
// level_db is a signed byte (METER_NO_SIGNAL: no signal). With a
// fall_percent other than 0 the bar drops by at most that share of its range
// per call; it always rises at once.
void meter_set_level(Meter* m, int level_db, int fall_percent);
