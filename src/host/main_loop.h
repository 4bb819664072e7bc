// The main loop's pace: one pass at least every 20 ms, and at once when a
// reader thread has queued bytes. Passes run on the main thread inside the
// Qt event loop; wake-ups from other threads are coalesced. Each pass says
// how soon it wants the next one, so that the protocol engine's 20 ms
// senders run when they fall due, not up to a whole period later when the
// loop's timer and the senders' clock drift apart.
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>

class MainLoop : public QObject {
  public:
    // Returns the milliseconds that may pass before the next pass; values
    // outside 0 .. 20 mean 20.
    using Pass = int (*)(void* user);
    static constexpr int PERIOD_MS = 20;
    MainLoop(Pass pass, void* user);
    void start();
    // Safe from any thread; several wakes before the pass make one pass.
    void wake();
    // A wake function for threads that know only a plain pointer.
    static void wake_from_thread(void* loop) { static_cast<MainLoop*>(loop)->wake(); }
    unsigned long passes() const { return passes_; }

  private:
    void run_pass();
    Pass pass_;
    void* user_;
    QTimer timer_;
    std::atomic<bool> wake_pending_{false};
    unsigned long passes_ = 0;
};
