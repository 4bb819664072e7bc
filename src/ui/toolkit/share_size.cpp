/*
 * Attaches a ShareKeeper to the sized widget. It filters the reference widget's events and
 * re-derives the fixed size from the percentages, once at creation and again on each resize of the
 * reference.
 */
#include "ui/toolkit/share_size.h"

#include <QEvent>
#include <QWidget>

namespace {

// Lives as a child of the sized widget, so it goes when the widget goes.
class ShareKeeper : public QObject {
  public:
    ShareKeeper(QWidget* widget, QWidget* reference, int width_percent, int height_percent)
        : QObject(widget), widget_(widget), reference_(reference), w_(width_percent),
          h_(height_percent) {
        reference->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == reference_ && e->type() == QEvent::Resize) apply();
        return false;
    }

  private:
    void apply() {
        // Integer share, truncated: 35 % of an 801-wide reference gives 801 * 35 / 100 = 280.
        if (w_ > 0) widget_->setFixedWidth(reference_->width() * w_ / 100);
        if (h_ > 0) widget_->setFixedHeight(reference_->height() * h_ / 100);
    }

    QWidget* widget_;
    QWidget* reference_;
    int w_, h_;
};

} // namespace

void keep_share_of(QWidget* widget, QWidget* reference, int width_percent, int height_percent) {
    new ShareKeeper(widget, reference, width_percent, height_percent);
}
