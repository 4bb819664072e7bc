/*
 * Runs a modal dialog that asks whether to restore factory settings. It is built on first opening
 * and reused after that. OK writes the reset word and starts a once-a-second counter, which
 * reports failure when the store gives up on the write or when RESET_CONFIRM_S seconds pass.
 * Success comes through the engine hook set by reset_dialog_wire, which closes the dialog and asks
 * for every parameter and name again. The widgets, timer and count are namespace-scope state
 * shared by every function here.
 */
#include "ui/settings/reset_dialog.h"

#include "core/i18n/i18n.h"
#include "core/params/param_store.h"
#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/settings/dialog_parts.h"
#include "ui/toolkit/colors.h"

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>

namespace {

constexpr std::uint16_t FACTORY_RESET_WORD = 0x55AA;
constexpr int BOX_WIDTH = 560;
constexpr int BUTTON_HEIGHT = 48;
constexpr int TICK_MS = 1000;

ResetDialogParts parts;
QPointer<ModalLayer> alive;
QTimer* ticker = nullptr;
unsigned seconds = 0;

void set_progress(const QString& text, std::uint16_t colour) {
    parts.progress->setText(text);
    // The colour comes in as RGB565 and becomes a stylesheet colour name.
    parts.progress->setStyleSheet(QString("color: %1;").arg(rgb565(colour).name()));
}

// One step of the counter: the device's answers, then the count.
void tick() {
    const ParamStore& s = *ui_context().store;
    // Giving up is checked before the timeout. Each failure stops the counter and shows CANCEL
    // again, so the dialog can still be closed.
    if (param_given_up(s, ID_FACTORY_RESET)) {
        ticker->stop();
        set_progress(QString::fromUtf8(i18n_text("The mixer did not take the factory reset!")),
                     ui_color::FAILURE);
        parts.cancel->show();
        return;
    }
    // The tick run at OK has seconds 0 and shows (0), and timer tick n shows (n); the timeout
    // message appears on timer tick 60, about 60 s after OK.
    if (seconds >= RESET_CONFIRM_S) {
        ticker->stop();
        set_progress(QString::fromUtf8(i18n_text("The mixer did not confirm the factory reset!")),
                     ui_color::FAILURE);
        parts.cancel->show();
        return;
    }
    set_progress(
        QString::asprintf(
            i18n_text("Factory reset in progress...\nPlease wait for a few seconds.(%u)"), seconds),
        ui_color::WHITE);
    ++seconds;
}

void ok() {
    ParamStore* s = ui_context().store;
    // Needs both a store and a live link; otherwise the question stays up and a refusal is shown.
    if (!s || !ui_context().online) {
        dialog_refuse("No mixer connected!");
        return;
    }
    parts.question->hide();
    parts.ok->hide();
    parts.cancel->hide();
    parts.progress->show();
    set_progress(
        QString::fromUtf8(i18n_text("Factory reset in progress...\nPlease wait a moment.")),
        ui_color::WHITE);
    // Written as a change, so that it goes again until acknowledged.
    param_store_only(*s, ID_FACTORY_RESET, 0);
    param_set(*s, ID_FACTORY_RESET, FACTORY_RESET_WORD);
    if (ticker->isActive()) return;
    seconds = 0;
    ticker->start(TICK_MS);
    // Ticking at once shows the counter without a one-second wait.
    tick();
}

void build() {
    parts.layer = dialog_layer_create(153);
    // alive follows the layer; if the layer is destroyed, the next opening builds everything
    // again.
    alive = parts.layer;
    Box* box = dialog_box(parts.layer, BOX_WIDTH, 32);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    parts.question = dialog_label(box, "Restore Factory Settings?", 24);
    parts.question->setAlignment(Qt::AlignCenter);
    column->addWidget(parts.question);
    parts.progress = dialog_label(box, "Factory reset in progress...\nPlease wait a moment.", 20);
    parts.progress->setAlignment(Qt::AlignCenter);
    parts.progress->setWordWrap(true);
    column->addWidget(parts.progress);
    auto* buttons = new QHBoxLayout;
    parts.ok = dialog_button(box, "OK", 0, BUTTON_HEIGHT);
    parts.cancel = dialog_button(box, "CANCEL", 0, BUTTON_HEIGHT);
    buttons->addWidget(parts.ok);
    buttons->addWidget(parts.cancel);
    column->addLayout(buttons);
    ticker = new QTimer(parts.layer);
    QObject::connect(ticker, &QTimer::timeout, tick);
    QObject::connect(parts.ok, &QAbstractButton::clicked, ok);
    QObject::connect(parts.cancel, &QAbstractButton::clicked, close_factory_reset_dialog);
}

} // namespace

void open_factory_reset_dialog() {
    if (!alive) build();
    // Each opening goes back to the question view and stops any counter left from an earlier
    // attempt.
    ticker->stop();
    parts.question->show();
    parts.ok->show();
    parts.cancel->show();
    parts.progress->hide();
    dialog_show(parts.layer);
}

void close_factory_reset_dialog() {
    if (!alive) return;
    ticker->stop();
    parts.layer->hide();
}

void reset_dialog_wire(Engine& engine) {
    engine.hooks.reset_dialog_close = [](void*) {
        close_factory_reset_dialog();
        // What the mixer holds now is its presets: read it all again.
        if (ParamStore* s = ui_context().store) param_request_all_with_names(*s);
    };
}

const ResetDialogParts& reset_dialog_parts() {
    static const ResetDialogParts none;
    // Tests get all-null parts while no layer exists, never pointers into a destroyed one.
    return alive ? parts : none;
}
