/*
 * Tests the desktop host layer and the programs built on it: key and wheel translation, pointer
 * clamping, the root window feeding a registered input sink, the main loop's pacing, the text
 * entry overlay with its flags and character cap, and the connection dialog writing settings.
 * Widget tests drive real widgets through QTest and sendEvent. The entry fixture installs its own
 * root as the top layer and resets the entry when each test ends. The process tests start the
 * built program and its config tool from build-defined paths, then check exit codes and merged
 * output.
 */
#include "host/connection_dialog.h"
#include "host/host_input.h"
#include "host/main_loop.h"
#include "host/root_window.h"
#include "screenshot.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/toolkit/overlays.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Return and Enter both give 10, letters map to lower case, and keys without a mapping (F1, Shift)
// give 0.
TEST(HostInput, KeysMapToInterfaceCodes) {
    const struct {
        int qt_key, code;
    } cases[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Escape, 27},  {Qt::Key_Return, 10}, {Qt::Key_Enter, 10},
        {Qt::Key_PageUp, 11},   {Qt::Key_PageDown, 9}, {Qt::Key_End, 3},     {Qt::Key_Home, 2},
        {Qt::Key_Left, 20},     {Qt::Key_Up, 17},      {Qt::Key_Right, 19},  {Qt::Key_Down, 18},
        {Qt::Key_Delete, 127},  {Qt::Key_A, 'a'},      {Qt::Key_Z, 'z'},     {Qt::Key_5, '5'},
        {Qt::Key_F1, 0},        {Qt::Key_Shift, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host_key_code(c.qt_key), c.code) << c.qt_key;
}

