#include "host/main_loop.h"

MainLoop::MainLoop(Pass pass, void* user) : pass_(pass), user_(user) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(20);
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
    wake_pending_ = false;
    ++passes_;
    if (pass_) pass_(user_);
}
