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

// A single line of text for width pixels: centred when it fits; otherwise
// cut at its end with an ellipsis and aligned left, so that its start stays
// readable. Returns the text to draw and sets the alignment to draw it with.
QString fitted_line(const QFont& font, const QString& text, int width, Qt::Alignment* align);
