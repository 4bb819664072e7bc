/*
 * Keeps the overlays in file-level guarded pointers on one registered top widget: a toast layer
 * with a label and a polling timer, a notice layer, and a busy layer with a spinner. A layer is
 * built on first use, and the toast and notice are rebuilt when the old one was destroyed or the
 * top widget changed. After that the layers are shown and raised. Every entry point does nothing
 * while no top widget is set.
 */
#include "ui/toolkit/overlays.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/ui_clock.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// A QPointer, so destroying the root leaves it null and the entry points return early.
QPointer<QWidget> g_top;

// Guarded pointers: the overlays go with the widget they cover.
struct Toast {
    QPointer<ModalLayer> layer;
    QPointer<QLabel> label;
    QPointer<QTimer> timer;
    int duration_ms = 0;
    std::uint32_t start_ms = 0;
} g_toast;

QPointer<ModalLayer> g_notice;
QPointer<QLabel> g_notice_label;

void toast_create(const QFont* font) {
    // Dim alpha 0: the layer draws nothing itself and only carries the centred label.
    g_toast.layer = new ModalLayer(g_top, 0);
    auto* column = new QVBoxLayout(g_toast.layer);
    g_toast.label = new QLabel(g_toast.layer);
    g_toast.label->setFont(font ? *font : font_16());
    g_toast.label->setAlignment(Qt::AlignCenter);
    g_toast.label->setStyleSheet(
        QStringLiteral("QLabel { background: #212021; border: 1px solid white; border-radius: 12px;"
                       " padding: 16px 48px; }"));
    column->addWidget(g_toast.label, 0, Qt::AlignCenter);
}

} // namespace

void ui_set_top_layer(QWidget* root) {
    g_top = root;
}
QWidget* ui_top_layer() {
    return g_top;
}

void show_toast(const QString& text, std::uint16_t text_color, int duration_ms, const QFont* font,
                bool modal) {
    if (!g_top) return;
    // The toast is rebuilt when its layer went with its parent or the top widget changed; only
    // then is font applied.
    if (!g_toast.layer || g_toast.layer->parentWidget() != g_top) toast_create(font);
    QPalette pal = g_toast.label->palette();
    pal.setColor(QPalette::WindowText, rgb565(text_color));
    g_toast.label->setPalette(pal);
    g_toast.label->setText(text);
    g_toast.duration_ms = duration_ms;
    g_toast.start_ms = ui_now_ms();
    // A running timer is kept, so a new toast only resets the start time and duration.
    if (!g_toast.timer) {
        g_toast.timer = new QTimer(g_toast.layer);
        g_toast.timer->setInterval(100);
        QObject::connect(g_toast.timer, &QTimer::timeout, toast_poll);
        g_toast.timer->start();
    }
    // A non-modal toast lets presses through to the page below.
    g_toast.layer->setAttribute(Qt::WA_TransparentForMouseEvents, !modal);
    g_toast.layer->show();
    g_toast.layer->raise();
    if (g_notice) g_notice->raise(); // nothing covers the notice
}

void toast_poll() {
    if (!g_toast.timer) return;
    // Unsigned subtraction stays right when the millisecond clock wraps. A negative duration
    // converts to a very large value, so such a toast stays until hide_toast.
    if (ui_now_ms() - g_toast.start_ms < static_cast<std::uint32_t>(g_toast.duration_ms)) return;
    g_toast.duration_ms = 0;
    hide_toast();
}

void hide_toast() {
    if (!g_toast.layer) return;
    g_toast.layer->hide();
    // The next toast creates a fresh timer, so the poll stops until then.
    delete g_toast.timer;
    g_toast.timer = nullptr;
}

bool toast_visible() {
    // isHidden reflects hide() on the layer itself, not whether the top widget is on screen.
    return g_toast.layer && !g_toast.layer->isHidden();
}
QLabel* toast_label() {
    return g_toast.label;
}

void show_system_notice(const QString& text) {
    if (!g_top) return;
    if (!g_notice || g_notice->parentWidget() != g_top) {
        // 204 of 255 darkens the screen by 80 %.
        g_notice = new ModalLayer(g_top, 204);
        auto* column = new QVBoxLayout(g_notice);
        column->setContentsMargins(48, 48, 48, 48);
        g_notice_label = new QLabel(g_notice);
        g_notice_label->setFont(font_24());
        g_notice_label->setAlignment(Qt::AlignCenter);
        g_notice_label->setWordWrap(true);
        white_text(g_notice_label);
        column->addWidget(g_notice_label);
    }
    g_notice_label->setText(text);
    g_notice->show();
    g_notice->raise();
}

QLabel* system_notice_label() {
    return g_notice_label;
}

namespace {

// The turning arc of the busy overlay: 60 degrees, one turn a second.
class Spinner : public QWidget {
  public:
    explicit Spinner(QWidget* parent) : QWidget(parent) {
        setFixedSize(64, 64);
        anim_.setStartValue(0);
        anim_.setEndValue(360);
        anim_.setDuration(1000);
        anim_.setLoopCount(-1);
        QObject::connect(&anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

  protected:
    // Turns only while shown: a hidden overlay costs nothing.
    void showEvent(QShowEvent*) override { anim_.start(); }
    void hideEvent(QHideEvent*) override { anim_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        p.setPen(QPen(rgb565(ui_color::SPINNER_TRACK), 6));
        p.drawEllipse(r);
        p.setPen(QPen(rgb565(ui_color::SPINNER_ARC), 6, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree, anticlockwise from three o'clock. Negating the
        // value turns the start clockwise, so at 90 the arc begins at six o'clock and spans 60
        // degrees.
        p.drawArc(r, -anim_.currentValue().toInt() * 16, 60 * 16);
    }

  private:
    QVariantAnimation anim_;
};

QPointer<ModalLayer> g_busy;
QPointer<QLabel> g_busy_label;

} // namespace

void busy_overlay_create() {
    // A second call, or one before a top widget is set, does nothing.
    if (g_busy || !g_top) return;
    g_busy = new ModalLayer(g_top, 178);
    auto* column = new QVBoxLayout(g_busy);
    column->setSpacing(24);
    // Equal stretches above and below centre the spinner and label vertically.
    column->addStretch(1);
    column->addWidget(new Spinner(g_busy), 0, Qt::AlignCenter);
    g_busy_label = new QLabel(g_busy);
    g_busy_label->setAlignment(Qt::AlignCenter);
    busy_set_colour(ui_color::WHITE);
    column->addWidget(g_busy_label, 0, Qt::AlignCenter);
    column->addStretch(1);
    g_busy->hide();
}

QWidget* busy_overlay() {
    return g_busy;
}
QLabel* busy_label() {
    return g_busy_label;
}

void busy_set_colour(std::uint16_t colour) {
    if (!g_busy_label) return;
    // A style sheet sets the colour together with the label's own background, padding and
    // rounding.
    g_busy_label->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: #424142; padding: 12px; "
                       "border-radius: 8px; }")
            .arg(rgb565(colour).name()));
}

void busy_show_text(const QString& text, std::uint16_t colour) {
    if (!g_busy) return;
    busy_set_colour(colour);
    g_busy_label->setText(text);
    g_busy->show();
    g_busy->raise();
}

void run_later(void (*fn)(void*, void*), void* a, void* b, int delay_ms) {
    // The call waits on the calling thread's event loop; a delay of 0 runs it after the events
    // already queued.
    QTimer::singleShot(delay_ms, [fn, a, b] { fn(a, b); });
}
