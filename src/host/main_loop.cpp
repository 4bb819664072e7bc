/*
 * Runs pass_ from a single-shot timer that each pass rearms with its own delay, and from queued
 * wake-ups.
 */
#include "host/main_loop.h"

MainLoop::MainLoop(Pass pass, void* user) : pass_(pass), user_(user) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    timer_.setInterval(PERIOD_MS);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { run_pass(); });
}

void MainLoop::start() {
    timer_.start();
}

void MainLoop::wake() {
    if (wake_pending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this, [this] { run_pass(); }, Qt::QueuedConnection);
}

void MainLoop::run_pass() {
    // Cleared before the pass, so a wake during it queues one more.
    wake_pending_ = false;
    ++passes_;
    const int next = pass_ ? pass_(user_) : PERIOD_MS;
    timer_.start(next >= 0 && next <= PERIOD_MS ? next : PERIOD_MS);
}
