// The spinning disc of the media player: a record turning under a fixed
// shading mask, with a tone arm that swings onto the record when playback
// starts and back off when it stops. The widget itself takes 96 x 96 in its
// parent's layout; the pictures are larger and drawn around it by a
// companion layer in the parent, which ignores the mouse.
#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

inline constexpr int DISC_SPIN_MS = 80;       // one spin step
inline constexpr int DISC_SPIN_STEP = 20;     // tenths of a degree per step
inline constexpr int DISC_ARM_OFF = 3400;     // tone arm resting beside the record
inline constexpr int DISC_ARM_ON = 3600;      // tone arm on the record
inline constexpr int DISC_ARM_SWING_MS = 500; // a full swing between the two

// Started and stopped through disc_start and disc_stop.
class MediaDisc : public QWidget {
  public:
    explicit MediaDisc(QWidget* parent = nullptr);
    ~MediaDisc() override;
    bool playing() const { return playing_; }
    bool spinning() const { return spinning_; }
    int disc_angle() const { return disc_angle_; } // tenths of a degree
    int arm_angle() const { return arm_angle_; }
    // What the pictures cover, relative to the widget's centre.
    static QRect drawing_extent();
    QSize sizeHint() const override { return {96, 96}; }

  protected:
    bool event(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    friend void disc_start(MediaDisc*);
    friend void disc_stop(MediaDisc*);

    void start();
    void stop();
    class Layer;
    friend class Layer;
    static void beat(std::uint32_t now_ms, void* disc);
    void tick(std::uint32_t now_ms);
    void swing_arm_to(int angle);
    void sync_ticker();
    void place_layer();
    void paint_pictures(QPainter& p) const;

    QPointer<Layer> layer_;
    std::uint16_t disc_angle_ = 0;
    int arm_angle_ = DISC_ARM_OFF;
    bool playing_ = false;
    bool spinning_ = false;
    std::uint32_t last_spin_ms_ = 0;
    bool arm_moving_ = false;
    int arm_from_ = DISC_ARM_OFF, arm_to_ = DISC_ARM_OFF;
    std::uint32_t arm_start_ms_ = 0, arm_ms_ = 0;
};

MediaDisc* disc_create(QWidget* parent);
// Swings the arm on and then spins. Starting a playing disc changes nothing,
// so callers may repeat it on every status report.
inline void disc_start(MediaDisc* d) {
    d->start();
}
// Stops the spin at once and swings the arm off.
inline void disc_stop(MediaDisc* d) {
    d->stop();
}
