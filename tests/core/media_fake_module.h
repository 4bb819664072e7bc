// A media module in memory: a folder tree with UTF-16 names that answers the
// engine's list and next-item commands with real item records, cut into
// type-113 chunk frames, and sends a status frame every second. Switches drop,
// hold back or damage answers. Answers and status frames are handed over by
// run(), which also ticks the engine every 20 ms of the test's clock.
#pragma once

#include "core/media/media_commands.h"
#include "core/media/media_engine.h"
#include "core/protocol/frame.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

struct FakeItem {
    std::u16string name;
    bool file;
    int parent;
    std::vector<int> children;
    int same_as = -1; // a folder that is another one under a second name
};

struct FakeFrame {
    std::uint32_t due;
    std::vector<std::uint8_t> bytes;
};

// Identifiers carry a tag in the high byte so that every byte position of
// them is exercised; ROOT is 0.
inline constexpr std::uint32_t FAKE_ID_TAG = 0x5A000000;

struct FakeModule {
    std::vector<FakeItem> items{{u"ROOT", false, -1, {}}};
    std::vector<FakeFrame> out;
    std::uint8_t status[MEDIA_PAYLOAD_SIZE] = {MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK,
                                               MEDIA_STOPPED};
    int listing = -1; // the folder being listed
    int answers = 0;  // answers given so far
    // Switches: drop the next n answers, or every answer from number k on
    // (counted from 0); hold answer number k back by hold_ms; send answer
    // number k twice, again after repeat_ms; damage the checksum of the next
    // n answers; send no status frames.
    int drop = 0;
    int drop_from = -1;
    int hold_answer = -1;
    std::uint32_t hold_ms = 0;
    int repeat_answer = -1;
    std::uint32_t repeat_ms = 0;
    int damage = 0;
    bool silent = false;
    // Answer number k gives the item after the next one instead.
    int skip_answer = -1;
    // "No items" answers leave the identifier 0 instead of naming the folder.
    bool anonymous_empty = false;
    // Every answer takes this long.
    std::uint32_t answer_ms = 0;
    std::uint32_t now = 0;

    static std::uint32_t id_of(int item) { return item == 0 ? 0 : FAKE_ID_TAG | item; }
    static int item_of(std::uint32_t id) { return id == 0 ? 0 : static_cast<int>(id & 0xFFFFFF); }

    int add(int parent, const std::u16string& name, bool file) {
        items.push_back({name, file, parent, {}});
        const int k = static_cast<int>(items.size()) - 1;
        items[static_cast<std::size_t>(parent)].children.push_back(k);
        return k;
    }
    int folder(int parent, const std::u16string& name) { return add(parent, name, false); }
    // A folder that leads back to folder target (a loop on a damaged disk).
    int loop(int parent, const std::u16string& name, int target) {
        const int k = add(parent, name, false);
        items[static_cast<std::size_t>(k)].same_as = target;
        return k;
    }
    int file(int parent, const std::u16string& name) { return add(parent, name, true); }

    void send_frame(const std::uint8_t* bytes, int n, std::uint32_t delay = 0) {
        out.push_back({now + delay, std::vector<std::uint8_t>(bytes, bytes + n)});
    }

    void send_record(const std::uint8_t* rec, int n, std::uint32_t delay) {
        for (int at = 0; at < n; at += MEDIA_CHUNK_MAX) {
            std::uint8_t frame[MEDIA_FRAME_SIZE];
            const int len = media_build_chunk(frame, rec + at, std::min(MEDIA_CHUNK_MAX, n - at));
            send_frame(frame, len, delay);
        }
    }

