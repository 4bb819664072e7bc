// What the panel's keys do (values with the held-down bit clear); held keys
// and keys without a target here go to the page on screen.
#include "core/media/media_commands.h"
#include "core/panel/panel.h"
#include "core/params/channel_code.h"
#include "core/params/param_attr.h"
#include "core/params/value_kind.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/navigation.h"
#include "ui/media/media_service.h"
#include "ui/pages/page_params.h"
#include "ui/panel/panel_channel_keys.h"
#include "ui/panel/panel_scene_blink.h"
#include "ui/panel/panel_service.h"
#include "ui/scenes/scene_service.h"
#include "ui/settings/lock_dialog.h"
#include "ui/settings/phones_level.h"

#include <cstdio>

namespace {

// Strip keys form three runs of 16: select 1 to 16, on 17 to 32, solo 33 to 48. The layer keys are
// 49 plus the layer, and the scene keys are 54 plus the scene minus one.
enum PanelKey {
    KEY_SELECT = 1, // 16 strips
    KEY_ON = 17,    // 16 strips
    KEY_SOLO = 33,  // 16 strips
    KEY_LAYER = 49, // 5 layers
    KEY_SCENE = 54, // 6 scenes
    KEY_CLEAR_SOLO = 60,
    KEY_MUTE_ALL = 61,
    KEY_LOCK = 63, // locks the surface at once (no password asked)
    KEY_UNMUTE_ALL = 64,
    KEY_MEDIA_PLAY = 66, // play or pause
    KEY_MEDIA_PREVIOUS = 67,
    KEY_MEDIA_NEXT = 68,
    KEY_USB_PLAYER = 69,
    KEY_RECORDER = 70, // only while a USB disk is plugged in
    KEY_BLUETOOTH = 71,
    KEY_PHONES = 74, // pins the headphone level pop-up, or unpins it
    KEY_SETTINGS = 75,
};

constexpr int INDICATOR_PHONES = 6; // lit while the pop-up is pinned
// Player numbers passed to show_player by the player keys.
constexpr std::int32_t PLAYER_USB = 2;
constexpr std::int32_t PLAYER_RECORDER = 5;
constexpr std::int32_t PLAYER_BLUETOOTH = 6;

// The channel of a strip of the current layer; false when it holds none.
bool strip_channel(int position, ChannelRef* out) {
    // The position is 0 to 15 within the current layer; ID_UNDEF means the strip holds no channel.
    const ParamId id = panel_strip_level(panel_service().layer, position);
    if (id == ID_UNDEF) return false;
    *out = {param_channel_type(id), param_channel_index(id)};
    return true;
}

// Every input (the second digital input follows the first), bus and effect
// channel.
template <class Fn> void for_every_channel(Fn&& fn) {
    for (unsigned i = 0; i < INPUT_COUNT - 1; ++i)
        fn(CH_INPUT, i);
    for (unsigned i = 0; i < BUS_COUNT; ++i)
        fn(CH_BUS, i);
    for (unsigned i = 0; i < EFFECT_COUNT; ++i)
        fn(CH_EFFECT, i);
}

// Writes the same ALIAS_ON value to every channel: 0 for mute all, 1 for unmute all.
void set_every_on(std::uint16_t on) {
    for_every_channel(
        [on](ChannelType t, unsigned i) { page_write(param_id(t, i, ALIAS_ON), on); });
}

// The scene is 1-based and becomes index scene - 1. The blink starts only when the call or save
// actually started, and a locked scene key only prints.
void scene_key(int scene, bool save) {
    if (scene_key_lock()) {
        std::printf("scene key is locked!\n");
        return;
    }
    bool started = false;
    if (!save) {
        started = call_scene_by_index(scene - 1);
    } else if (save_scene_by_index(scene - 1)) {
        std::printf("save scene %d\n", scene);
        started = true;
    }
    if (started) panel_scene_blink_start(scene);
}

// True for any code from 1 to 48, even when the strip is empty, so those keys never reach the
// page. For example, code 20 switches the channel at position 3.
bool strip_key(int code) {
    ChannelRef ch{};
    if (code >= KEY_SELECT && code < KEY_ON) {
        if (strip_channel(code - KEY_SELECT, &ch)) open_editor(ch.type, ch.index);
    } else if (code >= KEY_ON && code < KEY_SOLO) {
        if (strip_channel(code - KEY_ON, &ch)) page_toggle(param_id(ch.type, ch.index, ALIAS_ON));
    } else if (code >= KEY_SOLO && code < KEY_LAYER) {
        // Solo is flipped by reading the channel's current solo word and writing its opposite.
        if (strip_channel(code - KEY_SOLO, &ch))
            page_write_solo(ch.type, ch.index,
                            !solo_word_on(page_get(page_solo_id(ch.type, ch.index))));
    } else {
        return false;
    }
    return true;
}

} // namespace

void panel_key(std::uint16_t value) {
    // Every key is dropped while a scene blinks, held keys included.
    if (panel_scene_blink_running()) return;
    const int code = value & PANEL_KEY_CODE;
    if (value & PANEL_KEY_HELD) {
        ui_deliver_key(value);
        return;
    }
    // Strip keys are tried first, then the channel keys; only codes both reject reach the chain
    // below.
    if (strip_key(code) || panel_channel_key(code, value)) return;
    if (code >= KEY_LAYER && code < KEY_LAYER + PANEL_LAYERS) {
        panel_select_layer(code - KEY_LAYER);
    } else if (code >= KEY_SCENE && code < KEY_SCENE + PANEL_SCENE_KEYS) {
        // The second-function bit chooses save over call. For example, code 56 without that bit
        // calls scene 3.
        scene_key(code - KEY_SCENE + 1, value & PANEL_KEY_SECOND);
    } else if (code == KEY_CLEAR_SOLO) {
        for_every_channel([](ChannelType t, unsigned i) { page_write_solo(t, i, false); });
    } else if (code == KEY_LOCK) {
        open_lock_dialog(true, true);
    } else if (code == KEY_MUTE_ALL || code == KEY_UNMUTE_ALL) {
        // The comparison gives 1 for unmute all and 0 for mute all.
        set_every_on(code == KEY_UNMUTE_ALL);
    } else if (code == KEY_MEDIA_PLAY) {
        media_play_pause_key();
    } else if (code == KEY_MEDIA_PREVIOUS) {
        media_previous(media_engine(), media_now());
    } else if (code == KEY_MEDIA_NEXT) {
        media_next(media_engine(), media_now());
    } else if (code == KEY_RECORDER) {
        // Without a USB disk the recorder key does nothing at all; it is not passed to the page
        // either.
        if (media_device_state(media_engine()) != MEDIA_DEVICE_UDISK) return;
        show_player(PLAYER_RECORDER);
        panel_refresh_indicators();
    } else if (code == KEY_USB_PLAYER || code == KEY_BLUETOOTH) {
        show_player(code == KEY_USB_PLAYER ? PLAYER_USB : PLAYER_BLUETOOTH);
        panel_refresh_indicators();
    } else if (code == KEY_PHONES) {
        // The lamp follows the pinned state that the toggle returns.
        panel_set_indicator(panel_service(), INDICATOR_PHONES, phones_level_toggle_pinned());
    } else if (code == KEY_SETTINGS) {
        show_setting(0);
        panel_refresh_indicators();
    } else {
        // Any code with no action here goes to the page on screen.
        ui_deliver_key(value);
    }
}
