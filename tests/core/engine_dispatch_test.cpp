/*
 * Drives the protocol engine through EngineFixture: device frames go in through feed or
 * feed_frame, every frame the engine sends lands in sent, and time moves only when a case adds to
 * now or calls ticks. The Dispatch cases cover what incoming frames do to the parameter store, the
 * engine's status bytes, the name tables, scene calls and scene saves. The Senders cases cover the
 * paced queues of requests and values, their repeats and acknowledgements, and the frames sent at
 * once. State carries across calls within a case, so the order of feeds and ticks matters.
 */
#include "engine_fixture.h"

#include "core/params/param_attr.h"

#include <cstring>

using Dispatch = EngineFixture;

TEST_F(Dispatch, RequestAnswerStoresValuesKeepsTheLinkOnlineAndWakes) {
    // An answer to a request is a list of identifier/value pairs; storing them also marks the link
    // online and stamps last_type6 with the injected clock.
    feed_frame(MSG_REQUEST, pairs_payload({{1, 0}, {100, 1234}}));
    EXPECT_EQ(param_get(*store, 100), 1234);
    EXPECT_TRUE(engine->link_online);
    EXPECT_EQ(engine->last_type6, now);
    EXPECT_EQ(ev.wakes, 1);
    // No wake while values wait to be sent: they go first.
    param_set(*store, 200, 5);
    // Identifier 200 now waits in the send queue, so this answer is stored without a further wake
    // and ev.wakes stays at 1.
    feed_frame(MSG_REQUEST, pairs_payload({{1, 0}}));
    EXPECT_EQ(ev.wakes, 1);
}

TEST_F(Dispatch, SerialProbeIsAnsweredOnlyOnTheSerialLink) {
    const Bytes probe = {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC5};
    // SetUp left the link in LINK_NONE, where the probe gets no answer.
    feed(probe);
    EXPECT_TRUE(sent.empty());
    link->mode = LINK_SERIAL; // not opened: the tap still sees the answer
    feed(probe);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x80, 0x07, 0x06, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x13}));
}

TEST_F(Dispatch, ChangesAreEchoedStoredAndReported) {
    const Bytes f = make_frame(MSG_CHANGES, pairs_payload({{ID_SCENE_NUMBER, 3}, {300, 77}}));
    // The echo is the whole frame as received, and it is the only frame sent.
    feed(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], f);
    EXPECT_EQ(param_get(*store, 300), 77);
    // Both identifiers reach the store's reported hook with origin 1, and the scene number among
    // them also fires scene_changed once.
    EXPECT_EQ(ev.reported, (std::vector<std::pair<ParamId, int>>{{ID_SCENE_NUMBER, 1}, {300, 1}}));
    EXPECT_EQ(ev.log, std::vector<std::string>{"scene changed"});
}

TEST_F(Dispatch, AcknowledgementEndsOnlyTheCurrentValue) {
    param_set(*store, 400, 10);
    param_set(*store, 401, 11);
    // An acknowledgement ends a queued write only when its value matches the one last set: 401 is
    // acknowledged with 9 while 11 waits, so it stays queued.
    feed_frame(MSG_VALUES, pairs_payload({{400, 10}, {401, 9}}));
    EXPECT_FALSE(queue_has(store->sends, 400));
    EXPECT_TRUE(queue_has(store->sends, 401));
}

