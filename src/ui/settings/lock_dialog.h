// The surface lock. The lock form asks for the password that locks the
// surface; the locked form covers the whole screen, with no way out but the
// password, for as long as the device reports the surface locked (5213 not
// 0). It follows every report of that value, not only its changes, so a
// forced lock the device ignored or an unlock whose change went unseen
// cannot leave it up: it closes whenever the value is reported 0. While
// locked, keys, the wheel and the panel reach no page (the engine's one
// lock flag).
#pragma once

struct Engine;
class QAbstractButton;
class ModalLayer;
class SecretField;

// lock_request and not forced: the lock form; neither: the locked form;
// forced lock (the panel's lock key): the device is told to lock, the
// locked form shows and the lock state is read again (only once while the
// form is up); forced unlock: closed.
void open_lock_dialog(bool lock_request, bool forced);
void close_lock_dialog();
// Points the engine's lock-state hook at the dialog.
void lock_dialog_wire(Engine& engine);

// The parts of the dialog, for the program's tests; null before the first
// opening.
struct LockDialogParts {
    ModalLayer* layer = nullptr;
    SecretField* password = nullptr;
    QAbstractButton* first = nullptr; // Lock or Unlock
    QAbstractButton* cancel = nullptr;
    bool locked_form = false;
};
const LockDialogParts& lock_dialog_parts();
