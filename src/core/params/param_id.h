// The flat identifier space of mixer parameters and how identifiers are
// computed from a channel family, a channel index and a slot.
#pragma once

#include <cstdint>

using ParamId = std::uint16_t;

inline constexpr int PARAM_COUNT = 5863;    // identifiers 0 .. 5862
inline constexpr ParamId PARAM_LAST = 5862; // checksum slot; marks a completed full read
inline constexpr ParamId ID_UNDEF = 5215;   // "no parameter"; a harmless word
inline constexpr ParamId ID_HEARTBEAT = 1;
inline constexpr ParamId ID_INPUT_LINKS = 5108;       // bit k: inputs 2k and 2k+1 linked
inline constexpr ParamId ID_BUS_LINKS = 5109;         // bit k: buses 2k and 2k+1 linked
inline constexpr ParamId ID_STEREO_SEND_MODES = 5110; // and 5111: stereo input send modes
inline constexpr ParamId ID_SELECTED = 57;          // selected channel: 1 + input, 35 + bus, 0 none
inline constexpr ParamId ID_ANALYSER_ON = 5196;     // the analyser bars of the editors
inline constexpr ParamId ID_ANALYSER_COLOUR = 5197; // their colour choice
inline constexpr ParamId ID_SURFACE_LOCK = 5213;
inline constexpr ParamId ID_FACTORY_RESET = 55; // 0x55AA asks for the factory reset
inline constexpr ParamId ID_SCENE_NUMBER = 4979;
inline constexpr ParamId ID_EFFECT_BUTTON = 5116; // + effect channel: last effect button
// Connector mappings: logical input k (0..33) fed by hardware input n (1-based,
// 0 none); hardware output k (0..17) driven by logical output n (the same).
inline constexpr ParamId ID_INPUT_MAPPING = 2693;
inline constexpr int INPUT_MAPPINGS = 34;
inline constexpr ParamId ID_OUTPUT_MAPPING = 4855;
inline constexpr int OUTPUT_MAPPINGS = 18;
// Recording tracks 0..31: the channel each records (REC IN) and the channel
// each plays back to (REC OUT), and a further word each the routing page
// shows; see record_routing.h for the codes.
inline constexpr ParamId ID_REC_IN = 2533;
inline constexpr ParamId ID_REC_OUT = 2565;
inline constexpr ParamId ID_REC_EXTRA = 2661;
inline constexpr int REC_TRACKS = 32;
inline constexpr ParamId ID_PHONES_LEVEL = 4853; // the headphone (monitor) level
inline constexpr ParamId ID_LAMP_ON = 5198;
inline constexpr ParamId ID_LAMP_BRIGHTNESS = 5199;

// Channel families.
using ChannelType = std::uint8_t;
inline constexpr ChannelType CH_GLOBAL = 0;
inline constexpr ChannelType CH_INPUT = 1;         // 34 channels; 32 and 33 are the digital pair
inline constexpr ChannelType CH_EFFECT = 2;        // 4 effect returns
inline constexpr ChannelType CH_BUS = 3;           // 18 buses; 16 and 17 are main left and right
inline constexpr ChannelType CH_DCA = 4;           // 8 DCA groups
inline constexpr ChannelType CH_MUTE_GROUP = 5;    // 6 groups
inline constexpr ChannelType CH_PHANTOM_GROUP = 6; // 6 groups

inline constexpr int INPUT_COUNT = 34;
inline constexpr int EFFECT_COUNT = 4;
inline constexpr int BUS_COUNT = 18;
inline constexpr int DCA_COUNT = 8;
inline constexpr int MUTE_GROUP_COUNT = 6;
inline constexpr int PHANTOM_GROUP_COUNT = 6;
// Groups 4 and 5 share their words (5107 to 5112) with global words - the
// input link mask and the stereo input's send modes - so only the first four
// are phantom-power groups in use.
inline constexpr int PHANTOM_GROUPS_IN_USE = 4;

