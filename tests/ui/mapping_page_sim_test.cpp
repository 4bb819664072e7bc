// The input and output mapping pages end to end against vorne32-sim, reached
// through the INPUT and OUTPUT tiles of the system page.
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/settings/mapping_page.h"
#include "ui/settings/sys_page.h"
#include "ui/toolkit/styled_button.h"

#include <QLabel>

namespace {

using MappingPageSimTest = EditorSimTest;

ParamId input_word(unsigned logical) {
    return static_cast<ParamId>(ID_INPUT_MAPPING + logical);
}
ParamId output_word(unsigned hardware) {
    return static_cast<ParamId>(ID_OUTPUT_MAPPING + hardware);
}
// The lower line of a logical button: the connector it is joined to.
QString connector(QAbstractButton* b) {
    return b->text().section('\n', 1);
}

// Hardware input 3 onto logical input 5 while logical input 2 had it.
TEST_F(MappingPageSimTest, AConnectorMovesToTheLogicalInputTapped) {
    ASSERT_TRUE(elsewhere(input_word(1), 3)); // values other than the preset's own
    ASSERT_TRUE(elsewhere(input_word(4), 9));
    show_setting(PAGE_SET_SYS);
    click(sys_page_parts().tiles[SYS_TILE_INPUT]);
    const MappingPageParts& p = input_mapping_page_parts();
    ASSERT_EQ(p.hardware.size(), 32u);
    ASSERT_EQ(p.logical.size(), 32u);
    EXPECT_EQ(sys_page_parts().hosted_title->text(),
              QString::fromUtf8(i18n_text("INPUT CHANNEL MAPPING")));
    EXPECT_EQ(connector(p.logical[1]), QString::fromUtf8(channel_default_label(CH_INPUT, 2)));

    click(p.logical[4]); // no connector chosen yet: nothing
    click(p.hardware[2]);
    click(p.logical[4]);
    EXPECT_TRUE(mixer_has(input_word(4), 3));
    EXPECT_TRUE(mixer_has(input_word(1), 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return connector(p.logical[1]).isEmpty(); }, 1000));
    EXPECT_EQ(connector(p.logical[4]), QString::fromUtf8(channel_default_label(CH_INPUT, 2)));

    // Another surface's change is drawn; RESET brings back the preset.
    ASSERT_TRUE(elsewhere(input_word(7), 33));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return connector(p.logical[7]) ==
                   QString::fromUtf8(channel_default_label(CH_INPUT, 32));
        },
        1000));
    click(p.reset);
    for (unsigned k : {1u, 4u, 7u})
        EXPECT_TRUE(mixer_has(input_word(k), param_default(*ui.store, input_word(k)))) << k;
}

// The output page joins the chosen hardware output to a logical output;
// the logical button shows the connector that carries it.
TEST_F(MappingPageSimTest, AnOutputConnectorTakesTheLogicalOutputTapped) {
    ASSERT_TRUE(elsewhere(output_word(0), 2));
    ASSERT_NE(param_default(*ui.store, output_word(0)), 2);
    show_setting(PAGE_SET_OUTPUT); // through the settings, onto the tile
    const MappingPageParts& p = output_mapping_page_parts();
    ASSERT_EQ(p.logical.size(), 14u);
    ASSERT_TRUE(p.page && p.page->isVisible());
    click(p.hardware[5]);
    click(p.logical[1]); // logical output 2 now comes out of hardware output 6
    EXPECT_TRUE(mixer_has(output_word(5), 2));
    EXPECT_TRUE(mixer_has(output_word(0), 0));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return connector(p.logical[1]) == QString::fromUtf8(channel_default_label(CH_BUS, 5));
        },
        1000));
    // Going back to the tiles leaves the page.
    click(sys_page_parts().hosted_back);
    EXPECT_FALSE(p.page->isVisible());
}

} // namespace
