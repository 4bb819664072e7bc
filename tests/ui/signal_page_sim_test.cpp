// The signal generator page end to end against vorne32-sim.
#include "editor_sim_fixture.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/settings/signal_page.h"
#include "ui/toolkit/styled_button.h"

namespace {

using SignalPageSimTest = EditorSimTest;

// The generator is set off through elsewhere before the page opens, so the page starts from a
// state it did not write itself.
TEST_F(SignalPageSimTest, ASignalChosenWhileOffIsWrittenButShownOnlyOnceOn) {
    ASSERT_TRUE(elsewhere(ID_GENERATOR_ON, 0));
    show_setting(PAGE_SIGNAL);
    const SignalPageParts& p = signal_page_parts();
    // The second shape button writes the value 2, not its index 1, to ID_GENERATOR_SIGNAL.
    click(p.shapes[1]); // PINK NOISE
    EXPECT_TRUE(mixer_has(ID_GENERATOR_SIGNAL, 2));
    // The write lands on the device, yet the button is expected to clear itself within one second
    // while the generator stays off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.shapes[1]->isChecked(); }, 1000))
        << "no signal shows chosen while the generator is off";
    // Turning the generator on is what lets the stored shape show: the same button must become
    // checked, and the switch reads ON.
    click(p.on);
    EXPECT_TRUE(mixer_has(ID_GENERATOR_ON, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.shapes[1]->isChecked(); }, 1000));
    EXPECT_EQ(button_get_text(static_cast<StyledButton*>(p.on)), "ON");
}

// Both the generator and output 15's routing start from known values, so each click below has one
// expected result.
TEST_F(SignalPageSimTest, OutputsToggleTheirRoutingAndTheEncoderStepsTheValuePicked) {
    ASSERT_TRUE(elsewhere(ID_GENERATOR_ON, 1));
    ASSERT_TRUE(elsewhere(signal_output_id(15), 0));
    show_setting(PAGE_SIGNAL);
    const SignalPageParts& p = signal_page_parts();
    // One click routes the generator to identifier 2532 with GENERATOR_ROUTED; a second click
    // writes 0 to the same identifier.
    click(p.outputs[15]); // RIGHT: the main right, identifier 2532
    EXPECT_EQ(signal_output_id(15), 2532);
    EXPECT_TRUE(mixer_has(2532, GENERATOR_ROUTED));
    click(p.outputs[15]);
    EXPECT_TRUE(mixer_has(2532, 0));

    // Picking the volume decides which value the encoder moves; the frequency is read first so the
    // test can show it stays put.
    click(p.volume);
    const std::uint16_t frequency = param_get(*ui.store, ID_GENERATOR_FREQUENCY);
    const std::uint16_t before = param_get(*ui.store, ID_GENERATOR_LEVEL);
    ui_deliver_encoder(3, 2);
    const std::uint16_t after = param_get(*ui.store, ID_GENERATOR_LEVEL);
    EXPECT_GT(after, before);
    EXPECT_TRUE(mixer_has(ID_GENERATOR_LEVEL, after));
    EXPECT_EQ(param_get(*ui.store, ID_GENERATOR_FREQUENCY), frequency)
        << "the frequency is not the value picked";
}

} // namespace
