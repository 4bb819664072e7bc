/*
 * Runs callback-and-pointer clients from one Qt timer per beat, with four process-wide beats made
 * on first use. add and remove edit the client list and then call sync_timer, which runs the timer
 * only while the list is non-empty. step calls each client with the current UI time. A follower
 * object parented to a widget adds its client on Show, and removes it on Hide and when it is
 * destroyed.
 */
#include "ui/widgets/ticker.h"

#include "ui/toolkit/ui_clock.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

Ticker::Ticker(int interval_ms) : interval_ms_(interval_ms) {}

void Ticker::sync_timer() {
    if (!timer_) {
        // No timer is made until the first client joins.
        if (clients_.empty()) return;
        timer_ = new QTimer;
        timer_->setInterval(interval_ms_);
        QObject::connect(timer_, &QTimer::timeout, [this] { step(); });
    }
    if (clients_.empty())
        timer_->stop();
    else if (!timer_->isActive())
        timer_->start();
}

void Ticker::add(TickCallback cb, void* user) {
    if (!has({cb, user})) clients_.push_back({cb, user});
    sync_timer();
}

void Ticker::remove(TickCallback cb, void* user) {
    // Erase-remove drops the client. Removing one that never joined leaves the list as it was but
    // still syncs the timer.
    clients_.erase(std::remove(clients_.begin(), clients_.end(), Client{cb, user}), clients_.end());
    sync_timer();
}

bool Ticker::has(const Client& c) const {
    return std::find(clients_.begin(), clients_.end(), c) != clients_.end();
}

bool Ticker::running() const {
    return timer_ && timer_->isActive();
}

void Ticker::step() {
    // A client may leave (or another join) during its step: walk a copy and
    // skip those that left meanwhile.
    const std::vector<Client> clients = clients_;
    const std::uint32_t now = ui_now_ms();
    // has() checks against the live list, so a client removed by an earlier callback in this pass
    // is skipped. A client that joined during the pass waits for the next one.
    for (const Client& c : clients)
        if (has(c)) c.cb(now, c.user);
}

Ticker& anim_ticker() {
    static Ticker t(ANIM_TICK_MS);
    return t;
}

Ticker& editor_meter_ticker() {
    static Ticker t(EDITOR_METER_TICK_MS);
    return t;
}

Ticker& rta_ticker() {
    static Ticker t(RTA_TICK_MS);
    return t;
}

Ticker& meter_ticker() {
    static Ticker t(METER_TICK_MS);
    return t;
}

namespace {

// Lives as a child of the watched widget, so it goes when the widget goes.
class VisibilityFollower : public QObject {
  public:
    VisibilityFollower(Ticker& t, TickCallback cb, void* user, QWidget* w)
        : QObject(w), ticker_(t), cb_(cb), user_(user) {
        w->installEventFilter(this);
        if (w->isVisible()) ticker_.add(cb_, user_);
    }
    ~VisibilityFollower() override { ticker_.remove(cb_, user_); }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ticker_.add(cb_, user_);
        if (e->type() == QEvent::Hide) ticker_.remove(cb_, user_);
        return false;
    }

  private:
    Ticker& ticker_;
    TickCallback cb_;
    void* user_;
};

} // namespace

void ticker_follow_visibility(Ticker& t, TickCallback cb, void* user, QWidget* w) {
    new VisibilityFollower(t, cb, user, w);
}
