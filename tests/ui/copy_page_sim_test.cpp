// The copy page end to end against vorne32-sim: a copy is finished only
// when the mixer acknowledged every value, names the channels that did not
// get everything, follows linked pairs and is refused without a mixer.
#include "core/channels/channel_table.h"
#include "core/i18n/i18n.h"
#include "core/params/slot_role.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/pages/page_params.h"
#include "ui/settings/copy_page.h"

#include <QComboBox>
#include <QLabel>

#include <string>

namespace {

class CopyPageSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        show_setting(PAGE_SET_COPY);
        ASSERT_EQ(p().inputs.targets.size(), 32u);
        ASSERT_EQ(p().outputs.targets.size(), 14u);
    }
    static const CopyPageParts& p() { return copy_page_parts(); }
    static QString status() { return p().inputs.status->text(); }
    static QString text(const char* key) { return QString::fromUtf8(i18n_text(key)); }
    static QColor status_colour() {
        return p().inputs.status->palette().color(QPalette::WindowText);
    }
    // The input copy's status once it starts with text, within ms.
    static bool status_starts(const char* key, int ms = 10000) {
        return QTest::qWaitFor([key] { return status().startsWith(text(key)); }, ms);
    }
};

ParamId gain(unsigned input) {
    return role_id(CH_INPUT, input, ROLE_GAIN);
}
ParamId level(unsigned input) {
    return role_id(CH_INPUT, input, ROLE_LEVEL);
}

TEST_F(CopyPageSimTest, InputOneOntoEveryOtherIsFinishedWhenTheMixerHoldsIt) {
    ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, 0));
    ASSERT_TRUE(elsewhere(gain(0), 44));
    ASSERT_TRUE(elsewhere(level(0), 1000));
    for (unsigned k = 0; k < 32; ++k)
        click(p().inputs.targets[k]); // the source itself is left out of the copy
    click(p().inputs.copy);
    EXPECT_EQ(status(), text("COPYING..."));
    ASSERT_TRUE(status_starts("COPY FINISHED!"));
    EXPECT_EQ(status_colour(), QColor(0, 255, 0));
    for (unsigned k = 1; k < 32; ++k) {
        EXPECT_EQ(sim.get(gain(k)), 44) << k;
        EXPECT_EQ(sim.get(level(k)), 1000) << k;
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return status().isEmpty(); }, 2000)) << "cleared later";
}

// The mixer never acknowledges input 5's gain: the copy says so, by name,
// and the other target is whole.
TEST_F(CopyPageSimTest, AValueNeverAcknowledgedNamesItsChannel) {
    ASSERT_EQ(sim.command("no-ack " + std::to_string(gain(4))),
              "no-ack " + std::to_string(gain(4)) + "-" + std::to_string(gain(4)));
    ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, 0));
    ASSERT_TRUE(elsewhere(gain(0), 30));
    click(p().inputs.targets[3]);
    click(p().inputs.targets[4]);
    click(p().inputs.copy);
    ASSERT_TRUE(status_starts("COPY NOT FINISHED!"));
    EXPECT_EQ(status(), text("COPY NOT FINISHED!") + ' ' + page_channel_name(CH_INPUT, 4));
    EXPECT_EQ(status_colour(), QColor(255, 0, 0));
    EXPECT_EQ(sim.get(gain(3)), 30);
    // The next copy runs again once this one is over.
    ASSERT_EQ(sim.command("no-ack off"), "no-ack off");
    click(p().inputs.copy);
    EXPECT_TRUE(status_starts("COPY FINISHED!"));
}

// Checking one half of a linked pair checks the other; a source's own
// linked partner gets nothing.
TEST_F(CopyPageSimTest, LinkedPairsAreTargetedTogetherAndNeverCopiedOntoTheirOtherHalf) {
    ASSERT_TRUE(elsewhere(ID_INPUT_LINKS, 0b11)); // inputs 1+2 and 3+4
    click(p().inputs.targets[2]);
    EXPECT_TRUE(p().inputs.targets[3]->isChecked());
    click(p().inputs.targets[3]);
    EXPECT_FALSE(p().inputs.targets[2]->isChecked());

    const std::uint16_t before = param_get(*ui.store, gain(1));
    ASSERT_TRUE(elsewhere(gain(0), before == 20 ? 21 : 20));
    click(p().inputs.targets[1]);
    ASSERT_TRUE(p().inputs.targets[0]->isChecked()) << "its partner, the source";
    click(p().inputs.copy);
    EXPECT_TRUE(status().isEmpty()) << "nothing to copy";
    EXPECT_EQ(param_get(*ui.store, gain(1)), before);
}

TEST_F(CopyPageSimTest, WithoutAMixerNothingIsCopied) {
    const std::uint16_t before = param_get(*ui.store, gain(5));
    sim.stop();
    ASSERT_TRUE(QTest::qWaitFor([] { return !ui_context().online; }, 10000));
    click(p().inputs.targets[5]);
    p().inputs.source->setCurrentIndex(7);
    param_store_only(*ui.store, gain(7), static_cast<std::uint16_t>(before + 1)); // tells apart
    click(p().inputs.copy);
    EXPECT_EQ(status(), text("No mixer connected!"));
    EXPECT_EQ(param_get(*ui.store, gain(5)), before);
}

// Outputs copy within their section: AUX 1 onto AUX 2.
TEST_F(CopyPageSimTest, OutputsCopyInTheirOwnSection) {
    const ParamId aux1 = role_id(CH_BUS, 0, ROLE_LEVEL), aux2 = role_id(CH_BUS, 1, ROLE_LEVEL);
    ASSERT_TRUE(elsewhere(aux1, 900));
    click(p().outputs.targets[1]);
    click(p().outputs.copy);
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return p().outputs.status->text().startsWith(text("COPY FINISHED!")); }, 10000));
    EXPECT_EQ(sim.get(aux2), 900);
    EXPECT_TRUE(status().isEmpty()) << "the input section stays quiet";
}

} // namespace
