// What the channel strip and the fader strip share: the rounded dark frame
// that turns blue while the strip is checked (the strip a page selected),
// and the text of a fader value.
#pragma once

#include <QAbstractButton>

class StripFrame : public QAbstractButton {
  protected:
    explicit StripFrame(QWidget* parent);
    void paintEvent(QPaintEvent* e) override;
};

class QLabel;

// Makes a label inside a strip write white. The strip is a button, so its
// children would otherwise take the button text colour.
void strip_white_text(QLabel* label);

// A fader value in dB as the fader level kind shows it: "0.0dB", "-∞" ...
QString strip_value_text(float db);
