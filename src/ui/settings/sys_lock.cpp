// LOCK: changing the surface password, and locking the surface.
#include "core/i18n/i18n.h"
#include "ui/res/resources.h"
#include "ui/settings/lock_dialog.h"
#include "ui/settings/password_dialog.h"
#include "ui/settings/sys_subpages.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>

namespace {
constexpr int BUTTON_WIDTH = 240;
constexpr int BUTTON_HEIGHT = 72;
} // namespace

// Builds a titled LOCK header with Back, then one row of two fixed-size buttons; the stretches
// push the row to the left and the column to the top.
QWidget* sys_lock_build(QWidget* parent, SysPageParts& parts, SysBack back) {
    auto* sub = new QWidget(parent);
    QBoxLayout* column = sys_subpage_header(sub, "LOCK", back, &parts.lock_back);
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    // The loop stores each button through these pointers into parts; the connects below read
    // parts.password_button and parts.lock_button, so they must come after the loop.
    QAbstractButton** buttons[] = {&parts.password_button, &parts.lock_button};
    const char* labels[] = {"PASSWROD...", "LOCK"};
    for (int k = 0; k < 2; ++k) {
        auto* b = grad_button_create(sub);
        b->setFont(font_of_size(20));
        b->setFixedSize(BUTTON_WIDTH, BUTTON_HEIGHT);
        button_set_text(b, QString::fromUtf8(i18n_text(labels[k])));
        row->addWidget(b);
        *buttons[k] = b;
    }
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    QObject::connect(parts.password_button, &QAbstractButton::clicked, open_password_dialog);
    QObject::connect(parts.lock_button, &QAbstractButton::clicked,
                     [] { open_lock_dialog(true, false); });
    return sub;
}
