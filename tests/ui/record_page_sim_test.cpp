// The record routing page end to end against vorne32-sim, on the system
// page's RECORD tile: the matrices show the mixer's routes, a tap assigns
// or takes back a crossing, APPLY writes, RECOVER restores one to one, and
// a channel feeding two tracks is refused.
#include "core/i18n/i18n.h"
#include "editor_sim_fixture.h"
#include "ui/frame/navigation.h"
#include "ui/settings/record_page.h"
#include "ui/settings/sys_page.h"
#include "ui/toolkit/overlays.h"
#include "ui/widgets/routing_matrix.h"

#include <QLabel>

namespace {

class RecordPageSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        show_setting(PAGE_SET_RECORD);
        ASSERT_TRUE(p().page && p().page->isVisible());
    }
    static const RecordPageParts& p() { return record_page_parts(); }
    static void tap(RoutingMatrix* m, int track, int column) {
        const QPoint at(m->column_x(column), m->row_y(track));
        QTest::mousePress(m, Qt::LeftButton, {}, at);
        QTest::mouseRelease(m, Qt::LeftButton, {}, at);
    }
    static bool toast_says(const char* key) {
        return toast_visible() && toast_label()->text() == QString::fromUtf8(i18n_text(key));
    }
};

ParamId rec_in(int track) {
    return static_cast<ParamId>(ID_REC_IN + track);
}
ParamId rec_out(int track) {
    return static_cast<ParamId>(ID_REC_OUT + track);
}

TEST_F(RecordPageSimTest, TheMatrixShowsTheMixerAndApplyWritesItBack) {
    RoutingMatrix* m = p().in.matrix;
    ASSERT_TRUE(elsewhere(rec_in(0), 0));  // none: no mark left from one to one
    ASSERT_TRUE(elsewhere(rec_in(1), 34)); // main right
    ASSERT_TRUE(elsewhere(rec_in(2), 99)); // past the columns: nothing
    ASSERT_TRUE(elsewhere(rec_in(3), 33)); // main left
    EXPECT_TRUE(QTest::qWaitFor([&] { return matrix_source_of(m, 3) == 32; }, 1000));
    EXPECT_EQ(matrix_source_of(m, 0), -1);
    EXPECT_EQ(matrix_source_of(m, 1), 33);
    EXPECT_EQ(matrix_source_of(m, 2), -1);

    tap(m, 0, 1);  // track 1 records input 2, which no track has
    tap(m, 3, 32); // main left taken back from track 4
    tap(m, 2, 2);  // track 3 back on input 3
    EXPECT_EQ(matrix_source_of(m, 3), -1);
    click(p().in.apply);
    EXPECT_TRUE(toast_says("Recording settings are active!"));
    EXPECT_TRUE(mixer_has(rec_in(0), 2));
    EXPECT_TRUE(mixer_has(rec_in(3), 0));
    EXPECT_TRUE(mixer_has(rec_in(2), 3));
    EXPECT_TRUE(mixer_has(rec_in(1), 34)) << "unchanged";
}

TEST_F(RecordPageSimTest, AChannelOnTwoTracksIsRefusedAndNothingWritten) {
    RoutingMatrix* m = p().in.matrix;
    ASSERT_TRUE(elsewhere(rec_in(5), 6));
    ASSERT_TRUE(elsewhere(rec_in(6), 7));
    EXPECT_TRUE(QTest::qWaitFor([&] { return matrix_source_of(m, 6) == 6; }, 1000));
    tap(m, 6, 5); // track 7 onto input 6, which track 6 records
    const long writes = status_field(sim.status(), "writes");
    click(p().in.apply);
    EXPECT_TRUE(toast_says("ERROR! Channel multiplexing not supported."));
    QTest::qWait(300);
    EXPECT_EQ(status_field(sim.status(), "writes"), writes);
    EXPECT_EQ(sim.get(rec_in(6)), 7);
}

TEST_F(RecordPageSimTest, RecoverPutsEveryReturnTrackBackOnItsOwnChannel) {
    ASSERT_TRUE(elsewhere(rec_out(3), 0));
    ASSERT_TRUE(elsewhere(rec_out(4), 9));
    click(p().out_tab);
    EXPECT_TRUE(p().out.panel->isVisible());
    EXPECT_FALSE(p().in.panel->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return matrix_source_of(p().out.matrix, 4) == 8; }, 1000));
    click(p().out.recover);
    EXPECT_TRUE(mixer_has(rec_out(3), 4));
    EXPECT_TRUE(mixer_has(rec_out(4), 5));
    EXPECT_TRUE(toast_says("Recording settings are active!"));
}

} // namespace
