// The system page of the settings against vorne32-sim: its tiles, the
// language written for the next start, the device's name and firmware.
#include "core/protocol/engine.h"
#include "editor_sim_fixture.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/navigation.h"
#include "ui/settings/reset_dialog.h"
#include "ui/settings/sys_page.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/overlays.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

// The fixture works in a temporary directory, so the language test can write and break
// nativecfg.ini without touching the real working directory.
class SysPageTest : public EditorSimTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The working directory is changed before the fixture's own SetUp runs, so whatever that
        // setup starts already sees the temporary directory.
        QDir::setCurrent(dir.path()); // where nativecfg.ini is read and written
        EditorSimTest::SetUp();
        // An ASSERT inside the base SetUp only returns from that function, so this check stops the
        // page from being shown on a broken fixture.
        if (HasFatalFailure()) return;
        show_setting(PAGE_SET_SYS);
        ASSERT_NE(parts().page, nullptr);
        // Every test starts on the tile panel, with no sub-page open.
        ASSERT_TRUE(parts().tile_panel->isVisible());
    }
    void TearDown() override {
        hide_toast();
        // The directory is restored here, before the member QTemporaryDir is destroyed and its
        // directory removed.
        QDir::setCurrent(start_dir);
    }
    // The page's widgets come from sys_page_parts(), and every test reads them through this
    // accessor.
    static const SysPageParts& parts() { return sys_page_parts(); }

    QString ini() const { return dir.filePath(QStringLiteral("nativecfg.ini")); }
    void write_ini(const QByteArray& text) {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray read_ini() {
        QFile f(ini());
        // A missing or unreadable file reads as an empty array, so a failed read shows up as a
        // mismatch in the comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Only the language and version tiles are opened this way; any other tile checks the version
    // page's visibility.
    void open_tile(SysTile t) {
        click(parts().tiles[t]);
        ASSERT_TRUE((t == SYS_TILE_LANGUAGE ? parts().language : parts().version)->isVisible());
    }

    // Set when the fixture is constructed, before SetUp changes the directory; declared before
    // dir, so it is set first.
    const QString start_dir = QDir::currentPath();
    QTemporaryDir dir;
};

bool checked(QAbstractButton* b) {
    return b->isChecked();
}

} // namespace

TEST_F(SysPageTest, EveryTileLeadsToItsPageAndBack) {
    for (int i = 0; i < SYS_TILES; ++i) {
        QAbstractButton* t = parts().tiles[i];
        EXPECT_EQ(t->size(), QSize(160, 72)) << i;
        // These five tiles show their content in the shared hosted panel and leave through
        // hosted_back.
        const bool hosting = i == SYS_TILE_INPUT || i == SYS_TILE_OUTPUT || i == SYS_TILE_RECORD ||
                             i == SYS_TILE_PHONES || i == SYS_TILE_NETWORK;
        const bool dialog = i == SYS_TILE_RESET; // over the tiles
        EXPECT_TRUE(t->isEnabled()) << i;
        click(t);
        // Only the reset tile keeps the tile panel visible, because its dialog opens over the
        // tiles; every other tile replaces the panel.
        EXPECT_EQ(parts().tile_panel->isVisible(), dialog) << i;
        if (hosting) {
            EXPECT_TRUE(parts().hosted->isVisible()) << i;
        }
        if (dialog) {
            ASSERT_TRUE(reset_dialog_parts().layer);
            EXPECT_TRUE(reset_dialog_parts().layer->isVisible());
            click(reset_dialog_parts().cancel);
            EXPECT_FALSE(reset_dialog_parts().layer->isVisible());
        } else {
            // Each kind of sub-page has its own way back: language, version and lock each have a
            // button, and the hosted tiles share one.
            click(i == SYS_TILE_LANGUAGE  ? parts().language_back
                  : i == SYS_TILE_VERSION ? parts().version_close
                  : i == SYS_TILE_LOCK    ? parts().lock_back
                                          : parts().hosted_back);
        }
        EXPECT_TRUE(parts().tile_panel->isVisible()) << i;
    }
    // The page opens on its tiles whichever sub-page was left open.
    open_tile(SYS_TILE_VERSION);
    // Leaving for the scene page and coming back must reset the page to its tiles, even though the
    // version sub-page was open.
    show_setting(PAGE_SET_SCENE);
    show_setting(PAGE_SET_SYS);
    EXPECT_TRUE(parts().tile_panel->isVisible());
}

// The choice is written to nativecfg.ini and checked: a file that cannot be
// written (too large to rewrite whole, or not a file at all) shows the red
// failure, no restart, and the stored language stays checked.
TEST_F(SysPageTest, LanguageIsWrittenForTheNextStartOrTheFailureShown) {
    // A language that is neither of the two choices leaves both buttons unchecked.
    write_ini("[app]\nLANG=fr\nOSC_PORT=0\n");
    open_tile(SYS_TILE_LANGUAGE);
    EXPECT_FALSE(checked(parts().chinese));
    EXPECT_FALSE(checked(parts().english));

    click(parts().chinese);
    // Only the LANG value is rewritten; the section, the other key and the line order are kept
    // byte for byte.
    EXPECT_EQ(read_ini(), QByteArray("[app]\nLANG=zh-cn\nOSC_PORT=0\n"));
    EXPECT_TRUE(parts().restart_notice->isVisible());
    EXPECT_TRUE(parts().restart->isVisible());
    EXPECT_FALSE(parts().write_failed->isVisible());
    EXPECT_TRUE(checked(parts().chinese));
    EXPECT_FALSE(checked(parts().english));

    // Over the size limit: read, but never rewritten.
    const QByteArray big = "[app]\nLANG=zh-cn\n;" + QByteArray(70000, 'x') + "\n";
    write_ini(big);
    click(parts().english);
    // The file must come back unchanged, and the check stays on the stored language, not on the
    // one clicked.
    EXPECT_EQ(read_ini(), big);
    EXPECT_TRUE(parts().write_failed->isVisible());
    EXPECT_FALSE(parts().restart_notice->isVisible());
    EXPECT_FALSE(parts().restart->isVisible());
    EXPECT_TRUE(checked(parts().chinese));
    EXPECT_FALSE(checked(parts().english));

    ASSERT_TRUE(QFile::remove(ini()));
    // A directory under the file's name makes opening it for writing fail, the case of a path that
    // is not a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("nativecfg.ini")));
    click(parts().chinese);
    EXPECT_TRUE(parts().write_failed->isVisible());
    EXPECT_FALSE(parts().restart->isVisible());

    // Shown again: no notice left over.
    click(parts().language_back);
    // Reopening the sub-page must clear the failure and restart notices left by the last attempt.
    open_tile(SYS_TILE_LANGUAGE);
    EXPECT_FALSE(parts().write_failed->isVisible());
    EXPECT_FALSE(parts().restart_notice->isVisible());
}

