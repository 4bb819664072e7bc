// The two standard buttons of the interface. Both paint a rounded box with a
// centred white label and an optional thin progress bar along the bottom;
// they differ in their colours and in what a colour scheme changes.
#pragma once
#include "ui/toolkit/colors.h"
#include "ui/toolkit/fit_text.h"

#include <QAbstractButton>

#include <cstdint>

// The label and the progress bar are set through the button_ functions below.
class StyledButton : public QAbstractButton {
  public:
    bool has_label() const { return has_label_; }
    bool label_visible() const { return has_label_ && !text().isEmpty(); }
    // -1: no progress bar; otherwise 0 .. 100.
    int progress() const { return progress_; }
    QSize sizeHint() const override { return {80, 40}; }

  protected:
    explicit StyledButton(QWidget* parent);
    struct Look {
        std::uint16_t bg, grad; // vertical gradient from bg to grad
        std::uint16_t border;
        int border_opa;
    };
    // The colours of the current state (normal, or pressed / checked).
    virtual Look look() const = 0;
    bool active() const { return isDown() || isChecked(); }
    void paintEvent(QPaintEvent* e) override;

  private:
    friend void button_set_text(StyledButton*, const QString&);
    friend void button_set_progress(StyledButton*, int);

    bool has_label_ = false;
    int progress_ = -1;
    LineFit fit_; // the label as last drawn
};

// Colour schemes of the pressed and checked states.
enum ButtonScheme {
    SCHEME_DEFAULT = 0, // blue
    SCHEME_MUTE = 1,    // red
    SCHEME_SOLO = 2,    // orange
    SCHEME_ON = 3,      // green
    SCHEME_GREEN = 4,   // alternative green
};

// Coloured through grad_button_set_scheme and grad_button_set_color.
class GradButton : public StyledButton {
  public:
    explicit GradButton(QWidget* parent = nullptr);

  protected:
    Look look() const override;

  private:
    friend void grad_button_set_scheme(GradButton*, int);
    friend void grad_button_set_color(GradButton*, std::uint16_t);

    std::uint16_t bg_ = ui_color::RAISED_TOP, grad_ = ui_color::RAISED_BOTTOM;
    std::uint16_t active_bg_ = ui_color::SCHEME_BLUE_TOP,
                  active_grad_ = ui_color::SCHEME_BLUE_BOTTOM;
};

// Coloured through flat_button_set_scheme.
class FlatButton : public StyledButton {
  public:
    explicit FlatButton(QWidget* parent = nullptr);

  protected:
    Look look() const override;

  private:
    friend void flat_button_set_scheme(FlatButton*, int);

    std::uint16_t bg_ = ui_color::RAISED_TOP;
    std::uint16_t active_bg_ = ui_color::SCHEME_BLUE_TOP,
                  active_border_ = ui_color::FLAT_BLUE_BORDER;
};

GradButton* grad_button_create(QWidget* parent);
// The colours of the pressed and checked states (ButtonScheme; any other
// value is the default).
void grad_button_set_scheme(GradButton* btn, int scheme);
// The normal background: color at the top, half as bright at the bottom.
void grad_button_set_color(GradButton* btn, std::uint16_t color);

FlatButton* flat_button_create(QWidget* parent);
// The pressed and checked background (and for some schemes the border):
// the ButtonScheme colours, 5 dark green, 6 purple, 7 gold.
void flat_button_set_scheme(FlatButton* btn, int scheme);

// Shared helpers for both kinds. The label is created by the first non-empty
// text and hidden by an empty one.
void button_set_text(StyledButton* btn, const QString& text);
// printf-style; nothing happens when the formatted text is empty. Only
// fixed formats from the program may be passed, never user text.
void button_set_text_fmt(StyledButton* btn, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
QString button_get_text(const StyledButton* btn);
// A thin bar along the bottom, 0 .. 100 (clamped).
void button_set_progress(StyledButton* btn, int percent);

// The darkening the gradient buttons use: each channel mixed with black.
std::uint16_t color_darken(std::uint16_t color, int level);
