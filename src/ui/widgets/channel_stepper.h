// The channel stepper of the editor header: a left arrow, the channel's name
// and a right arrow on a gradient box. Only the arrows react: a short click
// on one calls the callback with its direction.
#pragma once

#include <QWidget>

#include <cstdint>

class ChannelStepper;
enum StepperDirection { STEPPER_LEFT = 0, STEPPER_RIGHT = 1 };
using StepperCallback = void (*)(ChannelStepper* stepper, int direction, void* user);

// Named and heard through the stepper_ functions below.
class ChannelStepper : public QWidget {
  public:
    explicit ChannelStepper(QWidget* parent = nullptr);
    QString text() const { return text_; }
    void set_checked(bool on);
    // The clickable pictures, in widget coordinates.
    QRect arrow_rect(int direction) const;
    QSize sizeHint() const override { return {120, 60}; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    friend void stepper_set_cb(ChannelStepper*, StepperCallback, void*);
    friend void stepper_set_text(ChannelStepper*, const QString&);

    void set_callback(StepperCallback cb, void* user);
    void set_text(const QString& text);
    int arrow_at(QPoint pos) const;

    QString text_ = QStringLiteral("CH1");
    bool checked_ = false;
    StepperCallback cb_ = nullptr;
    void* user_ = nullptr;
    int pressed_arrow_ = -1;
    std::uint32_t pressed_ms_ = 0;
};

ChannelStepper* stepper_create(QWidget* parent);
inline void stepper_set_cb(ChannelStepper* s, StepperCallback cb, void* user) {
    s->set_callback(cb, user);
}
inline void stepper_set_text(ChannelStepper* s, const QString& text) {
    s->set_text(text);
}
