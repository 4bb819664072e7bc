// Formatting and queueing run on every fader move and every protocol pass:
// they must never touch the heap.
#include "core/history/undo_apply.h"
#include "core/history/undo_history.h"
#include "core/params/param_store.h"
#include "core/params/value_kind.h"
#include "core/params/value_step.h"
#include "core/params/value_text.h"
#include "core/protocol/engine.h"
#include "counting_malloc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Checks the counter itself: a malloc and a 100-character string made with make_unique must count
// at least two allocations, so a counter that never counts cannot let the other tests pass.
TEST(NoAlloc, TheCounterSeesAllocations) {
    alloc_count_start();
    void* p = std::malloc(100);
    auto q = std::make_unique<std::string>(100, 'x');
    const long n = alloc_count_stop();
    // The buffer is freed after counting stops; frees are never counted anyway.
    std::free(p);
    EXPECT_GE(n, 2);
}

TEST(NoAlloc, FormattingEveryKindAllocatesNothing) {
    auto store = std::make_unique<ParamStore>();
    param_store_init(*store);
    const std::uint16_t raws[] = {0,      1,      99,   100,   150,   500,    1200,   1300,  4100,
                                  0x80C4, 0x80C5, 1050, 20000, 20600, 0x807D, 0xC4B0, 0xFFFF};
    long total = 0;
    // Covers kinds 0 to 46 against each raw value. The first call of each pair runs outside the
    // window, so only repeat calls are measured.
    for (unsigned kind = 0; kind <= 46; ++kind) {
        for (std::uint16_t raw : raws) {
            value_text(kind, raw); // warm up lazily initialised state (stdio, locale)
            alloc_count_start();
            value_text(kind, raw);
            value_text_plain(kind, raw);
            value_position(kind, raw);
            value_to_eng(kind, raw);
            total += alloc_count_stop();
        }
    }
    alloc_count_start();
    for (unsigned id = 0; id < PARAM_COUNT; ++id) {
        param_text(*store, id);
        param_text_plain(*store, id);
    }
    total += alloc_count_stop();
    EXPECT_EQ(total, 0);
}

TEST(NoAlloc, QueueingStepsAndSchedulingAllocateNothing) {
    auto store = std::make_unique<ParamStore>();
    ParamStore& s = *store;
    param_store_init(s);
    // Every bit of the input links word and of the first mute group's mask is set before counting,
    // so the linked writes below meet linked channels and a full group.
    s.values[ID_INPUT_LINKS] = 0xFFFF;
    s.values[param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_MASK)] = 0xFFFF;
    // The batch buffers are fixed arrays sized by PARAM_BATCH_MAX, so taking values and requests
    // writes only into memory the test owns.
    ParamPair pairs[PARAM_BATCH_MAX];
    ParamId ids[PARAM_BATCH_MAX];
    alloc_count_start();
    for (unsigned id = 0; id < PARAM_COUNT; ++id) {
        param_set_linked(s, id, 1, true);
        param_step(s, id, 1, 0);
        param_request(s, id);
    }
    param_set_linked(s, param_id(CH_MUTE_GROUP, 0, SLOT_MUTE_GROUP_ON), 1, true);
    param_request_all_with_names(s);
    // Repeated passes take values and requests in batches of at most PARAM_BATCH_MAX.
    for (int pass = 0; pass < 200; ++pass) {
        param_take_values(s, pairs);
        param_take_requests(s, ids);
    }
    const std::uint8_t frame[] = {0, 7, 0, 1, 0x14, 0x5D, 0, 0};
    param_apply_frame(s, frame, 2, 1);
    param_acknowledge(s, 7, 1);
    param_cancel_all(s);
    EXPECT_EQ(alloc_count_stop(), 0);
}

