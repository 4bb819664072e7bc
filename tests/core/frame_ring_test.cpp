/*
 * Checks frame building and the receive ring. make_frame and frame_build produce complete frames
 * with a CRC, frame_ring_write queues received bytes, and extract_frame scans the ring for the
 * next frame whose length and CRC check out and copies it out. extract_all feeds a stream in
 * chunks and drains frames after every chunk, so each test also covers frames split across writes.
 * hex_dump prints a frame as one text line.
 */
#include "core/protocol/frame.h"
#include "core/protocol/frame_ring.h"
#include "core/protocol/hex_dump.h"
#include "core/util/crc16.h"

#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Everything extract_frame finds in bytes fed in the given chunk sizes.
std::vector<Bytes> extract_all(const Bytes& bytes, int capacity = FRAME_MAX, int chunk = 1 << 20) {
    FrameRing r;
    frame_ring_reset(r);
    std::vector<Bytes> found;
    std::uint8_t out[FRAME_MAX];
    for (std::size_t at = 0; at < bytes.size();) {
        // Each chunk is capped by the ring's free space, so the write below must succeed; with the
        // default chunk a short stream goes in whole.
        const int n = static_cast<int>(
            std::min<std::size_t>({static_cast<std::size_t>(chunk), bytes.size() - at,
                                   static_cast<std::size_t>(frame_ring_free(r))}));
        EXPECT_TRUE(frame_ring_write(r, bytes.data() + at, n));
        at += static_cast<std::size_t>(n);
        // Drains without resync and then with it. A positive length is a frame, a negative one is
        // a dropped frame and is skipped, and zero ends the loop.
        for (bool resync : {false, true}) {
            int len;
            while ((len = extract_frame(r, out, capacity, resync)) != 0)
                if (len > 0) found.emplace_back(out, out + len);
        }
    }
    return found;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST(Frame, BuildsTheFixedFramesOfTheProtocol) {
    EXPECT_EQ(make_frame(MSG_REQUEST, {0, 0}), (Bytes{0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5}));
    EXPECT_EQ(make_frame(MSG_HANDSHAKE, {0}), (Bytes{0x80, 0x04, 0x00, 0x00, 0x25, 0x68}));
    EXPECT_EQ(make_frame(MSG_WLAN_LIST, {}), (Bytes{0x80, 0x03, 0x38, 0x0A, 0x71}));
    std::uint8_t out[FRAME_MAX];
    const std::uint8_t payload[FRAME_PAYLOAD_MAX + 1] = {};
    // A full payload fills exactly FRAME_MAX bytes, and one byte more returns 0. A 6-byte payload
    // needs 11 bytes with the 5 that the fixed frames above add, so an output of 10 also returns
    // 0.
    EXPECT_EQ(frame_build(out, sizeof out, 3, payload, FRAME_PAYLOAD_MAX), FRAME_MAX);
    EXPECT_EQ(frame_build(out, sizeof out, 3, payload, FRAME_PAYLOAD_MAX + 1), 0);
    EXPECT_EQ(frame_build(out, 10, 3, payload, 6), 0);
}

TEST(FrameRing, FindsEveryValidFrameWhateverSurroundsIt) {
    const Bytes a = make_frame(MSG_CHANGES, pairs_payload({{100, 7}}));
    const Bytes b = make_frame(MSG_REQUEST, pairs_payload({{5862, 1}, {3, 4}}));
    Bytes bad_crc = a;
    bad_crc.back() ^= 1;
    const Bytes truncated(a.begin(), a.begin() + 6);
    // A length of 2 with a CRC that matches: no room for a type byte.
    Bytes short_len = {0x80, 0x02, 0, 0};
    // The CRC over the first two bytes is stored high byte first, so the frame passes the CRC
    // check and only its length can reject it.
    const std::uint16_t crc = crc16_modbus(short_len.data(), 2);
    short_len[2] = static_cast<std::uint8_t>(crc >> 8);
    short_len[3] = static_cast<std::uint8_t>(crc);
    struct Case {
        const char* name;
        Bytes stream;
        std::vector<Bytes> frames;
    } cases[] = {
        {"garbage before", cat({{1, 2, 3, 0x7F}, a}), {a}},
        {"back to back", cat({a, b, a}), {a, b, a}},
        {"wrong CRC then valid", cat({bad_crc, b}), {b}},
        {"truncated then valid", cat({truncated, b}), {b}},
        {"false marker inside garbage", cat({{0x80, 0xFF, 0x80}, b}), {b}},
        {"length below 3", cat({short_len, a}), {a}},
        {"length beyond any frame", cat({{0x80, 0xFF}, a, b, a, b}), {a, b, a, b}},
        {"marker only at the end", cat({a, {0x80}}), {a}},
    };
    // Every case runs in chunks of 1, 3 and the whole stream, so the result must not depend on
    // where writes split a frame.
    for (const Case& c : cases) {
        for (int chunk : {1, 3, 1 << 20}) {
            EXPECT_EQ(extract_all(c.stream, FRAME_MAX, chunk), c.frames)
                << c.name << ", chunks of " << chunk;
        }
    }
}

TEST(FrameRing, DropsAFrameTooLongForTheOutputAndFindsTheNext) {
    const Bytes big = make_frame(MSG_CHANGES, Bytes(200, 1));
    const Bytes small = make_frame(MSG_CHANGES, pairs_payload({{9, 9}}));
    FrameRing r;
    frame_ring_reset(r);
    const Bytes all = cat({big, small});
    ASSERT_TRUE(frame_ring_write(r, all.data(), static_cast<int>(all.size())));
    std::uint8_t out[64];
    // out holds 64 bytes, too few for the 200-byte payload. The big frame is dropped with -1, and
    // the small one behind it still comes out, emptying the ring.
    EXPECT_EQ(extract_frame(r, out, sizeof out, false), -1);
    EXPECT_EQ(extract_frame(r, out, sizeof out, false), static_cast<int>(small.size()));
    EXPECT_EQ(frame_ring_count(r), 0);
}

TEST(FrameRing, RefusesAWriteThatDoesNotFitAndWrapsAround) {
    FrameRing r;
    frame_ring_reset(r);
    const Bytes filler(1000, 0);
    // After 1000 bytes fewer than 25 are free, so the second write is refused whole rather than
    // cut.
    ASSERT_TRUE(frame_ring_write(r, filler.data(), 1000));
    EXPECT_FALSE(frame_ring_write(r, filler.data(), 25));
    // Discarding moves the read position to 1000, so the next frame begins near the end of the
    // storage and wraps.
    frame_ring_discard(r, 1000);
    // Frames that straddle the end of the storage come out whole.
    const Bytes f = make_frame(MSG_CHANGES, pairs_payload({{1, 2}, {3, 4}, {5, 6}}));
    ASSERT_TRUE(frame_ring_write(r, f.data(), static_cast<int>(f.size())));
    std::uint8_t out[FRAME_MAX];
    ASSERT_EQ(extract_frame(r, out, sizeof out, false), static_cast<int>(f.size()));
    EXPECT_EQ(Bytes(out, out + f.size()), f);
}

TEST(FrameRing, RandomNoiseNeverHidesTheFramesAroundIt) {
    // A fixed seed keeps all 200 rounds reproducible.
    std::mt19937 rng(1234);
    for (int round = 0; round < 200; ++round) {
        Bytes stream;
        std::vector<Bytes> frames;
        for (int k = 0; k < 6; ++k) {
            // Noise free of start markers, so no frame can hide behind a
            // false candidate that swallows it.
            const int noise = static_cast<int>(rng() % 12);
            for (int i = 0; i < noise; ++i)
                stream.push_back(static_cast<std::uint8_t>(rng() % 0x80));
            Bytes payload(rng() % 40, 0);
            for (auto& b : payload)
                b = static_cast<std::uint8_t>(rng());
            // The type byte is random too, so extraction cannot depend on known message types.
            frames.push_back(make_frame(static_cast<std::uint8_t>(rng()), payload));
            stream.insert(stream.end(), frames.back().begin(), frames.back().end());
        }
        EXPECT_EQ(extract_all(stream, FRAME_MAX, 1 + static_cast<int>(rng() % 50)), frames);
    }
}

TEST(HexDump, PrintsPrefixBytesAndTick) {
    char text[128] = {};
    // The size is one less than the buffer, so the zero-filled last byte always ends the string.
    std::FILE* f = fmemopen(text, sizeof text - 1, "w");
    const Bytes handshake = make_frame(MSG_HANDSHAKE, {0});
    DumpMask mask;
    hex_dump(f, "S: ", handshake.data(), static_cast<int>(handshake.size()), 4242, mask);
    std::fclose(f);
    // The expected line is the prefix, the frame bytes as uppercase hex without spaces, then "ts:"
    // and the tick.
    EXPECT_STREQ(text, "S: 800400002568 ts: 4242\n");
}
