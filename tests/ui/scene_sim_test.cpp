// The scene page and scene files end to end: the interface on TCP to
// vorne32-sim, whose slots are read and seeded through its standard input.
#include "core/params/slot_role.h"
#include "core/protocol/engine.h"
#include "core/scene/scene_file.h"
#include "editor_sim_fixture.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/navigation.h"
#include "ui/scenes/scene_page.h"
#include "ui/scenes/scene_service.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One scene report as the done callback delivered it; count grows by one with each report, so a
// wait can tell a fresh report from an older one with the same text.
struct Outcome {
    int count = 0;
    SceneTask task = SCENE_TASK_CALL;
    int scene = 0;
    std::string text;
};

// Runs each test with the scene page on screen and every finished scene task reported into
// outcome; SetUp hooks the report before any test acts, and TearDown unhooks it.
class SceneSimTest : public EditorSimTest {
  protected:
    void SetUp() override {
        EditorSimTest::SetUp();
        if (HasFatalFailure()) return;
        // The fixture's outcome is passed as the user pointer and cast back in the lambda; each
        // report replaces the whole Outcome with count + 1, so only the latest report is kept, and
        // the bool argument is ignored.
        scene_set_done_cb(
            [](void* u, SceneTask task, int scene, bool, const char* text) {
                auto& o = *static_cast<Outcome*>(u);
                o = {o.count + 1, task, scene, text};
            },
            &outcome);
        show_setting(PAGE_SET_SCENE);
        ASSERT_NE(scene_page_parts().page, nullptr);
        ASSERT_TRUE(scene_page_parts().page->isVisible());
    }
    // Unhooked here because outcome dies with the fixture; a report arriving after the test would
    // otherwise be written through a pointer to a destroyed object.
    void TearDown() override { scene_set_done_cb(nullptr, nullptr); }

    // The next outcome's text, or "" when none came within ms.
    std::string next_outcome(int ms = 8000) {
        // The count is taken before waiting, so a report that came earlier is not mistaken for the
        // next; with count at 2, a new report makes it 3 and ends the wait.
        const int seen = outcome.count;
        if (!QTest::qWaitFor([&] { return outcome.count > seen; }, ms)) return "";
        return outcome.text;
    }

    // Rows are counted from zero and scenes from one: select(2) clicks rows[1].
    void select(int scene) { click(scene_page_parts().rows[scene - 1]); }

    // Strips the expected prefix from the simulator's answer; an answer equal to the prefix
    // without its trailing space means an empty text, and any other answer comes back whole in
    // angle brackets so a failure message shows what was actually said.
    std::string answer_after(const std::string& line, const std::string& prefix) {
        const std::string a = sim.command(line);
        if (a + " " == prefix) return ""; // an empty text
        return a.rfind(prefix, 0) == 0 ? a.substr(prefix.size()) : "<" + a + ">";
    }
    // For scene 2 and id 17 the line is "scene 2 get 17" and the prefix "scene 2 value 17 "; an
    // answer "scene 2 value 17 1234" yields "1234".
    std::string slot_value(int scene, int id) {
        const std::string n = std::to_string(scene), i = std::to_string(id);
        return answer_after("scene " + n + " get " + i, "scene " + n + " value " + i + " ");
    }
    std::string slot_name(int scene) {
        const std::string n = std::to_string(scene);
        return answer_after("scene " + n + " name", "scene " + n + " name ");
    }
    std::string slot_text(int scene, int i) {
        const std::string n = std::to_string(scene), k = std::to_string(i);
        return answer_after("scene " + n + " text " + k, "scene " + n + " text " + k + " ");
    }

