// The headphone monitoring page end to end against vorne32-sim: PRE and
// POST change bit 15 of a channel's monitoring word only, the main pair
// writes both sides, and a change elsewhere is drawn.
#include "core/channels/channel_table.h"
#include "core/params/slot_role.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/pages/page_params.h"
#include "ui/settings/phones_page.h"

namespace {

class PhonesPageSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        show_setting(PAGE_SET_PHONES);
        ASSERT_TRUE(p().page && p().page->isVisible());
    }
    static const PhonesPageParts& p() { return phones_page_parts(); }
    static const PhonesBoxParts& box_of(ChannelType type, unsigned index) {
        for (const PhonesBoxParts& b : p().boxes)
            if (b.channel.type == type && b.channel.index == index) return b;
        ADD_FAILURE() << "no box";
        return p().boxes.front();
    }
};

TEST_F(PhonesPageSimTest, PreAndPostChangeBit15AndKeepTheSoloSwitch) {
    const ParamId tap = page_solo_id(CH_INPUT, 2);
    ASSERT_TRUE(elsewhere(tap, 0x4000 | 1200)); // POST, not soloed, level 1200
    const PhonesBoxParts& b = box_of(CH_INPUT, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.post->isChecked(); }, 1000));
    click(b.pre);
    EXPECT_TRUE(mixer_has(tap, 0xC000 | 1200));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b.pre->isChecked() && !b.post->isChecked(); }, 1000));
    click(b.post);
    EXPECT_TRUE(mixer_has(tap, 0x4000 | 1200));
    // Drawn from the mixer: another surface sets PRE on an output.
    const PhonesBoxParts& aux = box_of(CH_BUS, 4);
    ASSERT_TRUE(elsewhere(page_solo_id(CH_BUS, 4), 0x8000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return aux.pre->isChecked(); }, 1000));
}

TEST_F(PhonesPageSimTest, TheMainPairWritesBothSidesAndClearsTheCrossedWords) {
    const ParamId left = page_solo_id(CH_BUS, MAIN_LEFT_BUS);
    const ParamId right = page_solo_id(CH_BUS, MAIN_RIGHT_BUS);
    const ParamId left_other = role_id(CH_BUS, MAIN_LEFT_BUS, ROLE_SOLO_RIGHT);
    const ParamId right_other = role_id(CH_BUS, MAIN_RIGHT_BUS, ROLE_SOLO);
    ASSERT_TRUE(elsewhere(left, 0x4000 | 1100));
    ASSERT_TRUE(elsewhere(right, 0x4000 | 900));
    ASSERT_TRUE(elsewhere(left_other, 0x1234));
    const PhonesBoxParts& main = p().boxes.back();
    ASSERT_EQ(main.channel.index, MAIN_LEFT_BUS);
    click(main.pre);
    EXPECT_TRUE(mixer_has(left, 0xC000 | 1100));
    EXPECT_TRUE(mixer_has(right, 0xC000 | 900));
    EXPECT_TRUE(mixer_has(left_other, 0));
    EXPECT_TRUE(mixer_has(right_other, 0));
}

} // namespace
