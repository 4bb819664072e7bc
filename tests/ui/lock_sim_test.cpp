// The surface password and lock against vorne32-sim: passwords typed blind
// and checked before they leave, the lock and the locked form following the
// mixer's lock state, a forced lock from the panel, and the factory reset.
#include "core/i18n/i18n.h"
#include "core/params/param_id.h"
#include "core/protocol/engine.h"
#include "editor_sim_fixture.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/settings/lock_dialog.h"
#include "ui/settings/password_dialog.h"
#include "ui/settings/reset_dialog.h"
#include "ui/settings/secret_field.h"
#include "ui/settings/signal_page.h"
#include "ui/settings/sys_page.h"
#include "ui/toolkit/modal_layer.h"
#include "ui/toolkit/overlays.h"

#include <QLabel>

namespace {

constexpr const char* SIM_PASSWORD = "0000"; // the simulator's own

class LockSimTest : public EditorSimTest {
  protected:
    void open_tile(int tile) {
        show_setting(PAGE_SET_SYS);
        click(sys_page_parts().tiles[tile]);
    }
    // Types text into a secret field as a user does: a tap, the blind entry
    // (empty, never pre-filled), Enter.
    static void type(SecretField* f, const char* text) {
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f, Qt::LeftButton, {}, f->rect().center());
        ASSERT_TRUE(text_entry_is_open());
        EXPECT_EQ(text_entry_box()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(text_entry_box()->text().isEmpty());
        text_entry_box()->setText(QString::fromUtf8(text));
        text_entry_accept();
    }
    static bool toast_says(const char* english, int ms = 4000) {
        const QString want = QString::fromUtf8(i18n_text(english));
        return QTest::qWaitFor([&] { return toast_visible() && toast_label()->text() == want; },
                               ms);
    }
    bool mixer_locked(bool on) { return mixer_has(ID_SURFACE_LOCK, on ? 1 : 0); }
    static bool form_up() {
        const LockDialogParts& p = lock_dialog_parts();
        return p.layer && p.layer->isVisible() && p.locked_form;
    }
};

TEST_F(LockSimTest, PasswordsAreCheckedBeforeTheyLeaveAndTheChangeIsTheMixers) {
    open_tile(SYS_TILE_LOCK);
    click(sys_page_parts().password_button);
    const PasswordDialogParts& p = password_dialog_parts();
    ASSERT_TRUE(p.layer && p.layer->isVisible());

    // Refused at once, the field keeps nothing.
    const struct {
        const char* typed;
        const char* refusal;
    } refused[] = {
        {"123456789", "Password length must not exceed 8 characters."},
        {"12 34", "Password cannot contain spaces."},
        {"\xC3\xA9t\xC3\xA9", "A password is letters, digits and signs only!"},
    };
    for (const auto& r : refused) {
        hide_toast();
        type(p.fresh, r.typed);
        EXPECT_TRUE(toast_says(r.refusal)) << r.typed;
        EXPECT_TRUE(p.fresh->text().empty()) << r.typed;
    }
    type(p.fresh, "abc12345");
    type(p.confirm, "abc12346");
    hide_toast();
    click(p.change);
    EXPECT_TRUE(toast_says("Passwords do not match. Please try again."));
    // An empty new password would be a question, not a change.
    type(p.fresh, "");
    type(p.confirm, "");
    hide_toast();
    click(p.change);
    EXPECT_TRUE(toast_says("The new password cannot be empty!"));

    type(p.current, "9999");
    type(p.fresh, "abc12345");
    type(p.confirm, "abc12345");
    hide_toast();
    click(p.change);
    EXPECT_TRUE(toast_says("CHANGE PASSWORD FAIL!"));
    EXPECT_TRUE(p.current->text().empty() && p.fresh->text().empty()) << "wiped once sent";
    type(p.current, SIM_PASSWORD);
    type(p.fresh, "abc12345");
    type(p.confirm, "abc12345");
    hide_toast();
    click(p.change);
    EXPECT_TRUE(toast_says("CHANGE PASSWORD SUCCESS!"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !p.layer->isVisible(); }, 3000));

    // The new password locks and unlocks; the old one no longer does.
    click(sys_page_parts().lock_button);
    const LockDialogParts& l = lock_dialog_parts();
    type(l.password, "abc12345");
    click(l.first);
    EXPECT_TRUE(mixer_locked(true));
    ASSERT_TRUE(QTest::qWaitFor(form_up, 3000));
    type(l.password, SIM_PASSWORD);
    hide_toast();
    click(l.first);
    EXPECT_TRUE(toast_says("fail!"));
    EXPECT_TRUE(form_up()) << "a wrong password leaves the surface locked";
    type(l.password, "abc12345");
    click(l.first);
    EXPECT_TRUE(mixer_locked(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.layer->isVisible(); }, 3000));
}

// The locked form follows the mixer's value, however it changes; while it
// is up no key or turn reaches a page.
TEST_F(LockSimTest, TheLockedFormFollowsTheMixer) {
    ASSERT_TRUE(sim.set(ID_SURFACE_LOCK, 1));
    ASSERT_TRUE(QTest::qWaitFor(form_up, 3000));
    const LockDialogParts& l = lock_dialog_parts();
    EXPECT_FALSE(l.cancel->isVisible()) << "no way out but the password";
    EXPECT_TRUE(ui.engine->surface_locked);
    ASSERT_TRUE(sim.set(ID_SURFACE_LOCK, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.layer->isVisible(); }, 3000));
    EXPECT_FALSE(ui.engine->surface_locked);

    // The lock form is the user's: a report of 0 leaves it open.
    open_tile(SYS_TILE_LOCK);
    click(sys_page_parts().lock_button);
    EXPECT_TRUE(l.cancel->isVisible());
    ASSERT_TRUE(sim.set(ID_SURFACE_LOCK, 1));
    EXPECT_TRUE(QTest::qWaitFor(form_up, 3000)) << "locked elsewhere: the locked form";
    EXPECT_FALSE(l.cancel->isVisible());
    ASSERT_TRUE(sim.set(ID_SURFACE_LOCK, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.layer->isVisible(); }, 3000));
}