// A whole batch acknowledged while more waits: the next batch leaves in the
// same pass instead of a period later; a single change keeps its pace.
TEST_F(Dispatch, AWholeBatchAcknowledgedLetsTheNextOneGoAtOnce) {
    // Three batches' worth of writes, so one batch is still waiting after the second goes out.
    for (unsigned id = 300; id < 300 + 3 * PARAM_BATCH_MAX; ++id)
        param_set(*store, id, 1);
    backend_tick(*engine);
    ASSERT_EQ(sent_of(MSG_VALUES).size(), 1u);
    const Bytes first = sent_of(MSG_VALUES)[0];
    // A sent frame holds its payload between three leading and two trailing bytes; feeding that
    // payload back acknowledges every pair of the first batch.
    feed_frame(MSG_VALUES, Bytes(first.begin() + 3, first.end() - 2)); // echoed as it came
    backend_tick(*engine);                                             // the clock has not moved
    // With the first batch wholly acknowledged, the second goes out although the clock has not
    // moved, and the main loop has been woken.
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 2u);
    EXPECT_GT(ev.wakes, 0);

    sent.clear();
    // Move well past any pacing, then acknowledge everything left so that only 900 and 901 wait.
    now += 1000;
    for (unsigned id = 300; id < 300 + 3 * PARAM_BATCH_MAX; ++id)
        param_acknowledge(*store, id, 1);
    param_set(*store, 900, 5);
    param_set(*store, 901, 5);
    backend_tick(*engine);
    ASSERT_EQ(sent_of(MSG_VALUES).size(), 1u);
    // The frame just sent is only partly acknowledged, so the next pass at the same time sends
    // nothing new.
    feed_frame(MSG_VALUES, pairs_payload({{900, 5}}));
    backend_tick(*engine);
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 1u);
}

TEST_F(Dispatch, LastIdentifierAndSurfaceLockAreNotedBeforeThePagesHear) {
    // The surface lock value reaches its hook, PARAM_LAST marks the read as done in
    // STATUS_READ_DONE, and the analyser ends up suppressed.
    feed_frame(MSG_REQUEST, pairs_payload({{ID_SURFACE_LOCK, 1}, {PARAM_LAST, 0}}));
    EXPECT_EQ(ev.log, std::vector<std::string>{"lock 1"});
    EXPECT_EQ(engine->status[STATUS_READ_DONE], 1);
    EXPECT_TRUE(param_analyser_suppressed(*store));
}

TEST_F(Dispatch, NamesAreCutTo31CharactersAndEndTheirRequests) {
    // Queue requests for every scene and channel name, so the answers below have requests to end.
    request_scene_names(*engine);
    request_channel_names(*engine);
    const std::string long_name(40, 'n');
    // A name frame is the index byte followed by the text; 40 characters arrive for scene 5.
    Bytes p = {5};
    p.insert(p.end(), long_name.begin(), long_name.end());
    feed_frame(MSG_SCENE_NAME, p);
    EXPECT_EQ(std::string(scene_name(*engine, 5)), std::string(31, 'n'));
    EXPECT_FALSE(queue_has(engine->scene_name_requests, 5));
    // Text ends at the first zero byte, so the x after it is not part of channel 7's name.
    feed_frame(MSG_CHANNEL_NAME, {7, 'K', 'i', 'c', 'k', 0, 'x'});
    EXPECT_STREQ(custom_channel_name(*engine, 7), "Kick");
    EXPECT_FALSE(queue_has(engine->channel_name_requests, 7));
    // Out-of-range numbers are ignored.
    feed_frame(MSG_SCENE_NAME, {17, 'x'});
    feed_frame(MSG_CHANNEL_NAME, {64, 'x'});
    // Only the two accepted names reached their hooks; the out-of-range frames logged nothing.
    EXPECT_EQ(ev.log, (std::vector<std::string>{"text 5 " + std::string(31, 'n'), "name 7 Kick"}));
    // A scene never named keeps its default text, and scene 17, past the range, reads as empty.
    EXPECT_STREQ(scene_name(*engine, 1), "Scene1");
    EXPECT_STREQ(scene_name(*engine, 17), "");
}

TEST_F(Dispatch, AnalyserLevelsStayInsideTheirBytesAndTheFrame) {
    // Start 29, count 5, but only 3 level bytes present.
    feed_frame(MSG_ANALYSER, {29, 5, 0xA1, 0xA2, 0xA3});
    // Only the two levels that fit below the reserved byte are written; 0xA3 would land on
    // status[31] and is dropped.
    EXPECT_EQ(engine->status[29], 0xA1);
    EXPECT_EQ(engine->status[30], 0xA2);
    EXPECT_EQ(engine->status[31], 0); // the scene-call byte is not an analyser level
}

