// The lamp page end to end against vorne32-sim: the switch and the
// brightness write at once and follow the mixer.
#include "core/params/value_kind.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/settings/lamp_page.h"
#include "ui/widgets/fader.h"
#include "widget_events.h"

#include <QLabel>

namespace {

class LampPageSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        show_setting(PAGE_LAMP);
        ASSERT_TRUE(p().page && p().page->isVisible());
    }
    static const LampPageParts& p() { return lamp_page_parts(); }
};

TEST_F(LampPageSimTest, TheSwitchAndTheSliderWriteAndFollowTheMixer) {
    const ValueDesc& d = param_desc(ID_LAMP_BRIGHTNESS);
    EXPECT_EQ(p().low->text(), QString::number(d.min));
    EXPECT_EQ(p().high->text(), QString::number(d.max));

    const bool was_on = param_get(*ui.store, ID_LAMP_ON) != 0;
    click(p().on);
    EXPECT_TRUE(mixer_has(ID_LAMP_ON, was_on ? 0 : 1));
    EXPECT_EQ(p().on->isChecked(), !was_on);

    // Dragged from its knob to the top: the brightness's maximum.
    Fader* f = p().brightness;
    const QPoint top(f->knob_rect().center().x(), -50);
    press_at(f, f->knob_rect().center());
    move_to(f, top);
    release_at(f, top);
    EXPECT_TRUE(mixer_has(ID_LAMP_BRIGHTNESS, eng_to_value(param_kind(ID_LAMP_BRIGHTNESS), d.max)));

    // Another surface dims it and switches it back.
    ASSERT_TRUE(elsewhere(ID_LAMP_BRIGHTNESS, 3));
    EXPECT_EQ(fader_get_int(f), 3);
    ASSERT_TRUE(elsewhere(ID_LAMP_ON, was_on ? 1 : 0));
    EXPECT_EQ(p().on->isChecked(), was_on);
}

} // namespace
