/*
 * Tests the parameter store: a value array with send and request queues kept per identifier.
 * param_set and its variants store a value and queue it, and param_take_values and the request
 * batches empty those queues in passes of at most sixty items, repeating each item until it is
 * acknowledged or its repeats run out. param_apply_frame stores reported values, ends the matching
 * reads and passes the values to the reported hook, but a write still on its way keeps its value.
 * StoreTest supplies the store s, the recorder rec, and take_values and take_requests, each call
 * of which is one pass.
 */
#include "core/params/param_store.h"

#include "core/params/param_attr.h"
#include "store_fixture.h"

#include <algorithm>

namespace {

TEST_F(StoreTest, StartsFromThePresetImageWithNothingQueued) {
    // Input slot 11 starts at 100 in the preset image; identifiers outside the space read 0 from
    // both param_get and param_default.
    EXPECT_EQ(param_get(s, param_id(CH_INPUT, 0, 11)), 100);
    EXPECT_EQ(param_default(s, param_id(CH_INPUT, 0, 11)), 100);
    EXPECT_EQ(param_get(s, 5863), 0);
    EXPECT_EQ(param_default(s, 65535), 0);
    EXPECT_TRUE(take_values().empty());
    EXPECT_TRUE(take_requests().empty());
}

TEST_F(StoreTest, IdentifiersOutsideTheSpaceAreIgnoredByEveryWriter) {
    param_set(s, 5863, 7);
    param_set_linked(s, 6000, 7, true);
    param_store_only(s, 5863, 7);
    param_request(s, 5863);
    // The range is clipped to the space, so only 5860 to 5862 are requested.
    param_request_range(s, 5860, 70000);
    param_apply_reported(s, 5863, 7);
    param_acknowledge(s, 5863, 7);
    EXPECT_TRUE(take_values().empty());
    EXPECT_EQ(take_requests(), (std::vector<ParamId>{5860, 5861, 5862}));
    EXPECT_TRUE(rec.shown.empty());
}

// A queued value goes out in the first pass and then every sixth pass, four
// times in all, unless the device acknowledges it.
TEST_F(StoreTest, QueuedValueRepeatsFourTimesThenStops) {
    param_set(s, 700, 5);
    std::vector<int> sent_in_pass;
    for (int pass = 0; pass < 40; ++pass)
        if (!take_values().empty()) sent_in_pass.push_back(pass);
    EXPECT_EQ(sent_in_pass, (std::vector<int>{0, 6, 12, 18}));
    // pending is clear once the fourth send is used up, even though no acknowledgement ever came.
    EXPECT_FALSE(s.sends.pending);
    EXPECT_EQ(param_get(s, 700), 5); // kept locally
}

TEST_F(StoreTest, SettingTwiceBeforeAPassSendsTheLatestValueOnce) {
    // The second write replaces the queued value instead of adding a second item.
    param_set(s, 700, 5);
    param_set(s, 700, 6);
    ParamPair out[PARAM_BATCH_MAX];
    ASSERT_EQ(param_take_values(s, out), 1);
    EXPECT_EQ(out[0].value, 6);
}

TEST_F(StoreTest, AcknowledgementEndsOnlyTheCurrentValue) {
    param_set(s, 700, 5);
    ASSERT_EQ(take_values().size(), 1u);
    param_set(s, 700, 6);
    param_acknowledge(s, 700, 5); // an older value: the newer keeps going
    // The newer value goes out on the very next pass: a new value restarts the schedule rather
    // than waiting six passes.
    ASSERT_EQ(take_values(), (std::vector<ParamId>{700}));
    // Acknowledging the current value removes the item, so no later pass sends it.
    param_acknowledge(s, 700, 6);
    for (int pass = 0; pass < 30; ++pass)
        EXPECT_TRUE(take_values().empty());
    EXPECT_FALSE(s.sends.pending);
}

TEST_F(StoreTest, ABatchHoldsAtMostSixtyItems) {
    for (ParamId id = 100; id < 250; ++id)
        param_set(s, id, 1);
    ParamPair out[PARAM_BATCH_MAX];
    // Items go out in ascending identifier order, and the batch stops at sixty.
    ASSERT_EQ(param_take_values(s, out), 60);
    EXPECT_EQ(out[0].id, 100);
    EXPECT_EQ(out[59].id, 159);
    // The first sixty now count down and use up the next pass's budget.
    EXPECT_EQ(param_take_values(s, out), 0);
}

TEST_F(StoreTest, SetStoresQueuesAndTellsThePanel) {
    const ParamId level = param_id(CH_INPUT, 3, 12);
    // Without take_over_panel, param_set neither shows the value nor refreshes the panel.
    param_set(s, level, 1100);
    EXPECT_EQ(param_get(s, level), 1100);
    EXPECT_TRUE(rec.shown.empty()) << "param_set alone shows nothing";
    EXPECT_EQ(rec.panel_refreshes, 0);
    EXPECT_TRUE(rec.panel_levels.empty());

    // With take_over_panel each channel write refreshes the panel, but only the level slot 12 also
    // records a panel level.
    s.take_over_panel = true;
    param_set(s, level, 1000);
    param_set(s, param_id(CH_INPUT, 3, 11), 90);
    param_set(s, 2600, 1); // a global: no panel refresh
    EXPECT_EQ(rec.panel_refreshes, 2);
    ASSERT_EQ(rec.panel_levels.size(), 1u);
    EXPECT_EQ(rec.panel_levels[0].id, level);
    EXPECT_EQ(rec.panel_levels[0].value, 1000);

    s.take_over_panel = false;
    // The two store-only writes add one refresh between them and queue nothing, so the sends are
    // the three param_set writes, in ascending order.
    s.local_device_present = true;
    param_store_only(s, param_id(CH_DCA, 0, 236), 5);
    param_store_only(s, param_id(CH_MUTE_GROUP, 0, 244), 1);
    EXPECT_EQ(rec.panel_refreshes, 3);
    EXPECT_EQ(take_values(), (std::vector<ParamId>{param_id(CH_INPUT, 3, 11), level, 2600}));
}

TEST_F(StoreTest, StepStoresOnlyAChangeAndShowsIt) {
    const ParamId pan = param_id(CH_INPUT, 0, 11);
    // The step of 1 raises the stored 100 to 101, which is stored and shown with origin -1.
    EXPECT_EQ(param_step(s, pan, 1, 0), 101);
    EXPECT_EQ(rec.shown, (std::vector<Shown>{{pan, 101, -1}}));
    s.values[pan] = 200;
    rec.shown.clear();
    take_values();
    // At 200 the step leaves the value unchanged, and with no change nothing is shown.
    EXPECT_EQ(param_step(s, pan, 1, 0), 200);
    EXPECT_TRUE(rec.shown.empty());
}

TEST_F(StoreTest, RequestsLeadWithTheLockStateAndEndWhenAnswered) {
    param_request(s, 40);
    param_request(s, 7);
    param_request(s, ID_SURFACE_LOCK);
    // The lock state leads whatever order the requests came in; the rest follow in ascending
    // order.
    EXPECT_EQ(take_requests(), (std::vector<ParamId>{ID_SURFACE_LOCK, 7, 40}));
    // Each pair is a big-endian identifier then a big-endian value; 0x145D is 5213, which was
    // never requested.
    const std::uint8_t answer[] = {0x00, 7, 0x12, 0x34, 0x14, 0x5D, 0, 1}; // 7, 5213
    param_apply_frame(s, answer, 2, 0);
    EXPECT_EQ(param_get(s, 7), 0x1234);
    // Five empty passes, then 40 again: the answered read of 7 is gone and 40 returns on its
    // sixth-pass schedule.
    for (int pass = 0; pass < 5; ++pass)
        EXPECT_TRUE(take_requests().empty());
    EXPECT_EQ(take_requests(), (std::vector<ParamId>{40}));
}

TEST_F(StoreTest, LockStateIsSteppedOncePerPass) {
    param_request(s, ID_SURFACE_LOCK);
    int sent = 0;
    for (int pass = 0; pass < 40; ++pass)
        sent += static_cast<int>(take_requests().size());
    // Over forty passes the lock state goes out four times, then leaves the queue.
    EXPECT_EQ(sent, 4);
    EXPECT_FALSE(s.requests.pending);
}

TEST_F(StoreTest, RequestAllDropsQueuedValuesAndRequestsEverything) {
    param_set(s, 700, 1);
    // Requesting everything also drops the queued write of 700.
    param_request_all(s);
    EXPECT_TRUE(take_values().empty());
    std::vector<ParamId> all;
    for (int pass = 0; pass < 200 && s.requests.pending; ++pass) {
        const std::vector<ParamId> batch = take_requests();
        EXPECT_LE(batch.size(), 60u);
        for (ParamId id : batch) {
            all.push_back(id);
            const std::uint8_t pair[] = {std::uint8_t(id >> 8), std::uint8_t(id), 0, 0};
            // Answering each identifier as soon as it is taken ends its read, so each identifier
            // is sent once and the loop stops when pending clears.
            param_apply_frame(s, pair, 1, 0); // a prompt device answers everything
        }
    }
    EXPECT_EQ(all.size(), static_cast<std::size_t>(PARAM_COUNT));
    EXPECT_EQ(all.front(), ID_SURFACE_LOCK);
    std::sort(all.begin(), all.end());
    // No duplicates and a count of PARAM_COUNT mean every identifier was requested exactly once.
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(rec.name_requests, 0);
    // Only the _with_names variant asks the recorder for names.
    param_request_all_with_names(s);
    EXPECT_EQ(rec.name_requests, 1);
}

// While analyser data is suppressed its identifiers get no request bit, but
// their request state is still reset.
TEST_F(StoreTest, SuppressedAnalyserDataIsLeftOutOfRequests) {
    struct Case {
        bool locked, disable_spectrum;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        rec.suppressed = c.locked;
        s.disable_spectrum = c.disable_spectrum;
        for (unsigned id : {2u, 52u, 2854u, 2879u})
            s.requests.state[id] = 0xC0 | 0x0B;
        param_request_all(s);
        // 30 lies between the analyser bounds and was given no starting state, yet it is checked
        // like the four bound identifiers.
        for (unsigned id : {2u, 30u, 52u, 2854u, 2879u}) {
            EXPECT_FALSE(queue_has(s.requests, static_cast<int>(id))) << id;
            EXPECT_EQ(s.requests.state[id] & 0x3F, SEND_STATE_QUEUED) << id;
        }
        EXPECT_EQ(s.requests.state[2], 0xC0 | SEND_STATE_QUEUED) << "owner bits kept";
        for (unsigned id : {1u, 53u, 2853u, 2880u})
            EXPECT_TRUE(queue_has(s.requests, static_cast<int>(id)));
        // A single request for analyser data is also refused while suppressed.
        param_request(s, 30);
        EXPECT_FALSE(queue_has(s.requests, 30));
    }
    rec.suppressed = false;
    s.disable_spectrum = false;
    // With suppression lifted and the queues cancelled, a request for 30 goes out like any other.
    param_cancel_all(s);
    param_request(s, 30);
    EXPECT_EQ(take_requests(), (std::vector<ParamId>{30}));
}

TEST_F(StoreTest, CancelAllEmptiesEveryQueue) {
    param_set(s, 700, 1);
    param_request_all(s);
    // Cancelling clears both queues and both pending flags, and tells the recorder once.
    param_cancel_all(s);
    EXPECT_TRUE(take_values().empty());
    EXPECT_TRUE(take_requests().empty());
    EXPECT_FALSE(s.sends.pending);
    EXPECT_FALSE(s.requests.pending);
    EXPECT_EQ(rec.queue_cancels, 1);
    // A cancelled request stays cancelled, the lock state's included.
    param_request(s, 7);
    EXPECT_EQ(take_requests(), (std::vector<ParamId>{7}));
}

// Reported values are all stored before the page hears of any of them, in
// frame order, with their origin; analyser data and unknown identifiers are
// stored or skipped but never passed on.
TEST_F(StoreTest, ReportedFramesAreStoredThenPassedOnInOrder) {
    struct Seen {
        ParamStore* store;
        std::vector<std::uint16_t> second_at_first;
        std::vector<Shown> shown;
    } seen{&s, {}, {}};
    s.hooks.user = &seen;
    // The hook reads identifier 900 on every call: seeing 2 at the first call proves the whole
    // frame was stored before any hook ran.
    s.hooks.reported = [](void* u, ParamId id, std::uint16_t v, int origin) {
        Seen* p = static_cast<Seen*>(u);
        p->second_at_first.push_back(param_get(*p->store, 900));
        p->shown.push_back({id, v, origin});
    };
    const std::uint8_t frame[] = {0x03, 0x20, 0x00, 0x01,  // 800 = 1
                                  0x00, 0x05, 0x00, 0x63,  // 5: analyser band
                                  0x17, 0x00, 0x00, 0x09,  // 5888: outside the space
                                  0x03, 0x84, 0x00, 0x02}; // 900 = 2
    // Four pairs with origin 1: the analyser value is stored but not passed on, and 5888 is
    // neither stored nor passed on.
    param_apply_frame(s, frame, 4, 1);
    EXPECT_EQ(param_get(s, 5), 0x63);
    EXPECT_EQ(seen.shown, (std::vector<Shown>{{800, 1, 1}, {900, 2, 1}}));
    EXPECT_EQ(seen.second_at_first, (std::vector<std::uint16_t>{2, 2}));
}

// A read answered before this surface's write arrived, or another
// surface's earlier change, must not replace the write: it would be sent in
// the write's place. Once the write is acknowledged or given up, reports
// count again; the read itself ends either way.
TEST_F(StoreTest, AReportDoesNotReplaceAWriteStillOnItsWay) {
    std::vector<ParamId> heard;
    s.hooks.user = &heard;
    s.hooks.reported = [](void* u, ParamId id, std::uint16_t, int) {
        static_cast<std::vector<ParamId>*>(u)->push_back(id);
    };
    param_request(s, 700);
    // The read of 700 goes out before the write, so its answer can carry the older value.
    ASSERT_EQ(take_requests(), (std::vector<ParamId>{700}));
    param_set(s, 700, 5);
    const std::uint8_t old[] = {0x02, 0xBC, 0x00, 0x01}; // 700 = 1
    // The answer of 1 arrives while the write of 5 is still queued: it ends the read but leaves 5
    // in place.
    param_apply_frame(s, old, 1, 0);
    EXPECT_EQ(param_get(s, 700), 5);
    EXPECT_TRUE(heard.empty()) << "no page hears the stale value";
    for (int pass = 0; pass < 30; ++pass)
        EXPECT_TRUE(take_requests().empty()) << "the read of 700 is answered";
    const std::vector<ParamPair> sent = [&] {
        ParamPair pairs[PARAM_BATCH_MAX];
        const int n = param_take_values(s, pairs);
        return std::vector<ParamPair>(pairs, pairs + n);
    }();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value, 5) << "the write goes as written";
    param_acknowledge(s, 700, 5);
    // After the acknowledgement the same report is stored and passed on.
    param_apply_frame(s, old, 1, 1);
    EXPECT_EQ(param_get(s, 700), 1);
    EXPECT_EQ(heard, (std::vector<ParamId>{700}));
}

TEST_F(StoreTest, SetLinkedSuppressesNotificationsOnRequest) {
    const ParamId level = param_id(CH_INPUT, 2, 12);
    // With false the write is stored and queued but not shown, and notify_suppressed is clear
    // again afterwards.
    param_set_linked(s, level, 1000, false);
    EXPECT_TRUE(rec.shown.empty());
    EXPECT_FALSE(s.notify_suppressed);
    EXPECT_EQ(take_values(), (std::vector<ParamId>{level}));
    param_set_linked(s, level, 1001, true);
    EXPECT_EQ(rec.shown, (std::vector<Shown>{{level, 1001, -1}}));
}

} // namespace
