#include "core/fx/effect_table.h"
#include "core/osc/osc_value.h"
#include "store_fixture.h"

#include <cmath>

namespace {

// Identifiers of input 1 and effect return 1, one per kind of control.
constexpr ParamId WORD = 63;        // slot 0, a plain word
constexpr ParamId GATE = 65;        // slot 2, a switch
constexpr ParamId RANGE = 66;       // slot 3, -80 to 0 dB stored negated
constexpr ParamId GAIN = 71;        // slot 8, 0 to 60
constexpr ParamId PAN = 74;         // slot 11
constexpr ParamId FADER = 75;       // slot 12, the level word
constexpr ParamId SEND = 76;        // slot 13, a send level word
constexpr ParamId THRESHOLD = 106;  // slot 43, sign and magnitude
constexpr ParamId HIGH_PASS = 112;  // slot 49, a frequency
constexpr ParamId FX_PARAM1 = 2754; // effect return 1, slot 230

using OscValue = StoreTest;

TEST_F(OscValue, ValuesOutsideTheirKindsRangeAreClampedToTheNearestEnd) {
    const int fx_max = effect_param_max(1, 1); // effect return 1 starts on type 1
    ASSERT_GT(fx_max, 0);
    const struct {
        ParamId id;
        std::uint16_t raw, clamped;
    } cases[] = {
        {FADER, 0x3FFF | 0x8000, 0x8000 | 1300}, // +10 dB, the switch bit kept
        {FADER, 1300, 1300},
        {FADER, 0x4000, 0x4000}, // level 0 is minus infinity, a valid end
        {SEND, 1300, 1200},      // sends end at 0 dB
        {PAN, 250, 200},
        {PAN, 0, 0},
        {GATE, 7, 1},
        {RANGE, 100, 80},
        {HIGH_PASS, 5, 0x80C4}, // 5 Hz: up to 19.6 Hz, in tenths
        {HIGH_PASS, 0x80C4, 0x80C4},
        {THRESHOLD, 0x8000 | 900, 0x8000 | 800}, // -90 dB up to -80 dB
        {THRESHOLD, 50, 0},                      // +5 dB down to 0 dB
        {GAIN, 61, 60},
        {WORD, 65535, 65535},
        {FX_PARAM1, 65535, static_cast<std::uint16_t>(fx_max)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(osc_clamp_value(s, c.id, c.raw), c.clamped) << c.id << " " << c.raw;
}

TEST_F(OscValue, PositionsMoveAControlAlongItsLaw) {
    const struct {
        ParamId id;
        std::uint16_t current;
        float position;
        std::uint16_t value;
    } cases[] = {
        {FADER, 0x8000, 0.8f, 0x8000 | 1200}, // 0 dB, the switch bit kept
        {FADER, 0, 1.0f, 1300},
        {FADER, 1200, 0.0f, 0},
        {FADER, 1200, -3.0f, 0},
        {FADER, 1200, NAN, 0},
        {FADER, 1200, 7.0f, 1300},
        {PAN, 100, 0.25f, 50},
        {PAN, 100, 0.5f, 100},
        {GAIN, 0, 1.0f, 60},
        {GATE, 0, 0.6f, 1},
        {GATE, 1, 0.4f, 0},
        {HIGH_PASS, 0, 0.0f, 0x80C4},
    };
    for (const auto& c : cases) {
        param_store_only(s, c.id, c.current);
        EXPECT_EQ(osc_value_at(s, c.id, c.position), c.value) << c.id << " at " << c.position;
    }
}

TEST_F(OscValue, APositionReadBackSetsTheSameValue) {
    for (ParamId id : {FADER, SEND, PAN, GAIN, HIGH_PASS, THRESHOLD})
        for (float p : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
            param_store_only(s, id, osc_value_at(s, id, p));
            const std::uint16_t v = param_get(s, id);
            EXPECT_EQ(osc_value_at(s, id, osc_position(s, id)), v) << id << " at " << p;
        }
    param_store_only(s, FADER, 1200);
    EXPECT_FLOAT_EQ(osc_position(s, FADER), 0.8f);
    param_store_only(s, PAN, 100);
    EXPECT_FLOAT_EQ(osc_position(s, PAN), 0.5f);
}

} // namespace
