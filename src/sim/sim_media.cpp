/*
 * The simulated media module handles type-114 payloads, updates the SimMedia state held in the
 * mixer and then sends a status frame. There are three payload shapes: nine bytes to list a folder
 * or play a file, six bytes for the next listed item, and three-byte short commands.
 * sim_media_tick advances play and recording time by the elapsed milliseconds. It also moves to
 * the next file when one ends and sends the periodic status and play time. Ownership lives in four
 * mixer words that every surface hears. While silent, nothing is sent, but state still changes.
 */
#include "sim/sim_media.h"

#include "sim/sim_media_wire.h"

#include <cstring>

namespace {

constexpr std::uint8_t CMD_LIST = 0x02;
constexpr std::uint8_t CMD_PLAY_FILE = 0x01;
constexpr std::uint8_t CMD_NEXT_ITEM = 0x08;
constexpr std::uint32_t PLAY_TIME_MS = 1000;

// The first sink is the asking surface and the second is everyone else, so both hear the result.
SimMediaSend all_of(const SimOut& out) {
    return {out.reply, out.others, out.user};
}

bool can_play(const SimMedia& md) {
    return md.plugged && !md.disk.files.empty();
}

// The status at once, and again a full period later.
void tell_status(SimMedia& md, const SimMediaSend& to, std::uint32_t now) {
    // While silent, next_status is left unchanged, so the tick retries every time and the status
    // goes out as soon as silence ends.
    if (md.silent) return;
    sim_media_send_status(md, to);
    md.next_status = now + SIM_MEDIA_STATUS_MS;
}

// The file at place order starts from its beginning; every surface hears
// which one it is.
void go_to(SimMedia& md, int order, const SimMediaSend& to) {
    const int count = static_cast<int>(md.disk.files.size());
    // This wraps in both directions: with 5 files, order -1 gives (-1 % 5 + 5) % 5 = 4, and order
    // 5 gives 0.
    md.current = (order % count + count) % count;
    md.position = 0;
    if (md.silent) return;
    std::uint8_t r[MEDIA_RECORD_MAX + 1];
    const int file = md.disk.files[static_cast<std::size_t>(md.current)];
    sim_media_send_stream(r, sim_media_item_record(md, MEDIA_KIND_PLAYING, file, md.current, r),
                          to);
}

// Only an active recording is stopped; playing or paused states are left alone, and the recorded
// time always restarts.
void stop_recording(SimMedia& md) {
    if (md.play_state == MEDIA_RECORDING) md.play_state = MEDIA_STOPPED;
    md.recorded = 0;
}

void switch_source(SimMedia& md, int source) {
    // Choosing the current source again changes nothing, so play and recording carry on.
    if (source == md.source) return;
    stop_recording(md);
    md.source = source;
    md.play_state = MEDIA_STOPPED;
    md.bt_playing = false;
}

// An item record answering the surface's listing, through the fault switches.
void answer(SimMedia& md, std::uint8_t* record, int n, const SimOut& out) {
    const SimMediaVerdict v = sim_media_fault_verdict(md.faults);
    if (v.drop) return;
    std::uint8_t bytes[MEDIA_RECORD_MAX + 1];
    int len = 0;
    // The buffer is one byte longer than a record so that this extra sync byte fits.
    if (v.false_start) bytes[len++] = MEDIA_RECORD_SYNC;
    std::memcpy(bytes + len, record, static_cast<std::size_t>(n));
    len += n;
    // The damage falls on the last byte of the record that is sent now. The late copy below is the
    // unchanged record.
    if (v.bad_sum) bytes[len - 1] ^= 0x5A;
    // Only the asking surface gets the listing.
    sim_media_send_stream(bytes, len, {out.reply, nullptr, out.user});
    if (v.late_ms > 0 && out.later)
        sim_media_send_stream_late(record, n, out.later, out.user, v.late_ms);
}

// The first item of folder, or its "no items" record carrying its identifier.
void list(SimMedia& md, std::uint32_t id, const SimOut& out) {
    const int folder = sim_disk_find(md.disk, id);
    // An unplugged disk, an unknown identifier or a file gets no answer at all, not even a status.
    if (!md.plugged || folder < 0 || md.disk.items[static_cast<std::size_t>(folder)].file) return;
    // Remembered so that later next-item requests walk this folder's children.
    md.listing = folder;
    std::uint8_t r[MEDIA_RECORD_MAX + 1];
    const auto& children = md.disk.items[static_cast<std::size_t>(folder)].children;
    const int n = children.empty() ? sim_media_empty_record(md, folder, r)
                                   : sim_media_item_record(md, MEDIA_KIND_ITEM, children[0], 0, r);
    answer(md, r, n, out);
}

void next_item(SimMedia& md, int index, const SimOut& out) {
    if (!md.plugged || md.listing < 0) return;
    const auto& children = md.disk.items[static_cast<std::size_t>(md.listing)].children;
    // index is the item the surface already holds: with 3 children, index 2 asks for a fourth and
    // gets nothing.
    if (index + 1 >= static_cast<int>(children.size())) return;
    std::uint8_t r[MEDIA_RECORD_MAX + 1];
    answer(md, r,
           sim_media_item_record(md, MEDIA_KIND_ITEM, children[static_cast<std::size_t>(index + 1)],
                                 index + 1, r),
           out);
}

void play_file(SimMedia& md, std::uint32_t id, const SimMediaSend& to) {
    const int item = sim_disk_find(md.disk, id);
    // Only files play, which also guarantees that the files list is non-empty before go_to divides
    // by its size.
    if (!md.plugged || item < 0 || !md.disk.items[static_cast<std::size_t>(item)].file) return;
    switch_source(md, MEDIA_SOURCE_UDISK);
    md.play_state = MEDIA_PLAYING;
    go_to(md, md.disk.items[static_cast<std::size_t>(item)].order, to);
}

// The three-byte commands; false for one the module does not know.
bool short_command(SimMedia& md, const std::uint8_t* p, const SimMediaSend& to) {
    // Worked out before the switch, so it reflects the source and disk as they were when the
    // command came.
    const bool player = md.source == MEDIA_SOURCE_UDISK && can_play(md);
    switch (p[2]) {
    case 0xA8:
        switch_source(md, MEDIA_SOURCE_UDISK);
        break;
    case 0xC8:
        switch_source(md, MEDIA_SOURCE_RECORDER);
        break;
    case 0xC7:
        switch_source(md, MEDIA_SOURCE_BLUETOOTH);
        break;
    case 0xB5:
        switch_source(md, MEDIA_SOURCE_USB_AUDIO);
        break;
    case 0xC3:
        // Only first bytes 1 and 3 are accepted, giving digital_input 0 or 2.
        if (p[0] != 1 && p[0] != 3) return false;
        switch_source(md, MEDIA_SOURCE_DIGITAL);
        md.digital_input = p[0] - 1;
        break;
    case 0xA0:
        if (player) md.play_state = MEDIA_PLAYING;
        break;
    case 0xA1:
        if (player && md.play_state == MEDIA_PLAYING) md.play_state = MEDIA_PAUSED;
        break;
    case 0xA4:
    case 0xA6:
        // 0xA6 moves one file forward and 0xA4 moves one back, wrapping at either end.
        if (player) go_to(md, md.current + (p[2] == 0xA6 ? 1 : -1), to);
        break;
    case 0xA2:
        if (md.source == MEDIA_SOURCE_BLUETOOTH && md.bt_paired) md.bt_playing = !md.bt_playing;
        break;
    case 0xAA:
        md.repeat_one = !md.repeat_one;
        break;
    case 0xE0:
        if (md.source != MEDIA_SOURCE_RECORDER || !md.plugged) break;
        md.play_state = md.play_state == MEDIA_RECORDING ? MEDIA_STOPPED : MEDIA_RECORDING;
        md.recorded = 0;
        break;
    case 0xD0: // 05 00 D0: go on with the play list the surface holds
        if (p[0] != 0x05) return false;
        if (player) md.play_state = MEDIA_PLAYING;
        break;
    default:
        return false;
    }
    // True means the command was known, and the caller then sends a status.
    return true;
}

bool same_identity(const SimMixer& m, const SimView& v) {
    // Bit 15 of the first word is the owned flag, so only the low 15 bits are compared; the other
    // three words must match exactly.
    if ((m.values[SIM_MEDIA_OWNER] & 0x7FFF) != (v.values[0] & 0x7FFF)) return false;
    for (int k = 1; k < SIM_MEDIA_OWNER_WORDS; ++k)
        if (m.values[SIM_MEDIA_OWNER + k] != v.values[k]) return false;
    return true;
}

bool owned(const SimMixer& m) {
    return (m.values[SIM_MEDIA_OWNER] & 0x8000) != 0;
}

// A null view clears all four words and so frees the module.
void set_owner(SimMixer& m, const SimView* v, const SimMediaSend& to) {
    std::uint16_t ids[SIM_MEDIA_OWNER_WORDS], values[SIM_MEDIA_OWNER_WORDS];
    for (int k = 0; k < SIM_MEDIA_OWNER_WORDS; ++k) {
        ids[k] = static_cast<std::uint16_t>(SIM_MEDIA_OWNER + k);
        values[k] = v ? v->values[k] : 0;
        m.values[ids[k]] = values[k];
    }
    // The flag is set only when there is an owner, and the sent value carries it too.
    if (v) values[0] = m.values[SIM_MEDIA_OWNER] = static_cast<std::uint16_t>(values[0] | 0x8000);
    for (SimSendFn fn : {to.first, to.second})
        if (fn) sim_send_changes(ids, values, SIM_MEDIA_OWNER_WORDS, fn, to.user);
}

} // namespace

