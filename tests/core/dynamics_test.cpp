#include "core/params/dynamics.h"
#include "core/params/value_kind.h"
#include "core/params/value_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The decay is drawn as the cell reads: the attack times the multiplier.
TEST(Dynamics, GateDecayIsAttackTimesTheDecayMultiplier) {
    const struct {
        std::uint16_t attack, decay;
        std::int32_t expected;
    } cases[] = {
        {80, 0, 160},               // x2
        {80, 1, 320},               // x4
        {200, 5, 6400},             // x32
        {3, 2, 18},                 // x6
        {80, 6, 2560},              // past the choices: x32
        {65535, 65535, 65535 * 32}, // the largest words, no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(dyn_gate_decay(c.attack, c.decay), c.expected) << c.attack << " x " << c.decay;
}

TEST(Dynamics, RatioNeverFallsBelowOne) {
    const struct {
        std::uint16_t raw;
        double ratio;
    } cases[] = {
        {0, 1.0},   {1, 1.0},     {99, 1.0},    {100, 1.0},   {103, 1.03},
        {400, 4.0}, {4000, 40.0}, {4100, 41.0}, {6000, 60.0}, {65535, 655.35},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(dyn_ratio(c.raw), c.ratio) << c.raw;
    // Whatever a device reports, the slope above the threshold is a real
    // number between 0 and 1.
    for (unsigned raw = 0; raw <= 0xFFFF; ++raw) {
        const double slope = 1.0 / dyn_ratio(static_cast<std::uint16_t>(raw));
        ASSERT_TRUE(std::isfinite(slope) && slope > 0 && slope <= 1) << raw;
    }
}

TEST(Dynamics, GainReductionIsMakeupPlusMeterDropWithinTheMeter) {
    const struct {
        std::uint16_t makeup;
        int in, out;
        int expected;
    } cases[] = {
        {1200, -10, -10, 0},
        {1200, -10, -16, 6},
        {1300, -10, -16, 16},         // 10 dB make-up
        {1205, -10, -13, 3},          // 3.5 dB: the whole decibels
        {1200 | 0xC000, -10, -16, 6}, // switch bits are not gain
        {1200, -20, -10, 0},          // an output above the input
        {1200, 0, -40, 30},           // past the bottom of the meter
        {0, 0, 0, 0},                 // make-up at minus infinity
        {1200, 6, -128, 30},          // the output meter silent
        {1200, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 30},
        {1200, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dyn_gain_reduction(c.makeup, c.in, c.out), c.expected)
            << c.makeup << " " << c.in << " " << c.out;
}

TEST(Dynamics, ClampedEngineeringValueStaysInItsKindsRange) {
    const struct {
        unsigned kind;
        std::uint16_t raw;
        double expected;
    } cases[] = {
        {3, 40, 40},
        {3, 60, 60},
        {3, 63, 60},
        {3, 0xFFFF, 60}, // input gain
        {5, 30, -30},
        {5, 100, -80}, // gate threshold, negated
        {6, 0, 3},
        {6, 80, 80},
        {6, 0xFFFF, 200}, // gate attack
        {7, 5000, 2000},  // gate hold
        {8, 3, 3},
        {8, 9, 5}, // decay choice index
        {10, 0x8000 | 900, -80},
        {10, 0x8000 | 205, -20.5},
        {10, 100, 0}, // threshold
        {11, 0, 3},
        {11, 20000, 1000}, // compressor attack
        {13, 60000, 5000}, // release
        {14, 1250, 5},
        {14, 1500, 20},
        {14, 0xC000 | 1250, 5},
        {14, 0, 0}, // make-up
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(dyn_clamped_eng(c.kind, c.raw), c.expected)
            << "kind " << c.kind << " raw " << c.raw;
    // A gain word past the end sits where the last in-range word sits.
    EXPECT_EQ(value_position(3, eng_to_value(3, dyn_clamped_eng(3, 63))), 100);
    EXPECT_EQ(std::string(value_text(3, eng_to_value(3, dyn_clamped_eng(3, 63)))), "60");
}

TEST(Dynamics, AnalyserBytesBecomeBarLevels) {
    const struct {
        std::uint8_t byte;
        int level;
    } cases[] = {{0, 0},   {8, 0},    {9, 0},    {10, 1},    {20, 15},  {50, 57},
                 {79, 98}, {80, 100}, {81, 100}, {128, 100}, {255, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(dyn_rta_level(c.byte), c.level) << int(c.byte);
    // Levels never fall as the byte rises.
    for (int b = 1; b < 256; ++b)
        ASSERT_LE(dyn_rta_level(static_cast<std::uint8_t>(b - 1)),
                  dyn_rta_level(static_cast<std::uint8_t>(b)))
            << b;
}

} // namespace
