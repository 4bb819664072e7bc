/*
 * Holds the five fixed channel banks, built at compile time, and looks channels up in them by
 * channel code. It also makes long and short labels and reads and writes the link, selection,
 * group membership and stereo send mode bits kept in parameters. Each bit helper reads a word with
 * param_get, changes one bit and writes the word back through param_set_linked with true. Labels
 * are printed into two thread_local buffers, so a returned label holds only until the same
 * function is called again on that thread.
 */
#include "core/channels/channel_table.h"

#include <cstdio>

namespace {

// Fills the first n entries with consecutive indices from first, none of them hidden. Entries past
// n stay value-initialised.
constexpr Bank make_bank(const char* name, ChannelType t, int first, int n) {
    Bank b{name, n, {}};
    for (int i = 0; i < n; ++i)
        b.entries[i] = {t, static_cast<std::uint8_t>(first + i), false};
    return b;
}

// Nine entries: inputs 28..31 (CH29..CH32), the four effect returns, then input 32, the digital
// input, at position 8.
constexpr Bank make_fx_bank() {
    Bank b{"CH29-FX", 9, {}};
    for (int i = 0; i < 4; ++i)
        b.entries[i] = {CH_INPUT, static_cast<std::uint8_t>(28 + i), false};
    for (int i = 0; i < 4; ++i)
        b.entries[4 + i] = {CH_EFFECT, static_cast<std::uint8_t>(i), false};
    b.entries[8] = {CH_INPUT, 32, false};
    return b;
}

constexpr Bank BANKS[BANK_COUNT] = {
    make_bank("CH1-14", CH_INPUT, 0, 14), make_bank("CH15-28", CH_INPUT, 14, 14), make_fx_bank(),
    make_bank("AUX1-14", CH_BUS, 0, 14),  make_bank("DCA1-8", CH_DCA, 0, 8),
};

thread_local char g_label[16];
thread_local char g_short[16];

// Membership words start at slot 239 for DCAs, or at the mute or phantom mask slot, with one word
// per 16 codes. For example, code 37 in DCA 2 is bit 5 of DCA 2's slot 241.
ParamId group_mask_id(ChannelType group_type, unsigned group, unsigned code) {
    const unsigned first = group_type == CH_DCA          ? 239
                           : group_type == CH_MUTE_GROUP ? SLOT_MUTE_GROUP_MASK
                                                         : SLOT_PHANTOM_GROUP_MASK;
    return param_id(group_type, group, first + code / 16);
}

// Phantom groups also need a code below 32 and a group in use. Group types other than the three
// are refused.
bool group_type_valid(ChannelType t, unsigned group, unsigned code) {
    if (code >= CHANNEL_CODE_COUNT) return false;
    if (t == CH_DCA) return group < DCA_COUNT;
    if (t == CH_MUTE_GROUP) return group < MUTE_GROUP_COUNT;
    if (t == CH_PHANTOM_GROUP) return group < PHANTOM_GROUPS_IN_USE && code < 32;
    return false;
}

// Writes one channel's bit only; callers check the group, code and type first.
void write_member_bit(ParamStore& s, ChannelType t, unsigned group, unsigned code, bool on) {
    const ParamId id = group_mask_id(t, group, code);
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << (code % 16));
    const std::uint16_t v = param_get(s, id);
    param_set_linked(s, id, static_cast<std::uint16_t>(on ? v | bit : v & ~bit), true);
}

} // namespace

const Bank& bank_at(int bank) {
    // An invalid bank number falls back to bank 0 instead of failing, so callers that must tell
    // the two apart use bank_valid.
    return BANKS[bank_valid(bank) ? bank : 0];
}
bool bank_valid(int bank) {
    return bank >= 0 && bank < BANK_COUNT;
}

// Leaves *out untouched when it returns false.
bool bank_entry(int bank, int position, ChannelRef* out) {
    if (!bank_valid(bank) || position < 0 || position >= BANKS[bank].count) return false;
    *out = {BANKS[bank].entries[position].type, BANKS[bank].entries[position].index};
    return true;
}

