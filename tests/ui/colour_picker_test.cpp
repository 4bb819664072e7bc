/*
 * Exercises the colour picker on a bare parameter store with no mixer: each case seeds input 3's
 * colour word, opens the picker, clicks a swatch, CLR or the dim layer, then checks the picker
 * closed and the word's value. The fixture points the UI context at its store and shows a 1280x800
 * top layer.
 */
#include "core/channels/channel_colour.h"
#include "screenshot.h"
#include "ui/colour/colour_picker.h"
#include "ui/frame/ui_context.h"
#include "ui/toolkit/overlays.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ColourPickerTest : public ::testing::Test {
  protected:
    ColourPickerTest() : store(std::make_unique<ParamStore>()) {
        param_store_init(*store);
        ui_context().store = store.get();
        root.resize(1280, 800);
        ui_set_top_layer(&root);
        root.show();
    }
    // Clears the context so no later test reaches this fixture's store once it is freed.
    ~ColourPickerTest() override { ui_context() = UiContext{}; }
    QList<QAbstractButton*> buttons() {
        return colour_picker_popup()->findChildren<QAbstractButton*>();
    }
    QWidget root;
    std::unique_ptr<ParamStore> store;
};

TEST_F(ColourPickerTest, SwatchClearAndOutsideClicks) {
    const struct {
        int button; // 0..11 the swatches, 12 "CLR", -1 the dim layer
        std::uint16_t before, after;
    } cases[] = {{8, 0, 9}, {12, 9, 0}, {-1, 5, 5}, {0, 0, 1}};
    for (const auto& c : cases) {
        store->values[channel_colour_id(3)] = c.before;
        colour_picker_open(QPoint(200, 150), CH_INPUT, 3);
        ASSERT_TRUE(colour_picker_is_open());
        if (c.button == 8) save_screenshot(&root, QStringLiteral("colour_picker"));
        if (c.button < 0)
            QTest::mouseClick(colour_picker_popup(), Qt::LeftButton, {}, QPoint(1200, 700));
        else
            QTest::mouseClick(buttons()[c.button], Qt::LeftButton);
        EXPECT_FALSE(colour_picker_is_open());
        EXPECT_EQ(store->values[5134], c.after) << c.button;
        // Handles events posted by the close before the next case opens the picker again.
        QCoreApplication::processEvents();
    }
}

} // namespace
