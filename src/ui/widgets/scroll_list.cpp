/*
 * Owns a vector of items and draws only the rows that fall in the contents rect at the current
 * offset_. A press stops any animation and starts a Drag record. Movement past SCROLL_DRAG_LIMIT
 * turns the press into a drag that moves offset_ with the finger. On release, a drag settles the
 * list, while a tap selects and reports the row. Both the spring-back and the throw run from the
 * shared anim_ticker, which calls the static beat with this list; stop_animation or the destructor
 * take the list off it. view_h_ follows the height and contents margins, and 0 and lowest_offset
 * bound the scrolls made by calls.
 */
#include "ui/widgets/scroll_list.h"

#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/ui_clock.h"
#include "ui/widgets/ticker.h"
#include "ui/widgets/widget_style.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int ICON_LEFT = 4;
constexpr int ICON_TEXT_GAP = 9;
constexpr std::uint16_t SELECTED_BG = ui_color::LIST_SELECTED_BG;
// A thrown list loses a tenth of its speed every 30 ms.
const double THROW_DECAY_PER_MS = std::pow(0.9, 1.0 / 30.0);
constexpr double THROW_MIN_SPEED = 0.02; // pixels per millisecond

// Cuts text to the byte limit without splitting a character.
QString clip_text(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= SCROLL_ITEM_TEXT_MAX) return text;
    int cut = SCROLL_ITEM_TEXT_MAX;
    // Steps back over continuation bytes (10xxxxxx) so the cut lands on a character's first byte.
    // A three-byte character at bytes 62 to 64 moves the cut from 63 to 62, keeping 62 bytes.
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    utf8.truncate(cut);
    return QString::fromUtf8(utf8);
}

} // namespace

ScrollList::ScrollList(QWidget* parent) : QWidget(parent) {
    setFont(font_16());
    white_text(this);
    // One font line per row until list_set_row_height says otherwise.
    row_h_ = QFontMetrics(font()).height();
    recompute_view();
}

ScrollList::~ScrollList() {
    // Leaves the ticker so it never calls beat with a destroyed list.
    anim_ticker().remove(beat, this);
}

ScrollList* list_create(QWidget* parent) {
    return new ScrollList(parent);
}

int ScrollList::insert(int index, const QString& text, void* user) {
    const bool was_empty = items_.empty();
    // Negative or past-the-end indices append.
    const int pos = index < 0 || index > count() ? count() : index;
    auto item = std::make_unique<ScrollItem>();
    item->text = clip_text(text);
    item->user = user;
    items_.insert(items_.begin() + pos, std::move(item));
    // A selection at or after the insert point moves down one so it stays on its item; -1 stays
    // -1.
    if (selected_ >= pos) ++selected_; // the selection stays on its item
    // The first item starts at the top.
    if (was_empty) set_offset(0);
    update();
    return pos;
}

ScrollItem* ScrollList::item(int index) const {
    return index < 0 || index >= count() ? nullptr : items_[static_cast<std::size_t>(index)].get();
}

ScrollItem* ScrollList::next(const ScrollItem* current) const {
    // Searches by pointer; an item not in the list gives null.
    if (!current) return item(0);
    for (int i = 0; i < count(); ++i)
        if (items_[static_cast<std::size_t>(i)].get() == current) return item(i + 1);
    return nullptr;
}

void ScrollList::clear() {
    items_.clear();
    selected_ = -1;
    stop_animation();
    set_offset(0);
    update();
    // The callback receives -1 and a null item.
    report(-1);
}

void ScrollList::report(int index) {
    if (cb_) cb_(this, index, item(index), user_);
}

int ScrollList::lowest_offset() const {
    // With 20 rows of 20 pixels in a 200-pixel view this is -200; a list no taller than the view
    // gives 0.
    return std::min(0, view_h_ - content_height());
}

