/*
 * Keeps what surfaces send the simulated panel and builds the frames the panel sends.
 * sim_panel_init marks every position and lamp word as never received, sim_panel_output sorts each
 * control/value pair of a type-99 payload into those tables and counters and gathers the position
 * pairs to echo, and sim_panel_show prints the counters and both tables.
 */
#include "sim/sim_panel.h"

#include "core/protocol/frame.h"

void sim_panel_init(SimPanel& p, bool drop_echo) {
    // -1 is the mark that put_words prints as '-'.
    for (auto& v : p.positions)
        v = -1;
    for (auto& v : p.lamps)
        v = -1;
    p.position_pairs = p.lamp_pairs = 0;
    p.drop_echo = drop_echo;
}

int sim_panel_input(std::uint8_t* out, unsigned control, std::uint16_t value) {
    std::uint8_t pair[4];
    be16_put(pair, control);
    be16_put(pair + 2, value);
    return frame_build(out, FRAME_MAX, MSG_PANEL_INPUT, pair, sizeof pair);
}

int sim_panel_output(SimPanel& p, const std::uint8_t* payload, int len, std::uint8_t* echo) {
    int echoed = 0;
    // Only whole four-byte pairs are read: a len of 10 handles two pairs and ignores the last two
    // bytes.
    for (int i = 0; i + 4 <= len; i += 4) {
        const unsigned control = be16_at(payload + i);
        const std::uint16_t value = be16_at(payload + i + 2);
        if (control >= SIM_PANEL_LAMP_FIRST &&
            control < SIM_PANEL_LAMP_FIRST + SIM_PANEL_LAMP_WORDS) {
            p.lamps[control - SIM_PANEL_LAMP_FIRST] = value;
            ++p.lamp_pairs;
            continue;
        }
        if (control < SIM_PANEL_POSITION_FIRST ||
            control >= SIM_PANEL_POSITION_FIRST + SIM_PANEL_POSITIONS)
            continue;
        p.positions[control - SIM_PANEL_POSITION_FIRST] = value;
        ++p.position_pairs;
        // With drop_echo set, the position is still stored and counted; only its acknowledgement
        // is left out.
        if (p.drop_echo) continue;
        be16_put(echo + echoed, control);
        be16_put(echo + echoed + 2, value);
        // Only in-range position pairs are copied here, so echo never receives more than len
        // bytes.
        echoed += 4;
    }
    return echoed;
}

namespace {

void put_words(const std::int32_t* words, int count, std::FILE* to) {
    for (int i = 0; i < count; ++i)
        if (words[i] < 0)
            std::fputs(" -", to);
        else
            std::fprintf(to, " %d", static_cast<int>(words[i]));
}

} // namespace

void sim_panel_show(const SimPanel& p, std::FILE* to) {
    std::fprintf(to, "panel pairs=%ld words=%ld positions", p.position_pairs, p.lamp_pairs);
    put_words(p.positions, SIM_PANEL_POSITIONS, to);
    std::fputs(" lamps", to);
    put_words(p.lamps, SIM_PANEL_LAMP_WORDS, to);
    std::fputs("\n", to);
}
