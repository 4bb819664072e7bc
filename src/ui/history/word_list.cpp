/*
 * Builds a modal full-screen list with a title, scrolling rows, the caller's buttons and CLOSE,
 * and tracks the single open list in g_open. Closing hides the list and schedules its deletion,
 * which also frees its refill timer. A list given to word_list_keep_filled calls its fill function
 * at once and then from a 250 ms timer. word_list_set_rows skips rows identical to those shown and
 * puts the scroll position back when it does rebuild.
 */
#include "ui/history/word_list.h"

#include "ui/res/resources.h"
#include "ui/settings/dialog_parts.h"
#include "ui/toolkit/overlays.h"
#include "ui/widgets/scroll_list.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <vector>

namespace {

constexpr int DIM = 153;
constexpr int BOX_WIDTH = 900;
constexpr int BOX_HEIGHT = 600;
constexpr int ROW_PX = 44;
constexpr int BUTTON_WIDTH = 200;
constexpr int BUTTON_HEIGHT = 56;
constexpr int REFILL_MS = 250;
constexpr double FADED = 0.35;

} // namespace

class WordList : public ModalLayer {
  public:
    WordList(const WordListButton* buttons, int n, void* user);

    QLabel* title = nullptr;
    ScrollList* rows = nullptr;
    QStringList shown;
    std::vector<std::pair<const char*, QAbstractButton*>> buttons;
    WordListRowTap tap = nullptr;
    WordListAction fill = nullptr;
    QTimer* refill = nullptr;
    void* user;

  private:
    void add_button(QWidget* box, QBoxLayout* line, const char* english, WordListAction action);
};

namespace {

// close_list sets this to null, and QPointer also clears it if the list is deleted some other way.
QPointer<WordList> g_open;

// Clears g_open only when it points to this list, so closing an older list leaves a newer one
// tracked.
void close_list(WordList* list) {
    if (g_open == list) g_open = nullptr;
    list->hide();
    list->deleteLater(); // with its timer
}

void row_tapped(ScrollList*, int index, ScrollItem* item, void* list) {
    auto* l = static_cast<WordList*>(list);
    // A tap is passed on only for a real item and only when word_list_on_row has set a callback.
    if (item && l->tap) l->tap(l, index, l->user);
}

} // namespace

WordList::WordList(const WordListButton* list_buttons, int n, void* user_data)
    : ModalLayer(
          ui_top_layer(), DIM,
          [](ModalLayer* layer, void*) { close_list(static_cast<WordList*>(layer)); }, nullptr),
      user(user_data) {
    Box* box = dialog_box(this, BOX_WIDTH, 12);
    box->setFixedHeight(BOX_HEIGHT);
    box->setAttribute(Qt::WA_NoMousePropagation); // a press inside keeps the list open
    auto* column = static_cast<QVBoxLayout*>(box->layout());
    title = new QLabel(box);
    title->setFont(font_22());
    white_text(title);
    column->addWidget(title);
    rows = list_create(box);
    rows->setFont(font_20());
    list_set_row_height(rows, ROW_PX);
    list_set_cb(rows, row_tapped, this);
    column->addWidget(rows, 1);
    auto* line = new QHBoxLayout;
    line->setSpacing(16);
    // The caller's buttons come first, and the stretch after them pushes CLOSE to the right end.
    for (int i = 0; i < n; ++i)
        add_button(box, line, list_buttons[i].english, list_buttons[i].action);
    line->addStretch(1);
    add_button(box, line, "CLOSE", [](WordList* l, void*) { close_list(l); });
    column->addLayout(line);
}

void WordList::add_button(QWidget* box, QBoxLayout* line, const char* english,
                          WordListAction action) {
    GradButton* b = dialog_button(box, english, BUTTON_WIDTH, BUTTON_HEIGHT);
    line->addWidget(b);
    buttons.emplace_back(english, b);
    // user is read at click time, and with this as the context the connection ends when the list
    // is destroyed.
    QObject::connect(b, &QAbstractButton::clicked, this, [this, action] { action(this, user); });
}

// Returns null without a top layer; otherwise any open list is closed first, so only one exists at
// a time.
WordList* word_list_open(const WordListButton* buttons, int n, void* user) {
    if (!ui_top_layer()) return nullptr;
    if (g_open) close_list(g_open);
    g_open = new WordList(buttons, n, user);
    dialog_show(g_open);
    return g_open;
}

void word_list_on_row(WordList* list, WordListRowTap tap) {
    list->tap = tap;
}

void word_list_keep_filled(WordList* list, WordListAction fill) {
    list->fill = fill;
    // A second call only replaces fill, because the running timer's lambda reads list->fill on
    // every tick.
    if (!list->refill) {
        list->refill = new QTimer(list);
        list->refill->setInterval(REFILL_MS);
        QObject::connect(list->refill, &QTimer::timeout, list,
                         [list] { list->fill(list, list->user); });
        list->refill->start();
    }
    // Fills right away, so the list is not empty until the first tick.
    fill(list, list->user);
}

void word_list_set_title(WordList* list, const QString& title) {
    // Compares first, so an unchanged title is not set again on every refill.
    if (list->title->text() != title) list->title->setText(title);
}

void word_list_set_rows(WordList* list, const QStringList& rows) {
    // Identical rows leave the list untouched, so a 250 ms refill does not reset the scrolling.
    if (rows == list->shown) return;
    ScrollList* l = list->rows;
    // offset is the scroll distance as a negative pixel count: offset -220 with 44 px rows gives
    // top row 5.
    const int top = -l->offset() / ROW_PX;
    list_clear(l);
    for (const QString& row : rows)
        list_insert(l, -1, row, nullptr);
    list->shown = rows;
    // The row that was at the top goes back there: from the end, a row
    // above the view is scrolled to the top.
    if (top > 0) {
        list_scroll_to(l, list_count(l) - 1);
        list_scroll_to(l, top);
    }
}

void word_list_close() {
    if (g_open) close_list(g_open);
}

void word_list_enable(QAbstractButton* button, bool on) {
    // Any graphics effect on the button is taken as the fade.
    const bool faded = button->graphicsEffect() != nullptr;
    // When the enabled state and the look already match, nothing is changed, so repeated fills do
    // not swap effects.
    if (button->isEnabled() == on && faded == !on) return; // drawn as it is
    button->setEnabled(on);
    if (on) {
        // Setting a null effect deletes the fade effect the button held.
        button->setGraphicsEffect(nullptr);
        return;
    }
    // setGraphicsEffect hands the effect to the button, which deletes it when it is replaced.
    auto* fade = new QGraphicsOpacityEffect(button);
    fade->setOpacity(FADED);
    button->setGraphicsEffect(fade);
}

WordList* word_list_current() {
    return g_open;
}

QString word_list_title(const WordList* list) {
    return list->title->text();
}

ScrollList* word_list_rows(WordList* list) {
    return list->rows;
}

// Compares label text, not pointers, and CLOSE is in the vector too, so it can be found like the
// others.
QAbstractButton* word_list_button(WordList* list, const char* english) {
    for (const auto& [label, button] : list->buttons)
        if (std::strcmp(label, english) == 0) return button;
    return nullptr;
}
