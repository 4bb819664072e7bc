// The factory page end to end against vorne32-sim: every level opened or
// closed, and no send loses its switches.
#include "core/channels/channel_table.h"
#include "core/params/value_kind.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/frame/ui_context.h"
#include "ui/settings/factory_page.h"

namespace {

class FactoryPageSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        ui_context().factory_access = true; // before the settings page is built
        EditorSimTest::SetUp();
        show_setting(PAGE_FACTORY_MODE);
        ASSERT_TRUE(factory_page_parts().page && factory_page_parts().page->isVisible());
    }
};

TEST_F(FactoryPageSimTest, EveryLevelOpensAndClosesAndSendsKeepTheirSwitches) {
    // Unlinked inputs: a linked pair's sends follow each other.
    ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, 0));
    const ParamId send = param_id(CH_INPUT, 9, 20);       // an AUX send
    const ParamId fx_send = param_id(CH_INPUT, 5, 35);    // an effect send
    const ParamId ret_send = param_id(CH_EFFECT, 3, 190); // an effect return's AUX send
    ASSERT_TRUE(elsewhere(send, 0xC000 | 100));
    ASSERT_TRUE(elsewhere(fx_send, 0x8000 | 300));
    ASSERT_TRUE(elsewhere(ret_send, 0x4000));
    click(factory_page_parts().open_all);
    // The sends: their level only.
    EXPECT_TRUE(mixer_has(send, 0xC000 | LEVEL_0DB));
    EXPECT_TRUE(mixer_has(fx_send, 0x8000 | LEVEL_0DB));
    EXPECT_TRUE(mixer_has(ret_send, 0x4000 | LEVEL_0DB));
    // A fader of every family at 0 dB.
    for (const ParamId fader :
         {param_id(CH_INPUT, 0, ALIAS_LEVEL), param_id(CH_EFFECT, 2, ALIAS_LEVEL),
          param_id(CH_BUS, 13, ALIAS_LEVEL), param_id(CH_BUS, MAIN_RIGHT_BUS, ALIAS_LEVEL),
          param_id(CH_DCA, 7, ALIAS_LEVEL)})
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (sim.get(fader).value_or(0) & LEVEL_MASK) == LEVEL_0DB; }, 4000))
            << fader;
    click(factory_page_parts().close_all);
    EXPECT_TRUE(mixer_has(send, 0xC000));
    EXPECT_TRUE(mixer_has(ret_send, 0x4000));
}

} // namespace
