/*
 * Starts a scene compare through the scene service and, once the service reports a good read,
 * turns the differing identifiers into rows that set each current value against the scene's value.
 * The rows are sorted so each channel's rows sit together. A refusal from the service becomes a
 * failure toast and opens no list.
 */
#include "ui/history/compare_list.h"

#include "core/history/change_words.h"
#include "core/i18n/i18n.h"
#include "core/params/param_attr.h"
#include "ui/frame/ui_context.h"
#include "ui/history/word_list.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/overlays.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int REFUSAL_MS = 2000;

QString tr_text(const char* english) {
    return QString::fromUtf8(i18n_text(english));
}

// Channels in order of type and number; within one, identifier order.
bool channel_before(ParamId a, ParamId b) {
    // Type decides first and index second, so every row of one channel lands next to the others of
    // that channel.
    const int ta = param_channel_type(a), tb = param_channel_type(b);
    if (ta != tb) return ta < tb;
    return param_channel_index(a) < param_channel_index(b);
}

void compared(void*, int scene, bool ok, const ParamId* ids, int n) {
    const ParamStore* s = ui_context().store;
    if (!ok || !s) return; // the service told of the failed read
    std::vector<ParamId> order(ids, ids + n);
    // stable_sort keeps the service's order among identifiers that channel_before treats as equal.
    std::stable_sort(order.begin(), order.end(), channel_before);
    QStringList rows;
    for (const ParamId id : order) {
        char words[160];
        change_words(*s, id, param_get(*s, id), scene_compare_value(id), words, sizeof words,
                     ui_context().names);
        rows << QString::fromUtf8(words);
    }
    // When n is 0 the list still opens, with this single row in place of changes.
    if (rows.isEmpty()) rows << tr_text("The scene holds the current mix");
    WordList* list = word_list_open(nullptr, 0, nullptr);
    if (!list) return;
    // n is the count the service reported, so the title still reads 0 changes when the placeholder
    // row is shown.
    word_list_set_title(list, QString::asprintf(i18n_text("SCENE %d: %d changes"), scene, n));
    word_list_set_rows(list, rows);
}

} // namespace

bool compare_list_open(int scene) {
    const char* why = scene_compare_start(scene, compared, nullptr);
    if (why) show_toast(tr_text(why), ui_color::FAILURE, REFUSAL_MS);
    return !why;
}
