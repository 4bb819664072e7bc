// Changing the surface password: the current one, the new one twice, each
// typed blind. The device checks the current one; its answer closes the
// dialog when the change is made. The texts are wiped once sent.
#pragma once

class QAbstractButton;
class ModalLayer;
class SecretField;

void open_password_dialog();
void close_password_dialog();

// The parts of the dialog, for the program's tests; null before the first
// opening.
struct PasswordDialogParts {
    ModalLayer* layer = nullptr;
    SecretField* current = nullptr;
    SecretField* fresh = nullptr;
    SecretField* confirm = nullptr;
    QAbstractButton* change = nullptr;
    QAbstractButton* cancel = nullptr;
};
const PasswordDialogParts& password_dialog_parts();
