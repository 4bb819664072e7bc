/*
 * Runs the surface-lock dialog from file-wide state: a layer, built on first use, holding a
 * password field and two buttons, shown as either the lock form or the locked form.
 * open_lock_dialog and the engine's surface_lock hook, on_lock_state, both open it. on_lock_state
 * follows each reported lock value, showing the locked form while locked and closing it once
 * unlocked. The first button sends a CHGLOCK text set, then requests the lock word again so the
 * device's answer comes back through the hook.
 */
#include "ui/settings/lock_dialog.h"

#include "core/i18n/i18n.h"
#include "core/panel/panel.h"
#include "core/protocol/engine.h"
#include "core/protocol/text_command.h"
#include "ui/frame/ui_context.h"
#include "ui/panel/panel_service.h"
#include "ui/settings/dialog_parts.h"
#include "ui/settings/secret_field.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

constexpr int BOX_WIDTH = 520;
constexpr int BUTTON_WIDTH = 160;
constexpr int BUTTON_HEIGHT = 48;

LockDialogParts parts;
// The entry points check it before they touch parts.
QPointer<ModalLayer> alive;
bool was_locked = false; // the last value reported

void ask_lock_state() {
    if (ui_context().store) param_request(*ui_context().store, ID_SURFACE_LOCK);
}

void show_form(bool locked) {
    parts.locked_form = locked;
    // The locked form hides Cancel, leaving the password as the only way out.
    parts.cancel->setVisible(!locked);
    button_set_text(static_cast<StyledButton*>(parts.first),
                    QString::fromUtf8(i18n_text(locked ? "Unlock" : "Lock")));
    // Each opening starts with an empty field.
    parts.password->clear();
    dialog_show(parts.layer);
}

void first_button() {
    const TextPair pairs[] = {{"CMD", "CHGLOCK"},
                              {"PWD", parts.password->text()},
                              {"LOCK", parts.locked_form ? "OFF" : "ON"}};
    // A failed send returns before the clear, so the typed password stays for another try.
    if (!dialog_send(pairs, 3, "The password could not be sent!")) return;
    parts.password->clear();
    // The form is not changed here; it changes when the answer arrives through on_lock_state.
    ask_lock_state();
}

void build() {
    parts.layer = dialog_layer_create(255);
    alive = parts.layer;
    Box* box = dialog_box(parts.layer, BOX_WIDTH, 24);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    auto* row = new QHBoxLayout;
    row->addWidget(dialog_label(box, "Password:", 20));
    parts.password = new SecretField(box, secret_password_check, false);
    row->addWidget(parts.password, 1);
    column->addLayout(row);
    auto* buttons = new QHBoxLayout;
    parts.first = dialog_button(box, "Lock", BUTTON_WIDTH, BUTTON_HEIGHT);
    parts.cancel = dialog_button(box, "Cancel", BUTTON_WIDTH, BUTTON_HEIGHT);
    buttons->addWidget(parts.first);
    buttons->addWidget(parts.cancel);
    column->addLayout(buttons);
    QObject::connect(parts.first, &QAbstractButton::clicked, first_button);
    QObject::connect(parts.cancel, &QAbstractButton::clicked, close_lock_dialog);
}

void on_lock_state(void*, bool locked) {
    // Computed before was_locked is replaced, so it is true only for a locked report followed by
    // an unlocked one.
    const bool unlocked_now = was_locked && !locked;
    was_locked = locked;
    if (locked) {
        if (!alive) build();
        // Reopens the form only if the lock form was up or the layer was hidden. A locked form
        // already showing keeps its typed password, because show_form would clear it.
        if (!parts.locked_form || parts.layer->isHidden()) show_form(true);
    } else if (alive && parts.locked_form) {
        close_lock_dialog();
    }
    if (unlocked_now) {
        Panel& p = panel_service();
        panel_resend_indicators(p);
        panel_queue_positions(p);
    }
}

} // namespace

void open_lock_dialog(bool lock_request, bool forced) {
    // A forced unlock closes whichever form is up.
    if (forced && !lock_request) return close_lock_dialog();
    if (!alive) build();
    // Not forced: true gives the lock form and false the locked form.
    if (!forced) return show_form(!lock_request);
    // A locked form already showing means the forced lock has been sent, so it is not sent again.
    if (parts.locked_form && !parts.layer->isHidden()) return;
    Engine* e = ui_context().engine;
    const TextPair pairs[] = {{"CMD", "FORCELOCK"}, {"LOCK", "ON"}};
    // Without an engine nothing is sent, but the lock word is still requested and the locked form
    // still shows.
    if (e) send_text_pairs(*e, pairs, 2);
    ask_lock_state();
    show_form(true);
}

void close_lock_dialog() {
    if (!alive) return;
    parts.password->clear();
    parts.locked_form = false;
    parts.layer->hide();
}

void lock_dialog_wire(Engine& engine) {
    // Reset so that an unlocked report right after wiring does not count as an unlock.
    was_locked = false;
    engine.hooks.surface_lock = on_lock_state;
}

const LockDialogParts& lock_dialog_parts() {
    static const LockDialogParts none;
    // Before the first build, or after the layer is gone, callers get all-null parts.
    return alive ? parts : none;
}
