/*
 * Shows the phones level as a centred overlay on the top layer, building it on first use. Each
 * show rereads the value from the page store and re-centres the box. An unpinned show hides itself
 * after HIDE_MS through a single-shot timer; once pinned, it stays up until hide_phones_level or
 * phones_level_toggle_pinned clears the pin.
 */
#include "ui/settings/phones_level.h"

#include "core/i18n/i18n.h"
#include "core/params/value_text.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/overlays.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int HIDE_MS = 2000;

struct PhonesLevel {
    QPointer<Box> box;
    QLabel* label = nullptr;
    QTimer* hide = nullptr;
    // Once a pinned show sets this, later unpinned shows keep it and start no timer; only
    // hide_phones_level clears it.
    bool pinned = false;
} g;

void build() {
    QWidget* top = ui_top_layer();
    // With no top layer nothing is built, and show_phones_level returns without showing.
    if (!top) return;
    g.box = new Box(top);
    ui_style_box(g.box, UI_SIZE_CONTENT, UI_SIZE_CONTENT, 16, 255, ui_color::BLACK, 12, 1);
    g.box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(g.box);
    column->setContentsMargins(16, 16, 16, 16);
    g.label = new QLabel(g.box);
    g.label->setFont(font_of_size(24));
    white_text(g.label);
    column->addWidget(g.label);
    // The timer is made only once and has no parent, so it outlives a destroyed box and is reused
    // after a rebuild.
    if (!g.hide) {
        g.hide = new QTimer;
        g.hide->setSingleShot(true);
        QObject::connect(g.hide, &QTimer::timeout, [] {
            if (!g.pinned && g.box) g.box->hide();
        });
    }
}

void refresh_text() {
    if (!g.box) return;
    const QString value =
        QString::fromUtf8(page_store() ? param_text(*page_store(), ID_PHONES_LEVEL) : "");
    g.label->setText(
        QString::fromUtf8(i18n_text("Phone: %s")).replace(QStringLiteral("%s"), value));
    g.box->adjustSize();
    QWidget* top = g.box->parentWidget();
    // Centred on the parent after adjustSize, so a longer value stays centred.
    g.box->move((top->width() - g.box->width()) / 2, (top->height() - g.box->height()) / 2);
}

} // namespace

void show_phones_level(bool pinned) {
    if (!g.box) build();
    if (!g.box) return;
    if (pinned) g.pinned = true;
    refresh_text();
    g.box->show();
    g.box->raise();
    // Each unpinned show restarts the timer, so repeated shows hide 2 s after the last one.
    if (g.pinned)
        g.hide->stop();
    else
        g.hide->start(HIDE_MS);
}

void hide_phones_level() {
    g.pinned = false;
    if (g.hide) g.hide->stop();
    if (g.box) g.box->hide();
}

bool phones_level_pinned() {
    return g.pinned;
}

bool phones_level_shown() {
    return g.box && g.box->isVisible();
}

QLabel* phones_level_label() {
    return g.box ? g.label : nullptr;
}

bool phones_level_toggle_pinned() {
    if (g.pinned)
        hide_phones_level();
    else
        show_phones_level(true);
    // Returns the new pin state: true after pinning, false after hiding.
    return g.pinned;
}
