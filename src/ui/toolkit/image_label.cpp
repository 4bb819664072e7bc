/*
 * Paints a resource pixmap centred and lets presses pass through to what lies beneath. set_image
 * can recolour the pixmap into a copy, then asks for a new layout and a repaint.
 */
#include "ui/toolkit/image_label.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"

#include <QPainter>

namespace {

// The image filled with one colour where it is opaque, keeping its alpha.
QPixmap tinted(const QPixmap& src, std::uint16_t color) {
    QPixmap out(src.size());
    out.setDevicePixelRatio(src.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, src);
    // SourceIn keeps each pixel's alpha from the drawn image and takes its colour from the fill,
    // so soft edges stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), rgb565(color));
    return out;
}

} // namespace

ImageLabel::ImageLabel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageLabel::set_image(const char* path, int tint) {
    const QPixmap& src = res_image(path);
    pixmap_ = tint < 0 ? src : tinted(src, static_cast<std::uint16_t>(tint));
    updateGeometry();
    update();
}

QSize ImageLabel::sizeHint() const {
    // 16 by 16 while the pixmap is null.
    return pixmap_.isNull() ? QSize(16, 16) : pixmap_.size();
}

void ImageLabel::paintEvent(QPaintEvent*) {
    if (pixmap_.isNull()) return;
    QPainter p(this);
    // In a widget smaller than the image the offset goes negative, and the image is cut about
    // equally on both sides.
    const QPoint at((width() - pixmap_.width()) / 2, (height() - pixmap_.height()) / 2);
    p.drawPixmap(at, pixmap_);
}
