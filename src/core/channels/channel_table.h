// What every page that lists channels needs: which bank shows a channel,
// what to call it, whether it is linked to its stereo partner, its group
// memberships and which channel is selected. Names, links, selection and
// memberships are parameters or device names, so they follow the device.
#pragma once

#include "core/params/channel_code.h"
#include "core/params/param_store.h"

#include <cstdint>

inline constexpr int BANK_COUNT = 5;
inline constexpr int BANK_MAX_ENTRIES = 14;
inline constexpr int CHANNEL_NAME_SIZE = 32; // at most 31 characters and a NUL

struct BankEntry {
    ChannelType type;
    std::uint8_t index;
    bool hidden;
};

struct Bank {
    const char* name;
    int count;
    BankEntry entries[BANK_MAX_ENTRIES];
};

// The banks in order: "CH1-14", "CH15-28", "CH29-FX", "AUX1-14", "DCA1-8".
const Bank& bank_at(int bank);
bool bank_valid(int bank);
bool bank_entry(int bank, int position, ChannelRef* out);
int bank_max_size();
// The bank that shows a channel code, or -1 (input 33 and the main buses
// are in none).
int bank_of_code(unsigned code);
// The bank and the position in it of a channel code; false when no bank
// shows the channel.
bool bank_locate(unsigned code, int* bank, int* position);
// True when the bank that shows the channel marks it hidden.
bool channel_hidden(unsigned code);

inline constexpr unsigned MAIN_LEFT_BUS = 16;
inline constexpr unsigned MAIN_RIGHT_BUS = 17;
inline unsigned main_left_bus() {
    return MAIN_LEFT_BUS;
}
inline unsigned main_right_bus() {
    return MAIN_RIGHT_BUS;
}
inline bool is_digital_input(ChannelType t, unsigned i) {
    return t == CH_INPUT && i == 32;
}
inline bool is_digital_input_second(ChannelType t, unsigned i) {
    return t == CH_INPUT && i == 33;
}

// "CH6", "DIGI", "FX2", "AUX3", "LEFT", "RIGHT", "DCA4"; one shared buffer.
const char* channel_default_label(ChannelType t, unsigned index);
// "6", "DIGI", "FX2", "A3", "L", "R", "D4"; a second shared buffer.
const char* channel_short_label(ChannelType t, unsigned index);
// The custom name from the device's name table (indexed by channel code),
// or the default label when it is empty.
using ChannelNameTable = char[CHANNEL_CODE_COUNT][CHANNEL_NAME_SIZE];
const char* channel_name(const ChannelNameTable* names, ChannelType t, unsigned index);
inline unsigned channel_number(ChannelType, unsigned index) {
    return index;
}

bool is_linked(const ParamStore& s, ChannelType t, unsigned index);
void set_linked(ParamStore& s, ChannelType t, unsigned index, bool on);
bool is_second_of_pair(const ParamStore& s, ChannelType t, unsigned index);

// The digital input's link mode for its send into AUX bus `bus`: two bits a
// bus, eight buses a word from ID_STEREO_SEND_MODES; bit 0 feeds the left
// half, bit 1 the right (0 and 3 both read as both).
inline constexpr int STEREO_SEND_MODE_WORDS = 2; // the 14 AUX sends
inline constexpr unsigned STEREO_SEND_LEFT = 1, STEREO_SEND_RIGHT = 2, STEREO_SEND_BOTH = 3;
ParamId stereo_send_mode_id(unsigned bus);
unsigned stereo_send_mode(const ParamStore& s, unsigned bus);
// A mode word with the mode of bus replaced.
std::uint16_t stereo_send_mode_word(std::uint16_t word, unsigned bus, unsigned mode);

// Selection: parameters 57 and 2884, written together (input i -> i + 1,
// bus i -> i + 35, 0 none).
void select_channel(ParamStore& s, ChannelType t, unsigned index);
bool is_selected(const ParamStore& s, ChannelType t, unsigned index);

// Group memberships (DCA, mute group, phantom group): bit (code mod 16) of
// word code / 16 of the group's mask. Setting a linked input's or bus's
// membership sets its partner's too.
bool group_member(const ParamStore& s, ChannelType group_type, unsigned group, unsigned code);
void set_group_member(ParamStore& s, ChannelType group_type, unsigned group, unsigned code,
                      bool on);
// The same for this channel alone, whatever its link.
void set_group_member_alone(ParamStore& s, ChannelType group_type, unsigned group, unsigned code,
                            bool on);
