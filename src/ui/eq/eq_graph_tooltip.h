// The value tooltip beside a dragged point: its text and where its box goes.
#pragma once

#include <QRect>

#include <cstddef>

struct EqPoint;

inline constexpr int EQ_TOOLTIP_W = 64;
inline constexpr std::size_t EQ_TOOLTIP_TEXT_MAX = 64;

// "OFF" for a filter at its off position, else "F:" and the frequency
// ("F:45.5", "F:440", "F:1.2k", "F:12.5k"); bands add "G:" with the gain
// and "Q:" with the width on lines of their own.
void eq_tooltip_text(const EqPoint& p, char (&out)[EQ_TOOLTIP_TEXT_MAX]);

// The box of three text lines beside the point's circle: right of it and a
// little below, flipped to the left when it would leave the plot on the
// right, and lifted above when it would leave it at the bottom.
QRect eq_tooltip_rect(const QRect& circle, int label_h, const QRect& plot);
