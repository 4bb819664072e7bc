/*
 * Builds the question on a dimmed ModalLayer: a styled Box holds a wrapped label above two
 * gradient buttons, each wired to answered() with its own yes flag. answered() hides the layer and
 * then passes the answer and user pointer to the stored callback.
 */
#include "ui/toolkit/confirm_layer.h"

#include "core/i18n/i18n.h"
#include "ui/res/resources.h"
#include "ui/toolkit/box.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/share_size.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QLabel>

namespace {
// Alpha of the black dimming out of 255: 153 darkens the page by 60 %.
constexpr int DIM = 153;
} // namespace

ConfirmLayer::ConfirmLayer(QWidget* page, const char* question, ConfirmAnswer answer, void* user)
    : ModalLayer(page, DIM), answer_(answer), user_(user) {
    auto* center = new QVBoxLayout(this);
    auto* box = new Box(this);
    box->set_style_record({255, ui_color::AMBER, 4, 1, ui_color::WHITE, 255});
    keep_share_of(box, this, 70, 50);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(48);
    column->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QString::fromUtf8(i18n_text(question)), box);
    text->setFont(font_24());
    white_text(text);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(48);
    // false comes first, so "NO" sits left of "YES".
    for (const bool yes : {false, true}) {
        auto* b = grad_button_create(box);
        b->setFont(font_32());
        button_set_text(b, QString::fromUtf8(i18n_text(yes ? "YES" : "NO")));
        b->setFixedSize(120, 60);
        buttons->addWidget(b);
        QObject::connect(b, &QAbstractButton::clicked, this, [this, yes] { answered(yes); });
    }
    column->addLayout(buttons);
    center->addWidget(box, 0, Qt::AlignCenter);
    hide();
}

void ConfirmLayer::ask() {
    show();
    // Raising puts the layer above sibling widgets created after it.
    raise();
}

void ConfirmLayer::answered(bool yes) {
    // The layer is already hidden when the callback runs, so the callback may call ask() again.
    hide();
    if (answer_) answer_(this, yes, user_);
}