    // Paths inside the temporary folder, so every file a test writes goes away with the fixture.
    QString file(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    Outcome outcome;
    QTemporaryDir dir;
};

// Input 1's fader: a plain value (identifiers 2 to 52 are meters).
const ParamId FADER = role_id(CH_INPUT, 0, ROLE_LEVEL);
// The fader's id in decimal, as the simulator's text commands take it.
const std::string FADER_TEXT = std::to_string(FADER);

std::vector<char> read_all(const QString& path) {
    std::ifstream in(QFile::encodeName(path).constData(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Written in binary so the bytes land unchanged; an empty vector gives an empty file, which the
// empty.scn case needs.
void write_all(const QString& path, const std::vector<char>& bytes) {
    std::ofstream out(QFile::encodeName(path).constData(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The page starts with no row selected, so each of the four buttons must only ask for a scene; the
// toast is hidden before each click so every check sees the toast of that click alone.
TEST_F(SceneSimTest, ButtonsWithoutARowOnlyAskForOne) {
    ASSERT_EQ(scene_page_selected(), 0) << "the mixer's current scene is 0 at start";
    for (QAbstractButton* b : {scene_page_parts().call, scene_page_parts().save,
                               scene_page_parts().rename, scene_page_parts().export_}) {
        hide_toast();
        click(b);
        EXPECT_TRUE(toast_visible());
        EXPECT_EQ(toast_label()->text(), "Please select a scene!");
        EXPECT_FALSE(scene_watch_running());
        EXPECT_FALSE(scene_files_busy());
    }
}

// Saves the mix into slot 2, moves the fader away, then calls slot 2: the saved value must come
// back into the store, and the scene number and the selected row must follow the call.
TEST_F(SceneSimTest, SaveThenCallBringsTheSavedMixBack) {
    const ParamId fader = FADER;
    ASSERT_TRUE(elsewhere(fader, 1234));
    select(2);
    click(scene_page_parts().save);
    EXPECT_EQ(next_outcome(), "SAVE SUCCESS!");
    EXPECT_EQ(slot_value(2, fader), "1234");

    ASSERT_TRUE(elsewhere(fader, 99));
    click(scene_page_parts().call);
    EXPECT_EQ(next_outcome(), "CALL SUCCESS!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, fader) == 1234; }, 8000))
        << "the call re-reads the mix";
    EXPECT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, ID_SCENE_NUMBER) == 2; }, 8000));
    EXPECT_EQ(scene_page_selected(), 2);
}

TEST_F(SceneSimTest, RenameStoresAtMostThirtyOneBytesOnTheDevice) {
    select(4);
    click(scene_page_parts().rename);
    ASSERT_TRUE(text_entry_is_open());
    text_entry_box()->setText(QStringLiteral("Act Two"));
    text_entry_accept();
    EXPECT_EQ(scene_page_parts().names[3]->text(), "Act Two");
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot_name(4) == "Act Two"; }, 4000));

    // Forty characters are cut to thirty-one, both on the page's label and in the device's slot;
    // the empty name after it must clear the slot's name.
    scene_rename(4, QString(40, QLatin1Char('x')));
    EXPECT_EQ(scene_page_parts().names[3]->text(), QString(31, QLatin1Char('x')));
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot_name(4) == std::string(31, 'x'); }, 4000))
        << slot_name(4);
    scene_rename(4, QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return slot_name(4).empty(); }, 4000));
}

TEST_F(SceneSimTest, TheLockButtonFollowsTheDevice) {
    click(scene_page_parts().lock);
    EXPECT_TRUE(scene_key_lock());
    ASSERT_TRUE(QTest::qWaitFor([] { return scene_page_parts().lock->isChecked(); }, 2000));
    // Another surface's view: the mixer answers a query with its state.
    click(scene_page_parts().lock);
    EXPECT_FALSE(scene_key_lock());
    QTest::qWait(300);
    EXPECT_FALSE(scene_page_parts().lock->isChecked());
}