TEST_F(SysPageTest, VersionShowsWhatTheDeviceReports) {
    open_tile(SYS_TILE_VERSION);
    // The firmware string comes from the simulator's reply, so the test waits up to four seconds
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return parts().firmware->text() == "1.0.0-sim"; }, 4000));
    EXPECT_EQ(parts().device_name->text(), QStringLiteral("VORNE32 sim"));
    // The engine's display hooks are called directly, as on a device report, and the labels must
    // follow each call.
    ui.engine->hooks.show_device_name(ui.engine->hooks.user, "Stage left");
    ui.engine->hooks.show_firmware_version(ui.engine->hooks.user, "9.9");
    EXPECT_EQ(parts().device_name->text(), QStringLiteral("Stage left"));
    EXPECT_EQ(parts().firmware->text(), QStringLiteral("9.9"));
}

// A valid name goes to the device (read back from it); any other shows the
// notice and sends nothing, which the sent-frame dump shows. (A name over 31
// characters cannot be entered: the entry holds 31.)
TEST_F(SysPageTest, DeviceNamesAreCheckedBeforeAnythingIsSent) {
    // Every frame the link sends is printed into this temporary file, so the test can look for
    // frames after each attempt.
    std::FILE* dump = std::tmpfile();
    ui.link->dump_out = dump;
    ui.link->print_tx = true;
    open_tile(SYS_TILE_VERSION);
    ASSERT_TRUE(QTest::qWaitFor([] { return parts().firmware->text() == "1.0.0-sim"; }, 4000));
    // 31 characters is the longest name that can be entered. Empty names, leading or trailing
    // spaces, non-ASCII letters and tabs must all be refused.
    const struct {
        QString name;
        bool ok;
    } cases[] = {
        {QStringLiteral("FOH"), true},
        {QString(31, QLatin1Char('n')), true},
        {QStringLiteral("Desk #2 (left)"), true},
        {QString(), false},
        {QStringLiteral(" lead"), false},
        {QStringLiteral("trail "), false},
        {QStringLiteral("caf\u00e9"), false},
        {QStringLiteral("\u4e3b\u6df7"), false},
        {QStringLiteral("tab\there"), false},
    };
    // The name that was last accepted; each new entry must open already holding it.
    QString name = parts().device_name->text();
    for (const auto& c : cases) {
        const std::string shown = c.name.toStdString();
        hide_toast();
        std::fflush(dump);
        // The offset before this attempt, so only the frames sent during this case are read back.
        const long before = std::ftell(dump);
        // The entry opens from a click on the label's parent, not on the label itself.
        QTest::mouseClick(parts().device_name->parentWidget(), Qt::LeftButton);
        ASSERT_TRUE(text_entry_is_open()) << shown;
        EXPECT_EQ(text_entry_box()->text(), name) << shown;
        text_entry_box()->setText(c.name);
        QTest::keyClick(text_entry_box(), Qt::Key_Return);
        if (c.ok) {
            name = c.name;
            EXPECT_FALSE(toast_visible()) << shown;
            EXPECT_EQ(parts().device_name->text(), name) << shown;
            // The label is set to "?" and the device is asked again, so the label only shows the
            // name if the device really stored it.
            ui.engine->hooks.show_device_name(ui.engine->hooks.user, "?");
            send_text_query(*ui.engine, "DEVNAME=");
            EXPECT_TRUE(QTest::qWaitFor([&] { return parts().device_name->text() == name; }, 4000))
                << shown;
            continue;
        }
        EXPECT_TRUE(toast_visible()) << shown;
        EXPECT_EQ(parts().device_name->text(), name) << shown;
        // This wait leaves time for any frame the refused name might have caused to reach the dump
        // before it is read.
        QTest::qWait(100);
        std::fflush(dump);
        std::fseek(dump, before, SEEK_SET);
        char line[1200];
        while (std::fgets(line, sizeof line, dump)) {
            const std::string l = line; // "S: 80", the length, the type
            // Checks the two characters after the "S: 80" prefix and the two-character length: no
            // frame of type 3A may appear.
            EXPECT_FALSE(l.rfind("S: 80", 0) == 0 && l.substr(7, 2) == "3A") << shown << ": " << l;
        }
        // Seeking back to the end keeps the next case's offset after everything read so far.
        std::fseek(dump, 0, SEEK_END);
    }
    // Frame printing goes back to stdout before the file is closed, so the link is never left
    // writing to a closed stream.
    ui.link->print_tx = false;
    ui.link->dump_out = stdout;
    std::fclose(dump);
}