void ScrollList::set_offset(int offset) {
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

void ScrollList::scroll_to(int index) {
    // The finger holding the list wins over a programme asking to scroll.
    if (index < 0 || index >= count() || drag_.dragging) return;
    // This is the row's top within the view: with row_h_ 20, view 200 and offset 0, row 15 is at
    // 300.
    const int top = index * row_h_ + offset_;
    if (top >= 0 && top + row_h_ <= view_h_) return; // fully visible already
    stop_animation();
    // Puts the row at the top unless that would pass the last page: row 15 above asks for -300 and
    // gets -200, leaving the row at 100.
    set_offset(std::max(-index * row_h_, lowest_offset()));
}

void ScrollList::page_up() {
    stop_animation();
    // Scrolls one view height, never above the top.
    set_offset(std::min(0, offset_ + view_h_));
}

void ScrollList::page_down() {
    stop_animation();
    set_offset(std::max(lowest_offset(), offset_ - view_h_));
}

void ScrollList::set_row_height(int h) {
    if (h <= 0) return;
    row_h_ = h;
    // A new row height changes the content height, so the offset is pulled back within the new
    // ends.
    set_offset(std::clamp(offset_, lowest_offset(), 0));
    update();
}

void ScrollList::set_icon(const QPixmap& icon) {
    icon_ = icon;
    update();
}

void ScrollList::recompute_view() {
    const QMargins m = contentsMargins();
    view_h_ = std::max(0, height() - m.top() - m.bottom() - 1);
}

void ScrollList::resizeEvent(QResizeEvent*) {
    recompute_view();
}

void ScrollList::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ContentsRectChange) recompute_view();
    QWidget::changeEvent(e);
}

void ScrollList::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // Stopping first lets a press catch a moving list; a spring-back jumps to its end.
    stop_animation();
    const int y = e->position().toPoint().y();
    drag_ = Drag{};
    drag_.pressed = true;
    drag_.press_y = drag_.last_y = y;
    drag_.start_offset = offset_;
    drag_.last_ms = ui_now_ms();
}

void ScrollList::mouseMoveEvent(QMouseEvent* e) {
    if (!drag_.pressed) return;
    const int y = e->position().toPoint().y();
    // Until the finger moves more than 10 pixels from the press, the gesture may still be a tap.
    if (!drag_.dragging && std::abs(y - drag_.press_y) > SCROLL_DRAG_LIMIT) drag_.dragging = true;
    if (!drag_.dragging) return;
    const std::uint32_t now = ui_now_ms();
    // Skipped within a single millisecond, which would divide by zero. Otherwise the new speed is
    // averaged with the old, halving the weight of each earlier sample.
    if (now != drag_.last_ms) {
        const double v = static_cast<double>(y - drag_.last_y) / (now - drag_.last_ms);
        drag_.velocity = (drag_.velocity + v) / 2;
        drag_.last_ms = now;
    }
    drag_.last_y = y;
    // Follows the finger from where the press began, without clamping, so the list can be pulled
    // past its ends until settle.
    set_offset(drag_.start_offset + y - drag_.press_y);
}

void ScrollList::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !drag_.pressed) return;
    drag_.pressed = false;
    if (drag_.dragging) {
        drag_.dragging = false;
        settle();
        return;
    }
    // Converts to a content position: with offset -40 and no top margin, y = 15 gives 55, which is
    // row 2.
    const int y = e->position().toPoint().y() - contentsMargins().top() - offset_;
    // Taps above or below the rows select nothing.
    if (y < 0) return;
    const int row = y / row_h_;
    if (row >= count()) return;
    selected_ = row;
    update();
    report(row);
}

void ScrollList::settle() {
    // Springs back to the top when the list is pulled above it or is short enough to fit, and to
    // the last page when pulled below it. Otherwise a fast enough release starts a throw, and a
    // slow one leaves the list where it is.
    if (offset_ > 0 || content_height() <= view_h_)
        animate_to(0);
    else if (offset_ < lowest_offset())
        animate_to(lowest_offset());
    else if (std::abs(drag_.velocity) >= THROW_MIN_SPEED) {
        // The throw keeps its position as a double so small per-tick steps accumulate.
        anim_ = Anim::Throw;
        anim_start_ms_ = anim_last_ms_ = ui_now_ms();
        throw_pos_ = offset_;
        throw_velocity_ = drag_.velocity;
        anim_ticker().add(beat, this);
    }
}

