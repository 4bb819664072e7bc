// The fader strip of the fader page: a name button, M and S buttons, a
// fader with its value at the top right, and an optional L / R pair at the
// fader's top left. Every control reports to one callback with its code.
#pragma once

#include "ui/widgets/strip_frame.h"

class Fader;
class FlatButton;
class GradButton;
class QLabel;

enum FaderStripCode {
    FADER_STRIP_NAME = 1,
    FADER_STRIP_MUTE = 2,
    FADER_STRIP_SOLO = 3,
    FADER_STRIP_FADER_CLICKED = 4,
    FADER_STRIP_FADER = 5, // the fader's value changed
    FADER_STRIP_LEFT = 6,
    FADER_STRIP_RIGHT = 7,
};

class FaderStrip;
using FaderStripCallback = void (*)(FaderStrip* strip, int code, void* user_data);

// Named, set and heard through the fader_strip_ functions below.
class FaderStrip : public StripFrame {
  public:
    explicit FaderStrip(QWidget* parent = nullptr);

    GradButton* name_button() const { return name_; }
    GradButton* mute_button() const { return mute_; }
    GradButton* solo_button() const { return solo_; }
    Fader* fader() const { return fader_; }
    QLabel* value_label() const { return value_; }
    FlatButton* left_button() const { return left_; }
    FlatButton* right_button() const { return right_; }
    QWidget* lr_column() const { return lr_; }

    QSize sizeHint() const override { return {76, 274}; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    friend void fader_strip_set_cb(FaderStrip*, FaderStripCallback, void*);
    friend void fader_strip_add_lr(FaderStrip*, bool);
    friend void fader_strip_set_value(FaderStrip*, float);

    void report(int code);
    void fader_event(int event);
    void show_value(const QString& text);
    void place_overlays();

    GradButton* name_ = nullptr;
    QWidget* buttons_row_ = nullptr;
    GradButton* mute_ = nullptr;
    GradButton* solo_ = nullptr;
    QWidget* fader_box_ = nullptr;
    Fader* fader_ = nullptr;
    QLabel* value_ = nullptr;
    QWidget* lr_ = nullptr;
    FlatButton* left_ = nullptr;
    FlatButton* right_ = nullptr;
    FaderStripCallback cb_ = nullptr;
    void* user_ = nullptr;
};

FaderStrip* fader_strip_create(QWidget* parent);
void fader_strip_set_cb(FaderStrip* s, FaderStripCallback cb, void* user_data);
void fader_strip_set_name(FaderStrip* s, const QString& text);
void fader_strip_set_mute(FaderStrip* s, bool on);
void fader_strip_set_solo(FaderStrip* s, bool on);
// The L and R buttons are created by the first call; show hides or shows them.
void fader_strip_add_lr(FaderStrip* s, bool show);
// Sets the fader and the value text; ignored while the fader is dragged.
void fader_strip_set_value(FaderStrip* s, float db);
