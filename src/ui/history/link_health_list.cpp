/*
 * Opens the link health list and keeps it filled. Each fill collects the given-up identifiers into
 * g_ids and turns them into rows, so a row index maps straight to an identifier. A row tap or SEND
 * ALL AGAIN sends again only while the context reports online, then refills at once; offline it
 * shows a failure toast instead.
 */
#include "ui/history/link_health_list.h"

#include "core/i18n/i18n.h"
#include "ui/frame/ui_context.h"
#include "ui/history/history_service.h"
#include "ui/history/word_list.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"

#include <vector>

namespace {

constexpr int OFFLINE_TOAST_MS = 1500;

// The identifiers of the rows shown, top to bottom.
std::vector<ParamId> g_ids;

QString tr_text(const char* english) {
    return QString::fromUtf8(i18n_text(english));
}

void fill(WordList* list, void*) {
    // Grows the buffer to the largest possible count, lets link_given_up_ids write into it, then
    // shrinks it to the number actually written.
    g_ids.resize(PARAM_COUNT);
    g_ids.resize(static_cast<std::size_t>(link_given_up_ids(g_ids.data(), PARAM_COUNT)));
    QStringList rows;
    for (const ParamId id : g_ids)
        rows << link_given_up_words(id);
    if (rows.isEmpty()) rows << tr_text("No value was given up");
    word_list_set_title(list, tr_text("Writes waiting: ") + QString::number(link_writes_waiting()) +
                                  QStringLiteral("   ") + tr_text("Given up: ") +
                                  QString::number(link_writes_given_up()));
    word_list_set_rows(list, rows);
    // The button fades whenever no identifier was collected in this fill.
    word_list_enable(word_list_button(list, "SEND ALL AGAIN"), !g_ids.empty());
}

// Sending needs the mixer: without it nothing is queued.
bool online_or_told() {
    // This tests UiContext::online, while link_send_again tests the engine's link flag; a send
    // needs both to be true.
    if (ui_context().online) return true;
    show_toast(tr_text("No mixer connected!"), ui_color::FAILURE, OFFLINE_TOAST_MS);
    return false;
}

void row_tapped(WordList* list, int row, void*) {
    // While g_ids is empty the placeholder row has index 0, and the bounds check keeps it from
    // reaching link_send_again.
    if (row >= static_cast<int>(g_ids.size()) || !online_or_told()) return;
    link_send_again(g_ids[static_cast<std::size_t>(row)]);
    // Refilling at once rebuilds g_ids, so the indexes match the rows now shown.
    fill(list, nullptr);
}

void send_all(WordList* list, void*) {
    if (!online_or_told()) return;
    link_send_again_all();
    fill(list, nullptr);
}

} // namespace

WordList* link_health_list_open() {
    static const WordListButton buttons[] = {{"SEND ALL AGAIN", send_all}};
    WordList* list = word_list_open(buttons, 1, nullptr);
    if (!list) return nullptr;
    word_list_on_row(list, row_tapped);
    word_list_keep_filled(list, fill);
    return list;
}
