// One surface of the simulated mixer: a TCP connection, a UDP peer or the
// pseudo-terminal, with the frames it is sending being cut out and the
// bytes it has not taken yet.
#pragma once

#include "core/protocol/frame_ring.h"
#include "sim/sim_view.h"

#include <netinet/in.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// How far a connection or the pseudo-terminal may fall behind, beyond what
// the system buffers, before the simulator gives up on it: ten times the
// answers to a full read.
inline constexpr std::size_t SIM_CLIENT_QUEUE_BYTES = 256 * 1024;

enum ClientKind { CLIENT_TCP, CLIENT_UDP, CLIENT_SERIAL };

struct Client {
    ClientKind kind = CLIENT_UDP;
    unsigned number = 0; // in the order surfaces came; 0: a UDP peer not remembered
    int fd = -1;         // TCP and serial
    sockaddr_in peer{};  // UDP only
    std::uint32_t last_seen = 0;
    FrameRing ring;
    // A connection and the pseudo-terminal are surfaces from the start. A
    // UDP peer becomes one when it has completed the handshake: sent it and
    // then carried on talking. A discovery only sends the handshake, the
    // local probe never does; neither hears what other surfaces change.
    bool greeted = false;
    bool surface = false;
    bool dead = false;
    // A pseudo-terminal whose far side is closed reports a hang-up at once
    // on every poll; it is left alone for a while instead of spinning.
    std::uint32_t idle_until = 0;
    std::vector<std::uint8_t> out; // bytes written but not yet taken, from out_head on
    std::size_t out_head = 0;
    SimView view; // the words this surface keeps for itself
};

// Notes a frame type the client sent, for the handshake rule above.
void client_note_frame(Client& c, std::uint8_t type);

// Writes bytes to a TCP or serial client without ever waiting: what the
// descriptor does not take now waits behind the bytes already queued.
// False when the descriptor failed or the queue would overflow; the bytes
// are then not queued.
bool client_write(Client& c, const std::uint8_t* bytes, int n);

// Writes as much of the queue as the descriptor takes now. False when the
// descriptor failed.
bool client_flush(Client& c);

// Forgets everything queued.
void client_drop_output(Client& c);

inline bool client_has_output(const Client& c) {
    return c.out_head < c.out.size();
}