// Slots that name the same role in every channel family 1 to 4.
inline constexpr std::uint8_t ALIAS_LEVEL = 252;
inline constexpr std::uint8_t ALIAS_ON = 253;
inline constexpr std::uint8_t ALIAS_SOLO = 254;

// Slots with a role the store's rules rely on.
inline constexpr std::uint8_t SLOT_INPUT_PHANTOM = 1;
inline constexpr std::uint8_t SLOT_EFFECT_TYPE = 229;
inline constexpr std::uint8_t SLOT_MUTE_GROUP_ON = 244;
inline constexpr std::uint8_t SLOT_MUTE_GROUP_MASK = 245; // four words
inline constexpr std::uint8_t SLOT_PHANTOM_GROUP_ON = 249;
inline constexpr std::uint8_t SLOT_PHANTOM_GROUP_MASK = 250; // two words

// Slots each half of a linked input pair keeps for itself: pan, the aux
// sends, the main sends and the effect sends.
constexpr bool param_input_slot_unlinked(unsigned slot) {
    return slot == 11 || (slot >= 13 && slot <= 26) || slot == 29 || slot == 30 ||
           (slot >= 33 && slot <= 36);
}

inline constexpr bool param_valid(unsigned id) {
    return id < PARAM_COUNT;
}

// The identifier of (family, channel index, slot); ID_UNDEF when there is
// none. Indices and slots are not range-checked beyond the effect family's
// slot window: callers pass valid pairs.
constexpr ParamId param_id(ChannelType type, unsigned index, unsigned slot) {
    const auto u16 = [](unsigned v) { return static_cast<ParamId>(v & 0xFFFF); };
    if (slot >= ALIAS_LEVEL && slot <= ALIAS_SOLO && type >= CH_INPUT && type <= CH_DCA) {
        const unsigned a = slot - ALIAS_LEVEL;
        ParamId alias = ID_UNDEF;
        switch (type) {
        case CH_INPUT:
            alias = u16((a == 0 ? 75 : a == 1 ? 73 : 94) + 72 * index);
            break;
        case CH_EFFECT:
            alias = u16((a == 0 ? 4873 : a == 1 ? 4874 : 4893) + 22 * index);
            break;
        case CH_BUS:
            alias = u16((a == 0 ? 2890 : a == 1 ? 2892 : 2902) + 109 * index);
            break;
        case CH_DCA:
            alias = u16((a == 0 ? 4992 : a == 1 ? 4993 : 4994) + 9 * index);
            break;
        }
        if (alias != ID_UNDEF) return alias;
    }
    switch (type) {
    case CH_INPUT:
        return u16(63 + 72 * index + slot);
    case CH_EFFECT:
        if (slot < 181 || slot > 235) return ID_UNDEF;
        if (slot == 234) return u16(5116 + index);
        if (slot <= 202) return u16(4692 + 22 * index + slot);
        return u16(2524 + 31 * index + slot);
    case CH_BUS:
        return u16(2818 + 109 * index + slot);
    case CH_DCA:
        return u16(4756 + 9 * index + slot);
    case CH_MUTE_GROUP:
        return u16(4820 + 5 * index + slot);
    case CH_PHANTOM_GROUP:
        return u16(4846 + 3 * index + slot);
    default:
        return ID_UNDEF;
    }
}

// Parametric EQ band (0-based) of a slot, or -1: four slots per band.
int param_eq_band_of_slot(unsigned slot);
// Graphic EQ band (0-based) of a bus slot, or -1.
int param_geq_band_of_slot(unsigned slot);

// Identifiers that carry analyser and meter data: left out of full
// re-requests and page notifications while analyser data is suppressed.
constexpr bool param_is_analyser(unsigned id) {
    return (id >= 2 && id <= 52) || (id >= 2854 && id <= 2879);
}
