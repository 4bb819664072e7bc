// The configuration block: a record compiled into the program's initialised
// data that a deployment tool finds by its marker and patches in the
// executable file, without rebuilding. Its layout is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr char CONFIG_MARKER[] = "####{EF2DB340-CD66-46BC-9D6C-42E8C347BC83}####";
inline constexpr std::size_t CONFIG_MARKER_SIZE = sizeof CONFIG_MARKER; // 47, with the NUL
// A block whose first eight bytes are these starts the program in factory mode.
inline constexpr char CONFIG_FACTORY_WORD[8] = {'K', 'E', 'S', 'T', 'R', 'E', 'L', '\0'};
inline constexpr std::size_t CONFIG_SERIAL_NAME_SIZE = 12;

#pragma pack(push, 1)
struct ConfigBlock {
    char marker[CONFIG_MARKER_SIZE];           // 0
    std::uint8_t analyser_enabled;             // 47
    std::uint8_t language_english;             // 48
    std::uint8_t pad0[3];                      // 49
    std::int32_t link_mode;                    // 52
    char serial_name[CONFIG_SERIAL_NAME_SIZE]; // 56, NUL-terminated
    std::uint32_t serial_rate;                 // 68
    std::uint8_t heartbeat_enabled;            // 72
    std::uint8_t post_fader_meters;            // 73
    std::uint8_t pad1[2];                      // 74
    std::int32_t reopen_countdown;             // 76, working counter, not a setting
};
#pragma pack(pop)

static_assert(sizeof(ConfigBlock) == 80, "the block layout is fixed");

// The program's own block, as built or as patched in the file.
extern ConfigBlock config_block;

// The values a freshly built block carries. Evaluated at compile time for the
// program's own block, so that the block sits in the file's data.
constexpr ConfigBlock config_block_defaults() {
    ConfigBlock b{};
    for (std::size_t i = 0; i < CONFIG_MARKER_SIZE; ++i)
        b.marker[i] = CONFIG_MARKER[i];
    constexpr char serial[] = "/dev/ttyS0";
    for (std::size_t i = 0; i < sizeof serial; ++i)
        b.serial_name[i] = serial[i];
    b.analyser_enabled = 1;
    b.language_english = 1;
    b.link_mode = 2;
    b.serial_rate = 128000;
    b.heartbeat_enabled = 1;
    b.post_fader_meters = 1;
    b.reopen_countdown = 10;
    return b;
}

// True when the block's first eight bytes are the factory word.
bool config_block_is_factory(const ConfigBlock& b);
