// A shared beat for widgets that change with time. A client (a callback
// and its user pointer) joins while it has something to do on screen and
// leaves otherwise, so idle or hidden widgets cost nothing per beat; the
// timer itself runs only while someone has joined. The beats: the animations' (20 ms: disc
// spin, tone arm, list scrolling), the meters' (100 ms: the meter bridge, which asks the mixer
// for the levels, and every other meter on screen, which reads them), and the channel editors'
// meters (50 ms) and analyser (70 ms). Clients read the time from
// ui_now_ms, so tests replace the clock and step a ticker themselves.
#pragma once

#include <cstdint>
#include <vector>

class QTimer;
class QWidget;

// One beat: its time and the client's user pointer.
using TickCallback = void (*)(std::uint32_t now_ms, void* user);

class Ticker {
  public:
    explicit Ticker(int interval_ms);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    void add(TickCallback cb, void* user); // joining twice is one membership
    void remove(TickCallback cb, void* user);
    bool running() const;
    // One pass over every client in the order they joined, as the timer
    // runs it every interval.
    void step();

  private:
    struct Client {
        TickCallback cb;
        void* user;
        bool operator==(const Client&) const = default;
    };
    bool has(const Client& c) const;
    void sync_timer();

    std::vector<Client> clients_;
    QTimer* timer_ = nullptr;
    int interval_ms_;
};

inline constexpr int ANIM_TICK_MS = 20;
inline constexpr int METER_TICK_MS = 100;
// The channel editors look closer: their meters every 50 ms, the analyser
// bars every 70 ms, while an editor is on screen.
inline constexpr int EDITOR_METER_TICK_MS = 50;
inline constexpr int RTA_TICK_MS = 70;
Ticker& anim_ticker();
Ticker& meter_ticker();
Ticker& editor_meter_ticker();
Ticker& rta_ticker();

// Keeps the client joined to t exactly while w is on screen (shown, with
// every ancestor shown), and takes it out when w goes.
void ticker_follow_visibility(Ticker& t, TickCallback cb, void* user, QWidget* w);
