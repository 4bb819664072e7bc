// What the channel strip and the fader strip share: the rounded dark frame
// that turns blue while the strip is checked (the strip a page selected),
// and the text of a fader value.
#pragma once

#include <QAbstractButton>

#include <cstdint>

// The frame's colours (RGB565), plain and checked.
struct StripColours {
    std::uint16_t bg = 0x1988, border = 0x1988;
    std::uint16_t bg_checked = 0x2ACF, border_checked = 0x4D3A;
};

class StripFrame : public QAbstractButton {
  public:
    // A page that shows strips among its own cards gives them the cards' look.
    void set_colours(const StripColours& colours);
    const StripColours& colours() const { return colours_; }

  protected:
    explicit StripFrame(QWidget* parent);
    void paintEvent(QPaintEvent* e) override;

  private:
    StripColours colours_;
};

class QLabel;

// Makes a label inside a strip write white. The strip is a button, so its
// children would otherwise take the button text colour.
void strip_white_text(QLabel* label);

// A fader value in dB as the fader level kind shows it: "0.0dB", "-∞" ...
QString strip_value_text(float db);
