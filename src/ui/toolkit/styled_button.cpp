#include "ui/toolkit/styled_button.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/fit_text.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdarg>

StyledButton::StyledButton(QWidget* parent) : QAbstractButton(parent) {
    setFont(font_16());
    resize(80, 40);
}

void StyledButton::set_label(const QString& text) {
    if (text.isEmpty() && !has_label_) return;
    has_label_ = true;
    setText(text);
    update();
}

void StyledButton::set_progress(int percent) {
    progress_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    update();
}

void StyledButton::paintEvent(QPaintEvent*) {
    const Look l = look();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setClipPath(shape);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, rgb565(l.bg));
    g.setColorAt(1, rgb565(l.grad));
    p.fillPath(shape, g);
    if (progress_ >= 0) {
        const QRect bar(0, height() - 8, width(), 8);
        p.fillRect(bar, rgb565(0x39E8));
        p.fillRect(QRect(bar.x(), bar.y(), bar.width() * progress_ / 100, bar.height()),
                   rgb565(0x07E0));
    }
    p.setClipping(false);
    p.setPen(QPen(rgb565(l.border, l.border_opa), 1));
    p.drawPath(shape);
    if (label_visible()) {
        p.setPen(Qt::white);
        p.setFont(font());
        const QString& t = text();
        if (t.contains(QLatin1Char('\n'))) {
            p.drawText(rect(), Qt::AlignCenter, t);
        } else {
            // A long name keeps its start in view.
            Qt::Alignment align;
            QString line = fitted_line(font(), t, width(), &align);
            QRect room = rect();
            if (line != t) {
                room.adjust(4, 0, -4, 0); // clear of the rounded corners
                line = fitted_line(font(), t, room.width(), &align);
            }
            p.drawText(room, align, line);
        }
    }
}

namespace {

struct Scheme {
    std::uint16_t bg, grad;
};

Scheme grad_scheme(int scheme) {
    switch (scheme) {
    case SCHEME_MUTE:
        return {0xE002, 0x7800};
    case SCHEME_SOLO:
        return {0xF4C0, 0x6A40};
    case SCHEME_ON:
        return {0x156C, 0x0286};
    case SCHEME_GREEN:
        return {0x2567, 0x0300};
    default:
        return {0x34DF, 0x020F};
    }
}

} // namespace

std::uint16_t color_darken(std::uint16_t color, int level) {
    const QColor c = rgb565(color);
    const auto mix = [level](int ch) { return ch * (255 - level) / 255; };
    const int r = mix(c.red()), g = mix(c.green()), b = mix(c.blue());
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

GradButton::GradButton(QWidget* parent) : StyledButton(parent) {}

void GradButton::set_scheme(int scheme) {
    const Scheme s = grad_scheme(scheme);
    active_bg_ = s.bg;
    active_grad_ = s.grad;
    update();
}

void GradButton::set_color(std::uint16_t color) {
    bg_ = color;
    grad_ = color_darken(color, 127);
    update();
}

StyledButton::Look GradButton::look() const {
    if (active()) return {active_bg_, active_grad_, 0xFFFF, 102};
    return {bg_, grad_, 0xFFFF, 102};
}

FlatButton::FlatButton(QWidget* parent) : StyledButton(parent) {}

void FlatButton::set_scheme(int scheme) {
    switch (scheme) {
    case 1:
        active_bg_ = 0xE002;
        break;
    case 2:
        active_bg_ = 0xF4C0;
        break;
    case 3:
        active_bg_ = 0x156C;
        break;
    case 4:
        active_bg_ = 0x2567;
        break;
    case 5:
        active_bg_ = 0x12E3, active_border_ = 0x1E26;
        break;
    case 6:
        active_bg_ = 0x8050, active_border_ = 0xC8D9;
        break;
    case 7:
        active_bg_ = 0xE505, active_border_ = 0xFEE5;
        break;
    default:
        active_bg_ = 0x34DF, active_border_ = 0x061E;
        break;
    }
    update();
}

void FlatButton::set_background(std::uint16_t color) {
    bg_ = color;
    update();
}

StyledButton::Look FlatButton::look() const {
    if (active()) return {active_bg_, active_bg_, active_border_, 255};
    return {bg_, bg_, 0xFFFF, 102};
}

void button_set_text(StyledButton* btn, const QString& text) {
    btn->set_label(text);
}

void button_set_text_fmt(StyledButton* btn, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const QString text = QString::vasprintf(format, ap);
    va_end(ap);
    if (!text.isEmpty()) btn->set_label(text);
}

QString button_get_text(const StyledButton* btn) {
    return btn->text();
}

void button_set_progress(StyledButton* btn, int percent) {
    btn->set_progress(percent);
}
