/*
 * Builds the change-password dialog on its first opening: three blind fields and two buttons, held
 * in file-level parts. alive follows the layer, so a destroyed layer is rebuilt on the next
 * opening. change checks that the new text matches the confirmation and is not empty, then sends a
 * CHGPWD command with the current and new passwords. The fields are wiped on a successful send and
 * on every opening and closing, and password_dialog_parts gives an all-null record while no layer
 * exists.
 */
#include "ui/settings/password_dialog.h"

#include "core/protocol/text_command.h"
#include "ui/settings/dialog_parts.h"
#include "ui/settings/secret_field.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>

namespace {

constexpr int BOX_WIDTH = 620;
constexpr int CAPTION_WIDTH = 200;
constexpr int BUTTON_HEIGHT = 48;

PasswordDialogParts parts;
QPointer<ModalLayer> alive;

void clear_all() {
    for (SecretField* f : {parts.current, parts.fresh, parts.confirm})
        f->clear();
}

void change() {
    const std::string& fresh = parts.fresh->text();
    // On a mismatch the texts stay, so the user can correct them.
    if (fresh != parts.confirm->text()) {
        dialog_refuse("Passwords do not match. Please try again.");
        return;
    }
    // An empty NEWPWD would read as a question, not a change.
    if (fresh.empty()) {
        dialog_refuse("The new password cannot be empty!");
        return;
    }
    const TextPair pairs[] = {{"CMD", "CHGPWD"}, {"PWD", parts.current->text()}, {"NEWPWD", fresh}};
    // After a failed send the texts stay for another try; after a successful one all three are
    // wiped.
    if (dialog_send(pairs, 3, "The password could not be sent!")) clear_all();
}

void build() {
    parts.layer = dialog_layer_create(153);
    alive = parts.layer;
    Box* box = dialog_box(parts.layer, BOX_WIDTH, 20);
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    column->addWidget(dialog_label(box, "Change Password", 24), 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    const char* captions[] = {"Current Password:", "New Password:", "Confirm Password:"};
    SecretField** fields[] = {&parts.current, &parts.fresh, &parts.confirm};
    for (int k = 0; k < 3; ++k) {
        QLabel* l = dialog_label(box, captions[k], 20);
        l->setFixedWidth(CAPTION_WIDTH);
        grid->addWidget(l, k, 0);
        *fields[k] = new SecretField(box, secret_password_check, false);
        grid->addWidget(*fields[k], k, 1);
    }
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    parts.change = dialog_button(box, "Change Password", 0, BUTTON_HEIGHT);
    parts.cancel = dialog_button(box, "Cancel", 0, BUTTON_HEIGHT);
    buttons->addWidget(parts.change);
    buttons->addWidget(parts.cancel);
    column->addLayout(buttons);
    QObject::connect(parts.change, &QAbstractButton::clicked, change);
    QObject::connect(parts.cancel, &QAbstractButton::clicked, close_password_dialog);
}

} // namespace

void open_password_dialog() {
    // Builds the dialog on first use, and again if the layer has been destroyed.
    if (!alive) build();
    clear_all();
    dialog_show(parts.layer);
}

void close_password_dialog() {
    if (!alive) return;
    clear_all();
    // Reached only while the layer exists, since the alive check above returns first.
    parts.layer->hide();
}

const PasswordDialogParts& password_dialog_parts() {
    static const PasswordDialogParts none;
    // While the layer is gone this returns the all-null record rather than stale pointers.
    return alive ? parts : none;
}
