// The simulated mixer's state and its answers: parameter values, scene
// slots, names, the text keys and the moving meters. Knows nothing of
// sockets: every answer goes out through SimOut.
#pragma once

#include "core/params/param_id.h"
#include "core/protocol/frame.h"
#include "sim/sim_options.h"

#include <cstdint>
#include <map>
#include <string>

inline constexpr int SIM_SCENES = 16;

// Where answers go: to the surface that sent the frame, or to every other
// surface (the type-37 changes they must hear about).
struct SimOut {
    void* user = nullptr;
    void (*reply)(void* user, const std::uint8_t* frame, int n) = nullptr;
    void (*others)(void* user, const std::uint8_t* frame, int n) = nullptr;
};

struct SimMixer {
    const SimOptions* options;
    std::uint16_t values[PARAM_COUNT];
    std::uint16_t scenes[SIM_SCENES + 1][PARAM_COUNT];
    char scene_names[SIM_SCENES + 1][32];
    char channel_names[64][32];
    std::map<std::string, std::string> keys; // text keys: device name, network settings
    std::string password;
    bool scene_key_lock = false;
};

void sim_mixer_init(SimMixer& m, const SimOptions& o);
// The value as the device reports it now; meter words move with time.
std::uint16_t sim_value(const SimMixer& m, unsigned id, std::uint32_t now_ms);
// Handles one whole, checked frame from a surface.
void sim_handle_frame(SimMixer& m, const std::uint8_t* frame, int n, std::uint32_t now_ms,
                      const SimOut& out);
// Sends the given pairs as type-37 frames (60 pairs each) through send.
void sim_send_changes(const std::uint16_t* ids, const std::uint16_t* values, int count,
                      void (*send)(void* user, const std::uint8_t* frame, int n), void* user);