TEST_F(Dispatch, SceneCallIsRepeatedTwiceAndAnsweredOnlyForItsScene) {
    // The call is queued and goes out on the next pass.
    scene_call(*engine, 5);
    ticks(1);
    EXPECT_EQ(sent_of(MSG_SCENE_CALL).size(), 1u);
    ticks(100); // a countdown of 100 passes, then the second transmission
    EXPECT_EQ(sent_of(MSG_SCENE_CALL).size(), 1u);
    ticks(1);
    EXPECT_EQ(sent_of(MSG_SCENE_CALL).size(), 2u);
    EXPECT_TRUE(param_analyser_suppressed(*store));
    // An answer naming another scene leaves the call for scene 5 pending.
    feed_frame(MSG_SCENE_CALL, {3});
    EXPECT_EQ(pending_scene_call(*engine), 5);
    // A write queued before the right answer arrives must be gone afterwards.
    param_set(*store, 500, 1);
    // The matching answer ends the call, sets STATUS_SCENE_CALLED and fires scene_called once. It
    // also drops the waiting write to 500 and queues requests again, identifier 2 among them.
    feed_frame(MSG_SCENE_CALL, {5});
    EXPECT_EQ(pending_scene_call(*engine), 0);
    EXPECT_EQ(engine->status[STATUS_SCENE_CALLED], 1);
    EXPECT_FALSE(queue_has(store->sends, 500));
    EXPECT_TRUE(queue_has(store->requests, 2)); // analyser ids too: the call no longer waits
    EXPECT_EQ(ev.log, std::vector<std::string>{"called 5"});
}

TEST_F(Dispatch, ThirdSceneCallTransmissionEndsTheCall) {
    scene_call(*engine, 2);
    // The first transmission comes at pass 1, the second at pass 102 after a 100-pass countdown,
    // and the third at pass 203. After it the call is no longer pending, so a late answer fires
    // nothing.
    ticks(1 + 101 + 101);
    EXPECT_EQ(sent_of(MSG_SCENE_CALL).size(), 3u);
    EXPECT_EQ(pending_scene_call(*engine), 0);
    feed_frame(MSG_SCENE_CALL, {2});
    EXPECT_TRUE(ev.log.empty());
}

TEST_F(Dispatch, SceneSaveIsRefusedWhilePending) {
    // Only one save may wait: a second call while scene 4 is pending returns false.
    EXPECT_TRUE(scene_save(*engine, 4));
    EXPECT_FALSE(scene_save(*engine, 6));
    ticks(1);
    ASSERT_EQ(sent_of(MSG_SCENE_SAVE).size(), 1u);
    // Byte 3 is the first payload byte, the scene number.
    EXPECT_EQ(sent_of(MSG_SCENE_SAVE)[0][3], 4);
    // An empty answer ends the save and frees the engine for another one.
    feed_frame(MSG_SCENE_SAVE, {});
    EXPECT_EQ(engine->status[STATUS_SCENE_SAVED], 1);
    EXPECT_TRUE(scene_save(*engine, 6));
}

TEST_F(Dispatch, NameWritesCarryTheNameAndEndOnTheirAnswer) {
    set_scene_name(*engine, 3, "Opener");
    set_custom_channel_name(*engine, 10, "Vox");
    ticks(1);
    ASSERT_EQ(sent_of(MSG_SCENE_NAME_WRITE).size(), 1u);
    // Each write carries the index, the name bytes and a closing zero.
    EXPECT_EQ(sent_of(MSG_SCENE_NAME_WRITE)[0],
              make_frame(MSG_SCENE_NAME_WRITE, {3, 'O', 'p', 'e', 'n', 'e', 'r', 0}));
    EXPECT_EQ(sent_of(MSG_CHANNEL_NAME_WRITE)[0],
              make_frame(MSG_CHANNEL_NAME_WRITE, {10, 'V', 'o', 'x', 0}));
    feed_frame(MSG_SCENE_NAME_WRITE, {3});
    feed_frame(MSG_CHANNEL_NAME_WRITE, {10});
    // Once answered, neither write is repeated over 30 more passes.
    ticks(30);
    EXPECT_EQ(sent_of(MSG_SCENE_NAME_WRITE).size(), 1u);
    EXPECT_EQ(sent_of(MSG_CHANNEL_NAME_WRITE).size(), 1u);
}

