/*
 * Sends the text command channel's queries and sets and acts on the answers. Outgoing text goes
 * out as a frame payload without its NUL after a length check; query replies are split into
 * key/value lines and routed to the system, scene and network hooks, and set replies are told
 * apart by their CMD line and turned into toasts and dialog closes. The handshake answer can shut
 * the link down for the rest of the run.
 */
#include "core/protocol/engine_internal.h"
#include "core/protocol/text_command.h"

#include <cstring>

namespace {

constexpr int REPLY_KEY_CAP = 64;
constexpr int REPLY_VALUE_CAP = 64;
constexpr int TOAST_MS = 1500;
constexpr int RESET_TOAST_MS = 5000;

void send_text(Engine& e, std::uint8_t type, const char* text, int limit) {
    // strnlen reads at most limit + 1 bytes, enough to tell an over-long text from one exactly at
    // the limit, which is still sent.
    const std::size_t n = strnlen(text, static_cast<std::size_t>(limit) + 1);
    if (n > static_cast<std::size_t>(limit)) return;
    frame_send(e, type, reinterpret_cast<const std::uint8_t*>(text), static_cast<int>(n));
}

void toast(Engine& e, const char* text, std::uint16_t colour, int ms) {
    if (e.hooks.toast) e.hooks.toast(e.hooks.user, text, colour, ms, true);
}

void set_scene_key_lock(Engine& e, const char* value) {
    if (e.hooks.set_scene_key_lock)
        e.hooks.set_scene_key_lock(e.hooks.user, std::strcmp(value, "ON") == 0);
}

} // namespace

void send_text_query(Engine& e, const char* text) {
    send_text(e, MSG_TEXT_QUERY, text, FRAME_PAYLOAD_MAX);
}

void send_text_set(Engine& e, const char* text) {
    send_text(e, MSG_TEXT_SET, text, TEXT_SET_MAX);
}

bool send_text_pairs(Engine& e, const TextPair* pairs, int n) {
    char text[TEXT_SET_MAX + 2];
    const int length = text_build(text, sizeof text, pairs, n);
    if (length < 0 || length > TEXT_SET_MAX) return false;
    frame_send(e, MSG_TEXT_SET, reinterpret_cast<const std::uint8_t*>(text), length);
    return true;
}

void request_wlan_scan(Engine& e) {
    frame_send(e, MSG_WLAN_LIST, nullptr, 0);
}

void on_text_query_reply(Engine& e, const char* text) {
    TextCommandReader r = text_reader(text, static_cast<int>(std::strlen(text)));
    char key[REPLY_KEY_CAP], value[REPLY_VALUE_CAP];
    while (text_next_pair(r, key, sizeof key, value, sizeof value)) {
        if (std::strcmp(key, "DEVNAME") == 0) {
            const char* name = value;
            if (std::strcmp(value, "unnamed") == 0) {
                // A device still named unnamed is given the product name on the device, and that
                // name is shown at once.
                send_text_set(e, "DEVNAME=VORNE32");
                name = PRODUCT_NAME;
            }
            if (e.hooks.show_device_name) e.hooks.show_device_name(e.hooks.user, name);
        } else if (std::strcmp(key, "FW_VER") == 0) {
            if (e.hooks.show_firmware_version) e.hooks.show_firmware_version(e.hooks.user, value);
        } else if (std::strcmp(key, "FW_BUILD") == 0 || std::strcmp(key, "LAYER") == 0) {
            // asked for, not used
        } else if (std::strcmp(key, "SCENEKEYLOCK") == 0) {
            set_scene_key_lock(e, value);
        } else if (e.hooks.network_key) {
            e.hooks.network_key(e.hooks.user, key, value);
        }
    }
}

void on_text_set_reply(Engine& e, const char* text) {
    const TextCommandReader r = text_reader(text, static_cast<int>(std::strlen(text)));
    char cmd[REPLY_VALUE_CAP], result[REPLY_VALUE_CAP];
    // With no RESULT line, result is left empty, so ok is false; that counts as failure only when
    // a CMD line is present.
    const bool has_result = text_find_value(r, "RESULT", result, sizeof result);
    const bool ok = std::strcmp(result, "OK") == 0;
    if (!text_find_value(r, "CMD", cmd, sizeof cmd)) {
        // A settings reply: saved, unless it carries a RESULT other than OK.
        if (std::strncmp(text, "DEVNAME", 7) != 0 && e.hooks.network_saved)
            e.hooks.network_saved(e.hooks.user, !has_result || ok);
        return;
    }
    if (std::strcmp(cmd, "CHGPWD") == 0) {
        if (ok) {
            toast(e, "CHANGE PASSWORD SUCCESS!", TOAST_GREEN, TOAST_MS);
            if (e.hooks.password_dialog_close) e.hooks.password_dialog_close(e.hooks.user);
        } else {
            toast(e, "CHANGE PASSWORD FAIL!", TOAST_RED, TOAST_MS);
        }
    } else if (std::strcmp(cmd, "CHGLOCK") == 0) {
        // A lock change that worked shows nothing; only a failure is toasted.
        if (!ok) toast(e, "fail!", TOAST_RED, TOAST_MS);
    } else if (std::strcmp(cmd, "RESET") == 0) {
        // Both outcomes close the reset dialog; only the toast tells them apart.
        if (ok) {
            toast(e,
                  "Factory settings restored successfully!\nThe device will restart "
                  "automatically.",
                  TOAST_GREEN, RESET_TOAST_MS);
            if (e.hooks.reset_dialog_close) e.hooks.reset_dialog_close(e.hooks.user);
        } else {
            toast(e, "Factory reset failed!", TOAST_RED, RESET_TOAST_MS);
            if (e.hooks.reset_dialog_close) e.hooks.reset_dialog_close(e.hooks.user);
        }
    } else if (std::strcmp(cmd, "SCENEKEYLOCK") == 0) {
        char lock[REPLY_VALUE_CAP];
        // The state comes from the reply's own SCENEKEYLOCK line; when it is missing the empty
        // value turns the lock off.
        text_find_value(r, "SCENEKEYLOCK", lock, sizeof lock);
        set_scene_key_lock(e, lock);
    }
}

// A count byte, then that many NUL-terminated names; a name that runs past
// the frame is not taken.
void on_wlan_list(Engine& e, const std::uint8_t* payload, int n) {
    if (n < 1 || !e.hooks.wlan_network) return;
    const int count = payload[0];
    int at = 1;
    // at < n stops when the names run out before count does; each name starts just past the
    // previous NUL, so bytes 2, 'a', 0, 'b', 0 give a then b.
    for (int k = 0; k < count && at < n; ++k) {
        const void* nul = std::memchr(payload + at, 0, static_cast<std::size_t>(n - at));
        if (!nul) return;
        e.hooks.wlan_network(e.hooks.user, reinterpret_cast<const char*>(payload + at));
        at = static_cast<int>(static_cast<const std::uint8_t*>(nul) - payload) + 1;
    }
}

// A foreign device ends all communication for the rest of the run.
void on_handshake_reply(Engine& e, std::uint16_t code, std::uint8_t type) {
    // Anything but the expected code and type turns off reconnect and heartbeat and disables the
    // link, so the supervisor neither polls nor reopens it afterwards.
    if (code == DEVICE_CODE && type == DEVICE_TYPE) return;
    e.identity_failed = true;
    e.settings.reconnect_enabled = false;
    e.settings.heartbeat_enabled = false;
    e.settings.disable_online_lock = true;
    link_disable(*e.link);
    if (e.hooks.identity_failed) e.hooks.identity_failed(e.hooks.user);
}