int bank_max_size() {
    int m = 0;
    for (const Bank& b : BANKS)
        m = b.count > m ? b.count : m;
    return m;
}

// Scans the banks in order and stops at the first entry whose code matches, so a code shown in
// more than one bank reports only its first place.
bool bank_locate(unsigned code, int* bank, int* position) {
    for (int b = 0; b < BANK_COUNT; ++b) {
        for (int i = 0; i < BANKS[b].count; ++i) {
            if (channel_code(BANKS[b].entries[i].type, BANKS[b].entries[i].index) != code) continue;
            *bank = b;
            *position = i;
            return true;
        }
    }
    return false;
}

int bank_of_code(unsigned code) {
    int bank = -1, position = 0;
    return bank_locate(code, &bank, &position) ? bank : -1;
}

bool channel_hidden(unsigned code) {
    int bank = 0, position = 0;
    return bank_locate(code, &bank, &position) && BANKS[bank].entries[position].hidden;
}

namespace {

// The label formats of one style; each takes the channel's number (index + 1)
// or ignores it.
struct LabelFormats {
    const char* input;
    const char* digital;
    const char* effect;
    const char* aux;
    const char* main_left;
    const char* main_right;
    const char* dca;
};
constexpr LabelFormats LONG_LABELS = {"CH%u", "DIGI", "FX%u", "AUX%u", "LEFT", "RIGHT", "DCA%u"};
constexpr LabelFormats SHORT_LABELS = {"%u", "DIGI", "FX%u", "A%u", "L", "R", "D%u"};

// Input 32 and the two main buses get fixed words, and any other type gives an empty string. The
// number printed is index + 1, so input 5 becomes "CH6" or "6".
const char* format_label(char* out, std::size_t size, const LabelFormats& f, ChannelType t,
                         unsigned i) {
    const char* format = nullptr;
    switch (t) {
    case CH_INPUT:
        format = i == 32 ? f.digital : f.input;
        break;
    case CH_EFFECT:
        format = f.effect;
        break;
    case CH_BUS:
        format = i == MAIN_LEFT_BUS ? f.main_left : i == MAIN_RIGHT_BUS ? f.main_right : f.aux;
        break;
    case CH_DCA:
        format = f.dca;
        break;
    default:
        break;
    }
    if (format)
        std::snprintf(out, size, format, i + 1);
    else
        out[0] = '\0';
    return out;
}

} // namespace

const char* channel_default_label(ChannelType t, unsigned i) {
    return format_label(g_label, sizeof g_label, LONG_LABELS, t, i);
}

const char* channel_short_label(ChannelType t, unsigned i) {
    return format_label(g_short, sizeof g_short, SHORT_LABELS, t, i);
}

const char* channel_name(const ChannelNameTable* names, ChannelType t, unsigned index) {
    const unsigned code = channel_code(t, index);
    // A custom name is used only if names is given, the code is in range, the type lies from
    // CH_INPUT to CH_DCA in enum order and the name's first byte is not NUL.
    if (names && code < CHANNEL_CODE_COUNT && (t >= CH_INPUT && t <= CH_DCA) && (*names)[code][0])
        return (*names)[code];
    return channel_default_label(t, index);
}

bool is_linked(const ParamStore& s, ChannelType t, unsigned index) {
    // Links are one bit per pair: bit index / 2 of the input or bus link word, so channels 4 and 5
    // share bit 2. Indices of 32 or more, and other types, always read as unlinked.
    if (index >= 32) return false;
    if (t == CH_INPUT) return (param_get(s, ID_INPUT_LINKS) >> (index / 2)) & 1u;
    if (t == CH_BUS) return (param_get(s, ID_BUS_LINKS) >> (index / 2)) & 1u;
    return false;
}

