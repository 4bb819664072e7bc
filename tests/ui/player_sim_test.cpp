// The player page end to end against vorne32-sim with a generated disk: it
// claims the module once shown (and only after the module and the read were
// heard), scans the disk into its lists and keeps the play list, plays,
// records and switches source, yields to another surface that owns the
// module, and releases its claim when left.
#include "core/media/media_engine.h"
#include "core/media/playlist_file.h"
#include "editor_sim_fixture.h"
#include "raw_peer.h"
#include "ui/frame/navigation.h"
#include "ui/media/media_service.h"
#include "ui/media/player_page.h"
#include "ui/panel/panel_service.h"
#include "ui/widgets/media_disc.h"
#include "ui/widgets/scroll_list.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

constexpr int DISK_FILES = 30;

class PlayerSimTest : public EditorSimTest {
  protected:
    PlayerSimTest() { sim_args = {"--usb-files", std::to_string(DISK_FILES)}; }
    void SetUp() override {
        // The play list file goes to the working folder.
        ASSERT_TRUE(work.isValid());
        QDir::setCurrent(work.path());
        EditorSimTest::SetUp();
    }
    void TearDown() override { QDir::setCurrent(home); }

    // The owner words as the mixer holds them.
    std::optional<std::uint16_t> owner() { return sim.get(MEDIA_OWNER_ID); }
    bool shown_and_claimed() {
        show_player(0);
        const PlayerParts& p = player_parts();
        return p.page && p.page->isVisible() &&
               QTest::qWaitFor([&] { return owner().value_or(0) & 0x8000; }, 5000);
    }

    QString home = QDir::currentPath();
    QTemporaryDir work;
};

TEST_F(PlayerSimTest, ShowingClaimsScansAndKeepsThePlayList) {
    ASSERT_TRUE(shown_and_claimed());
    const PlayerParts& p = player_parts();
    EXPECT_FALSE(p.notice->isVisible());
    // The module counts files the page never listed: the page scans the disk.
    ASSERT_TRUE(QTest::qWaitFor([] { return QFile::exists(PLAYLIST_FILE_NAME); }, 10000));
    EXPECT_EQ(list_count(p.folders), 3); // the top files, the deep chain's bottom, one album
    EXPECT_EQ(list_get(p.folders, 0)->text, "ROOT (3)");
    EXPECT_FALSE(p.scanned->isVisible());
    PlayList cached;
    ASSERT_EQ(playlist_read(cached, PLAYLIST_FILE_NAME, nullptr), PLAYLIST_OK);
    EXPECT_EQ(playlist_file_count(cached), DISK_FILES);
    // A folder opens into its numbered files.
    QTest::mouseClick(p.folders, Qt::LeftButton, {}, QPoint(40, 10));
    ASSERT_TRUE(p.files->isVisible());
    EXPECT_EQ(list_get(p.files, 0)->text, "1.Walk-in 01.mp3");
    EXPECT_EQ(p.path->text(), "ROOT");
}

TEST_F(PlayerSimTest, TransportRecorderAndSourceChoiceReachTheModule) {
    ASSERT_TRUE(shown_and_claimed());
    const PlayerParts& p = player_parts();
    click(p.play);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return media_play_state(media_engine()) == MEDIA_PLAYING; }, 4000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.disc->playing(); }, 2000));
    click(p.next);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.number->text() == "2"; }, 4000));

    // The recorder, chosen as a user does: the module follows.
    p.source->activated(1);
    EXPECT_EQ(p.stack->currentIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return media_source(media_engine()) == MEDIA_SOURCE_RECORDER; }, 4000));
    click(p.record);
    EXPECT_TRUE(
        QTest::qWaitFor([] { return media_play_state(media_engine()) == MEDIA_RECORDING; }, 4000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.record->text() == "stop"; }, 2000));
    EXPECT_EQ(p.rec_state->text(), "Recording") << "not Ready while recording";

    // Bluetooth, paired at the mixer.
    ASSERT_EQ(sim.command("media bt-pair"), "media bt-pair on");
    p.source->activated(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.bt_state->text() == "Connected"; }, 4000));

    // The page's own following of the module sends nothing: no command
    // after the module settled.
    const int source = media_source(media_engine());
    QTest::qWait(3500);
    EXPECT_EQ(media_source(media_engine()), source);
    EXPECT_EQ(p.stack->currentIndex(), 2);
}

// The panel's transport keys drive the module as the page's buttons do; its
// recorder key opens the recorder while a disk is plugged in.
TEST_F(PlayerSimTest, ThePanelsTransportKeysDriveTheModule) {
    ASSERT_TRUE(shown_and_claimed());
    const PlayerParts& p = player_parts();
    panel_key(66);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return media_play_state(media_engine()) == MEDIA_PLAYING; }, 4000));
    panel_key(68);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.number->text() == "2"; }, 4000));
    panel_key(67);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.number->text() == "1"; }, 4000));
    panel_key(66);
    EXPECT_TRUE(
        QTest::qWaitFor([] { return media_play_state(media_engine()) != MEDIA_PLAYING; }, 4000));
    panel_key(70);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.stack->currentIndex() == 1; }, 2000));
}

TEST_F(PlayerSimTest, AnotherOwnerCoversThePageAndLeavingReleasesTheClaim) {
    {
        RawPeer other(SOCK_STREAM, "127.0.0.1", sim.tcp_port);
        const std::uint8_t claim[4] = {MEDIA_CLAIM_ID >> 8, MEDIA_CLAIM_ID & 0xFF, 0, 1};
        ASSERT_TRUE(other.send_frame(MSG_VALUES, claim, 4));
        ASSERT_TRUE(QTest::qWaitFor([&] { return owner().value_or(0) & 0x8000; }, 4000));
        const std::uint16_t other_owns = *owner();
        // This surface has heard of the other owner before the page shows,
        // so nothing the page writes afterwards tells it again.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return param_get(*ui.store, MEDIA_OWNER_ID) == other_owns; }, 4000));
        show_player(0);
        const PlayerParts& p = player_parts();
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.notice->isVisible(); }, 5000));
        click(p.play); // ignored
        QTest::qWait(500);
        EXPECT_NE(media_play_state(media_engine()), MEDIA_PLAYING);
        EXPECT_EQ(owner(), other_owns);
    } // the other surface goes away, and with it its claim
    ASSERT_TRUE(QTest::qWaitFor([&] { return owner() == 0; }, 4000));
    close_editor(0);
    ASSERT_TRUE(shown_and_claimed());
    close_editor(0); // leaving the page
    EXPECT_TRUE(QTest::qWaitFor([&] { return owner() == 0; }, 3000));
}

} // namespace
