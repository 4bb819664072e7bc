/*
 * Paints both button kinds in one StyledButton::paintEvent. It takes its colours from the
 * subclass's look for the current state, normal or pressed/checked, and draws a rounded gradient
 * fill, the optional progress bar, the border and the label. GradButton keeps separate gradient
 * pairs for the normal and active states; FlatButton fills with one colour. The free functions
 * write the private fields as friends and call update.
 */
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

void StyledButton::paintEvent(QPaintEvent*) {
    const Look l = look();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the 1-pixel antialiased border on whole pixels, so the widget edge
    // does not cut it.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // Clipping to the rounded shape keeps the square progress bar inside the corners.
    p.setClipPath(shape);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, rgb565(l.bg));
    g.setColorAt(1, rgb565(l.grad));
    p.fillPath(shape, g);
    if (progress_ >= 0) {
        const QRect bar(0, height() - 8, width(), 8);
        p.fillRect(bar, rgb565(ui_color::PROGRESS_TRACK));
        // The lit part is integer-scaled: on an 80-pixel button at 25 % it is 80 * 25 / 100 = 20
        // pixels wide.
        p.fillRect(QRect(bar.x(), bar.y(), bar.width() * progress_ / 100, bar.height()),
                   rgb565(ui_color::SUCCESS));
    }
    p.setClipping(false);
    p.setPen(QPen(rgb565(l.border, l.border_opa), 1));
    p.drawPath(shape);
    if (label_visible()) {
        p.setPen(Qt::white);
        p.setFont(font());
        const QString& t = text();
        // A label with a line break is drawn centred as it is; only single lines go through the
        // fitter.
        if (t.contains(QLatin1Char('\n'))) {
            p.drawText(rect(), Qt::AlignCenter, t);
        } else {
            // A long name keeps its start in view, clear of the corners.
            fit_.fit(font(), t, width(), 4);
            const int inset = fit_.inset();
            p.drawText(rect().adjusted(inset, 0, -inset, 0), fit_.align(), fit_.line());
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
        return {ui_color::SCHEME_MUTE_TOP, ui_color::SCHEME_MUTE_BOTTOM};
    case SCHEME_SOLO:
        return {ui_color::SCHEME_SOLO_TOP, ui_color::SCHEME_SOLO_BOTTOM};
    case SCHEME_ON:
        return {ui_color::SCHEME_ON_TOP, ui_color::SCHEME_ON_BOTTOM};
    case SCHEME_GREEN:
        return {ui_color::SCHEME_GREEN_TOP, ui_color::SCHEME_GREEN_BOTTOM};
    default:
        return {ui_color::SCHEME_BLUE_TOP, ui_color::SCHEME_BLUE_BOTTOM};
    }
}

} // namespace

std::uint16_t color_darken(std::uint16_t color, int level) {
    const QColor c = rgb565(color);
    const auto mix = [level](int ch) { return ch * (255 - level) / 255; };
    const int r = mix(c.red()), g = mix(c.green()), b = mix(c.blue());
    // Level 127 keeps 128/255 of each channel: a red of 248 becomes 248 * 128 / 255 = 124, which
    // is stored as 124 >> 3 = 15 in the top five bits.
    return static_cast<std::uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

GradButton::GradButton(QWidget* parent) : StyledButton(parent) {}

GradButton* grad_button_create(QWidget* parent) {
    return new GradButton(parent);
}

void grad_button_set_scheme(GradButton* btn, int scheme) {
    const Scheme s = grad_scheme(scheme);
    btn->active_bg_ = s.bg;
    btn->active_grad_ = s.grad;
    btn->update();
}

void grad_button_set_color(GradButton* btn, std::uint16_t color) {
    btn->bg_ = color;
    btn->grad_ = color_darken(color, 127);
    btn->update();
}

StyledButton::Look GradButton::look() const {
    if (active()) return {active_bg_, active_grad_, ui_color::WHITE, 102};
    return {bg_, grad_, ui_color::WHITE, 102};
}

FlatButton::FlatButton(QWidget* parent) : StyledButton(parent) {}

FlatButton* flat_button_create(QWidget* parent) {
    return new FlatButton(parent);
}

void flat_button_set_scheme(FlatButton* btn, int scheme) {
    std::uint16_t& bg = btn->active_bg_;
    std::uint16_t& border = btn->active_border_;
    switch (scheme) {
    case SCHEME_MUTE:
        bg = ui_color::SCHEME_MUTE_TOP;
        break;
    case SCHEME_SOLO:
        bg = ui_color::SCHEME_SOLO_TOP;
        break;
    case SCHEME_ON:
        bg = ui_color::SCHEME_ON_TOP;
        break;
    case SCHEME_GREEN:
        bg = ui_color::SCHEME_GREEN_TOP;
        break;
    // Values 5 to 7 go beyond ButtonScheme and also set the border; schemes 1 to 4 set only the
    // background and keep whatever border was set before.
    case 5:
        bg = ui_color::FLAT_DARK_GREEN, border = ui_color::FLAT_DARK_GREEN_BORDER;
        break;
    case 6:
        bg = ui_color::FLAT_PURPLE, border = ui_color::FLAT_PURPLE_BORDER;
        break;
    case 7:
        bg = ui_color::FLAT_GOLD, border = ui_color::FLAT_GOLD_BORDER;
        break;
    default:
        bg = ui_color::SCHEME_BLUE_TOP, border = ui_color::FLAT_BLUE_BORDER;
        break;
    }
    btn->update();
}

StyledButton::Look FlatButton::look() const {
    // An active flat button uses one colour for both gradient ends, so its fill is flat, with a
    // fully opaque border. A normal one gets a white border at 102 of 255.
    if (active()) return {active_bg_, active_bg_, active_border_, 255};
    return {bg_, bg_, ui_color::WHITE, 102};
}

void button_set_text(StyledButton* btn, const QString& text) {
    // An empty text before any label exists leaves the button without a label. Once a label
    // exists, an empty text keeps it, and label_visible then hides it.
    if (text.isEmpty() && !btn->has_label_) return;
    btn->has_label_ = true;
    btn->setText(text);
    btn->update();
}

void button_set_text_fmt(StyledButton* btn, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const QString text = QString::vasprintf(format, ap);
    va_end(ap);
    if (!text.isEmpty()) button_set_text(btn, text);
}

QString button_get_text(const StyledButton* btn) {
    return btn->text();
}

void button_set_progress(StyledButton* btn, int percent) {
    // Because of the clamp, this call never brings back the -1 that means no bar.
    btn->progress_ = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    btn->update();
}
