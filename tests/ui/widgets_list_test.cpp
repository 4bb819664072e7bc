/*
 * These tests check ScrollList: where inserted items go and how long texts are cut, selection by
 * tap and by call, dragging, spring-back at the ends, throws, scrolling to a row and paging. They
 * also check that programme scrolls wait for the finger to lift, that hiding stops the shared
 * animation ticker, and how rows are drawn. The fixture drives everything by hand: pointer events
 * go through press_at, move_to and release_at, and animations advance only when run_for moves the
 * FakeClock and steps anim_ticker(). Offsets are zero or negative: -200 puts row 10 at the top of
 * the 200-pixel view.
 */
#include "screenshot.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/widgets/scroll_list.h"
#include "ui/widgets/ticker.h"
#include "widget_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int ROW = 20;

// A list 201 pixels high with 20-pixel rows: the view is 200 pixels, ten
// rows. Time only moves when the test moves it. A list springs back to an end in
// 200 ms; a throw carries on for at most 1000 ms. Texts keep at most 63
// bytes.
class ListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list = list_create(nullptr);
        list->resize(240, 201);
        list_set_row_height(list, ROW);
        list->show();
    }
    void TearDown() override { delete list; }
    void fill(int n) {
        for (int i = 0; i < n; ++i)
            list_insert(list, -1, QStringLiteral("item %1").arg(i), nullptr);
    }
    // The clock moves before each step, so every step sees one tick of elapsed time. A duration
    // that is not a multiple of ANIM_TICK_MS is rounded up by one extra tick.
    void run_for(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += ANIM_TICK_MS) {
            clock.advance(ANIM_TICK_MS);
            anim_ticker().step();
        }
    }
    // A drag from y0 to y1 in steps of 10 pixels every 10 ms.
    void drag(int y0, int y1) {
        press_at(list, QPoint(100, y0));
        const int dir = y1 > y0 ? 10 : -10;
        // The condition follows the direction of travel, and y1 itself is reached when y1 - y0 is
        // a multiple of 10.
        for (int y = y0 + dir; dir > 0 ? y <= y1 : y >= y1; y += dir) {
            // Ten pixels every 10 ms is 1 pixel per millisecond; the throw test relies on that
            // speed.
            clock.advance(10);
            move_to(list, QPoint(100, y));
        }
        release_at(list, QPoint(100, y1));
    }
    // Walks the items with list_next, starting from nullptr and stopping at the first null, so it
    // lists them in display order.
    QStringList texts() const {
        QStringList out;
        for (ScrollItem* it = list_next(list, nullptr); it; it = list_next(list, it))
            out << it->text;
        return out;
    }
    FakeClock clock;
    ScrollList* list = nullptr;
};

