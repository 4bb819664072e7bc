/*
 * Builds the media module's frames from its state and gives each built frame to one or two sending
 * functions. Status and play time each go out as one media-status frame. Item records are laid
 * into a byte buffer by the caller with the record builders, then cut into chunk frames that are
 * sent at once or handed to a delay function. Every function here only reads the module's state.
 */
#include "sim/sim_media_wire.h"

#include "core/protocol/frame.h"

#include <algorithm>

namespace {

// The same frame bytes go to both sending functions, and an unset one is skipped.
void send_payload(const std::uint8_t* payload, const SimMediaSend& to) {
    std::uint8_t f[MEDIA_FRAME_SIZE];
    const int n = frame_build(f, sizeof f, MSG_MEDIA_STATUS, payload, MEDIA_PAYLOAD_SIZE);
    if (to.first) to.first(to.user, f, n);
    if (to.second) to.second(to.user, f, n);
}

// files holds item indices of the disk in play order and current is a place in it, which must lie
// within files; the result is null while no disk is plugged or the disk holds no file.
const SimDiskItem* current_file(const SimMedia& md) {
    if (!md.plugged || md.disk.files.empty()) return nullptr;
    return &md.disk.items[static_cast<std::size_t>(
        md.disk.files[static_cast<std::size_t>(md.current)])];
}

} // namespace

void sim_media_send_status(const SimMedia& md, const SimMediaSend& to) {
    std::uint8_t p[MEDIA_PAYLOAD_SIZE] = {};
    p[0] = md.plugged ? MEDIA_DEVICE_UDISK : MEDIA_DEVICE_NONE;
    p[1] = static_cast<std::uint8_t>(md.source);
    p[2] = static_cast<std::uint8_t>(md.source == MEDIA_SOURCE_DIGITAL ? md.digital_input
                                                                       : md.play_state);
    const SimDiskItem* file = current_file(md);
    // count and number are 0 without a file and are sent low byte first; number is one-based, so
    // place 0 goes out as 1.
    const unsigned count =
        file ? static_cast<unsigned>(std::min<std::size_t>(md.disk.files.size(), 0xFFFF)) : 0;
    const unsigned number = file ? static_cast<unsigned>(md.current + 1) : 0;
    p[5] = static_cast<std::uint8_t>(count);
    p[6] = static_cast<std::uint8_t>(count >> 8);
    p[7] = static_cast<std::uint8_t>(number);
    p[8] = static_cast<std::uint8_t>(number >> 8);
    // A recording's time is used when the recorder is the source, otherwise the file's: 125000 ms
    // gives s = 125, sent as 2 minutes (capped at 255) and 5 seconds.
    const std::uint32_t s = (md.source == MEDIA_SOURCE_RECORDER ? md.recorded : md.position) / 1000;
    p[9] = static_cast<std::uint8_t>(std::min<std::uint32_t>(s / 60, 255));
    p[10] = static_cast<std::uint8_t>(s % 60);
    // Format in the high nibble (1 without a file) and bit 3 for repeat-one: format 2 with repeat
    // gives 0x28.
    p[11] = static_cast<std::uint8_t>((file ? file->format : 1) << 4 | (md.repeat_one ? 8 : 0));
    // For Bluetooth, bytes 10 and 11 are overwritten with pairing and playing, 0 meaning paired
    // and paired-and-playing, in place of the seconds and the format byte.
    if (md.source == MEDIA_SOURCE_BLUETOOTH) {
        p[10] = md.bt_paired ? 0 : 1;
        p[11] = md.bt_paired && md.bt_playing ? 0 : 1;
    }
    send_payload(p, to);
}

void sim_media_send_play_time(const SimMedia& md, const SimMediaSend& to) {
    const SimDiskItem* file = current_file(md);
    if (!file) return;
    // Byte 0 marks the frame as play time. Byte 1 holds only the seconds part of the position,
    // bytes 2 and 3 the file's length as minutes and seconds, and bytes 4 to 7 the file id, high
    // byte first.
    std::uint8_t p[MEDIA_PAYLOAD_SIZE] = {MEDIA_FRAME_PLAY_TIME};
    p[1] = static_cast<std::uint8_t>(md.position / 1000 % 60);
    p[2] = static_cast<std::uint8_t>(file->seconds / 60);
    p[3] = static_cast<std::uint8_t>(file->seconds % 60);
    for (int k = 0; k < 4; ++k)
        p[4 + k] = static_cast<std::uint8_t>(file->id >> (24 - 8 * k));
    send_payload(p, to);
}

int sim_media_item_record(const SimMedia& md, int kind, int item, int index, std::uint8_t* out) {
    const SimDiskItem& it = md.disk.items[static_cast<std::size_t>(item)];
    // Every record is marked UTF-16. An ITEM record also gets LAST when index is the final child
    // of the item's parent, e.g. index 4 of a folder with 5 children.
    int flags = MEDIA_ITEM_UTF16 | (it.file ? MEDIA_ITEM_FILE : 0);
    if (kind == MEDIA_KIND_ITEM) {
        const SimDiskItem& folder = md.disk.items[static_cast<std::size_t>(it.parent)];
        if (index + 1 == static_cast<int>(folder.children.size())) flags |= MEDIA_ITEM_LAST;
    }
    return media_build_record(out, kind, index, flags, it.id, it.name.data(),
                              static_cast<int>(it.name.size()));
}

int sim_media_empty_record(const SimMedia& md, int folder, std::uint8_t* out) {
    // Kind EMPTY at index 0, with no flags and no name, carrying only the folder's id.
    return media_build_record(out, MEDIA_KIND_EMPTY, 0, 0,
                              md.disk.items[static_cast<std::size_t>(folder)].id, nullptr, 0);
}

void sim_media_send_stream(const std::uint8_t* bytes, int n, const SimMediaSend& to) {
    std::uint8_t f[MEDIA_FRAME_SIZE];
    // Cuts the bytes into pieces of at most MEDIA_CHUNK_MAX: two and a half chunks' worth gives
    // three frames, the last one half full, and n of 0 sends nothing.
    for (int at = 0; at < n; at += MEDIA_CHUNK_MAX) {
        const int len = media_build_chunk(f, bytes + at, std::min(MEDIA_CHUNK_MAX, n - at));
        if (to.first) to.first(to.user, f, len);
        if (to.second) to.second(to.user, f, len);
    }
}

void sim_media_send_stream_late(const std::uint8_t* bytes, int n, SimLaterFn later, void* user,
                                int ms) {
    std::uint8_t f[MEDIA_FRAME_SIZE];
    // The one frame buffer is rebuilt for each chunk, so later must keep its own copy of the bytes
    // it is given before the loop goes on.
    for (int at = 0; at < n; at += MEDIA_CHUNK_MAX)
        later(user, f, media_build_chunk(f, bytes + at, std::min(MEDIA_CHUNK_MAX, n - at)), ms);
}
