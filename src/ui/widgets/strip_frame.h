// What the channel strip and the fader strip share: the rounded dark frame
// that turns blue while the strip is checked (the strip a page selected),
// and the text of a fader value.
#pragma once
#include "ui/toolkit/colors.h"

#include <QAbstractButton>

#include <cstdint>

// The frame's colours (RGB565), plain and checked.
struct StripColours {
    std::uint16_t bg = ui_color::STRIP_BG, border = ui_color::STRIP_BG;
    std::uint16_t bg_checked = ui_color::CARD_BG_CHECKED,
                  border_checked = ui_color::CARD_BORDER_CHECKED;
};

class StripFrame : public QAbstractButton {
  public:
    // A page that shows strips among its own cards gives them the cards' look.
    void set_colours(const StripColours& colours);

  protected:
    explicit StripFrame(QWidget* parent);
    void paintEvent(QPaintEvent* e) override;

  private:
    StripColours colours_;
};

// A fader value in dB as the fader level kind shows it: "0.0dB", "-∞" ...
QString strip_value_text(float db);