// An index of -1, or any index at or past the count, appends. The return value is the item's final
// position. Trace: b->0; d appended->1; a at 0 gives a,b,d; c at 2 gives a,b,c,d; e at 4
// appends->4; 99 appends f->5.
TEST_F(ListTest, InsertPlacesItemsAndReturnsTheirPosition) {
    EXPECT_EQ(list->view_height(), 200);
    EXPECT_EQ(list_insert(list, -1, QStringLiteral("b"), nullptr), 0);
    EXPECT_EQ(list->offset(), 0);
    const struct {
        int index;
        const char* text;
        int position;
    } cases[] = {{-1, "d", 1}, {0, "a", 0}, {2, "c", 2}, {4, "e", 4}, {99, "f", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(list_insert(list, c.index, QString::fromLatin1(c.text), nullptr), c.position)
            << c.text;
    EXPECT_EQ(texts(), QStringList({"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(list_count(list), 6);
    EXPECT_EQ(list_get(list, 6), nullptr);
    EXPECT_EQ(list_get(list, -1), nullptr);
    int user = 7;
    list_insert(list, 1, QStringLiteral("x"), &user);
    EXPECT_EQ(list_get(list, 1)->user, &user);
}

// 70 ASCII bytes are cut to 63. The second text needs 62 + 3 + 3 bytes; the first 3-byte character
// would end at byte 65, so both wide characters are dropped and 62 a's remain.
TEST_F(ListTest, TextsAreCutAtTheByteLimitOnACharacterBoundary) {
    const QString ascii(70, QLatin1Char('a'));
    const QString wide = QString(62, QLatin1Char('a')) + QString::fromUtf8("静音"); // 62 + 3 + 3
    list_insert(list, -1, ascii, nullptr);
    list_insert(list, -1, wide, nullptr);
    list_insert(list, -1, QString::fromUtf8("静音"), nullptr);
    EXPECT_EQ(list_get(list, 0)->text.toUtf8().size(), 63);
    EXPECT_EQ(list_get(list, 1)->text, QString(62, QLatin1Char('a')));
    EXPECT_EQ(list_get(list, 2)->text, QString::fromUtf8("静音"));
}

TEST_F(ListTest, ATapSelectsTheRowUnderTheFinger) {
    fill(30);
    struct Heard {
        std::vector<int> indices; // -1 for a clearing
        ScrollItem* last_item = nullptr;
    } heard;
    list_set_cb(
        list,
        [](ScrollList*, int index, ScrollItem* item, void* user) {
            static_cast<Heard*>(user)->indices.push_back(index);
            static_cast<Heard*>(user)->last_item = item;
        },
        &heard);
    // Paging down one view moves the offset to -200. A tap at y then selects row 10 + y / 20:
    // 5->10, 45->12, 199->19.
    list_page_down(list); // offset -200: row 10 at the top
    const struct { int y, selected; } taps[] = {{5, 10}, {45, 12}, {199, 19}};
    for (const auto& t : taps) {
        QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(50, t.y));
        EXPECT_EQ(list_selected(list), t.selected) << t.y;
    }
    EXPECT_EQ(heard.indices, (std::vector<int>{10, 12, 19}));
    EXPECT_EQ(heard.last_item, list_get(list, 19));

    // Below the last item nothing happens; list_select tells no one.
    list_clear(list);
    EXPECT_EQ(heard.indices, (std::vector<int>{10, 12, 19, -1})) << "clearing is a change";
    EXPECT_EQ(heard.last_item, nullptr);
    EXPECT_EQ(list_selected(list), -1);
    fill(2);
    // y 150 is row 7, past the two items, so the tap selects nothing.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(50, 150));
    EXPECT_EQ(list_selected(list), -1);
    list_select(list, 1);
    EXPECT_EQ(list_selected(list), 1);
    // An out-of-range index clears the selection. Neither call reaches the callback, so only four
    // reports were heard.
    list_select(list, 5);
    EXPECT_EQ(list_selected(list), -1);
    EXPECT_EQ(heard.indices.size(), 4u);
}

// Inserting above the selected row moves the selection down with its item. Inserting below it, at
// 4, leaves it at 3.
TEST_F(ListTest, SelectionStaysOnItsItemWhenRowsAreInsertedAbove) {
    fill(5);
    list_select(list, 2);
    list_insert(list, 0, QStringLiteral("new"), nullptr);
    EXPECT_EQ(list_selected(list), 3);
    EXPECT_EQ(list_get(list, 3)->text, QStringLiteral("item 2"));
    list_insert(list, 4, QStringLiteral("after"), nullptr);
    EXPECT_EQ(list_selected(list), 3);
}

TEST_F(ListTest, DragsFollowTheFingerAndSpringBackAtTheEnds) {
    fill(3);
    // The three rows (60 pixels) fit inside the view, so the only resting offset is 0 and the drag
    // springs back to it.
    drag(150, 50); // three rows in a view of ten
    EXPECT_EQ(list_selected(list), -1) << "a drag selects nothing";
    run_for(200 + ANIM_TICK_MS);
    EXPECT_EQ(list->offset(), 0);

    list_clear(list);
    // The last page is at -400 because 30 rows of 20 pixels make 600, and 600 - 200 = 400.
    fill(30);      // 600 pixels of rows, last page at -400
    drag(20, 120); // pulled down past the top
    EXPECT_GT(list->offset(), 0);
    // The spring-back takes 200 ms, so after 100 ms it is still moving and after 300 ms it has
    // settled.
    run_for(100);
    EXPECT_GT(list->offset(), 0) << "still springing back";
    run_for(200);
    EXPECT_EQ(list->offset(), 0);

    list_page_down(list);
    list_page_down(list);
    EXPECT_EQ(list->offset(), -400);
    drag(150, 50); // pushed up past the end
    EXPECT_LT(list->offset(), -400);
    run_for(200 + ANIM_TICK_MS);
    EXPECT_EQ(list->offset(), -400);
    EXPECT_FALSE(list->animating());
}

TEST_F(ListTest, AThrowCarriesOnAndStopsAtTheEnd) {
    fill(30);
    // 120 pixels in 120 ms. While the finger is down the rows follow it exactly, so the release
    // offset is -120.
    drag(180, 60); // 1 pixel per millisecond upwards
    const int released = list->offset();
    EXPECT_EQ(released, -120);
    run_for(100);
    EXPECT_LT(list->offset(), released) << "keeps moving";
    run_for(1000);
    EXPECT_FALSE(list->animating());
    EXPECT_GE(list->offset(), -400) << "never past the last page";

    list_clear(list);
    // 300 rows (6000 pixels) leave no end nearby, so the throw stops on its own. The bounds only
    // bracket where it fades out.
    fill(300); // a long list: the throw fades out within a second
    drag(180, 60);
    run_for(1000 + 2 * ANIM_TICK_MS);
    EXPECT_FALSE(list->animating());
    const int stopped = list->offset();
    EXPECT_LT(stopped, -150);
    EXPECT_GT(stopped, -120 - 1000);
    // A press stops a running throw where it is.
    drag(180, 60);
    run_for(60);
    press_at(list, QPoint(100, 100));
    EXPECT_FALSE(list->animating());
    release_at(list, QPoint(100, 100));
}

// list_scroll_to leaves a fully visible row in place. Otherwise it brings the row to the top at
// offset -20 * index and clamps that to -400: row 12 gives -240, row 28 would give -560 and stops
// at -400. An index past the end changes nothing.
TEST_F(ListTest, ScrollToAndPagingKeepWithinTheList) {
    fill(30); // 600 pixels of rows in a 200-pixel view
    const struct {
        const char* what;
        int first_scroll, index, offset; // first_scroll -1: start at the top
    } scroll_cases[] = {
        {"visible: nothing moves", -1, 9, 0},
        {"below: row to the top", -1, 12, -240},
        {"near the end: last page", -1, 28, -400},
        {"above: row to the top", 28, 3, -60},
        {"visible after scrolling", 12, 20, -240},
        {"partly hidden row comes to the top", 12, 11, -220},
        {"out of range: nothing", 12, 40, -240},
    };
    for (const auto& c : scroll_cases) {
        // Three pages of 200 pixels are more than the 400-pixel range, so every case starts from
        // offset 0.
        list_page_up(list);
        list_page_up(list);
        list_page_up(list);
        ASSERT_EQ(list->offset(), 0);
        if (c.first_scroll >= 0) list_scroll_to(list, c.first_scroll);
        list_scroll_to(list, c.index);
        EXPECT_EQ(list->offset(), c.offset) << c.what;
    }

    list_page_up(list);
    list_page_up(list);
    list_page_up(list);
    const struct {
        bool down;
        int offset;
    } pages[] = {{false, 0},    {true, -200}, {true, -400}, {true, -400},
                 {false, -200}, {false, 0},   {false, 0}};
    for (const auto& p : pages) {
        p.down ? list_page_down(list) : list_page_up(list);
        EXPECT_EQ(list->offset(), p.offset);
    }
    list_clear(list);
    fill(3); // everything fits: paging stays at the top
    list_page_down(list);
    EXPECT_EQ(list->offset(), 0);
}

// While pressed, the 50-pixel drag sets the offset and list_scroll_to is ignored. After the
// release the same call applies: row 25 would be -500, which is clamped to -400.
TEST_F(ListTest, AProgrammeCannotScrollTheListUnderTheFinger) {
    fill(30);
    press_at(list, QPoint(50, 150));
    clock.advance(20);
    move_to(list, QPoint(50, 100));
    EXPECT_EQ(list->offset(), -50);
    list_scroll_to(list, 25);
    EXPECT_EQ(list->offset(), -50);
    release_at(list, QPoint(50, 100));
    list_scroll_to(list, 25);
    EXPECT_EQ(list->offset(), -400);
}

// Hiding stops the shared ticker and ends the running spring-back at its target, 0, rather than
// leaving it partway.
TEST_F(ListTest, HidingEndsAnimationsAndStopsTheTimer) {
    fill(30);
    drag(20, 120);
    EXPECT_TRUE(anim_ticker().running());
    list->hide();
    EXPECT_FALSE(anim_ticker().running());
    EXPECT_EQ(list->offset(), 0) << "a spring-back ends where it was going";
}

// The style and margins are cleared and the palette set so the list paints a plain background
// behind 32-pixel rows. The samples are taken at y 66 inside selected row 2, and at y 31, the
// bottom line of row 0, against y 20 inside that row.
TEST_F(ListTest, DrawsRowsSeparatorsSelectionAndIcon) {
    list->setContentsMargins(0, 0, 0, 0);
    list->setStyleSheet(QString());
    list->setAutoFillBackground(true);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Window, rgb565(0x2104));
    list->setPalette(pal);
    list_set_row_height(list, 32);
    for (const char* name : {"Music", "Podcasts", "Recordings 2026-12-01", "Live set", "Demos",
                             "Backing tracks", "A name far too long to fit in one row of the list"})
        list_insert(list, -1, QString::fromLatin1(name), nullptr);
    list->set_icon(res_image("res/media/img_usb_music_small.png"));
    list_select(list, 2);
    const QImage img = list->grab().toImage();
    EXPECT_EQ(img.pixelColor(230, 2 * 32 + 2), rgb565(0x5C7C)) << "selected row";
    EXPECT_NE(img.pixelColor(230, 31), img.pixelColor(230, 20)) << "separator under row 0";
    save_screenshot(list, QStringLiteral("scroll_list"));
    list_scroll_to(list, 6);
    save_screenshot(list, QStringLiteral("scroll_list_end"));
}

} // namespace
