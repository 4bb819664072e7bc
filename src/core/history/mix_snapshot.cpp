/*
 * Copies every parameter value, together with the scene number, before a scene call. On restore it
 * writes back each covered value that differs now and marks it in a bitmap, so the waiting and
 * given-up counts can be taken later from the store. mix_differences compares a scene's values
 * with the store in the same way but writes nothing.
 */
#include "core/history/mix_snapshot.h"

#include "core/history/undo_history.h"

#include <cstring>

void mix_snapshot_init(MixSnapshot& m) {
    std::memset(&m, 0, sizeof m);
}

void mix_snapshot_keep(MixSnapshot& m, const ParamStore& s, int scene) {
    std::memcpy(m.values, s.values, sizeof m.values);
    m.scene = scene;
}

int mix_snapshot_restore(MixSnapshot& m, ParamStore& s) {
    std::memset(m.restored, 0, sizeof m.restored);
    m.restored_count = 0;
    // Scene 0 means nothing was kept. Clearing it before the writes makes a second restore return
    // 0.
    if (!m.scene) return 0;
    m.scene = 0;
    if (s.history) history_pause(*s.history);
    for (unsigned id = 0; id < PARAM_COUNT; ++id) {
        if (!history_covers(id) || s.values[id] == m.values[id]) continue;
        param_set(s, id, m.values[id]);
        notify_page(s, id);
        // Bit id & 31 of word id >> 5: id 70 sets bit 6 of word 2.
        m.restored[id >> 5] |= 1u << (id & 31);
        ++m.restored_count;
    }
    if (s.history) history_resume(*s.history);
    return m.restored_count;
}

namespace {
template <class Test> int count_restored(const MixSnapshot& m, Test&& test) {
    int n = 0;
    for (unsigned id = 0; id < PARAM_COUNT; ++id)
        if ((m.restored[id >> 5] >> (id & 31) & 1u) && test(id)) ++n;
    return n;
}
} // namespace

int mix_snapshot_waiting(const MixSnapshot& m, const ParamStore& s) {
    return count_restored(m, [&](unsigned id) { return queue_has(s.sends, static_cast<int>(id)); });
}

int mix_snapshot_given_up(const MixSnapshot& m, const ParamStore& s) {
    return count_restored(m, [&](unsigned id) { return param_given_up(s, id); });
}

int mix_differences(const std::uint16_t* values, const ParamStore& s, ParamId* out) {
    int n = 0;
    for (unsigned id = 0; id < PARAM_COUNT; ++id)
        if (history_covers(id) && values[id] != s.values[id]) out[n++] = static_cast<ParamId>(id);
    return n;
}
