/*
 * Drives the engine's link supervisor through EngineFixture, with a fake clock and recorded
 * output. An answered heartbeat brings the link up: a handshake and a layer query go out, and a
 * resync is queued fifty passes later. Further tests cover going offline after silence, the
 * disable_resync setting, the heartbeat and status polls, and reopening a TCP link every ten
 * seconds. Each supervision second is fifty engine passes followed by one supervisor tick, so
 * request timing is counted in passes.
 */
#include "engine_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using Supervisor = EngineFixture;

namespace {

void answer_heartbeat(EngineFixture& f) {
    // These tests feed a request frame holding the pair (1, 0) as the device's heartbeat answer.
    f.feed_frame(MSG_REQUEST, pairs_payload({{1, 0}}));
}

// One supervision second: fifty engine passes, then the timer.
void second(EngineFixture& f) {
    // Fifty passes make the one second each supervisor tick covers.
    f.ticks(50);
    link_supervisor_tick(*f.engine);
}

} // namespace

TEST_F(Supervisor, UpEdgeSendsHandshakeAndLayerOnceThenResyncsASecondLater) {
    answer_heartbeat(*this);
    link_supervisor_tick(*engine);
    EXPECT_EQ(ev.online, std::vector<bool>{true});
    EXPECT_EQ(sent_of(MSG_HANDSHAKE).size(), 1u);
    ASSERT_EQ(sent_of(MSG_TEXT_QUERY).size(), 1u);
    EXPECT_EQ(sent_of(MSG_TEXT_QUERY)[0], make_frame(MSG_TEXT_QUERY, text_payload("LAYER=")));
    // After 49 passes nothing is requested yet; the resync for 3000 and the scene name request
    // appear on the 50th.
    ticks(49);
    EXPECT_FALSE(queue_has(store->requests, 3000));
    ticks(1);
    EXPECT_TRUE(queue_has(store->requests, 3000));
    EXPECT_TRUE(queue_has(engine->scene_name_requests, 1));
    answer_heartbeat(*this);
    link_supervisor_tick(*engine);
    // A later heartbeat answer while already online sends no second handshake.
    EXPECT_EQ(sent_of(MSG_HANDSHAKE).size(), 1u);
}

TEST_F(Supervisor, SilentDeviceGoesOfflineOnceAfter5100Ms) {
    answer_heartbeat(*this);
    link_supervisor_tick(*engine);
    for (int s = 0; s < 5; ++s)
        second(*this); // 5000 ms: still online
    EXPECT_EQ(ev.online, std::vector<bool>{true});
    // The sixth silent second takes the link down; the three seconds after it report nothing more.
    second(*this);
    EXPECT_EQ(ev.online, (std::vector<bool>{true, false}));
    for (int s = 0; s < 3; ++s)
        second(*this);
    EXPECT_EQ(ev.online, (std::vector<bool>{true, false}));
}

TEST_F(Supervisor, DisableResyncReRequestsOnlyOnTheFirstUpEdge) {
    engine->settings.disable_resync = true;
    for (int edge = 0; edge < 2; ++edge) {
        answer_heartbeat(*this);
        link_supervisor_tick(*engine);
        ticks(60);
        // 3000 is re-requested only on the first edge, edge 0.
        EXPECT_EQ(queue_has(store->requests, 3000), edge == 0) << edge;
        engine_set_device_list_open(*engine, true); // takes the link down
        link_supervisor_tick(*engine);
        engine_set_device_list_open(*engine, false);
    }
}

TEST_F(Supervisor, HeartbeatAndStatusPollsFollowTheSettings) {
    link_supervisor_tick(*engine);
    EXPECT_TRUE(queue_has(store->requests, ID_HEARTBEAT));
    EXPECT_TRUE(queue_has(store->requests, 5214));
    param_cancel_all(*store);
    // With the request queues cancelled, an open device list plus a present local device means the
    // next tick queues no polls.
    engine_set_device_list_open(*engine, true);
    store->local_device_present = true;
    link_supervisor_tick(*engine);
    EXPECT_FALSE(store->requests.pending);
}

TEST_F(Supervisor, DownTcpLinkIsReopenedEveryTenTicks) {
    // A loopback port with nothing listening.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; nothing listens on it, so every connection attempt
    // fails.
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len);
    link->mode = LINK_TCP;
    link->tcp_port = ntohs(a.sin_port);
    ASSERT_TRUE(engine_open_link(*engine));
    // The link just opened gets its ten seconds too: a device slow to answer
    // the first heartbeat does not lose its fresh connection.
    std::vector<int> reopened_at;
    for (int s = 1; s <= 30; ++s) {
        now += 1000;
        link_supervisor_tick(*engine);
        // changed_ms equal to now marks a reconnect started in this very tick.
        if (link->tcp.state == TCP_CONNECTING && link->tcp.changed_ms == now)
            reopened_at.push_back(s);
    }
    EXPECT_EQ(reopened_at, (std::vector<int>{10, 20, 30}));
    link_close(*link);
    close(probe);
}
