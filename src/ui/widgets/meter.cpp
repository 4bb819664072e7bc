#include "ui/widgets/meter.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"

#include <QEvent>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int GAP = 2; // between scale and bar
constexpr std::uint16_t SCALE_COLOR = ui_color::METER_SCALE;
constexpr int SCALE_FONT_PX = 10;

} // namespace

int meter_level_value(int level_db, int min, int max) {
    const int span = max - min;
    if (level_db < METER_MARKS_DB[0]) return min;
    if (level_db >= METER_MARKS_DB[METER_MARK_COUNT - 1] + 1) return max;
    int k = 0;
    while (k < METER_MARK_COUNT - 2 && level_db >= METER_MARKS_DB[k + 1])
        ++k;
    const int lo = METER_MARKS_DB[k], hi = METER_MARKS_DB[k + 1];
    // Between 14 and 15 dB the last segment is passed: the bar is full.
    const double fraction = std::min(1.0, (k + double(level_db - lo) / (hi - lo)) / 12.0);
    return min + static_cast<int>(fraction * span);
}

Meter::Meter(QWidget* parent) : QWidget(parent), bar_(meter_bar_create(this)) {
    setFont(font_of_size(SCALE_FONT_PX));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    meter_bar_set_range(bar_, 0, 1000);
    meter_bar_set_value(bar_, 1000);
    resize(sizeHint());
}

void Meter::set_bar_width(int width) {
    bar_w_ = std::max(1, width);
    updateGeometry();
    place_bar();
}

void Meter::set_scale_visible(bool visible) {
    scale_visible_ = visible;
    updateGeometry();
    place_bar();
    update();
}

int Meter::scale_width() const {
    if (!scale_visible_) return 0;
    // Measured once per font for every meter of the program: a page holds
    // dozens, and each asks on every layout.
    static QHash<QString, int> widths;
    const QString key = font().key();
    const auto known = widths.constFind(key);
    if (known != widths.constEnd()) return *known;
    const QFontMetrics fm = fontMetrics();
    int w = 0;
    for (int db : METER_MARKS_DB)
        w = std::max(w, fm.horizontalAdvance(QString::number(db)));
    widths.insert(key, w);
    return w;
}

QSize Meter::sizeHint() const {
    const int scale = scale_width();
    return {scale > 0 ? scale + GAP + bar_w_ : bar_w_, 320};
}

void Meter::place_bar() {
    // The bar column keeps an empty line under the bar, as high as a scale
    // text, so the bar ends where the lowest scale text begins.
    const int scale = scale_width();
    const int line = fontMetrics().height();
    bar_->setGeometry(scale > 0 ? scale + GAP : 0, 0, bar_w_, std::max(0, height() - line));
    scale_ = QPixmap();
}

bool Meter::event(QEvent* e) {
    if (e->type() == QEvent::FontChange) {
        updateGeometry();
        place_bar();
    }
    return QWidget::event(e);
}

void Meter::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place_bar();
}

void Meter::paintEvent(QPaintEvent*) {
    const int scale = scale_width();
    if (scale == 0) return;
    const qreal dpr = devicePixelRatioF();
    if (scale_.isNull()) {
        // Texts spread from the bottom (the lowest mark has none) to the top.
        scale_ = QPixmap((QSizeF(scale, height()) * dpr).toSize());
        scale_.setDevicePixelRatio(dpr);
        scale_.fill(Qt::transparent);
        QPainter sp(&scale_);
        sp.setFont(font());
        sp.setPen(rgb565(SCALE_COLOR));
        const int line = fontMetrics().height();
        // A short meter labels every second or third mark, counted from the
        // top, rather than write its texts over each other.
        const int spacing = std::max(1, (height() - line) / (METER_MARK_COUNT - 1));
        const int step = (line + spacing - 1) / spacing;
        for (int k = 1; k < METER_MARK_COUNT; ++k) {
            if ((METER_MARK_COUNT - 1 - k) % step != 0) continue;
            const int top = height() - line - k * (height() - line) / (METER_MARK_COUNT - 1);
            sp.drawText(QRect(0, top, scale, line), Qt::AlignRight | Qt::AlignVCenter,
                        QString::number(METER_MARKS_DB[k]));
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, scale_);
}

Meter* meter_create(QWidget* parent) {
    return new Meter(parent);
}

void meter_set_level(Meter* m, int level_db, int fall_percent) {
    int min = 0, max = 0;
    meter_bar_get_range(m->bar(), &min, &max);
    int target = meter_level_value(level_db, min, max);
    if (fall_percent != 0) {
        const int drop = static_cast<int>(static_cast<long long>(fall_percent) * (max - min) / 100);
        target = std::max(target, meter_bar_get_value(m->bar()) - drop);
    }
    meter_bar_set_value(m->bar(), target); // clamps, and repaints only on a change
}