TEST_F(SceneSimTest, ExportThenImportIntoAnotherSlotCopiesValuesTextsAndName) {
    ASSERT_EQ(sim.command("scene 5 set " + FADER_TEXT + " 4321").rfind("error", 0),
              std::string::npos);
    ASSERT_TRUE(sim.command("scene 5 settext 0 hello").rfind("scene 5 settext", 0) == 0);
    ASSERT_TRUE(sim.command("scene 5 settext 63 last words").rfind("scene 5 settext", 0) == 0);
    ASSERT_TRUE(sim.command("scene 5 rename Encore").rfind("scene 5 rename", 0) == 0);
    const QString path = file("encore.scn");

    // The export returns at once and runs in the background; while it runs, any second transfer,
    // import or export, is refused with a text and the overlay stays up.
    ASSERT_EQ(scene_export_to(5, path), nullptr);
    EXPECT_TRUE(busy_overlay()->isVisible());
    EXPECT_STREQ(scene_import_from(7, path), "a scene transfer is running");
    EXPECT_STREQ(scene_export_to(6, path), "a scene transfer is running");
    EXPECT_EQ(next_outcome(), "EXPORT SCENE SUCCESS!");
    EXPECT_FALSE(busy_overlay()->isVisible());
    const std::vector<char> bytes = read_all(path);
    // A full scene file is large; a short one would mean the export stopped early.
    ASSERT_GT(bytes.size(), 40000u);
    auto image = std::make_unique<SceneImage>();
    ASSERT_EQ(scene_file_load(QFile::encodeName(path).constData(), *image), SCENE_FILE_OK);
    EXPECT_EQ(image->values[FADER], 4321);
    EXPECT_STREQ(image->name, "Encore");

    ASSERT_EQ(scene_import_from(7, path), nullptr);
    EXPECT_EQ(next_outcome(), "IMPORT SCENE SUCCESS!");
    EXPECT_EQ(slot_value(7, FADER), "4321");
    EXPECT_EQ(slot_name(7), "Encore");
    EXPECT_EQ(slot_text(7, 0), "hello");
    EXPECT_EQ(slot_text(7, 63), "last words");
    // Ids spread over the value table, from the first to a high one, must match the source slot,
    // not just the fader that was set.
    for (int id : {0, 100, 2000, 4000, 5861})
        EXPECT_EQ(slot_value(7, id), slot_value(5, id)) << id;
    // The names are read again after an import.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return scene_page_parts().names[6]->text() == "Encore"; }, 4000));
}