TEST_F(LockSimTest, ThePanelsLockKeyLocksAtOnce) {
    ui.store->take_over_panel = true;
    ASSERT_EQ(sim.command("panel key 63"), "panel key 63");
    EXPECT_TRUE(QTest::qWaitFor(form_up, 3000));
    EXPECT_TRUE(mixer_locked(true));
    // The panel is not heard while locked.
    ASSERT_EQ(sim.command("panel key 75"), "panel key 75");
    QTest::qWait(300);
    EXPECT_TRUE(form_up());
    const LockDialogParts& l = lock_dialog_parts();
    type(l.password, SIM_PASSWORD);
    click(l.first);
    EXPECT_TRUE(mixer_locked(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.layer->isVisible(); }, 3000));
}

} // namespace

namespace {

class ResetSimTest : public LockSimTest {
  protected:
    ResetSimTest() { sim_args = {"--reset-delay", "300"}; }
    void press_ok() {
        show_setting(PAGE_SET_SYS);
        click(sys_page_parts().tiles[SYS_TILE_RESET]);
        const ResetDialogParts& r = reset_dialog_parts();
        ASSERT_TRUE(r.layer && r.layer->isVisible());
        click(r.ok);
        EXPECT_FALSE(r.ok->isVisible());
        EXPECT_TRUE(r.progress->text().endsWith("(0)")) << "the count shows at once";
    }
};

TEST_F(ResetSimTest, TheMixersPresetsComeBackAndAreReadAgain) {
    const ParamId level = param_id(CH_INPUT, 0, ALIAS_LEVEL);
    const std::uint16_t preset = sim.get(level).value_or(0);
    ASSERT_TRUE(elsewhere(level, preset == 1234 ? 1000 : 1234));
    press_ok();
    EXPECT_TRUE(toast_says(
        "Factory settings restored successfully!\nThe device will restart automatically.", 8000));
    EXPECT_FALSE(reset_dialog_parts().layer->isVisible());
    EXPECT_EQ(sim.get(level), preset);
    EXPECT_TRUE(QTest::qWaitFor([&] { return param_get(*ui.store, level) == preset; }, 8000))
        << "read again after the reset";
}

TEST_F(ResetSimTest, AFailedOrUntakenResetIsToldInRed) {
    ASSERT_EQ(sim.command("reset-fault fail"), "reset-fault fail");
    press_ok();
    EXPECT_TRUE(toast_says("Factory reset failed!", 8000));
    EXPECT_FALSE(reset_dialog_parts().layer->isVisible());

    // Neither acknowledged nor confirmed: given up after the write's tries.
    ASSERT_EQ(sim.command("reset-fault never"), "reset-fault never");
    ASSERT_EQ(sim.command("no-ack 55"), "no-ack 55-55");
    press_ok();
    const ResetDialogParts& r = reset_dialog_parts();
    const QString untaken =
        QString::fromUtf8(i18n_text("The mixer did not take the factory reset!"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return r.progress->text() == untaken; }, 10000));
    EXPECT_TRUE(r.cancel->isVisible()) << "the way out";
}

} // namespace

namespace {

class LockedStartSimTest : public LockSimTest {
  protected:
    LockedStartSimTest() { sim_args = {"--locked"}; }
};

// A mixer locked before this surface came: the locked form from the first
// read, and no turn of the wheel reaches the page beneath until unlocked.
TEST_F(LockedStartSimTest, ALockedMixerIsLockedFromTheStartAndDropsTheWheel) {
    ASSERT_TRUE(QTest::qWaitFor(form_up, 3000));
    show_setting(PAGE_SIGNAL);
    click(signal_page_parts().volume);
    const std::uint16_t before = param_get(*ui.store, ID_GENERATOR_LEVEL);
    ui_deliver_encoder(3, 2);
    EXPECT_EQ(param_get(*ui.store, ID_GENERATOR_LEVEL), before) << "locked: the wheel is dropped";
    const LockDialogParts& l = lock_dialog_parts();
    type(l.password, SIM_PASSWORD);
    click(l.first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.layer->isVisible(); }, 3000));
    ui_deliver_encoder(3, 2);
    EXPECT_GT(param_get(*ui.store, ID_GENERATOR_LEVEL), before);
}

class IgnoredForceLockSimTest : public LockSimTest {
  protected:
    IgnoredForceLockSimTest() { sim_args = {"--ignore-forcelock"}; }
};

// A forced lock the mixer does not take leaves nothing locked: the form
// goes once the lock state is read again as 0.
TEST_F(IgnoredForceLockSimTest, AForcedLockTheMixerIgnoredDoesNotStick) {
    ui.store->take_over_panel = true;
    ASSERT_EQ(sim.command("panel key 63"), "panel key 63");
    ASSERT_TRUE(QTest::qWaitFor([] { return lock_dialog_parts().layer != nullptr; }, 3000))
        << "the key opened the locked form";
    const LockDialogParts& l = lock_dialog_parts();
    ASSERT_TRUE(l.layer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.layer->isVisible(); }, 3000));
    EXPECT_FALSE(ui.engine->surface_locked);
    EXPECT_EQ(sim.get(ID_SURFACE_LOCK), 0);
}

} // namespace
