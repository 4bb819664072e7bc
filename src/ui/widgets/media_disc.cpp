#include "ui/widgets/media_disc.h"

#include "ui/res/resources.h"
#include "ui/toolkit/ui_clock.h"
#include "ui/widgets/ticker.h"

#include <QEvent>
#include <QPainter>
#include <QTransform>

#include <cstdlib>

namespace {

const char* const BODY = "res/media/img_disc_body.png";
const char* const MASK = "res/media/img_disc_mask.png";
const char* const ARM = "res/media/img_disc_tonearm.png";

// The tone arm picture hangs with its left edge this far right of the disc
// centre and its top this far below the top of the record, and turns about
// this point of the picture.
constexpr int ARM_LEFT = 42;
constexpr int ARM_TOP = 2;
constexpr QPoint ARM_PIVOT(89, 12);

// Where the arm's pivot sits relative to the disc centre.
QPoint arm_pivot() {
    const QPixmap& body = res_image(BODY);
    return {ARM_LEFT + ARM_PIVOT.x(), -body.height() / 2 + ARM_TOP + ARM_PIVOT.y()};
}

QTransform arm_transform(int angle) {
    const QPoint pivot = arm_pivot();
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(angle / 10.0);
    t.translate(-ARM_PIVOT.x(), -ARM_PIVOT.y());
    return t;
}

} // namespace

// The layer that draws the pictures beyond the widget's own box. It lives in
// the same parent, above the disc, and lets every click through.
class MediaDisc::Layer : public QWidget {
  public:
    Layer(MediaDisc* disc, QWidget* parent) : QWidget(parent), disc_(disc) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.translate(-MediaDisc::drawing_extent().topLeft());
        disc_->paint_pictures(p);
    }

  private:
    MediaDisc* disc_;
};

MediaDisc::MediaDisc(QWidget* parent) : QWidget(parent) {
    resize(96, 96);
    layer_ = new Layer(this, parent ? parent : this);
    layer_->raise();
    place_layer();
}

bool MediaDisc::event(QEvent* e) {
    // The layer follows the disc into its new parent; without a parent it
    // can only draw inside the disc's own box.
    if (e->type() == QEvent::ParentChange && layer_) {
        layer_->setParent(parentWidget() ? parentWidget() : this);
        layer_->raise();
        place_layer();
        if (!isHidden()) layer_->show(); // else the disc's next show brings it
    }
    return QWidget::event(e);
}

MediaDisc::~MediaDisc() {
    anim_ticker().remove(beat, this);
    delete layer_.data();
}

MediaDisc* disc_create(QWidget* parent) {
    return new MediaDisc(parent);
}

QRect MediaDisc::drawing_extent() {
    // The record and every position of the swinging arm; the pictures never
    // change, so this is worked out once.
    static const QRect extent = [] {
        const QPixmap& body = res_image(BODY);
        QRect r(-body.width() / 2, -body.height() / 2, body.width(), body.height());
        const QRect arm(QPoint(0, 0), res_image(ARM).size());
        for (int a = DISC_ARM_OFF; a <= DISC_ARM_ON; a += 10)
            r |= arm_transform(a).mapRect(arm);
        return r.adjusted(-1, -1, 1, 1);
    }();
    return extent;
}

void MediaDisc::place_layer() {
    if (!layer_) return;
    const QPoint centre(width() / 2, height() / 2);
    const QPoint origin = layer_->parentWidget() == this ? centre : pos() + centre;
    layer_->setGeometry(drawing_extent().translated(origin));
}

void MediaDisc::paint_pictures(QPainter& p) const {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QPixmap& body = res_image(BODY);
    const QPixmap& mask = res_image(MASK);
    const QPixmap& arm = res_image(ARM);
    p.save();
    p.rotate(disc_angle_ / 10.0);
    p.drawPixmap(-body.width() / 2, -body.height() / 2, body);
    p.restore();
    p.drawPixmap(-mask.width() / 2, -mask.height() / 2, mask);
    p.setTransform(arm_transform(arm_angle_), true);
    p.drawPixmap(0, 0, arm);
}

void MediaDisc::start() {
    if (playing_) return;
    playing_ = true;
    swing_arm_to(DISC_ARM_ON);
}

void MediaDisc::stop() {
    if (!playing_) return;
    playing_ = false;
    spinning_ = false;
    swing_arm_to(DISC_ARM_OFF);
}

void MediaDisc::swing_arm_to(int angle) {
    // From wherever the arm is, at the speed of a full swing in 500 ms, so a
    // stop during the swing on turns it back without a jump.
    arm_from_ = arm_angle_;
    arm_to_ = angle;
    arm_start_ms_ = ui_now_ms();
    arm_ms_ = static_cast<std::uint32_t>(std::abs(angle - arm_angle_) * DISC_ARM_SWING_MS /
                                         (DISC_ARM_ON - DISC_ARM_OFF));
    arm_moving_ = true;
    tick(arm_start_ms_);
    sync_ticker();
}

void MediaDisc::beat(std::uint32_t now_ms, void* disc) {
    static_cast<MediaDisc*>(disc)->tick(now_ms);
}

void MediaDisc::tick(std::uint32_t now) {
    if (arm_moving_) {
        const std::uint32_t t = now - arm_start_ms_;
        if (t >= arm_ms_) {
            arm_angle_ = arm_to_;
            arm_moving_ = false;
            if (playing_ && arm_angle_ == DISC_ARM_ON) {
                spinning_ = true;
                last_spin_ms_ = now;
            }
        } else {
            arm_angle_ =
                arm_from_ + (arm_to_ - arm_from_) * static_cast<int>(t) / static_cast<int>(arm_ms_);
        }
        if (layer_) layer_->update();
    }
    if (spinning_ && now - last_spin_ms_ >= DISC_SPIN_MS) {
        disc_angle_ = static_cast<std::uint16_t>((disc_angle_ + DISC_SPIN_STEP) % 3600);
        if (disc_angle_ == 0) disc_angle_ = 1;
        // Keep the 80 ms rhythm when the ticks come a little late; after a
        // long gap start afresh instead of racing to catch up.
        last_spin_ms_ =
            now - last_spin_ms_ >= 2 * DISC_SPIN_MS ? now : last_spin_ms_ + DISC_SPIN_MS;
        if (layer_) {
            const QPixmap& body = res_image(BODY);
            const QRect r(-body.width() / 2, -body.height() / 2, body.width(), body.height());
            layer_->update(r.translated(-drawing_extent().topLeft()));
        }
    }
    sync_ticker();
}

void MediaDisc::sync_ticker() {
    if ((arm_moving_ || spinning_) && isVisible())
        anim_ticker().add(beat, this);
    else
        anim_ticker().remove(beat, this);
}

void MediaDisc::moveEvent(QMoveEvent*) {
    place_layer();
}
void MediaDisc::resizeEvent(QResizeEvent*) {
    place_layer();
}

void MediaDisc::showEvent(QShowEvent*) {
    if (layer_) layer_->show();
    place_layer();
    sync_ticker();
}

void MediaDisc::hideEvent(QHideEvent*) {
    if (layer_ && layer_->parentWidget() != this) layer_->hide();
    anim_ticker().remove(beat, this);
}