// The device answers a name write with the index only. A late answer to an
// earlier name, arriving after a rename that has not gone out yet, must not
// end the new write: the device would keep the old name.
TEST_F(Dispatch, ALateAnswerToAnOldNameDoesNotEndTheNewOne) {
    // The same sequence runs for scene names and for channel names.
    for (const bool scene : {true, false}) {
        SCOPED_TRACE(scene ? "scene name" : "channel name");
        sent.clear();
        const std::uint8_t type = scene ? MSG_SCENE_NAME_WRITE : MSG_CHANNEL_NAME_WRITE;
        const auto rename = [&](const char* text) {
            if (scene)
                set_scene_name(*engine, 4, text);
            else
                set_custom_channel_name(*engine, 4, text);
        };
        rename("Old");
        ticks(1);
        // Seven passes in all give two transmissions of Old before any answer arrives.
        ticks(6); // the answer is slow: the old name goes out twice
        ASSERT_EQ(sent_of(type).size(), 2u);
        // This answer ends the write of Old.
        feed_frame(type, {4});
        // New is queued but not yet sent when the next answer, meant for Old's repeat, arrives;
        // that answer must leave New waiting.
        rename("New");
        feed_frame(type, {4}); // the answer to the repeat
        ticks(1);
        ASSERT_EQ(sent_of(type).size(), 3u);
        // Byte 4 follows the three leading bytes and the index byte, so it is the first letter of
        // the name now sent.
        EXPECT_EQ(sent_of(type).back()[4], 'N');
        feed_frame(type, {4});
        ticks(30);
        EXPECT_EQ(sent_of(type).size(), 3u) << "answered once it went out";
    }
}

TEST_F(Dispatch, ALongNameIsCutOnACharacterBoundary) {
    // Eleven three-byte characters are 33 bytes: ten fit in the 31 bytes.
    std::string name;
    for (int i = 0; i < 11; ++i)
        name += "\xE9\xBC\x93"; // U+9F13
    set_custom_channel_name(*engine, 4, name.c_str());
    // The stored name stops after the tenth character at 30 bytes, rather than at byte 31 inside
    // the eleventh character.
    EXPECT_EQ(std::string(custom_channel_name(*engine, 4)), name.substr(0, 30));
    std::vector<std::uint8_t> p{9};
    p.insert(p.end(), name.begin(), name.end());
    // A name arriving from the device for channel 9 is cut the same way.
    feed_frame(MSG_CHANNEL_NAME, p);
    EXPECT_EQ(std::string(custom_channel_name(*engine, 9)), name.substr(0, 30));
}

TEST_F(Dispatch, ThePacedSendersSayWhenTheyFallDue) {
    backend_tick(*engine);
    // After a pass the senders fall due one period later, and the value counts down with the
    // clock.
    EXPECT_EQ(engine_ms_until_paced(*engine), 20);
    now += 7;
    EXPECT_EQ(engine_ms_until_paced(*engine), 13);
    backend_tick(*engine); // too early: the senders keep their time
    EXPECT_EQ(engine_ms_until_paced(*engine), 13);
    now += 13;
    EXPECT_EQ(engine_ms_until_paced(*engine), 0);
    // Overdue senders report 0, never a negative wait.
    now += 500;
    EXPECT_EQ(engine_ms_until_paced(*engine), 0);
    backend_tick(*engine);
    EXPECT_EQ(engine_ms_until_paced(*engine), 20);
}

TEST_F(Dispatch, GarbageAndUnknownTypesLeaveTheEngineWorking) {
    // Stray bytes, an unknown type 200, empty or short payloads of known types, and a changes
    // frame too short for one pair; each feed must still return true.
    feed({0x00, 0x80, 0xFF, 0x12});
    feed_frame(200, {1, 2, 3});
    feed_frame(MSG_TEXT_QUERY, {});
    feed_frame(MSG_WLAN_LIST, {});
    feed_frame(MSG_HANDSHAKE, {0});
    feed_frame(MSG_CHANGES, {1, 2});
    // A well-formed answer afterwards is still stored.
    feed_frame(MSG_REQUEST, pairs_payload({{600, 42}}));
    EXPECT_EQ(param_get(*store, 600), 42);
}

