/*
 * Carries out media-module requests from the control port. osc_media answers status at any time,
 * then refuses commands while not_now gives a reason. It routes source, file and record to their
 * own handlers and maps the remaining transport words through transport to an engine command. It
 * replies "already" when nothing needs sending and "sent" after calling the command. Replies go
 * out on the request's address through the server's send hook.
 */
#include "core/osc/osc_media.h"

#include "core/media/media_commands.h"
#include "core/media/media_owner.h"
#include "core/osc/osc_server.h"

#include <cstring>

namespace {

struct SourceWord {
    const char* word;
    int source;
};
// Maps engine source values to the words status reports; "player" is the USB disk source.
constexpr SourceWord SOURCE_WORDS[] = {
    {"none", MEDIA_SOURCE_NONE},           {"player", MEDIA_SOURCE_UDISK},
    {"recorder", MEDIA_SOURCE_RECORDER},   {"bluetooth", MEDIA_SOURCE_BLUETOOTH},
    {"usb-audio", MEDIA_SOURCE_USB_AUDIO}, {"digital", MEDIA_SOURCE_DIGITAL},
};
// Passed to media_select_digital for the digital source, which the header calls the coaxial input.
constexpr int DIGITAL_COAXIAL = 2;

const char* source_word(int source) {
    for (const SourceWord& w : SOURCE_WORDS)
        if (w.source == source) return w.word;
    return "unknown";
}

const char* state_word(const MediaEngine& md) {
    // Before the module is heard nothing is known, so the state is "none" whatever the engine
    // holds.
    if (!media_playing(md).heard) return "none";
    // Bluetooth keeps its own playing flag and reports only playing or paused.
    if (media_source(md) == MEDIA_SOURCE_BLUETOOTH)
        return media_bt_playing(md) ? "playing" : "paused";
    switch (media_play_state(md)) {
    case MEDIA_STOPPED:
        return "stopped";
    case MEDIA_PLAYING:
        return "playing";
    case MEDIA_PAUSED:
        return "paused";
    case MEDIA_RECORDING:
        return "recording";
    default:
        return "unknown";
    }
}

void answer(OscServer& server, const OscMessage& m, const char* text) {
    osc_message_begin(server.out, m.peer, m.address);
    osc_add_text(server.out, text);
    if (server.hooks.send) server.hooks.send(server.hooks.user, server.out);
}

void status(OscServer& server, const OscMessage& m, const MediaEngine& md) {
    const MediaPlaying& p = media_playing(md);
    // The file fields are filled only for the player and recorder once heard; for other sources
    // they go out as 0 and empty text.
    const bool files = p.heard && (media_source(md) == MEDIA_SOURCE_UDISK ||
                                   media_source(md) == MEDIA_SOURCE_RECORDER);
    osc_message_begin(server.out, m.peer, m.address);
    osc_add_text(server.out, p.heard ? source_word(media_source(md)) : "none");
    osc_add_text(server.out, state_word(md));
    osc_add_int(server.out, files ? p.number : 0);
    osc_add_int(server.out, files ? p.count : 0);
    const OscHooks& h = server.hooks;
    const char* name = media_playing_name(md);
    // When the engine has no name for the playing file, the media_name hook may look one up from
    // the file id.
    if (!*name && h.media_name) name = h.media_name(h.user, p.file);
    osc_add_text(server.out, files ? name : "");
    // Elapsed time is in seconds: 3 minutes 25 seconds gives 205.
    osc_add_int(server.out, files ? p.minutes * 60 + p.seconds : 0);
    osc_add_int(server.out, files ? p.total_s : 0);
    if (server.hooks.send) server.hooks.send(server.hooks.user, server.out);
}

// Why the module takes no command from this surface now, or null.
const char* not_now(const OscServer& server, const MediaEngine& md) {
    // The checks run in this order, so with no mixer the reply names the link before asking
    // whether the module was heard or owned.
    if (!server.engine->link_online) return "no mixer connected";
    if (!media_playing(md).heard) return "the media module has not been heard yet";
    if (!media_owned(*server.store)) return "the media module is used by another client";
    return nullptr;
}

// The command for one action on the module's current source: null when the
// source has no such control, with *already set when nothing needs sending.
const char* transport(OscMediaAction action, const MediaEngine& md,
                      void (**command)(MediaEngine&, std::uint32_t), bool* already) {
    const int source = media_source(md);
    const bool player = source == MEDIA_SOURCE_UDISK, bt = source == MEDIA_SOURCE_BLUETOOTH;
    const bool playing = bt ? media_bt_playing(md) : media_play_state(md) == MEDIA_PLAYING;
    *already = false;
    switch (action) {
    case OSC_MEDIA_PLAY:
        // Bluetooth has a single play/pause toggle, so the already flag stops a play from pausing
        // it, and the reverse for pause.
        if (!player && !bt) return "the source has no transport";
        *already = playing;
        *command = bt ? media_bt_play_pause : media_play;
        return nullptr;
    case OSC_MEDIA_PAUSE:
        if (!player && !bt) return "the source has no transport";
        *already = !playing;
        *command = bt ? media_bt_play_pause : media_pause;
        return nullptr;
    case OSC_MEDIA_STOP:
        // For the recorder, stop ends a recording by toggling, and it counts as already done when
        // nothing is recording.
        if (source == MEDIA_SOURCE_RECORDER) {
            *already = media_play_state(md) != MEDIA_RECORDING;
            *command = media_record_toggle;
            return nullptr;
        }
        if (!player && !bt) return "the source has no transport";
        *already = !playing;
        *command = bt ? media_bt_play_pause : media_pause;
        return nullptr;
    case OSC_MEDIA_NEXT:
    case OSC_MEDIA_PREVIOUS:
        // Next and previous are never already done; each call sends the command.
        if (!player && !bt) return "the source has no transport";
        *command = action == OSC_MEDIA_NEXT ? media_next : media_previous;
        return nullptr;
    default:
        return "unknown media action";
    }
}

void source(OscServer& server, const OscMessage& m, MediaEngine& md, std::uint32_t now) {
    // Only four words are taken: "none" and "usb-audio", though status can report them, cannot be
    // selected here.
    constexpr const char* WANTS = "wants player, recorder, bluetooth or digital";
    if (!osc_args_are(m, "s")) return osc_refuse(server, m, WANTS);
    const char* word = m.args[0].s;
    if (std::strcmp(word, "player") == 0)
        media_select_player(md, now);
    else if (std::strcmp(word, "recorder") == 0)
        media_select_recorder(md, now);
    else if (std::strcmp(word, "bluetooth") == 0)
        media_select_bluetooth(md, now);
    else if (std::strcmp(word, "digital") == 0)
        media_select_digital(md, DIGITAL_COAXIAL, now);
    else
        return osc_refuse(server, m, WANTS);
    answer(server, m, "sent");
}

void play_file(OscServer& server, const OscMessage& m, MediaEngine& md, std::uint32_t now) {
    if (!osc_args_are(m, "s")) return osc_refuse(server, m, "wants the file's path, FOLDER/NAME");
    if (media_source(md) != MEDIA_SOURCE_UDISK)
        return osc_refuse(server, m, "the player is not the source");
    const OscHooks& h = server.hooks;
    std::uint32_t id = 0;
    // The media_file hook turns the FOLDER/NAME path into a file id or gives a reason; without the
    // hook the request is refused.
    const char* why = h.media_file ? h.media_file(h.user, m.args[0].s, &id) : "no play list";
    if (why) return osc_refuse(server, m, why);
    media_play_file(md, id, now);
    answer(server, m, "sent");
}

void record(OscServer& server, const OscMessage& m, MediaEngine& md, std::uint32_t now) {
    const bool start = osc_args_are(m, "s") && std::strcmp(m.args[0].s, "start") == 0;
    if (!start && !(osc_args_are(m, "s") && std::strcmp(m.args[0].s, "stop") == 0))
        return osc_refuse(server, m, "wants start or stop");
    if (media_source(md) != MEDIA_SOURCE_RECORDER)
        return osc_refuse(server, m, "the recorder is not the source");
    // When start matches the current recording state there is nothing to toggle: start while
    // recording, or stop while not recording, answers "already".
    if (start == (media_play_state(md) == MEDIA_RECORDING)) return answer(server, m, "already");
    media_record_toggle(md, now);
    answer(server, m, "sent");
}

} // namespace

