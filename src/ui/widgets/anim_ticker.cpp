/*
 * Keeps the subscribers in a global list and drives them with one QTimer, made on demand, whose
 * timeout runs anim_ticker_step. Every add and remove ends in timer_sync, which starts the timer
 * while the list has members and stops it once the list is empty.
 */
#include "ui/widgets/anim_ticker.h"

#include "ui/toolkit/ui_clock.h"

#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

std::vector<AnimClient*> g_clients;
QTimer* g_timer = nullptr;

void timer_sync() {
    // No timer is made until the first subscriber arrives; after that it is kept and only stopped
    // or restarted.
    if (!g_timer) {
        if (g_clients.empty()) return;
        g_timer = new QTimer;
        g_timer->setInterval(ANIM_TICK_MS);
        QObject::connect(g_timer, &QTimer::timeout, anim_ticker_step);
    }
    if (g_clients.empty())
        g_timer->stop();
    else if (!g_timer->isActive())
        g_timer->start();
}

} // namespace

void anim_ticker_add(AnimClient* c) {
    if (!anim_ticker_has(c)) g_clients.push_back(c);
    timer_sync();
}

void anim_ticker_remove(AnimClient* c) {
    g_clients.erase(std::remove(g_clients.begin(), g_clients.end(), c), g_clients.end());
    timer_sync();
}

bool anim_ticker_has(const AnimClient* c) {
    return std::find(g_clients.begin(), g_clients.end(), c) != g_clients.end();
}

bool anim_ticker_running() {
    return g_timer && g_timer->isActive();
}

void anim_ticker_step() {
    // A client may leave (or another join) during its step: walk a copy and
    // skip those that left meanwhile.
    const std::vector<AnimClient*> clients = g_clients;
    // Every client in one pass sees the same time.
    const std::uint32_t now = ui_now_ms();
    for (AnimClient* c : clients)
        if (anim_ticker_has(c)) c->anim_step(now);
}