using Senders = EngineFixture;

TEST_F(Senders, FullReRequestGoesOutIn98FramesWithTheLockFirst) {
    // Queue a request for every identifier, then answer each frame as it goes out until the queue
    // drains.
    param_request_all(*store);
    std::vector<bool> seen(PARAM_COUNT);
    int frames = 0;
    // The 200-pass bound ends the loop if the queue never drains.
    for (int i = 0; i < 200 && store->requests.pending; ++i) {
        ticks(1);
        for (const Bytes& f : sent_of(MSG_REQUEST)) {
            ++frames;
            Bytes answer;
            // Identifiers sit two bytes each, high byte first, between the three leading and two
            // trailing bytes of the frame.
            for (std::size_t k = 3; k + 2 < f.size(); k += 2) {
                const unsigned id = static_cast<unsigned>(f[k] << 8 | f[k + 1]);
                EXPECT_FALSE(seen[id]) << id;
                seen[id] = true;
                // The answer gives each identifier the value 0, which ends its request.
                answer.insert(answer.end(), {f[k], f[k + 1], 0, 0});
            }
            // The surface lock identifier heads the very first frame.
            if (frames == 1) {
                EXPECT_EQ((f[3] << 8 | f[4]), ID_SURFACE_LOCK);
            }
            feed_frame(MSG_REQUEST, answer);
        }
        sent.clear();
    }
    // Every identifier was requested exactly once, over 98 frames.
    EXPECT_EQ(frames, 98);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), PARAM_COUNT);
}

TEST_F(Senders, ReadFinishedAsksForNamesAndKeyLockOncePerRead) {
    param_request(*store, PARAM_LAST);
    ticks(1);
    // Answering PARAM_LAST completes a read. Within three passes the engine then asks for the
    // device name and the scene key lock, and queues a channel-name request for 63.
    feed_frame(MSG_REQUEST, pairs_payload({{PARAM_LAST, 0}}));
    sent.clear();
    ticks(3);
    const auto queries = sent_of(MSG_TEXT_QUERY);
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0], make_frame(MSG_TEXT_QUERY, text_payload("DEVNAME=")));
    EXPECT_EQ(queries[1],
              make_frame(MSG_TEXT_QUERY, text_payload("CMD=SCENEKEYLOCK\nSCENEKEYLOCK=\n")));
    EXPECT_TRUE(queue_has(engine->channel_name_requests, 63));
    // Another drained request queue without a new complete read asks nothing.
    param_request(*store, 1);
    ticks(1);
    feed_frame(MSG_REQUEST, pairs_payload({{1, 0}}));
    sent.clear();
    ticks(3);
    EXPECT_TRUE(sent_of(MSG_TEXT_QUERY).empty());
}

TEST_F(Senders, ValueSetTwiceBeforeAPassGoesOutOnceWithTheLatestValue) {
    param_set(*store, 700, 1);
    param_set(*store, 700, 2);
    // Both sets come before one pass, so a single queued write carries the latest value, 2.
    ticks(1);
    const auto values = sent_of(MSG_VALUES);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], make_frame(MSG_VALUES, pairs_payload({{700, 2}})));
    ticks(30); // unacknowledged: four transmissions in all
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 4u);
}

// A write sent at once still waits for its acknowledgement: the paced
// sender repeats it, three more times in all, unless the device answers.
TEST_F(Senders, AValueSentAtOnceIsRepeatedUntilAcknowledged) {
    param_set(*store, 5117, 10);
    // The frame leaves at once, without waiting for a pass, yet the write stays queued for
    // repeats.
    send_value_now(*engine, 5117);
    ASSERT_EQ(sent_of(MSG_VALUES).size(), 1u) << "out before any pass";
    EXPECT_EQ(sent_of(MSG_VALUES)[0], make_frame(MSG_VALUES, pairs_payload({{5117, 10}})));
    ticks(30);
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 4u);
    // After the first transmission and three repeats with no answer, the write is counted as
    // abandoned.
    EXPECT_EQ(store->values_abandoned, 1u);

    sent.clear();
    param_set(*store, 5118, 3);
    send_value_now(*engine, 5118);
    // Acknowledged before any pass, so no repeat follows.
    param_acknowledge(*store, 5118, 3);
    ticks(30);
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 1u) << "acknowledged: never repeated";
    send_value_now(*engine, 5118); // no longer waiting: nothing
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 1u);
}

