/*
 * Draws the bank panel. paint_header_box fills the box, and the title sits in a row as tall as the
 * font. Below it, each visible bar is a muted track, a lit level rising from the bottom and a
 * round knob on top of the level. lay_out derives the bar area and each bar's x from the size, the
 * font and the hidden flags, so it runs on resize, on font change, when the bar count changes and
 * when a bar is hidden. set_bar repaints only its own bar.
 */
#include "ui/widgets/bank_panel.h"

#include "ui/toolkit/colors.h"
#include "ui/widgets/widget_style.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int TITLE_GAP = 11; // the card's row gap between title and bars
constexpr int AREA_PAD = 4;
constexpr int KNOB_PAD = 1;
constexpr int TRACK_OPA = 51; // the slider's muted track
constexpr std::uint16_t BAR_COLOR = ui_color::BANK_BAR;
} // namespace

BankPanel::BankPanel(QWidget* parent) : QAbstractButton(parent) {
    setFont(widget_small_font());
    setCheckable(true);
    setText(QStringLiteral("TITLE"));
    resize(120, 60);
}

BankPanel* bank_panel_create(QWidget* parent) {
    return new BankPanel(parent);
}

void BankPanel::set_title(const QString& t) {
    setText(t);
    update();
}

void BankPanel::set_bars(int n) {
    bars_.assign(static_cast<std::size_t>(std::max(0, n)), Bar{});
    lay_out();
    update();
}

void BankPanel::set_bar(int i, int value) {
    if (i < 0 || i >= bar_count()) return;
    value = std::clamp(value, 0, BANK_BAR_MAX);
    Bar& b = bars_[static_cast<std::size_t>(i)];
    if (b.value == value) return;
    b.value = value;
    // The repaint rectangle is widened to cover the knob, which sticks out 1 pixel on each side of
    // the bar and 3 pixels past the top of the level.
    if (!b.hidden) update(bar_rect(i).adjusted(-KNOB_PAD - 1, -4, KNOB_PAD + 1, 4));
}

int BankPanel::bar(int i) const {
    return i < 0 || i >= bar_count() ? 0 : bars_[static_cast<std::size_t>(i)].value;
}

void BankPanel::hide_bar(int i, bool hidden) {
    if (i < 0 || i >= bar_count()) return;
    bars_[static_cast<std::size_t>(i)].hidden = hidden;
    lay_out();
    update();
}

bool BankPanel::bar_hidden(int i) const {
    return i < 0 || i >= bar_count() || bars_[static_cast<std::size_t>(i)].hidden;
}

QRect BankPanel::bar_rect(int i) const {
    if (bar_hidden(i)) return {};
    return QRect(bars_[static_cast<std::size_t>(i)].x, bars_box_.top(), BANK_BAR_WIDTH,
                 bars_box_.height());
}

void BankPanel::lay_out() {
    // The title line on top, the card's row gap, then the bar area.
    title_h_ = QFontMetrics(font()).height();
    const int top = title_h_ + TITLE_GAP;
    const QRect area(0, top, width(), std::max(0, height() - top));
    bars_box_ = area.adjusted(AREA_PAD, AREA_PAD, -AREA_PAD, -AREA_PAD);
    int visible = 0;
    for (const Bar& b : bars_)
        visible += b.hidden ? 0 : 1;
    // The free width is split into visible + 1 equal gaps. A 120-wide panel has a 112-wide area,
    // and four bars leave (112 - 16) / 5 = 19 per gap, so the bars start at x = 23, 46, 69 and 92.
    const int spacing = std::max(0, bars_box_.width() - visible * BANK_BAR_WIDTH) / (visible + 1);
    int k = 0;
    for (Bar& b : bars_) {
        if (b.hidden) continue;
        b.x = bars_box_.left() + spacing * (k + 1) + BANK_BAR_WIDTH * k;
        ++k;
    }
}

void BankPanel::resizeEvent(QResizeEvent*) {
    lay_out();
}

void BankPanel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) lay_out();
    QAbstractButton::changeEvent(e);
}

void BankPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_header_box(p, rect(), isDown() || isChecked());
    p.setFont(font());
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width(), title_h_), Qt::AlignCenter, text());

    // The bars are 4 pixels wide: plain rectangles for the track and the
    // level, and a round knob on top of the level.
    QColor track = rgb565(BAR_COLOR);
    track.setAlpha(TRACK_OPA);
    const QColor lit = rgb565(BAR_COLOR);
    const int knob = BANK_BAR_WIDTH + 2 * KNOB_PAD;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    for (int i = 0; i < bar_count(); ++i) {
        const QRect br = bar_rect(i);
        if (br.isEmpty()) continue;
        // The level is a share of the bar height: a 26-high bar at 50 fills 26 * 50 / 100 = 13
        // pixels, and the knob is centred on the top edge of that fill.
        const int fill = br.height() * bar(i) / BANK_BAR_MAX;
        p.fillRect(br.adjusted(0, 0, 0, -fill), track);
        p.fillRect(QRect(br.left(), br.bottom() + 1 - fill, br.width(), fill), lit);
        p.drawEllipse(
            QRectF(br.left() - KNOB_PAD, br.bottom() + 1 - fill - knob / 2.0, knob, knob));
    }
}
