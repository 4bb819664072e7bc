/*
 * Fills the HISTORY list from the undo history, newest entry first. It refills on the list's timer
 * and again right after each UNDO or REDO press, so the marks and button states follow the
 * history.
 */
#include "ui/history/history_list.h"

#include "core/history/undo_apply.h"
#include "core/i18n/i18n.h"
#include "ui/frame/ui_context.h"
#include "ui/history/history_service.h"
#include "ui/history/word_list.h"

namespace {

QString tr_text(const char* english) {
    return QString::fromUtf8(i18n_text(english));
}

// The marks come before the words: a row is cut at its end when too long.
QString row_text(const UndoHistory& h, const ParamStore& s, std::uint32_t n) {
    QString row = history_entry_time(n) + QStringLiteral("  ");
    // Entries numbered at or above done are the ones already taken back.
    if (n >= h.done) row += tr_text("(undone)") + QLatin1Char(' ');
    if (history_entry_refused(h, s, n)) row += tr_text("(not taken)") + QLatin1Char(' ');
    return row + history_entry_words(n);
}

void fill(WordList* list, void*) {
    const UndoHistory* h = history_service();
    const ParamStore* s = ui_context().store;
    QStringList rows;
    // Counts down from history_next and decrements before each use, so history_oldest itself is
    // included; with next 5 and oldest 2 the rows are 4, 3, 2. The != test still ends the loop if
    // the numbers have wrapped.
    if (h && s)
        for (std::uint32_t n = history_next(*h); n != history_oldest(*h);)
            rows << row_text(*h, *s, --n);
    if (rows.isEmpty()) rows << tr_text("No changes yet");
    word_list_set_rows(list, rows);
    // Both buttons are checked again on every fill, so they fade as soon as their direction has
    // nothing left.
    word_list_enable(word_list_button(list, "UNDO"), h && history_can_undo(*h));
    word_list_enable(word_list_button(list, "REDO"), h && history_can_redo(*h));
}

} // namespace

WordList* history_list_open() {
    static const WordListButton buttons[] = {
        {"UNDO",
         [](WordList* l, void*) {
             // Refills right away so the press shows without waiting for the next timer tick.
             surface_undo();
             fill(l, nullptr);
         }},
        {"REDO",
         [](WordList* l, void*) {
             surface_redo();
             fill(l, nullptr);
         }},
    };
    WordList* list = word_list_open(buttons, 2, nullptr);
    if (!list) return nullptr;
    word_list_set_title(list, tr_text("HISTORY"));
    word_list_keep_filled(list, fill);
    return list;
}
