/*
 * Keeps one shared entry in a file-wide record. The record holds a modal layer and an edit box
 * built on the top layer at the first open, plus the callback, target, code, flags and user
 * pointer of the open entry. text_entry_open fills the record and shows both widgets. Accepting,
 * by Enter or a touch on the layer, copies the record and closes the entry before calling back, so
 * the callback may open a new entry. Cancelling and resetting only close it.
 */
#include "ui/entry/text_entry.h"

#include "core/util/utf8.h"
#include "ui/entry/edit_box.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/overlays.h"

#include <QMouseEvent>
#include <QPointer>

namespace {

struct Entry {
    QPointer<ModalLayer> layer;
    QPointer<EditBox> box;
    TextEntryDone on_done = nullptr;
    // A guarded pointer: when the target widget is deleted it reads null, and accepting then
    // delivers nothing.
    QPointer<QWidget> target;
    std::uint16_t code = 0;
    std::uint16_t flags = 0;
    void* user = nullptr;
} g;

void close_entry() {
    if (g.box) {
        g.box->hide();
        g.box->clear(); // a secret stays nowhere
    }
    if (g.layer) g.layer->hide();
    g.on_done = nullptr;
    g.target = nullptr;
    g.user = nullptr;
    g.code = 0;
    g.flags = 0;
}

void ensure_created() {
    QWidget* top = ui_top_layer();
    // The widgets are built once, at the first open after the top layer exists; without a top
    // layer the open does nothing.
    if (g.layer || !top) return;
    // Blocks the interface while an entry is open; a touch on it accepts or
    // cancels by the entry's flags.
    g.layer = new ModalLayer(top, 0, [](ModalLayer*, void*) {
        if (g.flags & ENTRY_TOUCH_ACCEPTS)
            text_entry_accept();
        else
            text_entry_cancel();
    });
    g.layer->hide();
    g.box = new EditBox(top);
    g.box->set_callback(
        [](EditBox*, int code, void*) {
            if (code == EDIT_BOX_ACCEPT)
                text_entry_accept();
            else
                text_entry_cancel();
        },
        nullptr);
}

} // namespace

void text_entry_open(TextEntryDone on_done, const QRect& area, QWidget* target, std::uint16_t code,
                     std::uint16_t flags, void* user, const QString& initial_text) {
    ensure_created();
    if (!g.layer) return;
    QRect r = area;
    // A null area places the box over the target, mapped into the top layer's coordinates.
    if (r.isNull() && target)
        r = QRect(target->mapTo(ui_top_layer(), QPoint(0, 0)), target->size());
    g.on_done = on_done;
    g.target = target;
    g.code = code;
    g.flags = flags;
    g.user = user;
    g.layer->setGeometry(ui_top_layer()->rect());
    g.layer->show();
    g.layer->raise();
    const bool secret = flags & ENTRY_SECRET;
    g.box->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    g.box->setMaxLength(flags & ENTRY_LONG ? EditBox::LONG_CHARS : EditBox::MAX_CHARS);
    g.box->show_at(r, secret ? QString() : initial_text);
}

void text_entry_accept() {
    if (!g.box) return;
    QByteArray text = g.box->text().toUtf8();
    // Carriage returns are dropped, and the text is cut to the length utf8_fit gives for
    // ENTRY_TEXT_MAX.
    text.replace('\r', QByteArray());
    text.truncate(utf8_fit(text.constData(), static_cast<int>(text.size()), ENTRY_TEXT_MAX));
    const TextEntryDone done = g.on_done;
    QWidget* target = g.target;
    const std::uint16_t code = g.code, flags = g.flags;
    void* user = g.user;
    close_entry();
    // An empty text is delivered only with ENTRY_ALLOW_EMPTY. Only the low byte of the flags
    // reaches the callback's small argument.
    if (done && target && (!text.isEmpty() || (flags & ENTRY_ALLOW_EMPTY)))
        done(target, code, flags & 0xFF, user, text.constData());
}

void text_entry_cancel() {
    close_entry();
}
void text_entry_reset() {
    close_entry();
}
bool text_entry_is_open() {
    return g.layer && !g.layer->isHidden();
}
QWidget* text_entry_layer() {
    return g.layer;
}
EditBox* text_entry_box() {
    return g.box;
}
