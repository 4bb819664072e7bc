/*
 * Stores each new status value and calls the matching callback only when the value differs from
 * the stored one, so repeated status frames tell the page nothing new. Two presence flags track
 * devices, giving a disk and USB audio one plugged and one pulled call each. media_go_idle sets
 * every value to idle through the same setters.
 */
#include "core/media/media_state.h"

#include "core/media/media_log.h"
#include "core/media/media_scan.h"

void media_set_device(MediaEngine& m, int device_state) {
    // This early return also means the presence flags only move when device_state changes.
    if (device_state == m.device_state) return;
    m.device_state = device_state;
    const MediaCallbacks& cb = m.cb;
    // Switching straight from disk to USB audio runs this pulled branch and the plugged branch
    // below in one call.
    if (!m.udisk_present && device_state == MEDIA_DEVICE_UDISK) {
        m.udisk_present = true;
        media_log(m, MEDIA_LOG_INFO, "[INFO] u-disk plugged!\n");
        if (cb.udisk_plugged) cb.udisk_plugged(cb.user);
    } else if (m.udisk_present && device_state != MEDIA_DEVICE_UDISK) {
        m.udisk_present = false;
        media_log(m, MEDIA_LOG_INFO, "[INFO] u-disk pulled!\n");
        // What was found stays found; the walk cannot go on without the disk.
        if (scan_running(m)) scan_end(m, SCAN_DISK_GONE);
        // The scan has ended, and scan_finished has been called, before the page hears that the
        // disk was pulled.
        if (cb.udisk_pulled) cb.udisk_pulled(cb.user);
    }
    if (!m.usb_audio_present && device_state == MEDIA_DEVICE_USB_AUDIO) {
        m.usb_audio_present = true;
        media_log(m, MEDIA_LOG_INFO, "[INFO] usb audio plugged!\n");
        if (cb.usb_audio_plugged) cb.usb_audio_plugged(cb.user);
    } else if (m.usb_audio_present && device_state != MEDIA_DEVICE_USB_AUDIO) {
        m.usb_audio_present = false;
        media_log(m, MEDIA_LOG_INFO, "[INFO] usb audio pulled!\n");
        if (cb.usb_audio_pulled) cb.usb_audio_pulled(cb.user);
    }
}

void media_set_source(MediaEngine& m, int source) {
    if (source == m.source) return;
    m.source = source;
    if (m.cb.source_changed) m.cb.source_changed(m.cb.user, source);
}

void media_set_bluetooth(MediaEngine& m, bool connected, bool playing) {
    if (connected == m.bt_connected && playing == m.bt_playing) return;
    m.bt_connected = connected;
    m.bt_playing = playing;
    if (m.cb.bt_changed) m.cb.bt_changed(m.cb.user, connected, playing);
}

void media_set_play_state(MediaEngine& m, int state) {
    if (state == m.play_state) return;
    m.play_state = state;
    if (m.cb.play_state_changed) m.cb.play_state_changed(m.cb.user, state);
}

void media_go_idle(MediaEngine& m) {
    media_set_play_state(m, MEDIA_STOPPED);
    media_set_source(m, MEDIA_SOURCE_NONE);
    media_set_bluetooth(m, false, false);
    // Device goes last, so when a disk was present a running scan ends after play state, source
    // and Bluetooth have been reported.
    media_set_device(m, MEDIA_DEVICE_NONE);
    // The playing details are reset without any callback.
    m.playing = MediaPlaying{};
}