void ScrollList::animate_to(int offset) {
    anim_ = Anim::Settle;
    anim_from_ = offset_;
    anim_to_ = offset;
    anim_start_ms_ = ui_now_ms();
    // tick ends the spring-back after SCROLL_SETTLE_MS.
    anim_ticker().add(beat, this);
}

void ScrollList::stop_animation() {
    // A spring-back in progress ends where it was going.
    if (anim_ == Anim::Settle) set_offset(anim_to_);
    anim_ = Anim::None;
    anim_ticker().remove(beat, this);
}

void ScrollList::hideEvent(QHideEvent*) {
    drag_ = Drag{}; // a hidden list loses the press
    stop_animation();
}

void ScrollList::beat(std::uint32_t now_ms, void* list) {
    // The ticker passes back the list pointer given to add.
    static_cast<ScrollList*>(list)->tick(now_ms);
}

void ScrollList::tick(std::uint32_t now) {
    if (anim_ == Anim::Settle) {
        // Unsigned subtraction gives the right age even when the millisecond counter wraps.
        const std::uint32_t t = now - anim_start_ms_;
        if (t >= SCROLL_SETTLE_MS) {
            stop_animation();
            return;
        }
        // Linear in time: from 30 to 0, at 100 ms in this gives 30 - 30*100/200 = 15.
        set_offset(anim_from_ + (anim_to_ - anim_from_) * static_cast<int>(t) / SCROLL_SETTLE_MS);
        return;
    }
    if (anim_ != Anim::Throw) return;
    const std::uint32_t dt = now - anim_last_ms_;
    anim_last_ms_ = now;
    throw_pos_ += throw_velocity_ * dt;
    // The decay factor is 0.9 to the power 1/30 per millisecond. A velocity of 1 pixel per ms over
    // a 30 ms tick moves the list 30 pixels and leaves a velocity of 0.9.
    throw_velocity_ *= std::pow(THROW_DECAY_PER_MS, dt);
    const double lowest = lowest_offset();
    // Reaching either end stops the throw there instead of bouncing.
    const bool at_end = throw_pos_ >= 0 || throw_pos_ <= lowest;
    throw_pos_ = std::clamp(throw_pos_, lowest, 0.0);
    set_offset(static_cast<int>(std::lround(throw_pos_)));
    // The throw also ends when it slows under THROW_MIN_SPEED or has run SCROLL_THROW_MS since the
    // release.
    if (at_end || std::abs(throw_velocity_) < THROW_MIN_SPEED ||
        now - anim_start_ms_ >= SCROLL_THROW_MS)
        stop_animation();
}

void ScrollList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = contentsRect();
    p.setClipRect(area);
    p.setFont(font());
    QColor separator = widget_color::GREY;
    // 102 of 255 makes separators 40% opaque.
    separator.setAlpha(102);
    // Skips rows wholly above the view: offset -45 with 20-pixel rows starts at row 2.
    const int first = std::max(0, -offset_ / row_h_);
    const int text_left =
        area.left() + (icon_.isNull() ? 0 : ICON_LEFT + icon_.width() + ICON_TEXT_GAP);
    for (int i = first; i < count(); ++i) {
        const QRect row(area.left(), area.top() + offset_ + i * row_h_, area.width(), row_h_);
        // Rows are in order, so the first one below the area ends the loop.
        if (row.top() > area.bottom()) break;
        if (i == selected_) p.fillRect(row, rgb565(SELECTED_BG));
        // Each row but the last gets a one-pixel separator on its bottom line.
        if (i + 1 < count()) p.fillRect(row.left(), row.bottom(), row.width(), 1, separator);
        if (!icon_.isNull())
            p.drawPixmap(area.left() + ICON_LEFT, row.top() + (row_h_ - icon_.height()) / 2, icon_);
        p.save();
        // Clipping to the row as well keeps long text from spilling into the next row.
        p.setClipRect(row.intersected(area));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(text_left, row.top(), area.right() - text_left + 1, row_h_),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, items_[i]->text);
        p.restore();
    }
}
