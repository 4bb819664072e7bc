/*
 * Builds the media module's command payloads and hands each to the engine's sink as one payload.
 * The user's commands go through send_muting, which sets mute and mute_since after the send, so
 * media_tick holds back record decoding and scan supervision for MEDIA_MUTE_MS. The scanner's list
 * and next-item queries call send_media_command directly and leave the mute alone.
 * media_send_to_engine is a sink that sends each payload as a MSG_MEDIA_COMMAND frame through the
 * protocol engine.
 */
#include "core/media/media_commands.h"

#include "core/protocol/engine.h"

namespace {

void send_muting(MediaEngine& m, const std::uint8_t* payload, int n, std::uint32_t now) {
    // The mute is set even when the sink has no send function and nothing went out.
    send_media_command(m, payload, n);
    m.mute = true;
    m.mute_since = now;
}

void send_short(MediaEngine& m, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint32_t now) {
    // The third byte picks the command; the first carries its argument where one is used (digital
    // input, cached resume).
    const std::uint8_t payload[3] = {a, b, c};
    send_muting(m, payload, 3, now);
}

// An identifier goes as R9 R8 D1 R11 R10 D2, R8 being its high byte, then
// what to do with it.
void id_payload(std::uint8_t* p, std::uint32_t id, std::uint8_t what) {
    // For example, id 0x12345678 with what 0x01 gives 34 12 D1 78 56 D2 01 00 D0.
    p[0] = static_cast<std::uint8_t>(id >> 16);
    p[1] = static_cast<std::uint8_t>(id >> 24);
    p[2] = 0xD1;
    p[3] = static_cast<std::uint8_t>(id);
    p[4] = static_cast<std::uint8_t>(id >> 8);
    p[5] = 0xD2;
    p[6] = what;
    // The last two bytes are the same for every identifier command.
    p[7] = 0x00;
    p[8] = 0xD0;
}

} // namespace

void send_media_command(MediaEngine& m, const std::uint8_t* payload, int n) {
    // With no send function set, the payload is dropped without notice.
    if (m.sink.send) m.sink.send(m.sink.user, payload, n);
}

void media_select_player(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xA8, now);
}
void media_select_recorder(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xC8, now);
}
void media_select_bluetooth(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xC7, now);
}
void media_select_usb_audio(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xB5, now);
}
void media_select_digital(MediaEngine& m, int input, std::uint32_t now) {
    // input + 1 goes on the wire: 0 (optical) sends 0x01, 2 (coaxial) sends 0x03; the cast keeps
    // the low 8 bits.
    send_short(m, static_cast<std::uint8_t>(input + 1), 0x00, 0xC3, now);
}
void media_play(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xA0, now);
}
void media_pause(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xA1, now);
}
void media_previous(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xA4, now);
}
void media_next(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xA6, now);
}
void media_bt_play_pause(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xA2, now);
}
void media_repeat(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xAA, now);
}
void media_record_toggle(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x00, 0x00, 0xE0, now);
}
void media_resume_cached(MediaEngine& m, std::uint32_t now) {
    send_short(m, 0x05, 0x00, 0xD0, now);
}
void media_play_file(MediaEngine& m, std::uint32_t file, std::uint32_t now) {
    std::uint8_t payload[9];
    id_payload(payload, file, 0x01);
    send_muting(m, payload, 9, now);
}

void media_list_folder(MediaEngine& m, std::uint32_t folder) {
    std::uint8_t payload[9];
    id_payload(payload, folder, 0x02);
    // Not muted, so the record answering the query is decoded on the next tick rather than after
    // MEDIA_MUTE_MS.
    send_media_command(m, payload, 9);
}

void media_next_item(MediaEngine& m, int index) {
    // The index goes low byte first: index 300 gives 2C 01 D1 08 00 D0.
    const std::uint8_t payload[6] = {static_cast<std::uint8_t>(index),
                                     static_cast<std::uint8_t>(index >> 8),
                                     0xD1,
                                     0x08,
                                     0x00,
                                     0xD0};
    send_media_command(m, payload, 6);
}

void media_send_to_engine(void* engine, const std::uint8_t* payload, int n) {
    // user must be the Engine passed in the MediaSink; the cast is not checked.
    frame_send(*static_cast<Engine*>(engine), MSG_MEDIA_COMMAND, payload, n);
}
