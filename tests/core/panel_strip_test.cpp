#include "core/panel/panel_strip.h"

#include "core/params/param_attr.h"

#include <gtest/gtest.h>

namespace {

struct StripCase {
    int layer, position;
    ParamId level;
};

// Bank strips in order, the two main buses on 14 and 15, and no channel for
// the positions past a short bank or past the strips.
const StripCase STRIPS[] = {
    {0, 0, param_id(CH_INPUT, 0, ALIAS_LEVEL)},
    {0, 13, param_id(CH_INPUT, 13, ALIAS_LEVEL)},
    {1, 0, param_id(CH_INPUT, 14, ALIAS_LEVEL)},
    {2, 4, param_id(CH_EFFECT, 0, ALIAS_LEVEL)},
    {2, 8, param_id(CH_INPUT, 32, ALIAS_LEVEL)},
    {2, 9, ID_UNDEF},
    {3, 13, param_id(CH_BUS, 13, ALIAS_LEVEL)},
    {4, 7, param_id(CH_DCA, 7, ALIAS_LEVEL)},
    {4, 8, ID_UNDEF},
    {4, 13, ID_UNDEF},
    {0, 14, 4634},
    {4, 15, 4743},
    {0, 16, ID_UNDEF},
    {0, 50, ID_UNDEF},
    {0, -1, ID_UNDEF},
    {5, 0, ID_UNDEF},
};

TEST(PanelStrip, PositionsResolveToTheLayersLevels) {
    for (const StripCase& c : STRIPS)
        EXPECT_EQ(panel_strip_level(c.layer, c.position), c.level)
            << "layer " << c.layer << " position " << c.position;
}

TEST(PanelStrip, LevelsFindTheirPositionOnlyOnTheirLayer) {
    for (const StripCase& c : STRIPS)
        if (c.level != ID_UNDEF) {
            EXPECT_EQ(panel_strip_of(c.layer, c.level), c.position);
        }
    EXPECT_EQ(panel_strip_of(1, param_id(CH_INPUT, 0, ALIAS_LEVEL)), -1);
    EXPECT_EQ(panel_strip_of(3, 4634), 14);
    // A short bank's empty positions must not claim the undefined identifier.
    EXPECT_EQ(panel_strip_of(4, ID_UNDEF), -1);
}

} // namespace
