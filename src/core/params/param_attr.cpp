/*
 * Builds, at compile time, one attribute record per parameter identifier. For each channel family,
 * each channel and each slot in the family's window, slot_kind gives a value kind or -1. Each slot
 * with a kind gets a record at the identifier param_id computes. Fixed global ranges are then
 * written over these records with type CH_GLOBAL. Lookups outside the identifier space return an
 * all-zero record.
 */
#include "core/params/param_attr.h"

#include <array>

namespace {

constexpr int input_slot_kind(unsigned s) {
    // The checks run in order, and earlier ones win. Slot 44 is turned away before the table, and
    // slot 60 fails the 13-36 test and reaches the band rule.
    if (s <= 1 || s == 9 || s == 10) return 0;
    if (s == 4 || s == 44 || s > 67) return -1; // no record: 4, 44, a fifth band 68-71
    if (s >= 13 && s <= 36) return 16;
    // From slot 52 the slots repeat in fours with kinds 0, 21, 22 and 23: slot 60 gives 0 and slot
    // 61 gives 21.
    if (s >= 52) return (s - 52) % 4 == 0 ? 0 : 20 + static_cast<int>((s - 52) % 4);
    constexpr int low[] = {0, 0, 1, 5, -1, 6, 8, 7, 3, 0, 0, 2, 15}; // slots 0-12
    if (s <= 12) return low[s];
    constexpr int high[] = {1, 4, 1, 12, 11, 13, 10, -1, 14, 1, 1, 17, 19, 18, 20}; // 37-51
    return high[s - 37];
}

constexpr int bus_slot_kind(unsigned s) {
    if (s < 72 || s > 180) return -1;
    // This test must come before the one for 93, which would also match these slots. Here the
    // fours give kinds 0, 24, 25 and 26.
    if (s >= 121) return (s - 121) % 4 == 0 ? 0 : 23 + static_cast<int>((s - 121) % 4);
    if (s >= 93) return (s - 93) % 4 == 0 ? 0 : 20 + static_cast<int>((s - 93) % 4);
    constexpr int k[] = {15, 39, 0,  40, 0, 38, 1,  12, 11, 13, 10,
                         14, 16, 16, 1,  1, 1,  17, 19, 18, 20}; // slots 72-92
    return k[s - 72];
}

constexpr int effect_slot_kind(unsigned s) {
    if (s < 181 || s > 233) return -1; // 234 is described as global, 235 has no record
    if (s == 181) return 15;
    if (s == 182) return 0;
    if (s <= 202) return 16;
    if (s <= 204) return 1;
    // 205 gives 17, 206 gives 19, 207 gives 18, and 208 gives 20.
    if (s <= 208) return s == 205 ? 17 : s == 206 ? 19 : s == 207 ? 18 : 20;
    if (s <= 228) return (s - 209) % 4 == 0 ? 0 : 20 + static_cast<int>((s - 209) % 4);
    return 27 + static_cast<int>(s - 229); // 229..233 -> kinds 27..31
}

constexpr int dca_slot_kind(unsigned s) {
    if (s < 235 || s > 243) return -1;
    if (s == 236) return 15;
    if (s == 238) return 16;
    // 235 and 237 give kind 1, 236 gives 15, 238 gives 16, and 239 to 243 give 0.
    return s <= 237 ? 1 : 0;
}

// Kind of each slot of a family; -1 where the family keeps no record.
constexpr int slot_kind(ChannelType type, unsigned s) {
    switch (type) {
    case CH_INPUT:
        return input_slot_kind(s);
    case CH_BUS:
        return bus_slot_kind(s);
    case CH_EFFECT:
        return effect_slot_kind(s);
    case CH_DCA:
        return dca_slot_kind(s);
    case CH_MUTE_GROUP:
        // Slot 244 is kind 1; the four mask slots 245 to 248 are kind 0.
        return s < 244 || s > 248 ? -1 : s == 244 ? 1 : 0;
    case CH_PHANTOM_GROUP:
        return s < 249 || s > 251 ? -1 : s == 249 ? 1 : 0;
    default:
        return -1;
    }
}

struct Family {
    ChannelType type;
    int count;
    unsigned first_slot, last_slot;
};

// The effect window reaches 235, but effect_slot_kind turns away 234 and 235, so no effect record
// is written for them.
constexpr Family FAMILIES[] = {
    {CH_INPUT, INPUT_COUNT, 0, 71},
    {CH_EFFECT, EFFECT_COUNT, 181, 235},
    {CH_BUS, BUS_COUNT, 72, 180},
    {CH_DCA, DCA_COUNT, 235, 243},
    {CH_MUTE_GROUP, MUTE_GROUP_COUNT, 244, 248},
    {CH_PHANTOM_GROUP, PHANTOM_GROUP_COUNT, 249, 251},
};

struct GlobalKind {
    ParamId first, last;
    ValueKind kind;
};

constexpr GlobalKind GLOBAL_KINDS[] = {
    {2511, 2511, 1},  {2513, 2513, 21}, {2514, 2514, 15}, {2515, 2528, 16},
    {2531, 2532, 16}, {2597, 2660, 43}, {2661, 2692, 1},  {4853, 4853, 16},
    {5116, 5119, 32}, {5198, 5198, 1},  {5199, 5199, 44},
    // The words of phantom groups 4 and 5 are the link mask and the send
    // modes: plain global words, whatever their family slot says.
    {5107, 5112, 0},
};

constexpr std::array<ParamAttr, PARAM_COUNT> build_attrs() {
    std::array<ParamAttr, PARAM_COUNT> t{};
    for (const Family& f : FAMILIES) {
        for (int c = 0; c < f.count; ++c) {
            for (unsigned s = f.first_slot; s <= f.last_slot; ++s) {
                const int k = slot_kind(f.type, s);
                if (k < 0) continue;
                // If two entries map to the same identifier, the one written later stays.
                t[param_id(f.type, static_cast<unsigned>(c), s)] = {
                    static_cast<std::uint8_t>(c), f.type, static_cast<std::uint8_t>(s),
                    static_cast<ValueKind>(k)};
            }
        }
    }
    // Global ranges are written last, so they replace any family record on their identifiers. This
    // is how 5107 to 5112, which phantom groups 4 and 5 also compute, end up as plain global
    // words.
    for (const GlobalKind& g : GLOBAL_KINDS)
        for (unsigned id = g.first; id <= g.last; ++id)
            t[id] = {0, CH_GLOBAL, 0, g.kind};
    return t;
}

constexpr std::array<ParamAttr, PARAM_COUNT> ATTRS = build_attrs();

} // namespace

ParamAttr param_attr(unsigned id) {
    return id < PARAM_COUNT ? ATTRS[id] : ParamAttr{};
}

int param_slot_kind(ChannelType type, unsigned slot) {
    // Unlike param_attr, this answers for any slot, and gives -1 outside every family window.
    return slot_kind(type, slot);
}
