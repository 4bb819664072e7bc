// The control port's UDP socket and the thread that receives on it. Each
// datagram from a sender the allow-list takes is decoded into the next slot
// of the queue and the main loop is woken; the thread touches nothing else.
// Replies and notifications are sent from the main thread.
#pragma once

#include "core/osc/osc_allow.h"
#include "core/osc/osc_queue.h"

#include <atomic>
#include <cstdint>
#include <thread>

class OscSocket {
  public:
    struct Wake {
        void (*fn)(void* user) = nullptr;
        void* user = nullptr;
    };

    OscSocket() = default;
    OscSocket(const OscSocket&) = delete;
    OscSocket& operator=(const OscSocket&) = delete;
    ~OscSocket() { close(); }

    // Binds ip:port (host byte order) and starts receiving into queue. False
    // with errno set when the socket cannot be had.
    bool open(std::uint32_t ip, std::uint16_t port, const OscAllowList& allow, OscQueue& queue,
              Wake wake);
    void close();
    // The port bound (useful when 0 was asked).
    std::uint16_t port() const { return port_; }
    // Sends m to m.peer; false when it could not be encoded or sent.
    bool send(const OscMessage& m);

  private:
    void receive();

    int fd_ = -1;
    std::uint16_t port_ = 0;
    OscAllowList allow_;
    OscQueue* queue_ = nullptr;
    Wake wake_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
