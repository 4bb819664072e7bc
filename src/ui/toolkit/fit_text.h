// Fitting a text into the room a widget has for it, instead of letting the
// painter cut it at both ends.
#pragma once

#include <QFont>
#include <QString>

#include <Qt>

// The font to draw text in so that it fits width pixels: font itself when
// the text fits, else the largest of the program's sizes below it that fits,
// and 8 pixels at the least.
QFont fitted_font(const QFont& font, const QString& text, int width);

// A single line of text for a widget that repaints the same text often:
// centred when it fits; otherwise cut at its end with an ellipsis and aligned
// left, so that its start stays readable, inside the room less inset on each
// side. It remembers the last fit and measures again only when the text,
// font or room changes.
class LineFit {
  public:
    void fit(const QFont& font, const QString& text, int width, int inset);
    const QString& line() const { return line_; }
    Qt::Alignment align() const { return align_; }
    int inset() const { return used_inset_; } // 0 when the text fits whole

  private:
    QString text_, line_;
    QFont font_;
    int width_ = -1, inset_ = -1, used_inset_ = 0;
    Qt::Alignment align_ = Qt::AlignCenter;
};
