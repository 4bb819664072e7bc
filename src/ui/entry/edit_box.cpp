/*
 * A line edit that starts hidden, with large centred text. Return, Enter and Escape become calls
 * of its callback instead of the line edit's own handling, and the context menu is swallowed.
 */
#include "ui/entry/edit_box.h"

#include "ui/res/resources.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    setFont(font_24());
    setGeometry(10, 10, 200, 100);
    // QLineEdit holds the limit for typing, pasting, dropping and setText.
    setMaxLength(MAX_CHARS);
    hide();
}

void EditBox::set_callback(EditBoxCallback cb, void* user) {
    cb_ = cb;
    user_ = user;
}

void EditBox::show_at(const QRect& area, const QString& text) {
    // The height is at least one line of the font plus 2 pixels above and below, so a short area
    // still fits the text.
    const int min_height = fontMetrics().height() + 2 * 2;
    setGeometry(area.x(), area.y(), area.width(), qMax(area.height(), min_height));
    setText(text);
    selectAll();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

// Return, Enter and Escape never reach QLineEdit, even without a callback; every other key does.
void EditBox::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cb_) cb_(this, EDIT_BOX_ACCEPT, user_);
        return;
    case Qt::Key_Escape:
        if (cb_) cb_(this, EDIT_BOX_CANCEL, user_);
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(e);
}

void EditBox::contextMenuEvent(QContextMenuEvent* e) {
    // The event is accepted without showing anything, so no edit menu appears.
    e->accept();
}
