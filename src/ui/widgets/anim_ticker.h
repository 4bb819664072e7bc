// One shared timer drives every running widget animation (disc spin, tone
// arm, list scrolling). A widget joins while it animates and is visible and
// leaves otherwise, so idle or hidden widgets cost nothing per tick; the
// timer itself runs only while someone is subscribed. Animations read the
// time from ui_now_ms, so tests replace the clock and call
// anim_ticker_step themselves.
#pragma once

#include <cstdint>

class AnimClient {
  public:
    virtual void anim_step(std::uint32_t now_ms) = 0;

  protected:
    ~AnimClient() = default;
};

inline constexpr int ANIM_TICK_MS = 20;

void anim_ticker_add(AnimClient* c); // joining twice is one membership
void anim_ticker_remove(AnimClient* c);
bool anim_ticker_has(const AnimClient* c);
bool anim_ticker_running();
// One pass over every subscriber, as the timer does every ANIM_TICK_MS.
void anim_ticker_step();