void set_linked(ParamStore& s, ChannelType t, unsigned index, bool on) {
    // Either member of a pair sets or clears the same shared bit; other types and indices of 32 or
    // more are ignored.
    if ((t != CH_INPUT && t != CH_BUS) || index >= 32) return;
    const ParamId id = t == CH_INPUT ? ID_INPUT_LINKS : ID_BUS_LINKS;
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << (index / 2));
    const std::uint16_t v = param_get(s, id);
    param_set_linked(s, id, static_cast<std::uint16_t>(on ? v | bit : v & ~bit), true);
}

bool is_second_of_pair(const ParamStore& s, ChannelType t, unsigned index) {
    // The odd member of a linked pair counts as the second.
    return is_linked(s, t, index) && (index & 1u);
}

namespace {
constexpr ParamId ID_SELECTED_COPY = 2884;

// Input i gives i + 1 and bus i gives i + 35, so main left (bus 16) gives 51. Other types and
// out-of-range indices give -1, so they can be neither selected nor reported as selected.
int selection_value(ChannelType t, unsigned index) {
    if (t == CH_INPUT && index < INPUT_COUNT) return static_cast<int>(index) + 1;
    if (t == CH_BUS && index < BUS_COUNT) return static_cast<int>(index) + 35;
    return -1;
}
} // namespace

void select_channel(ParamStore& s, ChannelType t, unsigned index) {
    const int v = selection_value(t, index);
    if (v < 0) return;
    // Both words get the same value; is_selected reads only ID_SELECTED.
    param_set_linked(s, ID_SELECTED, static_cast<std::uint16_t>(v), true);
    param_set_linked(s, ID_SELECTED_COPY, static_cast<std::uint16_t>(v), true);
}

bool is_selected(const ParamStore& s, ChannelType t, unsigned index) {
    const int v = selection_value(t, index);
    return v >= 0 && param_get(s, ID_SELECTED) == v;
}

bool group_member(const ParamStore& s, ChannelType t, unsigned group, unsigned code) {
    if (!group_type_valid(t, group, code)) return false;
    return (param_get(s, group_mask_id(t, group, code)) >> (code % 16)) & 1u;
}

// After writing this channel's bit, a linked input or bus also writes its partner (index ^ 1),
// provided the partner's code is valid for that group.
void set_group_member(ParamStore& s, ChannelType t, unsigned group, unsigned code, bool on) {
    if (!group_type_valid(t, group, code)) return;
    write_member_bit(s, t, group, code, on);
    ChannelRef ch;
    if (!channel_of_code(code, &ch) || !is_linked(s, ch.type, ch.index)) return;
    const unsigned partner = channel_code(ch.type, ch.index ^ 1u);
    if (group_type_valid(t, group, partner)) write_member_bit(s, t, group, partner, on);
}

void set_group_member_alone(ParamStore& s, ChannelType t, unsigned group, unsigned code, bool on) {
    if (group_type_valid(t, group, code)) write_member_bit(s, t, group, code, on);
}

ParamId stereo_send_mode_id(unsigned bus) {
    return static_cast<ParamId>(ID_STEREO_SEND_MODES + bus / 8);
}

// Bus 10 is an example: 10 / 8 picks word ID_STEREO_SEND_MODES + 1, and 2 × (10 % 8) = 4 picks
// bits 4..5.
unsigned stereo_send_mode(const ParamStore& s, unsigned bus) {
    return (param_get(s, stereo_send_mode_id(bus)) >> (2 * (bus % 8))) & STEREO_SEND_BOTH;
}

// Clears the bus's two bits and ORs in mode masked to two bits, leaving the other seven buses in
// the word unchanged.
std::uint16_t stereo_send_mode_word(std::uint16_t word, unsigned bus, unsigned mode) {
    const unsigned shift = 2 * (bus % 8);
    return static_cast<std::uint16_t>((word & ~(STEREO_SEND_BOTH << shift)) |
                                      ((mode & STEREO_SEND_BOTH) << shift));
}
