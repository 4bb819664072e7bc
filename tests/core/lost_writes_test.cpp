/*
 * Tests how the store keeps a parameter write it gave up on. The lost value is held apart from the
 * value the device reports, and it can be sent again once. A full read turns every write still
 * queued and not acknowledged into a given-up one. A late acknowledgement or a new write of the
 * same parameter clears that state.
 */
#include "store_fixture.h"

namespace {

using LostWrites = StoreTest;

TEST_F(LostWrites, AGivenUpWriteIsKeptAndTheDevicesValueFollows) {
    param_set(s, 300, 1234);
    // Each take_values call hands over what is queued, and the loop runs until nothing is pending,
    // which is the point where the assertions below expect 300 to be given up.
    while (s.sends.pending)
        take_values();
    ASSERT_TRUE(param_given_up(s, 300));
    EXPECT_EQ(param_given_up_count(s), 1);
    EXPECT_EQ(param_lost_value(s, 300), 1234);
    EXPECT_FALSE(param_lost_heard(s, 300));
    EXPECT_EQ(take_requests(), std::vector<ParamId>{300}); // what does the device hold?

    // The device's answer overwrites the shown value and marks the lost one as heard, while 1234
    // stays kept for a resend.
    param_apply_reported(s, 300, 99);
    EXPECT_EQ(s.values[300], 99);
    EXPECT_TRUE(param_lost_heard(s, 300));
    EXPECT_EQ(param_lost_value(s, 300), 1234);

    // Sending again puts 1234 back as the value, queues it, and ends the given-up state, so a
    // second call has nothing to send.
    ASSERT_TRUE(param_send_again(s, 300));
    EXPECT_EQ(s.values[300], 1234);
    EXPECT_EQ(take_values(), std::vector<ParamId>{300});
    EXPECT_FALSE(param_given_up(s, 300));
    EXPECT_FALSE(param_send_again(s, 300));
}

TEST_F(LostWrites, ValuesStillQueuedAtAFullReadAreKeptNotReplacedSilently) {
    param_set(s, 400, 11);
    param_set(s, 401, 12);
    param_set(s, 402, 13);
    // Acknowledged before the full read, so 402 is not counted among the two given up below.
    param_acknowledge(s, 402, 13);
    param_request_all(s); // the reconnect's full read
    EXPECT_EQ(param_pending_count(s), 0);
    EXPECT_EQ(param_given_up_count(s), 2);
    param_apply_reported(s, 400, 500);
    param_apply_reported(s, 401, 501);
    EXPECT_EQ(s.values[400], 500);
    EXPECT_EQ(param_lost_value(s, 400), 11);
    EXPECT_EQ(param_lost_value(s, 401), 12);
    EXPECT_FALSE(param_given_up(s, 402));
    ASSERT_TRUE(param_send_again(s, 401));
    EXPECT_EQ(s.values[401], 12);
    EXPECT_EQ(param_pending_count(s), 1);
    EXPECT_EQ(param_given_up_count(s), 1);
}

TEST_F(LostWrites, ALateAcknowledgementOrANewWriteClearsIt) {
    param_set(s, 500, 7);
    while (s.sends.pending)
        take_values();
    param_acknowledge(s, 500, 7);
    EXPECT_FALSE(param_given_up(s, 500));
    param_set(s, 501, 8);
    while (s.sends.pending)
        take_values();
    param_set(s, 501, 9);
    EXPECT_FALSE(param_given_up(s, 501));
    EXPECT_EQ(param_given_up_count(s), 0);
}

} // namespace