// The module starts from default state. A host folder takes precedence over a generated disk, and
// with neither the disk is empty and unplugged.
bool sim_media_init(SimMedia& md, const SimOptions& o, std::string& error) {
    md = SimMedia{};
    md.fitted = o.media;
    if (!o.usb_dir.empty()) {
        if (!sim_disk_load(md.disk, o.usb_dir.c_str(), error)) return false;
        md.plugged = true;
    } else if (o.usb_files > 0) {
        sim_disk_generate(md.disk, o.usb_files);
        md.plugged = true;
    } else {
        sim_disk_clear(md.disk);
    }
    for (int k = 0; k < SIM_MEDIA_FAULT_SWITCHES; ++k)
        md.faults.values[k] = o.media_faults.values[k];
    return true;
}

void sim_media_handle(SimMixer& m, const std::uint8_t* p, int n, std::uint32_t now,
                      const SimOut& out) {
    SimMedia& md = m.media;
    if (!md.fitted || md.silent) return;
    const SimMediaSend to = all_of(out);
    // The identifier's bytes are taken in the order p[1], p[0], p[4], p[3]. For example, p = {34,
    // 12, _, 78, 56} gives 0x12345678.
    const auto id = [&] {
        return static_cast<std::uint32_t>(p[1]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
               static_cast<std::uint32_t>(p[4]) << 8 | p[3];
    };
    if (n == 9 && p[2] == 0xD1 && p[5] == 0xD2 && p[7] == 0 && p[8] == 0xD0) {
        // A listing answers through answer alone and sends no status.
        if (p[6] == CMD_LIST) {
            list(md, id(), out);
            return;
        }
        if (p[6] != CMD_PLAY_FILE) return;
        play_file(md, id(), to);
    } else if (n == 6 && p[2] == 0xD1 && p[3] == CMD_NEXT_ITEM && p[4] == 0 && p[5] == 0xD0) {
        // The item index comes in little-endian: p[0] is the low byte.
        next_item(md, p[1] << 8 | p[0], out);
        return;
    } else if (n != 3 || p[1] != 0 || !short_command(md, p, to)) {
        return;
    }
    tell_status(md, to, now);
}

void sim_media_claim(SimMixer& m, const SimView& v, const SimOut& out) {
    if (!m.media.fitted) return;
    const bool claims = v.values[SIM_MEDIA_CLAIM - SIM_VIEW_FIRST] != 0;
    // A claim while another surface owns the module is ignored. A release counts only from the
    // surface whose identity is stored.
    if (claims && !owned(m))
        set_owner(m, &v, all_of(out));
    else if (!claims && owned(m) && same_identity(m, v))
        set_owner(m, nullptr, all_of(out));
}

void sim_media_forget(SimMixer& m, const SimView& v, SimSendFn everyone, void* user) {
    if (owned(m) && same_identity(m, v)) set_owner(m, nullptr, {everyone, nullptr, user});
}

void sim_media_tick(SimMixer& m, std::uint32_t now, SimSendFn everyone, void* user) {
    SimMedia& md = m.media;
    if (!md.fitted) return;
    const SimMediaSend to{everyone, nullptr, user};
    // The first tick measures nothing, because last_tick is still 0.
    const std::uint32_t step = md.last_tick ? now - md.last_tick : 0;
    md.last_tick = now;
    if (md.silent && static_cast<std::int32_t>(now - md.silent_until) >= 0) md.silent = false;
    if (md.play_state == MEDIA_RECORDING) md.recorded += step;
    if (md.source == MEDIA_SOURCE_UDISK && md.play_state == MEDIA_PLAYING && can_play(md)) {
        md.position += step;
        const SimDiskItem& file = md.disk.items[static_cast<std::size_t>(
            md.disk.files[static_cast<std::size_t>(md.current)])];
        // position is in milliseconds and the length in seconds: a 90-second file ends once
        // position reaches 90000.
        if (md.position >= static_cast<std::uint32_t>(file.seconds) * 1000) {
            // With repeat_one the same file restarts, because go_to sets position back to 0.
            go_to(md, md.current + (md.repeat_one ? 0 : 1), to);
            tell_status(md, to, now);
        }
        if (!md.silent && static_cast<std::int32_t>(now - md.next_play_time) >= 0) {
            sim_media_send_play_time(md, to);
            md.next_play_time = now + PLAY_TIME_MS;
        }
    }
    if (static_cast<std::int32_t>(now - md.next_status) >= 0) tell_status(md, to, now);
}

void sim_media_plug(SimMixer& m, bool in, std::uint32_t now, SimSendFn everyone, void* user) {
    SimMedia& md = m.media;
    md.plugged = in;
    // Any listing in progress ends whether the disk goes in or out.
    md.listing = -1;
    if (!in) {
        // Pulling the disk stops play only while the disk is the source.
        if (md.source == MEDIA_SOURCE_UDISK) md.play_state = MEDIA_STOPPED;
        stop_recording(md);
        md.current = 0;
        md.position = 0;
    }
    tell_status(md, {everyone, nullptr, user}, now);
}

bool sim_media_bt_pair(SimMixer& m, std::uint32_t now, SimSendFn everyone, void* user) {
    SimMedia& md = m.media;
    md.bt_paired = !md.bt_paired;
    md.bt_playing = false;
    tell_status(md, {everyone, nullptr, user}, now);
    return md.bt_paired;
}

void sim_media_silence(SimMixer& m, int seconds, std::uint32_t now) {
    m.media.silent = seconds > 0;
    // With 0 seconds silence ends at once; silent_until is still written but is not used.
    m.media.silent_until = now + static_cast<std::uint32_t>(seconds) * 1000;
}
