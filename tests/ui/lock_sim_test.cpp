// The surface password and lock against vorne32-sim: passwords typed blind
// and checked before they leave, the lock and the locked form following the
// mixer's lock state, a forced lock from the panel, and the factory reset.
#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "editor_sim_fixture.h"
#include "ui/entry/edit_box.h"
#include "ui/entry/text_entry.h"
#include "ui/frame/navigation.h"
#include "ui/settings/lock_dialog.h"
#include "ui/settings/password_dialog.h"
#include "ui/settings/reset_dialog.h"
#include "ui/settings/secret_field.h"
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