void osc_media(OscServer& server, const OscMessage& m, OscMediaAction action, std::uint32_t now) {
    if (!server.media) return osc_refuse(server, m, "no media module");
    MediaEngine& md = *server.media;
    if (action == OSC_MEDIA_STATUS) {
        // Status skips not_now, so it answers while the link is down or another surface owns the
        // module.
        if (!osc_args_are(m, "")) return osc_refuse(server, m, "wants no argument");
        return status(server, m, md);
    }
    if (const char* why = not_now(server, md)) return osc_refuse(server, m, why);
    switch (action) {
    case OSC_MEDIA_SOURCE:
        return source(server, m, md, now);
    case OSC_MEDIA_FILE:
        return play_file(server, m, md, now);
    case OSC_MEDIA_RECORD:
        return record(server, m, md, now);
    default:
        break;
    }
    // The remaining transport words take no argument; transport refuses any action it does not
    // handle.
    if (!osc_args_are(m, "")) return osc_refuse(server, m, "wants no argument");
    void (*command)(MediaEngine&, std::uint32_t) = nullptr;
    bool already = false;
    if (const char* why = transport(action, md, &command, &already))
        return osc_refuse(server, m, why);
    if (already) return answer(server, m, "already");
    // transport sets command whenever it returns null, so command is not null here.
    command(md, now);
    answer(server, m, "sent");
}
