// Finding a parameter server on this host: a type-6 request for identifier 0
// sent from 127.0.0.1:1080 to the server's UDP port.
#pragma once

#include <cstdint>

inline constexpr std::uint16_t PROBE_LOCAL_PORT = 1080;

// Up to three tries of 100 ms; true when a valid frame came back.
bool probe_local_datacenter(std::uint16_t server_port = 8086,
                            std::uint16_t local_port = PROBE_LOCAL_PORT);
// Waits until three valid answers have arrived. Without a server this never
// returns (the purpose of the start option that calls it). max_tries bounds
// it for tests; 0 means no bound, and an exhausted bound returns false.
bool wait_for_datacenter(std::uint16_t server_port = 8086,
                         std::uint16_t local_port = PROBE_LOCAL_PORT, int max_tries = 0);
