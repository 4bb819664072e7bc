/*
 * Polls the store's send queue every WATCH_MS until each watched value has left it, then reports
 * once whether all of them were acknowledged. write_watch_start collects the identifiers still
 * queued and starts the timer. check drops each identifier no longer queued, recording it as
 * failed when the store gave it up. finish moves whatever still waits into failed, stops the timer
 * and calls done with whether failed is empty.
 */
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
    std::vector<ParamId> failed;
};

namespace {

void finish(WriteWatch* w) {
    w->timer.stop();
    w->failed.insert(w->failed.end(), w->waiting.begin(), w->waiting.end());
    w->waiting.clear();
    if (w->done) w->done(w->failed.empty(), w->user);
}

void check(WriteWatch* w) {
    ParamStore* s = ui_context().store;
    if (!s || !ui_context().online) return finish(w); // what still waits is lost
    std::erase_if(w->waiting, [s, w](ParamId id) {
        if (queue_has(s->sends, id)) return false;
        // A value that left the queue without being given up counts as acknowledged.
        if (param_given_up(*s, id)) w->failed.push_back(id);
        return true;
    });
    if (w->waiting.empty()) finish(w);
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
    // A new start forgets the previous watch's waiting and failed lists, so write_watch_failed
    // then describes only this watch.
    w->waiting.clear();
    w->failed.clear();
    if (ids) {
        for (int k = 0; k < count; ++k)
            if (queue_has(s->sends, ids[k])) w->waiting.push_back(ids[k]);
    } else {
        for (int id = 0; id < PARAM_COUNT; ++id)
            if (queue_has(s->sends, id)) w->waiting.push_back(static_cast<ParamId>(id));
    }
    if (w->waiting.empty()) return false;
    w->timer.start();
    return true;
}

bool write_watch_running(const WriteWatch* w) {
    return w->timer.isActive();
}

const std::vector<ParamId>& write_watch_failed(const WriteWatch* w) {
    return w->failed;
}
