/*
 * A Box that reads the link's waiting and given-up counts into two labels every 250 ms and opens
 * the link health list when clicked. The given-up number turns red while it is above 0 and goes
 * back to white when it falls to 0. The accessors cast the QWidget back to this class, so they
 * need a widget made by link_counts_create.
 */
#include "ui/history/link_counts.h"

#include "ui/history/history_service.h"
#include "ui/history/link_health_list.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/press_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int REFRESH_MS = 250;

class LinkCounts : public Box {
  public:
    LinkCounts(QWidget* parent, const QFont& font) : Box(parent) {
        set_style_record({0, 0, 4, 1, ui_color::GLOBAL_TAB_BORDER, 255});
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 0, 4, 0);
        row->setSpacing(4);
        waiting = number(font);
        given_up = number(font);
        // The stretches on both sides centre the "waiting / given up" group in the fixed width.
        row->addStretch(1);
        row->addWidget(waiting);
        row->addWidget(number(font, QStringLiteral("/")));
        row->addWidget(given_up);
        row->addStretch(1);
        click_watch(
            this, [](QWidget*, void*) { link_health_list_open(); }, nullptr);
        // The timer is a child of the box, so it stops and is freed along with the widget.
        auto* timer = new QTimer(this);
        QObject::connect(timer, &QTimer::timeout, [this] { refresh(); });
        timer->start(REFRESH_MS);
        // Fills the labels once now, so they are right before the first tick.
        refresh();
    }

    QLabel* waiting;
    QLabel* given_up;

  private:
    QLabel* number(const QFont& font, const QString& text = QStringLiteral("0")) {
        auto* l = new QLabel(text, this);
        l->setFont(font);
        white_text(l);
        // The labels let mouse events pass through, so a click on a number still reaches the box's
        // click watch.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    }

    void refresh() {
        const int lost = link_writes_given_up();
        waiting->setText(QString::number(link_writes_waiting()));
        given_up->setText(QString::number(lost));
        QPalette pal = given_up->palette();
        // The palette is set on every refresh, so the colour changes back once the count drops to
        // 0.
        pal.setColor(QPalette::WindowText, rgb565(lost ? ui_color::FAILURE : ui_color::WHITE));
        given_up->setPalette(pal);
    }
};

} // namespace

QWidget* link_counts_create(QWidget* parent, int width, int height, const QFont& font) {
    auto* counts = new LinkCounts(parent, font);
    // Only the size is fixed here; the caller places the widget.
    counts->setFixedSize(width, height);
    return counts;
}

QLabel* link_counts_waiting(QWidget* counts) {
    return static_cast<LinkCounts*>(counts)->waiting;
}

QLabel* link_counts_given_up(QWidget* counts) {
    return static_cast<LinkCounts*>(counts)->given_up;
}
