// Peers that misbehave, over real transports: a foreign device that stays
// chatty after the link went silent, and a serial peer that stops reading.
#include "link_fixture.h"

#include <atomic>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// type-37 frames of 60 pairs, about 4 kB in all
Bytes changes_burst(int frames) {
    Bytes out;
    for (int k = 0; k < frames; ++k) {
        Bytes payload;
        for (int p = 0; p < FRAME_PAIRS_MAX; ++p)
            payload.insert(payload.end(), {0x03, static_cast<std::uint8_t>(p), 0, 1});
        const Bytes f = make_frame(MSG_CHANGES, payload);
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

struct DisabledLink : EngineFixture, ::testing::WithParamInterface<LinkMode> {
    std::atomic<int> wakes{0};
};

const char* mode_name(const ::testing::TestParamInfo<LinkMode>& info) {
    return info.param == LINK_TCP ? "Tcp" : info.param == LINK_UDP ? "Udp" : "Serial";
}

} // namespace

// After a foreign device answered the handshake the link is silent for good;
// whatever that device still sends must not keep the main loop awake (it did
// every 20 ms over TCP, and every 200 us over UDP once the queue was full).
TEST_P(DisabledLink, WakesNobodyWhateverThePeerStillSends) {
    Peer peer(GetParam());
    ASSERT_TRUE(peer.prepare(*link));
    link->wake = {[](void* u) { ++*static_cast<std::atomic<int>*>(u); }, &wakes};
    ASSERT_TRUE(engine_open_link(*engine));
    ASSERT_TRUE(peer.connect(*engine));
    peer.send(make_frame(MSG_HANDSHAKE, {0, 0x12, 0x34, DEVICE_TYPE, 0, 0}));
    ASSERT_TRUE(eventually([&] {
        backend_tick(*engine);
        return engine->identity_failed;
    }));
    ASSERT_EQ(link->mode, LINK_DISABLED);

    // The host keeps running its 20 ms passes for a third of a second while
    // the device goes on talking.
    wakes = 0;
    const Bytes burst = changes_burst(4);
    for (int pass = 0; pass < 16; ++pass) {
        peer.send(burst);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        backend_tick(*engine);
    }
    EXPECT_LE(wakes.load(), 1);
    link_close(*link);
}

INSTANTIATE_TEST_SUITE_P(Transports, DisabledLink,
                         ::testing::Values(LINK_TCP, LINK_UDP, LINK_SERIAL), mode_name);

using SerialPeer = EngineFixture;

// The pseudo-terminal's peer reads nothing while the caller keeps sending
// numbered frames of 255 bytes, far more than the terminal holds. No send may
// hold the caller up; frames that do not fit are not sent at all, so once the
// peer reads again it gets whole frames in order, and the link still works.
TEST_F(SerialPeer, ThatStopsReadingNeverHoldsUpTheCaller) {
    Peer peer(LINK_SERIAL);
    ASSERT_TRUE(peer.prepare(*link));
    ASSERT_TRUE(engine_open_link(*engine));

    constexpr int FRAMES = 1200;
    Bytes payload(FRAME_PAYLOAD_MAX - 1, 0x55);
    auto longest = Clock::duration::zero();
    int sent = 0;
    for (; sent < FRAMES && longest < std::chrono::milliseconds(200); ++sent) {
        be16_put(payload.data(), static_cast<unsigned>(sent));
        const auto t0 = Clock::now();
        frame_send(*engine, MSG_MEDIA_COMMAND, payload.data(), static_cast<int>(payload.size()));
        backend_tick(*engine);
        longest = std::max(longest, Clock::now() - t0);
    }
    EXPECT_EQ(sent, FRAMES);
    EXPECT_LT(longest, std::chrono::milliseconds(50));

    const Bytes got = peer.receive(300);
    const int frame_len = static_cast<int>(payload.size()) + 5;
    ASSERT_EQ(got.size() % static_cast<std::size_t>(frame_len), 0u) << "a frame cut short";
    const int arrived = static_cast<int>(got.size()) / frame_len;
    EXPECT_GT(arrived, 0);
    EXPECT_LT(arrived, FRAMES) << "the terminal should have filled up";
    int previous = -1;
    for (int k = 0; k < arrived; ++k) {
        const std::uint8_t* f = got.data() + k * frame_len;
        ASSERT_TRUE(frame_valid(f, frame_len)) << k;
        const int number = be16_at(f + 3);
        EXPECT_GT(number, previous);
        previous = number;
    }

    send_handshake(*engine);
    EXPECT_EQ(peer.receive(), make_frame(MSG_HANDSHAKE, {0}));
    link_close(*link);
}