// Which values were given up is kept per identifier, for whoever watches a
// batch of writes: only the last write counts, and a late acknowledgement of
// that value still counts.
TEST_F(Senders, AGivenUpValueIsMarkedUntilWrittenAgainOrAcknowledgedLate) {
    param_set(*store, 700, 1);
    param_set(*store, 701, 1);
    ticks(1);
    // 701 is acknowledged with the value sent, while 700 gets no answer.
    param_acknowledge(*store, 701, 1);
    ticks(30);
    EXPECT_TRUE(param_given_up(*store, 700));
    EXPECT_FALSE(param_given_up(*store, 701)) << "acknowledged";
    // Acknowledging 700 with a value other than the one written leaves it given up.
    param_acknowledge(*store, 700, 2);
    EXPECT_TRUE(param_given_up(*store, 700)) << "an acknowledgement of another value";
    param_acknowledge(*store, 700, 1);
    EXPECT_FALSE(param_given_up(*store, 700)) << "late, but the value written";

    ticks(1);
    param_set(*store, 702, 5);
    ticks(30);
    ASSERT_TRUE(param_given_up(*store, 702));
    // A new write clears the mark, since the value is on its way again.
    param_set(*store, 702, 6);
    EXPECT_FALSE(param_given_up(*store, 702)) << "written again: on its way";
    // An identifier past the store's range reads as not given up.
    EXPECT_FALSE(param_given_up(*store, PARAM_COUNT));
}

TEST_F(Senders, ImmediateFramesHaveTheirFixedForms) {
    // The identifier and the value each go out as two bytes, high byte first.
    send_pair_now(*engine, 55, 0x55AA);
    request_analyser(*engine);
    send_handshake(*engine);
    request_wlan_scan(*engine);
    // All four frames go out in call order, before any pass.
    EXPECT_EQ(sent, (std::vector<Bytes>{make_frame(MSG_VALUES, {0, 55, 0x55, 0xAA}),
                                        make_frame(MSG_ANALYSER, {0, 31}),
                                        {0x80, 0x04, 0x00, 0x00, 0x25, 0x68},
                                        {0x80, 0x03, 0x38, 0x0A, 0x71}}));
}

TEST_F(Senders, CancelAllDropsNameQueuesToo) {
    param_request_all_with_names(*store);
    EXPECT_TRUE(queue_has(engine->scene_name_requests, 16));
    // Opening the device list cancels value requests and name requests alike, so later passes send
    // nothing.
    engine_set_device_list_open(*engine, true);
    EXPECT_FALSE(queue_has(engine->scene_name_requests, 16));
    EXPECT_FALSE(store->requests.pending);
    ticks(10);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Dispatch, InitialisingAgainKeepsThePageHooks) {
    // A second engine_init on the same store and link.
    engine_init(*engine, *store, *link);
    feed_frame(MSG_CHANGES, pairs_payload({{300, 5}}));
    // The change still reaches the store's reported hook once, with origin 1.
    EXPECT_EQ(ev.reported, (std::vector<std::pair<ParamId, int>>{{300, 1}}));
}

TEST_F(Senders, ReadableDumpShowsEverySentValue) {
    // With print_friendly_writes set, each value sent is also printed to stdout.
    engine->settings.print_friendly_writes = true;
    param_set(*store, 700, 0x1F);
    param_set(*store, 701, 2);
    testing::internal::CaptureStdout();
    ticks(1);
    // Unnamed identifiers print as ID_UNDEF with their number, then the value as four hex digits
    // and in decimal; the ## prefix appears only before the first line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "##  ID_UNDEF(700) --> hex: 001F    dec: 31\n"
                                                      "  ID_UNDEF(701) --> hex: 0002    dec: 2\n");
}
