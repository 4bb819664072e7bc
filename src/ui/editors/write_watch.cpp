#include "ui/editors/write_watch.h"

#include "core/params/param_store.h"
#include "ui/frame/ui_context.h"

#include <QTimer>

#include <vector>

namespace {
constexpr int WATCH_MS = 100;
} // namespace

struct WriteWatch {
    WriteWatchDone done = nullptr;
    void* user = nullptr;
    QTimer timer;
    std::vector<ParamId> waiting;
    std::uint32_t abandoned_before = 0;
};

namespace {

void finish(WriteWatch* w, bool acknowledged) {
    w->timer.stop();
    w->waiting.clear();
    if (w->done) w->done(acknowledged, w->user);
}

void check(WriteWatch* w) {
    ParamStore* s = ui_context().store;
    if (!s || s->values_abandoned != w->abandoned_before || !ui_context().online)
        return finish(w, false);
    std::erase_if(w->waiting, [s](ParamId id) { return !queue_has(s->sends, id); });
    if (w->waiting.empty()) finish(w, true);
}

} // namespace

WriteWatch* write_watch_create(WriteWatchDone done, void* user) {
    auto* w = new WriteWatch;
    w->done = done;
    w->user = user;
    w->timer.setInterval(WATCH_MS);
    QObject::connect(&w->timer, &QTimer::timeout, [w] { check(w); });
    return w;
}

void write_watch_delete(WriteWatch* w) {
    delete w;
}

bool write_watch_start(WriteWatch* w, const ParamId* ids, int count) {
    ParamStore* s = ui_context().store;
    if (!s) return false;
    w->waiting.clear();
    if (ids) {
        for (int k = 0; k < count; ++k)
            if (queue_has(s->sends, ids[k])) w->waiting.push_back(ids[k]);
    } else {
        for (int id = 0; id < PARAM_COUNT; ++id)
            if (queue_has(s->sends, id)) w->waiting.push_back(static_cast<ParamId>(id));
    }
    if (w->waiting.empty()) return false;
    w->abandoned_before = s->values_abandoned;
    w->timer.start();
    return true;
}

bool write_watch_running(const WriteWatch* w) {
    return w->timer.isActive();
}
