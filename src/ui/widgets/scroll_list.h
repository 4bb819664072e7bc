// A self-drawn list of text rows (the media player's folder and file lists).
// Rows are drawn only where they show; the list scrolls by dragging, throws
// with the finger's speed and springs back at its ends. A tap selects the row
// under the finger and reports it.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

struct ScrollItem {
    QString text; // at most SCROLL_ITEM_TEXT_MAX bytes of UTF-8
    void* user = nullptr;
};

inline constexpr int SCROLL_ITEM_TEXT_MAX = 63;
inline constexpr int SCROLL_DRAG_LIMIT = 10; // pixels before a press becomes a drag
inline constexpr int SCROLL_SETTLE_MS = 200; // spring back to an end
inline constexpr int SCROLL_THROW_MS = 1000; // longest throw after a drag

class ScrollList;
// A tapped row (its index and item), or -1 and null when the list was cleared.
using ScrollListCallback = void (*)(ScrollList* list, int index, ScrollItem* item, void* user);

// Filled, selected, scrolled and read through the list_ functions below.
class ScrollList : public QWidget {
  public:
    explicit ScrollList(QWidget* parent = nullptr);
    ~ScrollList() override;
    // An icon drawn at the left of every row (a null pixmap for none).
    void set_icon(const QPixmap& icon);

    int offset() const { return offset_; } // 0 at the top, negative when scrolled down
    int view_height() const { return view_h_; }
    bool animating() const { return anim_ != Anim::None; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    friend void list_set_cb(ScrollList*, ScrollListCallback, void*);
    friend int list_insert(ScrollList*, int, const QString&, void*);
    friend ScrollItem* list_get(ScrollList*, int);
    friend ScrollItem* list_next(ScrollList*, const ScrollItem*);
    friend void list_clear(ScrollList*);
    friend void list_select(ScrollList*, int);
    friend void list_scroll_to(ScrollList*, int);
    friend void list_page_up(ScrollList*);
    friend void list_page_down(ScrollList*);
    friend int list_count(const ScrollList*);
    friend int list_selected(const ScrollList*);
    friend void list_set_row_height(ScrollList*, int);

    int insert(int index, const QString& text, void* user);
    ScrollItem* item(int index) const;
    ScrollItem* next(const ScrollItem* item) const;
    void clear();
    void scroll_to(int index);
    void page_up();
    void page_down();
    int count() const { return static_cast<int>(items_.size()); }
    void set_row_height(int h);
    int content_height() const { return count() * row_h_; }
    void report(int index);
    static void beat(std::uint32_t now_ms, void* list);
    void tick(std::uint32_t now_ms);
    int lowest_offset() const; // offset of the last page
    void set_offset(int offset);
    void settle();
    void animate_to(int offset);
    void stop_animation();
    void recompute_view();

    std::vector<std::unique_ptr<ScrollItem>> items_;
    ScrollListCallback cb_ = nullptr;
    void* user_ = nullptr;
    QPixmap icon_;
    int selected_ = -1;
    int offset_ = 0;
    int view_h_ = 0;
    int row_h_ = 0;

    struct Drag {
        bool pressed = false;
        bool dragging = false;
        int press_y = 0;
        int start_offset = 0;
        int last_y = 0;
        std::uint32_t last_ms = 0;
        double velocity = 0; // pixels per millisecond
    } drag_;

    enum class Anim { None, Settle, Throw };
    Anim anim_ = Anim::None;
    int anim_from_ = 0, anim_to_ = 0;
    std::uint32_t anim_start_ms_ = 0, anim_last_ms_ = 0;
    double throw_pos_ = 0, throw_velocity_ = 0;
};

ScrollList* list_create(QWidget* parent);
inline void list_set_cb(ScrollList* l, ScrollListCallback cb, void* user) {
    l->cb_ = cb;
    l->user_ = user;
}
// Inserts before item index, or appends when index is negative or past the
// end; returns the position the item took. Text longer than the limit is cut
// at a character boundary.
inline int list_insert(ScrollList* l, int index, const QString& text, void* user) {
    return l->insert(index, text, user);
}
inline ScrollItem* list_get(ScrollList* l, int index) {
    return l->item(index);
}
// The item after item (the first one for null), or null after the last.
inline ScrollItem* list_next(ScrollList* l, const ScrollItem* item) {
    return l->next(item);
}
// Empties the list and reports it.
inline void list_clear(ScrollList* l) {
    l->clear();
}
// Selects without telling anyone; an index out of range selects nothing.
inline void list_select(ScrollList* l, int index) {
    l->selected_ = index >= 0 && index < l->count() ? index : -1;
    l->update();
}
// Brings a row fully into view; ignored while the user drags the list.
inline void list_scroll_to(ScrollList* l, int index) {
    l->scroll_to(index);
}
inline void list_page_up(ScrollList* l) {
    l->page_up();
}
inline void list_page_down(ScrollList* l) {
    l->page_down();
}
inline int list_count(const ScrollList* l) {
    return l->count();
}
inline int list_selected(const ScrollList* l) {
    return l->selected_;
}
inline void list_set_row_height(ScrollList* l, int h) {
    l->set_row_height(h);
}
