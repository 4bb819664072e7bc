/*
 * Draws a checkable strip's rounded frame and formats a fader value as text. set_colours stores
 * the colours and schedules a repaint, and paintEvent picks the plain or checked pair from the
 * button's checked state each time it runs. strip_value_text clamps a dB value to the fader kind's
 * range before the kind's own text conversion.
 */
#include "ui/widgets/strip_frame.h"

#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"
#include "ui/toolkit/colors.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int RADIUS = 4;
} // namespace

StripFrame::StripFrame(QWidget* parent) : QAbstractButton(parent) {
    // The frame never takes keyboard focus, by click or by tab.
    setFocusPolicy(Qt::NoFocus);
}

void StripFrame::set_colours(const StripColours& colours) {
    colours_ = colours;
    update();
}

void StripFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = isChecked();
    p.setPen(QPen(rgb565(on ? colours_.border_checked : colours_.border), 1));
    p.setBrush(rgb565(on ? colours_.bg_checked : colours_.bg));
    // The half-pixel inset puts the one-pixel pen on pixel centres inside the widget rect, so the
    // antialiased border is not cut off at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), RADIUS, RADIUS);
}

QString strip_value_text(float db) {
    // Outside the kind's range the level word would wrap; show the nearest end.
    const ValueDesc& d = value_desc(KIND_FADER);
    // The kind's min and max are raw numbers; dividing each by scale gives the range ends in the
    // same units as db before clamping.
    const double eng =
        std::clamp(static_cast<double>(db), double(d.min) / d.scale, double(d.max) / d.scale);
    return QString::fromUtf8(value_text(KIND_FADER, eng_to_value(KIND_FADER, eng)));
}
