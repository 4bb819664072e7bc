// Typed values: what a user types into a value cell and the raw value it
// writes, held to the kind's range; a text without a number writes nothing.
#include "core/params/slot_role.h"
#include "core/params/value_kind.h"
#include "ui/editors/value_cell.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueCell, TypedTextsBecomeTheirKindsValues) {
    const struct {
        unsigned kind;
        const char* text;
        bool ok;
        double eng; // the value written, before encoding
    } cases[] = {
        {KIND_EQ_FREQ, "400Hz", true, 400},
        {KIND_EQ_FREQ, "1.2k", true, 1200},
        {KIND_EQ_FREQ, " 2.5kHz", true, 2500},
        {KIND_EQ_GAIN, "-10.5dB", true, -10.5},
        {KIND_EQ_GAIN, "+3", true, 3},
        {KIND_GATE_DECAY, "x4", true, 4},
        {KIND_COMP_THRESHOLD, "-20", true, -20},
        {KIND_EQ_GAIN, "loud", false, 0},
        {KIND_EQ_GAIN, "", false, 0},
        {KIND_EQ_GAIN, "nan", false, 0},
        {KIND_EQ_GAIN, "dB", false, 0},
    };
    for (const auto& c : cases) {
        std::uint16_t raw = 0xBEEF;
        EXPECT_EQ(value_cell_parse(c.kind, c.text, &raw), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(raw, 0xBEEF) << c.text << " wrote nothing";
            continue;
        }
        EXPECT_EQ(raw, eng_to_value(c.kind, c.eng)) << c.text;
    }
    // Past the range is the range's end, whatever was typed above it.
    std::uint16_t high = 0, top = 0;
    ASSERT_TRUE(value_cell_parse(KIND_EQ_GAIN, "99", &high));
    ASSERT_TRUE(value_cell_parse(KIND_EQ_GAIN, "1000", &top));
    EXPECT_EQ(high, top);
    EXPECT_LT(value_to_eng(KIND_EQ_GAIN, high), 99.0);
}

} // namespace