// Every write of this surface is recorded for undo: a full ring and its
// wrap, undo and redo, all in the fixed rings.
TEST(NoAlloc, RecordingUndoAndRedoAllocateNothing) {
    auto store = std::make_unique<ParamStore>();
    auto history = std::make_unique<UndoHistory>();
    ParamStore& s = *store;
    param_store_init(s);
    history_init(*history);
    s.history = history.get();
    alloc_count_start();
    // Three times HISTORY_ENTRIES turns overfill the history so it wraps. Turns alternate the
    // boolean flag, and each turn writes 40 parameters starting at id 63.
    for (int turn = 0; turn < 3 * HISTORY_ENTRIES; ++turn) {
        history_turn(*history, turn % 2 == 0);
        for (unsigned id = 63; id < 63 + 40; ++id)
            param_set_linked(s, id, static_cast<std::uint16_t>(turn), true);
    }
    // Ten undos, then five redos, walk back and forward through the recorded turns.
    for (int k = 0; k < 10; ++k)
        history_undo(*history, s, true, true);
    for (int k = 0; k < 5; ++k)
        history_redo(*history, s, true, true);
    EXPECT_EQ(alloc_count_stop(), 0);
}

// Every protocol pass: frames of every kind received and dispatched, the
// senders, the text replies and the supervision.
TEST(NoAlloc, ProtocolPassesAllocateNothing) {
    auto store = std::make_unique<ParamStore>();
    auto link = std::make_unique<DeviceLink>();
    auto engine = std::make_unique<Engine>();
    param_store_init(*store);
    link->mode = LINK_NONE;
    engine_init(*engine, *store, *link);
    // One buffer holds every frame back to back. n is the filled length, and each add writes at
    // stream + n with only the space that is left.
    std::uint8_t stream[4096];
    int n = 0;
    auto add = [&](std::uint8_t type, const char* payload, int len) {
        n += frame_build(stream + n, static_cast<int>(sizeof stream) - n, type,
                         reinterpret_cast<const std::uint8_t*>(payload), len);
    };
    add(MSG_REQUEST, "\x16\xE6\x00\x01\x00\x01\x00\x00", 8); // 5862 and the heartbeat
    add(MSG_CHANGES, "\x13\x73\x00\x03\x00\x64\x00\x07", 8);
    add(MSG_VALUES, "\x00\x64\x00\x07", 4);
    add(MSG_SCENE_NAME, "\x03Opener", 7);
    add(MSG_CHANNEL_NAME, "\x05Kick", 5);
    add(MSG_TEXT_QUERY, "DEVNAME=unnamed\nFW_VER=1\nSCENEKEYLOCK=ON\nETH_IP=1.2.3.4", 50);
    add(MSG_TEXT_SET, "CMD=CHGPWD\nRESULT=OK", 21);
    add(MSG_WLAN_LIST,
        "\x02"
        "a\0b",
        4);
    add(MSG_ANALYSER, "\x00\x02\x10\x20", 4);
    add(MSG_SCENE_CALL, "\x02", 1);
    std::printf("%s", ""); // warm up standard output
    // The stream is fed once before counting, so first-time work for each frame type happens
    // outside the window.
    engine_feed(*engine, stream, n);
    alloc_count_start();
    std::uint32_t now = 0;
    // The link's clock reads now through its user pointer, so time advances only when the loop
    // adds 20 ms per pass.
    link->clock = {[](void* u) { return *static_cast<std::uint32_t*>(u); }, &now};
    for (int round = 0; round < 3; ++round) {
        param_request_all_with_names(*store);
        scene_call(*engine, 2);
        set_scene_name(*engine, 4, "Encore");
        for (int pass = 0; pass < 300; ++pass) {
            now += 20;
            engine_feed(*engine, stream, n);
            backend_tick(*engine);
            // The supervisor runs on passes 0, 50 and so on up to 250: six times per round.
            if (pass % 50 == 0) link_supervisor_tick(*engine);
        }
    }
    EXPECT_EQ(alloc_count_stop(), 0);
}

} // namespace