TEST(HostInput, WheelNotchesBecomeEncoderSteps) {
    WheelEncoder w;
    // The encoder keeps a remainder between calls, so the cases run in order: 60 gives 0 and the
    // next 60 completes a 120 notch for 1; three -40 deltas give 0, 0 and then -1 once -120 is
    // reached.
    const struct {
        int delta, steps;
    } cases[] = {{120, 1}, {-120, -1}, {360, 3}, {60, 0}, {60, 1}, {-40, 0}, {-40, 0}, {-40, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(w.add(c.delta), c.steps) << c.delta;
}

// Points are held to 0..width-1 and 0..height-1: (1300, 900) becomes (1279, 799), and fractions
// are cut down to those bounds, so (1279.5, -0.5) becomes (1279, 0).
TEST(HostInput, PointerIsHeldInsideTheDisplay) {
    const QSizeF d(1280, 800);
    const struct {
        QPointF in, out;
    } cases[] = {{{-5, 10}, {0, 10}},
                 {{1300, 900}, {1279, 799}},
                 {{200, 100}, {200, 100}},
                 {{1279.5, -0.5}, {1279, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(host_clamp_point(c.in, d), c.out);
}

TEST(RootWindow, KeysAndWheelReachTheSink) {
    struct Seen {
        std::vector<std::pair<int, bool>> keys;
        std::vector<int> steps;
    } seen;
    // The callbacks are captureless lambdas that become plain function pointers, so the recorder
    // reaches them only through the user pointer.
    HostInputSink sink;
    sink.user = &seen;
    sink.on_key = [](void* u, int k, bool down) {
        static_cast<Seen*>(u)->keys.push_back({k, down});
    };
    sink.on_encoder = [](void* u, int enc, int step) {
        EXPECT_EQ(enc, 0);
        static_cast<Seen*>(u)->steps.push_back(step);
    };
    // The sink must be registered before the window gets events; the empty sink set at the end
    // keeps later windows from calling into this test's stack object.
    host_set_input_sink(sink);
    RootWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VORNE32"));
    EXPECT_EQ(w.size(), QSize(1280, 800));
    QTest::keyClick(&w, Qt::Key_Left);
    QTest::keyClick(&w, Qt::Key_Q);
    // Each keyClick sends a press and a release, so every key shows up twice; Left arrives as 20
    // and Q as 'q'.
    EXPECT_EQ(seen.keys, (std::vector<std::pair<int, bool>>{
                             {20, true}, {20, false}, {'q', true}, {'q', false}}));
    // Three notches away from the user: three steps up.
    for (int i = 0; i < 3; ++i) {
        // A vertical angle delta of +120 is one notch away from the user, so each event should
        // become exactly one +1 step on encoder 0.
        QWheelEvent e(QPointF(100, 100), w.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    }
    EXPECT_EQ(seen.steps, (std::vector<int>{1, 1, 1}));
    host_set_input_sink({});
}

// A drag that leaves the window keeps reaching the grabbing widget at the
// nearest edge pixel of the display.
TEST(RootWindow, PointerOutsideTheDisplayIsClamped) {
    // Records the last move position in its own coordinates.
    struct Recorder : QWidget {
        using QWidget::QWidget;
        QPointF last;
        void mouseMoveEvent(QMouseEvent* e) override { last = e->position(); }
    };
    RootWindow w;
    auto* r = new Recorder(w.root_frame());
    // The recorder covers the whole display, so its coordinates equal the window's, and the
    // clamped point can be compared directly.
    r->setGeometry(0, 0, 1280, 800);
    w.show();
    // (1500, -40) lies outside on both axes and should arrive as the corner pixel (1279, 0).
    const QPointF outside = w.mapToGlobal(QPointF(1500, -40));
    QMouseEvent move(QEvent::MouseMove, r->mapFromGlobal(outside), outside, Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(r, &move);
    EXPECT_EQ(r->last, QPointF(1279, 0));
}

TEST(MainLoop, WakesFromOtherThreadsAreCoalesced) {
    // Static because the pass callback is a captureless lambda given a null user pointer; it is
    // reset since a static keeps its value between runs.
    static int passes = 0;
    passes = 0;
    MainLoop loop(
        [](void*) {
            ++passes;
            return MainLoop::PERIOD_MS;
        },
        nullptr);
    // One hundred wakes come from another thread before any events are processed; coalescing lets
    // them produce fewer passes than wakes, but at least one.
    std::thread t([&] {
        for (int i = 0; i < 100; ++i)
            MainLoop::wake_from_thread(&loop);
    });
    t.join();
    QCoreApplication::processEvents();
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 100);
    const int after_burst = passes;
    // Once started, the loop keeps passing at its own pace, so three more passes must appear
    // within 2 s without any wake.
    loop.start();
    QTRY_VERIFY_WITH_TIMEOUT(passes - after_burst >= 3, 2000); // the pace runs without wakes
}

TEST(MainLoop, APassAsksForTheNextOneSoonerButNeverLater) {
    static int passes = 0;
    static int wanted = 0;
    MainLoop loop(
        [](void*) {
            ++passes;
            return wanted;
        },
        nullptr);
    // Asked for every 2 ms, the loop passes far more often than its 20 ms
    // pace would (about 10 passes in 200 ms); asked for more than 20 ms,
    // it still passes every 20 ms. Bounds are loose: a busy machine is slow.
    const struct {
        // The -1 case is held to the same 4 to 12 passes as 1000, the 20 ms pace, while asking for
        // 2 ms expects at least 25 passes.
        int wanted;
        int min_passes, max_passes;
    } cases[] = {{2, 25, 1000}, {1000, 4, 12}, {-1, 4, 12}};
    for (const auto& c : cases) {
        wanted = c.wanted;
        // start is called again each round so the new wanted value takes effect; pending events
        // are flushed before passes is zeroed, so the count covers only the 200 ms window.
        loop.start();
        QCoreApplication::processEvents();
        passes = 0;
        // A plain event loop: QTest::qWait sleeps between its rounds.
        QEventLoop wait;
        QTimer::singleShot(200, Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
        EXPECT_GE(passes, c.min_passes) << c.wanted;
        EXPECT_LE(passes, c.max_passes) << c.wanted;
    }
}

// The target is the widget the entry opens over when no rect is given. The recorded results are
// static because done is handed over as a plain function pointer.
class EntryTest : public ::testing::Test {
  protected:
    EntryTest() {
        root.resize(1280, 800);
        ui_set_top_layer(&root);
        target = new QWidget(&root);
        target->setGeometry(100, 200, 300, 40);
        root.show();
        delivered.clear();
        calls = 0;
    }
    // Closes any entry a test left open, so the next test starts without one.
    ~EntryTest() override { text_entry_reset(); }
    static void done(QWidget*, std::uint16_t code, int small, void*, const char* text) {
        ++calls;
        delivered = text;
        last_code = code;
        last_small = small;
    }
    // Setting the text and pressing Return goes through the same delivery path as typing.
    void type_and_enter(const QString& text) {
        text_entry_box()->setText(text);
        QTest::keyClick(text_entry_box(), Qt::Key_Return);
    }
    QWidget root;
    QWidget* target;
    static inline int calls = 0;
    static inline std::string delivered;
    static inline int last_code = 0, last_small = 0;
};

TEST_F(EntryTest, OpensOverTheTargetAndDeliversOnEnter) {
    // An empty rect places the box over the target, at (100, 200) and 300 wide, with the pre-fill
    // selected; with flags 0xC003 the callback should see code 4979 and small value 3.
    text_entry_open(done, QRect(), target, 4979, 0xC003, nullptr, QStringLiteral("Scene1"));
    ASSERT_TRUE(text_entry_is_open());
    EXPECT_EQ(text_entry_box()->pos(), QPoint(100, 200));
    EXPECT_EQ(text_entry_box()->width(), 300);
    EXPECT_EQ(text_entry_box()->selectedText(), QStringLiteral("Scene1"));
    save_screenshot(&root, QStringLiteral("text_entry"));
    // The carriage return is dropped, so "Lead\rVox" is delivered as "LeadVox", and the entry
    // closes after one call.
    type_and_enter(QStringLiteral("Lead\rVox"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delivered, "LeadVox");
    EXPECT_EQ(last_code, 4979);
    EXPECT_EQ(last_small, 3);
    EXPECT_FALSE(text_entry_is_open());
}

TEST_F(EntryTest, EmptyTextsAndTouchesFollowTheFlags) {
    // Compared in pairs, Enter on empty text delivers only when 0x4000 is set (0xC000 one call,
    // 0x8000 none), and a touch outside delivers only when 0x8000 is set (0xC000 one call, 0x4000
    // none); the entry closes either way.
    const struct {
        std::uint16_t flags;
        bool touch; // touch outside instead of Enter
        int calls;
    } cases[] = {{0xC000, false, 1}, {0x8000, false, 0}, {0xC000, true, 1}, {0x4000, true, 0}};
    for (const auto& c : cases) {
        calls = 0;
        // The touch at (900, 700) lies outside the box's rect (10, 10, 100, 30).
        text_entry_open(done, QRect(10, 10, 100, 30), target, 0xFFFF, c.flags, nullptr, QString());
        if (c.touch)
            QTest::mouseClick(text_entry_layer(), Qt::LeftButton, {}, QPoint(900, 700));
        else
            type_and_enter(QString());
        EXPECT_EQ(calls, c.calls) << std::hex << c.flags << " touch " << c.touch;
        EXPECT_FALSE(text_entry_is_open());
    }
}

// Escape and text_entry_reset both close the entry without calling done, so calls stays 0.
TEST_F(EntryTest, EscapeAndPageSwitchDeliverNothing) {
    text_entry_open(done, QRect(), target, 1, 0xC000, nullptr, QStringLiteral("x"));
    QTest::keyClick(text_entry_box(), Qt::Key_Escape);
    EXPECT_FALSE(text_entry_is_open());
    text_entry_open(done, QRect(), target, 1, 0xC000, nullptr, QStringLiteral("x"));
    text_entry_reset();
    EXPECT_FALSE(text_entry_is_open());
    EXPECT_EQ(calls, 0);
}

// The cap holds for every way text gets in: typing, pasting and a text set
// from elsewhere (a pre-filled name).
TEST_F(EntryTest, TheCapHoldsForTypingPastingAndSetting) {
    const int cap = EditBox::MAX_CHARS;
    // The pre-fill stops one character short of the cap; deselecting and moving to the end makes
    // typing append instead of replacing the selection.
    text_entry_open(done, QRect(), target, 1, 0xC000, nullptr, QString(cap - 1, QLatin1Char('a')));
    text_entry_box()->deselect();
    text_entry_box()->end(false);
    // Only 'b' fits, and "c." is dropped.
    QTest::keyClicks(text_entry_box(), QStringLiteral("bc."));
    EXPECT_EQ(text_entry_box()->text(), QString(cap - 1, QLatin1Char('a')) + QStringLiteral("b"));
    QTest::keyClick(text_entry_box(), Qt::Key_Backspace);
    EXPECT_EQ(text_entry_box()->text().size(), cap - 1);

    // 300 characters (two bytes each) pasted over the selection.
    QGuiApplication::clipboard()->setText(QString(300, QChar(0x00E9)));
    // The paste checks need a working clipboard that holds all 300 characters.
    ASSERT_EQ(QGuiApplication::clipboard()->text().size(), 300);
    text_entry_box()->selectAll();
    QTest::keyClick(text_entry_box(), Qt::Key_V, Qt::ControlModifier);
    // The 300 pasted characters are cut to cap. Each é takes two UTF-8 bytes, and the delivered
    // text keeps all cap of them, so the cap counts characters, not bytes.
    EXPECT_EQ(text_entry_box()->text(), QString(cap, QChar(0x00E9)));
    // and pasted at the end of a full box: nothing more gets in
    text_entry_box()->end(false);
    QTest::keyClick(text_entry_box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text_entry_box()->text().size(), cap);
    QTest::keyClick(text_entry_box(), Qt::Key_Return);
    // delivered holds UTF-8 bytes and is decoded before comparing.
    EXPECT_EQ(QString::fromUtf8(delivered.c_str()), QString(cap, QChar(0x00E9)));

    // A pre-fill longer than the cap is cut to cap when set, and so is text set later.
    text_entry_open(done, QRect(), target, 1, 0xC000, nullptr, QString(300, QLatin1Char('n')));
    EXPECT_EQ(text_entry_box()->text().size(), cap);
    type_and_enter(QString(300, QLatin1Char('z')));
    EXPECT_EQ(delivered, std::string(static_cast<std::size_t>(cap), 'z'));
}

// apply copies the port text, the parsed rate and the check boxes into the settings. It also
// changes config_block.heartbeat_enabled, which outlives the test and is set back to 1 at the end.
TEST(ConnectionDialog, AppliesPortRateAndSwitches) {
    HostSettings s;
    ConnectionDialog d(s);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("启动"));
    EXPECT_EQ(d.size(), QSize(560, 350));
    EXPECT_TRUE(d.check(8)->isChecked()) << "friendly writes start checked";
    d.port()->setCurrentText(QStringLiteral("/dev/pts/7"));
    d.rate()->setCurrentText(QStringLiteral("abc"));
    d.check(0)->setChecked(true);
    d.check(2)->setChecked(true);
    d.check(7)->setChecked(true);
    d.check(8)->setChecked(false);
    d.show();
    save_screenshot(&d, QStringLiteral("connection_dialog"));
    d.apply(s);
    EXPECT_STREQ(s.serial_path, "/dev/pts/7");
    EXPECT_EQ(s.serial_rate, 0u) << "a rate that is not a number gives 0";
    EXPECT_TRUE(s.sw.disable_spectrum);
    EXPECT_TRUE(s.sw.take_over_panel);
    EXPECT_FALSE(s.sw.print_friendly_writes);
    EXPECT_EQ(config_block.heartbeat_enabled, 0);
    config_block.heartbeat_enabled = 1;
}

// The deployment tool patches a copy of the built program, which still runs.
TEST(ConfigTool, PatchesACopyOfTheProgram) {
    // The tool patches only the copy in the temporary directory, which is removed when the test
    // ends, so the built program stays unchanged.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("vorne32"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORNE32_PROGRAM), copy));
    // Merges stdout and stderr, and uses the offscreen platform so the copied program runs without
    // a display; it waits up to 20 s and returns the exit code.
    const auto run = [](const QString& program, const QStringList& args, QString* out) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.waitForFinished(20000);
        *out = QString::fromUtf8(p.readAll());
        return p.exitCode();
    };
    QString out;
    const QString tool = QStringLiteral(VORNE32_CFG_TOOL);
    // With no options the tool prints the current settings of the copy.
    ASSERT_EQ(run(tool, {copy}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("factory=0 link=2 serial=/dev/ttyS0 rate=128000")))
        << out.toStdString();
    ASSERT_EQ(run(tool,
                  {copy, QStringLiteral("--link"), QStringLiteral("3"), QStringLiteral("--serial"),
                   QStringLiteral("/dev/pts/9"), QStringLiteral("--factory"), QStringLiteral("1")},
                  &out),
              0);
    // A second plain run reads back what the previous run wrote into the copy.
    ASSERT_EQ(run(tool, {copy}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("factory=1 link=3 serial=/dev/pts/9")))
        << out.toStdString();
    // Found again after the factory word replaced the marker's head.
    ASSERT_EQ(run(tool, {copy, QStringLiteral("--factory"), QStringLiteral("0")}, &out), 0);
    // Changing only the factory value leaves the link written earlier in place.
    EXPECT_TRUE(out.contains(QStringLiteral("factory=0 link=3"))) << out.toStdString();
    const struct {
        QStringList args;
    } bad[] = {{{QStringLiteral("--link"), QStringLiteral("7")}},
               {{QStringLiteral("--serial"), QStringLiteral("/dev/ttyUSB0123")}},
               {{QStringLiteral("--heartbeat"), QStringLiteral("yes")}},
               {{QStringLiteral("--bogus"), QStringLiteral("1")}}};
    // Each rejected option, whether out of range, too long, not a number or unknown, makes the
    // tool exit with code 2.
    for (const auto& b : bad)
        EXPECT_EQ(run(tool, QStringList{copy} + b.args, &out), 2) << b.args.join(' ').toStdString();
    // The patched copy still runs. The "unknow" spelling must match the program's output exactly.
    EXPECT_EQ(run(copy, {QStringLiteral("-nonsense")}, &out), 1);
    EXPECT_TRUE(out.contains(QStringLiteral("unknow parameter '-nonsense'!"))) << out.toStdString();
    EXPECT_EQ(run(copy, {QStringLiteral("--help")}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("-discover"))) << out.toStdString();
}

// Options that only print or write a file run on a machine with no display:
// the program must not ask for one first.
TEST(Program, OptionsThatEndAtOnceNeedNoDisplay) {
    // The working directory is temporary because -mkdef writes a file into it.
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // With the display variables removed, the xcb platform cannot connect, so any option that
    // opens a display first would fail or print about it.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")); // fails without X
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "-discover"},
        {{QStringLiteral("-mkdef")}, 0, ""},
        {{QStringLiteral("-nonsense")}, 1, "unknow parameter '-nonsense'!"},
        {{QStringLiteral("-link"), QStringLiteral("9")}, 1, "invalid link mode"},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(VORNE32_PROGRAM), c.args);
        ASSERT_TRUE(p.waitForFinished(20000)) << c.args.join(' ').toStdString();
        const QString out = QString::fromUtf8(p.readAll());
        const std::string what = c.args.join(' ').toStdString() + ": " + out.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(p.exitCode(), c.code) << what;
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.says))) << what;
        // No case may mention a display in its output.
        EXPECT_FALSE(out.contains(QStringLiteral("display"), Qt::CaseInsensitive)) << what;
        // When says is empty the bound is the largest int, so only a non-empty message is held to
        // a single occurrence.
        EXPECT_LE(out.count(QString::fromUtf8(c.says)), *c.says ? 1 : 0x7fffffff)
            << "a message is printed once: " << what;
    }
}

} // namespace