// Files that must never reach a slot: each is refused with its text, nothing
// is sent, and slot 7 stays as it was.
TEST_F(SceneSimTest, BrokenFilesAreRefusedAndTheSlotStaysWhole) {
    const QString good = file("good.scn");
    ASSERT_EQ(scene_export_to(5, good), nullptr);
    ASSERT_EQ(next_outcome(), "EXPORT SCENE SUCCESS!");
    const std::vector<char> bytes = read_all(good);
    const std::string name_before = slot_name(7);
    const std::string value_before = slot_value(7, FADER);

    std::vector<char> edited = bytes;
    std::vector<char> json = bytes;
    // Scrambling a file's bytes gives readable text, and scrambling that text again gives the file
    // form back; positions are kept, so an offset found in the text addresses the same byte in the
    // scrambled file.
    scene_file_scramble(reinterpret_cast<std::uint8_t*>(json.data()), json.size());
    const std::string text(json.begin(), json.end());
    // Adds 8 to skip the eight characters of "data":" and land on the first data character; when
    // find fails, npos + 8 is what results, which the next line checks for.
    const std::size_t data_at = text.find("\"data\":\"") + 8;
    ASSERT_NE(data_at, std::string::npos + 8);
    // One digit of the data changed: the scene's checksum no longer holds.
    edited[data_at + 7] = static_cast<char>(edited[data_at + 7] ^ ('0' ^ '1'));
    std::vector<char> other_device = json;
    // The device code is found in the plain text and its last character replaced, then the text is
    // scrambled back, so only the code differs from a good file.
    const std::size_t code_at = text.find("0xE001");
    other_device[code_at + 5] = '2';
    scene_file_scramble(reinterpret_cast<std::uint8_t*>(other_device.data()), other_device.size());

    struct Case {
        const char* name;
        std::vector<char> content;
        const char* text;
    };
    // Each case breaks one thing: no bytes, unscrambled text, the first 1000 bytes only, a data
    // digit, the device code, and a size one byte over SCENE_FILE_CAP.
    const Case cases[] = {
        {"empty.scn", {}, "WRONG SCENE FILE!"},
        {"plain.scn", json, "WRONG SCENE FILE!"},
        {"cut.scn", std::vector<char>(bytes.begin(), bytes.begin() + 1000), "WRONG SCENE FILE!"},
        {"edited.scn", edited, "IMPORT FAIL!"},
        {"other.scn", other_device, "WRONG DEVICE CODE!"},
        {"huge.scn", std::vector<char>(SCENE_FILE_CAP + 1, 'x'), "WRONG SCENE FILE!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_all(file(c.name), c.content);
        // A refused import still returns no error text; the refusal arrives through the done
        // callback before the call returns, so outcome is read without waiting.
        ASSERT_EQ(scene_import_from(7, file(c.name)), nullptr);
        EXPECT_EQ(outcome.text, c.text) << "refused at once";
        EXPECT_FALSE(scene_files_busy()) << "nothing is sent";
        EXPECT_EQ(toast_label()->text(), c.text);
    }
    // A folder named like a scene file and a path with no file behind it must be refused the same
    // way as a broken file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.scn")));
    ASSERT_EQ(scene_import_from(7, file("folder.scn")), nullptr);
    EXPECT_EQ(outcome.text, "WRONG SCENE FILE!");
    ASSERT_EQ(scene_import_from(7, file("missing.scn")), nullptr);
    EXPECT_EQ(outcome.text, "WRONG SCENE FILE!");
    EXPECT_EQ(slot_name(7), name_before);
    EXPECT_EQ(slot_value(7, FADER), value_before);
}

TEST_F(SceneSimTest, ALinkLostMidImportFailsAndLeavesTheSlot) {
    const QString path = file("x.scn");
    ASSERT_TRUE(sim.command("scene 5 rename Lost").rfind("scene 5 rename", 0) == 0);
    ASSERT_EQ(scene_export_to(5, path), nullptr);
    ASSERT_EQ(next_outcome(), "EXPORT SCENE SUCCESS!");
    const std::string name_before = slot_name(8);

    ASSERT_EQ(scene_import_from(8, path), nullptr);
    // The progress label's "/ 99" shows the transfer has begun, so the pause below cuts the link
    // mid import rather than before it.
    ASSERT_TRUE(QTest::qWaitFor([] { return busy_label()->text().contains("/ 99"); }, 2000));
    ASSERT_TRUE(sim.pause(6));
    EXPECT_EQ(next_outcome(8000), "IMPORT SCENE FAIL!");
    ASSERT_TRUE(sim.pause(0));
    EXPECT_EQ(slot_name(8), name_before) << "an import never committed changes nothing";
}

TEST_F(SceneSimTest, ACallAnsweredLateShowsTheOverlayFirst) {
    // The simulator answers scene calls 1500 ms late, long enough for the busy overlay and its
    // text to be seen before the answer.
    ASSERT_EQ(sim.command("scene-fault late 1500").rfind("error", 0), std::string::npos);
    select(3);
    click(scene_page_parts().call);
    ASSERT_TRUE(QTest::qWaitFor([] { return busy_overlay()->isVisible(); }, 1500));
    EXPECT_EQ(busy_label()->text(), "CALLING SCENE 3...");
    EXPECT_EQ(next_outcome(), "CALL SUCCESS!");
    EXPECT_FALSE(busy_overlay()->isVisible());
}

TEST_F(SceneSimTest, ACallTheDeviceTookOnItsThirdTransmissionStillReReadsTheMix) {
    ASSERT_EQ(sim.command("scene 6 set " + FADER_TEXT + " 777").rfind("error", 0),
              std::string::npos);
    // The simulator takes the call only on its third transmission; the page reports CALL FAIL, yet
    // the device did switch, so the mix and scene number must still be read again.
    ASSERT_EQ(sim.command("scene-fault nth 3").rfind("error", 0), std::string::npos);
    select(6);
    click(scene_page_parts().call);
    EXPECT_EQ(next_outcome(9000), "CALL FAIL!");
    EXPECT_EQ(busy_label()->text(), "CALL FAIL!");
    EXPECT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, FADER) == 777; }, 8000))
        << "the device is on scene 6: the screen must follow";
    EXPECT_EQ(param_get(*ui.store, ID_SCENE_NUMBER), 6);
}

