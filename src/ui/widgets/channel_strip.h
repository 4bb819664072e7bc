// The channel strip: name, optional ENTER and OFF buttons, MUTE, SOLO, a
// fader and an optional value label, in a dark frame. Every control reports
// to one callback with the code of the control that acted.
#pragma once

#include "ui/widgets/strip_frame.h"

class Fader;
class GradButton;
class QLabel;
class QVBoxLayout;
class StripValueLabel;

enum ChannelStripCode {
    CHANNEL_STRIP_ENTER = 1,
    CHANNEL_STRIP_OFF = 2,
    CHANNEL_STRIP_MUTE = 3,
    CHANNEL_STRIP_SOLO = 4,
    CHANNEL_STRIP_FADER = 5, // the fader's value changed
};

class ChannelStrip;
using ChannelStripCallback = void (*)(ChannelStrip* strip, int code, void* user_data);

// Named, completed, set and heard through the channel_strip_ functions below.
class ChannelStrip : public StripFrame {
  public:
    explicit ChannelStrip(QWidget* parent = nullptr);

    // Padding on the left and right (2 unless set).
    void set_side_padding(int px);

    QLabel* name_label() const { return name_; }
    GradButton* enter_button() const { return enter_; }
    GradButton* off_button() const { return off_; }
    GradButton* mute_button() const { return mute_; }
    GradButton* solo_button() const { return solo_; }
    Fader* fader() const { return fader_; }
    StripValueLabel* value_label() const { return value_; }

    QSize sizeHint() const override { return {84, 420}; }

  protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    friend void channel_strip_set_cb(ChannelStrip*, ChannelStripCallback, void*);
    friend void channel_strip_set_name(ChannelStrip*, const QString&);
    friend GradButton* channel_strip_add_enter(ChannelStrip*);
    friend GradButton* channel_strip_add_off(ChannelStrip*);
    friend StripValueLabel* channel_strip_add_value_label(ChannelStrip*);
    friend void channel_strip_set_value(ChannelStrip*, float);

    GradButton* make_button(const char* text, int scheme, bool checkable, int code);
    void report(int code);
    void show_fader_value();

    QVBoxLayout* column_ = nullptr;
    QLabel* name_ = nullptr;
    GradButton* enter_ = nullptr;
    GradButton* off_ = nullptr;
    GradButton* mute_ = nullptr;
    GradButton* solo_ = nullptr;
    QWidget* fader_box_ = nullptr;
    Fader* fader_ = nullptr;
    StripValueLabel* value_ = nullptr;
    ChannelStripCallback cb_ = nullptr;
    void* user_ = nullptr;
};

ChannelStrip* channel_strip_create(QWidget* parent);
void channel_strip_set_cb(ChannelStrip* s, ChannelStripCallback cb, void* user_data);
// An empty name hides the name line.
void channel_strip_set_name(ChannelStrip* s, const QString& text);
// printf-style; only fixed formats from the program, never user text.
void channel_strip_set_name_fmt(ChannelStrip* s, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Each part is created by the first call and then kept.
GradButton* channel_strip_add_enter(ChannelStrip* s);
GradButton* channel_strip_add_off(ChannelStrip* s);
StripValueLabel* channel_strip_add_value_label(ChannelStrip* s);
void channel_strip_set_mute(ChannelStrip* s, bool on);
void channel_strip_set_solo(ChannelStrip* s, bool on);
// Sets the fader and the value label; ignored while the fader is dragged.
void channel_strip_set_value(ChannelStrip* s, float db);