    void answer(int kind, int index, int item) {
        std::uint8_t rec[MEDIA_RECORD_MAX];
        int n;
        if (kind == MEDIA_KIND_EMPTY) {
            n = media_build_record(rec, kind, 0, 0, anonymous_empty ? 0 : id_of(item), nullptr, 0);
        } else {
            const FakeItem& it = items[static_cast<std::size_t>(item)];
            const auto& siblings = items[static_cast<std::size_t>(it.parent)].children;
            const int flags =
                (it.file ? MEDIA_ITEM_FILE : 0) | MEDIA_ITEM_UTF16 |
                (index + 1 == static_cast<int>(siblings.size()) ? MEDIA_ITEM_LAST : 0);
            std::vector<std::uint8_t> raw;
            for (char16_t c : it.name) {
                raw.push_back(static_cast<std::uint8_t>(c));
                raw.push_back(static_cast<std::uint8_t>(c >> 8));
            }
            const int as = it.same_as >= 0 ? it.same_as : item;
            n = media_build_record(rec, kind, index, flags, id_of(as), raw.data(),
                                   static_cast<int>(raw.size()));
        }
        const int k = answers++;
        if (drop > 0 || (drop_from >= 0 && k >= drop_from)) {
            drop -= drop > 0;
            return;
        }
        if (damage > 0) {
            --damage;
            rec[n - 1] ^= 0x5A;
        }
        send_record(rec, n, answer_ms + (k == hold_answer ? hold_ms : 0));
        if (k == repeat_answer) send_record(rec, n, answer_ms + repeat_ms);
    }

    void list(int folder) {
        listing = folder;
        const auto& c = items[static_cast<std::size_t>(folder)].children;
        if (c.empty())
            answer(MEDIA_KIND_EMPTY, 0, folder);
        else
            answer(MEDIA_KIND_ITEM, 0, c[0]);
    }

    void next_after(int index) {
        if (listing < 0) return;
        const auto& c = items[static_cast<std::size_t>(listing)].children;
        int next = index + 1;
        if (answers == skip_answer) {
            skip_answer = -1;
            ++next;
        }
        if (next < static_cast<int>(c.size()))
            answer(MEDIA_KIND_ITEM, next, c[static_cast<std::size_t>(next)]);
    }

    // A status frame, at the next pass.
    void send_status() {
        if (silent) return;
        std::uint8_t frame[MEDIA_FRAME_SIZE];
        const int len =
            frame_build(frame, sizeof frame, MSG_MEDIA_STATUS, status, MEDIA_PAYLOAD_SIZE);
        send_frame(frame, len);
    }

    // What the engine sends.
    void command(const std::uint8_t* p, int n) {
        if (n == 9 && p[2] == 0xD1 && p[5] == 0xD2 && p[6] == 0x02) {
            const std::uint32_t id = static_cast<std::uint32_t>(p[1]) << 24 |
                                     static_cast<std::uint32_t>(p[0]) << 16 |
                                     static_cast<std::uint32_t>(p[4]) << 8 | p[3];
            const int item = item_of(id);
            if (item < static_cast<int>(items.size()) &&
                !items[static_cast<std::size_t>(item)].file)
                list(item);
        } else if (n == 6 && p[2] == 0xD1 && p[3] == 0x08) {
            next_after(p[0] | p[1] << 8);
        }
    }

    // Hands every frame that is due to the engine and ticks it, every 20 ms
    // for ms milliseconds; a status frame goes out every second.
    void run(MediaEngine& m, std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 20) {
            now += 20;
            if (now % 1000 == 0) send_status();
            std::vector<FakeFrame> later;
            std::vector<FakeFrame> due;
            for (FakeFrame& f : out)
                (f.due <= now ? due : later).push_back(std::move(f));
            out = std::move(later);
            for (const FakeFrame& f : due)
                media_on_frame(m, f.bytes.data(), static_cast<int>(f.bytes.size()), now);
            media_tick(m, now);
        }
    }

    // The files a complete walk reports, as "folder/file" in UTF-8: each
    // folder's files in order, then its folders in order.
    std::vector<std::string> expected_files(int folder = 0, int depth = 0) const;
};

inline std::string fake_utf8(const std::u16string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline std::vector<std::string> FakeModule::expected_files(int folder, int depth) const {
    std::vector<std::string> files;
    const FakeItem& f = items[static_cast<std::size_t>(folder)];
    for (int c : f.children)
        if (items[static_cast<std::size_t>(c)].file)
            files.push_back(fake_utf8(f.name) + "/" +
                            fake_utf8(items[static_cast<std::size_t>(c)].name));
    if (depth < SCAN_DEPTH_MAX)
        for (int c : f.children)
            if (!items[static_cast<std::size_t>(c)].file)
                for (std::string& s : expected_files(c, depth + 1))
                    files.push_back(std::move(s));
    return files;
}
