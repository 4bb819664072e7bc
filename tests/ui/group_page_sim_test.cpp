// The mute and phantom group pages end to end against vorne32-sim.
#include "core/channels/channel_table.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/settings/group_page.h"
#include "ui/toolkit/styled_button.h"

#include <QLabel>

namespace {

// Adds mixer_member, which polls the simulator until a channel's bit in a group's member words has
// the wanted state.
class GroupPageSimTest : public EditorSimTest {
  protected:
    // The mixer's member word of a group for a channel code, once it holds
    // the bit as wanted.
    bool mixer_member(ChannelType type, unsigned group, unsigned code, bool want) {
        // Mute and phantom groups keep their member words in different slots.
        const std::uint8_t slot =
            type == CH_MUTE_GROUP ? SLOT_MUTE_GROUP_MASK : SLOT_PHANTOM_GROUP_MASK;
        // Each member word holds 16 channel bits. Code 33, for example, is read from word slot +
        // 2, bit 1.
        const ParamId id = param_id(type, group, slot + code / 16);
        // Gives up after 4000 ms and returns false. An empty reading from the simulator also
        // counts as not yet.
        return QTest::qWaitFor(
            [&] {
                const auto v = sim.get(id);
                return v && (((*v >> (code % 16)) & 1u) != 0) == want;
            },
            4000);
    }
};

TEST_F(GroupPageSimTest, AllMutedFillsTheSelectedGroupOnlyAndUnmuteEmptiesIt) {
    show_setting(PAGE_SET_MUTE_GROUP);
    const GroupPageParts& p = mute_group_page_parts();
    ASSERT_EQ(p.groups.size(), 6u);
    ASSERT_EQ(p.channels.size(), 53u); // 32 inputs, DIGI, 4 returns, 14 buses, LEFT, RIGHT
    // Selects group 2, so ALL and NONE act on that group alone; group 1 is checked below to stay
    // empty.
    click(p.groups[2]);
    EXPECT_EQ(p.group, 2);
    click(p.all);
    // Codes spread across the whole channel list, from the first input to bus 17.
    const unsigned codes[] = {channel_code(CH_INPUT, 0), channel_code(CH_INPUT, 32),
                              channel_code(CH_INPUT, 33), channel_code(CH_EFFECT, 3),
                              channel_code(CH_BUS, 13), channel_code(CH_BUS, 17)};
    for (unsigned code : codes) {
        EXPECT_TRUE(mixer_member(CH_MUTE_GROUP, 2, code, true)) << code;
        EXPECT_TRUE(mixer_member(CH_MUTE_GROUP, 1, code, false)) << code;
    }
    // The page follows the store, so the last channel button turns checked only once the change
    // comes back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.channels[52]->isChecked(); }, 1000));
    click(p.none);
    for (unsigned code : codes)
        EXPECT_TRUE(mixer_member(CH_MUTE_GROUP, 2, code, false)) << code;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.channels[0]->isChecked(); }, 1000));
}

// Mute groups follow a stereo link, phantom groups set each input alone.
TEST_F(GroupPageSimTest, MembershipFollowsTheLinkForMuteGroupsOnly) {
    ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, 1)); // inputs 1 and 2 linked
    show_setting(PAGE_SET_MUTE_GROUP);
    // The first input is added to mute group 0; because of the link, its partner (input index 1)
    // joins as well.
    click(mute_group_page_parts().channels[0]);
    EXPECT_TRUE(mixer_member(CH_MUTE_GROUP, 0, channel_code(CH_INPUT, 1), true));
    show_setting(PAGE_SET_PHANTOM_GROUP);
    const GroupPageParts& p = phantom_group_page_parts();
    ASSERT_EQ(p.channels.size(), 32u);
    // In the phantom group only input 0 joins; its linked partner stays out.
    click(p.channels[0]);
    EXPECT_TRUE(mixer_member(CH_PHANTOM_GROUP, 0, channel_code(CH_INPUT, 0), true));
    EXPECT_TRUE(mixer_member(CH_PHANTOM_GROUP, 0, channel_code(CH_INPUT, 1), false));
}

// The page shows the store, so a member word changed elsewhere redraws it.
TEST_F(GroupPageSimTest, AChangeElsewhereRedrawsThePage) {
    show_setting(PAGE_SET_MUTE_GROUP);
    const GroupPageParts& p = mute_group_page_parts();
    ASSERT_FALSE(p.channels[4]->isChecked());
    // Sets bit 4 of group 0's first member word on the mixer, which corresponds to channels[4] on
    // the page.
    ASSERT_TRUE(elsewhere(param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_MASK), 1u << 4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.channels[4]->isChecked(); }, 1000));
    // The group's on switch also follows a change made elsewhere.
    ASSERT_TRUE(elsewhere(param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_ON), 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.switches[0]->isChecked(); }, 1000));
}

// A phantom group switched on powers every member: it asks first.
TEST_F(GroupPageSimTest, APhantomGroupIsSwitchedOnOnlyAfterAYes) {
    show_setting(PAGE_SET_PHANTOM_GROUP);
    const GroupPageParts& p = phantom_group_page_parts();
    const ParamId on = param_id(CH_PHANTOM_GROUP, 1, SLOT_PHANTOM_GROUP_ON);
    // Finds the visible question label, takes its parent as the dialog box, and clicks the button
    // labelled which. The ASSERT there leaves only the lambda.
    const auto answer = [&](const char* which) {
        QWidget* box = nullptr;
        for (QLabel* l : p.page->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == "Are you sure to turn on the phantom power?")
                box = l->parentWidget();
        ASSERT_NE(box, nullptr);
        for (StyledButton* b : box->findChildren<StyledButton*>())
            if (button_get_text(b) == which) click(b);
    };
    click(p.switches[1]);
    // Until the question is answered, the switch stays off and the store keeps 0.
    EXPECT_FALSE(p.switches[1]->isChecked());
    EXPECT_EQ(param_get(*ui.store, on), 0) << "nothing before the answer";
    answer("NO");
    EXPECT_EQ(param_get(*ui.store, on), 0);
    click(p.switches[1]);
    answer("YES");
    EXPECT_TRUE(mixer_has(on, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.switches[1]->isChecked(); }, 1000));
    // Switching the group off writes 0 straight away, without asking.
    click(p.switches[1]); // off needs no question
    EXPECT_TRUE(mixer_has(on, 0));
}

} // namespace
