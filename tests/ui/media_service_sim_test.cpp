// The program's media engine end to end: wired by the interface, it hears the
// simulator's media module and its commands and scans reach it; a scan of
// the simulated disk through the program's own loop finds every file (the
// scan rate is printed for scripts/bench_media.sh).
#include "core/media/media_commands.h"
#include "core/media/media_scan.h"
#include "editor_sim_fixture.h"
#include "ui/media/media_service.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

constexpr int DISK_FILES = 2000;
// The generated disk's folders: an empty one, a chain of 12 with an empty
// one at its bottom, the albums' folder and one per 100 files.
constexpr int DISK_FOLDERS = 1 + 12 + 1 + 1 + (DISK_FILES - 4 + 99) / 100;

struct Finished {
    int count = -1;
    int code = -1;
};

class MediaServiceSimTest : public EditorSimTest {
  protected:
    MediaServiceSimTest() { sim_args = {"--usb-files", std::to_string(DISK_FILES)}; }
    void SetUp() override {
        EditorSimTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return media_device_state(media_engine()) == MEDIA_DEVICE_UDISK; }, 4000));
    }
    void TearDown() override { media_service_set_callbacks({}); }
};

TEST_F(MediaServiceSimTest, CommandsReachTheModuleAndItsStateComesBack) {
    media_play(media_engine(), media_now());
    EXPECT_TRUE(
        QTest::qWaitFor([] { return media_play_state(media_engine()) == MEDIA_PLAYING; }, 4000));
    media_select_recorder(media_engine(), media_now());
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return media_source(media_engine()) == MEDIA_SOURCE_RECORDER; }, 4000));
}

TEST_F(MediaServiceSimTest, AScanThroughTheProgramFindsEveryFile) {
    Finished done;
    MediaCallbacks cb;
    cb.user = &done;
    cb.scan_finished = [](void* u, int count, int code) {
        *static_cast<Finished*>(u) = {count, code};
    };
    media_service_set_callbacks(cb);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(scan_start(media_engine(), media_now()));
    // A plain event loop, as the program's: QTest's waits sleep between
    // their rounds of events.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done.code >= 0) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_GE(done.code, 0) << "no end within 60 s";
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(done.code, SCAN_COMPLETE);
    EXPECT_EQ(done.count, DISK_FILES);
    std::printf("scan: %d items (%d files, %d folders) in %.0f ms: %.0f items/s\n",
                DISK_FILES + DISK_FOLDERS, DISK_FILES, DISK_FOLDERS, s * 1000,
                (DISK_FILES + DISK_FOLDERS) / s);
}

} // namespace