TEST_F(SceneSimTest, ASaveWhileAnotherIsPendingFailsAtOnce) {
    // The simulator leaves one save unanswered; while the save on slot 9 waits, a save from the
    // page fails at once instead of starting a second watch.
    ASSERT_EQ(sim.command("scene-fault silent 1").rfind("error", 0), std::string::npos);
    ASSERT_TRUE(scene_save(*ui.engine, 9)); // another path's save, not yet answered
    select(2);
    click(scene_page_parts().save);
    EXPECT_EQ(outcome.text, "SAVE FAIL!") << "its answer would name no scene";
    EXPECT_FALSE(scene_watch_running());
}

// The panel's scene keys: refused while a save is watched, and when idle
// they select the row and call.
TEST_F(SceneSimTest, AKeyIsRefusedWhileASaveRunsAndSelectsItsRowWhenIdle) {
    ASSERT_EQ(sim.command("scene-fault late 400").rfind("error", 0), std::string::npos);
    ASSERT_TRUE(scene_start_save(5));
    // Both kinds of key are refused while the save of slot 5 is watched.
    EXPECT_FALSE(call_scene_by_index(2));
    EXPECT_FALSE(save_scene_by_index(2));
    EXPECT_EQ(next_outcome(), "SAVE SUCCESS!");
    // Keys count from zero: index 2 selects the third row and calls scene 3.
    ASSERT_TRUE(call_scene_by_index(2));
    EXPECT_EQ(scene_page_selected(), 3);
    EXPECT_EQ(next_outcome(), "CALL SUCCESS!");
    EXPECT_EQ(outcome.scene, 3);
}

// A call still watched when the session with the mixer ends (the engine
// gone) stops quietly instead of reading the engine that is no more.
TEST_F(SceneSimTest, AWatchOutlivingItsSessionStopsQuietly) {
    ASSERT_EQ(sim.command("scene-fault silent 1").rfind("error", 0), std::string::npos);
    ASSERT_TRUE(scene_start_call(4));
    Engine* engine = ui_context().engine;
    // The engine is taken away while the call is watched and put back afterwards, so the rest of
    // the test run finds the session as it was.
    ui_context().engine = nullptr;
    QTest::qWait(300);
    EXPECT_FALSE(scene_watch_running());
    EXPECT_EQ(outcome.count, 0) << "nothing is reported for a session that ended";
    ui_context().engine = engine;
}

TEST_F(SceneSimTest, ADroppedFileImportsIntoTheSelectedSceneAfterAYes) {
    const QString path = file("drop.scn");
    ASSERT_TRUE(sim.command("scene 5 rename Dropped").rfind("scene 5 rename", 0) == 0);
    ASSERT_EQ(scene_export_to(5, path), nullptr);
    ASSERT_EQ(next_outcome(), "EXPORT SCENE SUCCESS!");
    select(10);
    scene_import_dropped(path);
    // The question's box holds the answers (the layer has no type of its
    // own to look for).
    QWidget* box = nullptr;
    // The question box is found by its label's text, and its YES button by the button text.
    for (QLabel* l : root.findChildren<QLabel*>())
        if (l->isVisible() && l->text() == "Import the dropped scene file into the selected scene?")
            box = l->parentWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(scene_files_busy()) << "nothing before the answer";
    StyledButton* yes = nullptr;
    for (StyledButton* b : box->findChildren<StyledButton*>())
        if (button_get_text(b) == "YES") yes = b;
    click(yes);
    EXPECT_EQ(next_outcome(), "IMPORT SCENE SUCCESS!");
    EXPECT_EQ(outcome.scene, 10);
    EXPECT_EQ(slot_name(10), "Dropped");
}

} // namespace
