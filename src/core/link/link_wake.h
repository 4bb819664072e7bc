// How a link reader thread tells the main loop that bytes are waiting. The
// host registers the callback; it must be safe to call from any thread.
#pragma once

struct LinkWake {
    void (*fn)(void* user) = nullptr;
    void* user = nullptr;
};

inline void link_wake(const LinkWake& w) {
    if (w.fn) w.fn(w.user);
}
