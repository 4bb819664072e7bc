// The transports on real loopback sockets and a real pseudo-terminal.
#include "core/link/byte_fifo.h"
#include "core/link/device_link.h"
#include "core/link/local_probe.h"

#include "link_fixture.h"

#include <atomic>

namespace {

// Binds a UDP socket to an ephemeral loopback port, reads the port and closes the socket at once,
// so the port is free when returned but not reserved.
std::uint16_t free_udp_port() {
    return Socket(SOCK_DGRAM).port();
}

// Sends one datagram from fd to the loopback port without checking the result.
void send_to(int fd, std::uint16_t port, const Bytes& b) {
    const sockaddr_in a = loopback_address("127.0.0.1", port);
    sendto(fd, b.data(), b.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
}

} // namespace

// A 1024-byte burst is accepted only up to 1023 bytes, and push returns that count; pop then
// returns those bytes in order and nothing more.
TEST(ByteFifo, KeepsTheFirst1023BytesOfABurst) {
    // Static storage keeps the FIFO off the test's stack.
    static ByteFifo f;
    byte_fifo_reset(f);
    Bytes burst(1024);
    for (int i = 0; i < 1024; ++i)
        burst[i] = static_cast<std::uint8_t>(i * 7);
    EXPECT_EQ(byte_fifo_push(f, burst.data(), 1024), 1023);
    Bytes out(1024);
    EXPECT_EQ(byte_fifo_pop(f, out.data(), 1024), 1023);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1023, burst.begin()));
    EXPECT_EQ(byte_fifo_pop(f, out.data(), 1), 0);
}

TEST(ByteFifo, HandsEveryByteOverInOrderBetweenThreads) {
    // Static, so the producer lambda can reach it without capturing anything.
    static ByteFifo f;
    byte_fifo_reset(f);
    constexpr int TOTAL = 200000;
    std::thread producer([] {
        std::uint8_t b[37];
        // Pushes of 37 bytes and pops of 300 never line up, so chunks straddle each other. Each
        // byte is its position in the stream modulo 256.
        for (int sent = 0; sent < TOTAL;) {
            const int n = std::min<int>(sizeof b, TOTAL - sent);
            for (int i = 0; i < n; ++i)
                b[i] = static_cast<std::uint8_t>(sent + i);
            int done = 0;
            // A push may take fewer bytes than offered when the FIFO is full, so the producer
            // keeps retrying until its chunk is all in.
            while (done < n)
                done += byte_fifo_push(f, b + done, n - done);
            sent += n;
        }
    });
    int got = 0;
    bool in_order = true;
    std::uint8_t out[300];
    // The deadline ends the loop if bytes go missing, so a lost byte shows as a short count rather
    // than a hung test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got < TOTAL && std::chrono::steady_clock::now() < deadline) {
        const int n = byte_fifo_pop(f, out, sizeof out);
        for (int i = 0; i < n; ++i)
            in_order &= out[i] == static_cast<std::uint8_t>(got + i);
        got += n;
    }
    producer.join();
    EXPECT_EQ(got, TOTAL);
    EXPECT_TRUE(in_order);
}

// Puts the link in serial mode on the slave side of a raw pseudo-terminal; the test plays the
// device through master, and wakes counts the link's wake calls.
struct SerialLink : EngineFixture {
    int master = -1;
    std::atomic<int> wakes{0};

    void SetUp() override {
        EngineFixture::SetUp();
        master = open_raw_pty(link->serial_path, sizeof link->serial_path);
        ASSERT_GE(master, 0);
        link->mode = LINK_SERIAL;
        link->wake = {[](void* u) { ++*static_cast<std::atomic<int>*>(u); }, &wakes};
    }
    // Closes the link first, then the master unless a test already closed it and set it to -1.
    void TearDown() override {
        link_close(*link);
        if (master >= 0) close(master);
    }
    // Gathers bytes from the master until at least n have arrived or the two-second wait runs out,
    // so the result may be short.
    Bytes read_master(std::size_t n) {
        Bytes got;
        eventually([&] {
            std::uint8_t b[512];
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 0) > 0) {
                const ssize_t r = read(master, b, sizeof b);
                if (r > 0) got.insert(got.end(), b, b + r);
            }
            return got.size() >= n;
        });
        return got;
    }
};

TEST_F(SerialLink, CarriesFramesBothWays) {
    ASSERT_TRUE(engine_open_link(*engine));
    // A request frame from the device sets parameter 900 to 4321 once backend_tick processes it.
    const Bytes f = make_frame(MSG_REQUEST, pairs_payload({{900, 4321}}));
    ASSERT_EQ(write(master, f.data(), f.size()), static_cast<ssize_t>(f.size()));
    EXPECT_TRUE(eventually([&] {
        backend_tick(*engine);
        return param_get(*store, 900) == 4321;
    }));
    // Bytes arriving on the serial line must have caused at least one wake.
    EXPECT_GT(wakes.load(), 0);
    send_handshake(*engine);
    // The handshake must reach the master as exactly these six bytes.
    EXPECT_EQ(read_master(6), (Bytes{0x80, 0x04, 0x00, 0x00, 0x25, 0x68}));
}

TEST_F(SerialLink, VanishedDeviceStopsTheReaderAndLaterSendsFailSilently) {
    ASSERT_TRUE(engine_open_link(*engine));
    // Closing the master makes the slave side fail, which the reader reports through serial.gone.
    // Sends and ticks afterwards must not stop the test, and closing the link resets its fd to -1.
    close(master);
    master = -1;
    EXPECT_TRUE(eventually([&] { return link->serial.gone.load(); }));
    send_handshake(*engine);
    backend_tick(*engine);
    link_close(*link);
    EXPECT_EQ(link->serial.fd, -1);
}

// A path not under /dev is refused, and so is a /dev path that does not exist.
TEST_F(SerialLink, PathOutsideDevIsRefusedWithoutTouchingTheSystem) {
    std::snprintf(link->serial_path, sizeof link->serial_path, "COM8");
    EXPECT_FALSE(engine_open_link(*engine));
    std::snprintf(link->serial_path, sizeof link->serial_path, "/dev/vorne32-no-such-port");
    EXPECT_FALSE(engine_open_link(*engine));
}

using TcpLinkTest = EngineFixture;

// The ring holds the first part of a frame when a burst larger than its free
// room arrives: every value of the burst must still come through.
TEST_F(TcpLinkTest, BurstBehindAPartialFrameLosesNothing) {
    // The test listens on an ephemeral loopback port, and the link connects out to it.
    Socket server(SOCK_STREAM);
    ASSERT_EQ(listen(server.fd, 1), 0);
    link->mode = LINK_TCP;
    link->tcp_port = server.port();
    ASSERT_TRUE(engine_open_link(*engine));
    const int peer = accept(server.fd, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(eventually([&] {
        backend_tick(*engine);
        return link->tcp.state == TCP_CONNECTED;
    }));

    // Forty MSG_CHANGES frames of 60 pairs each. Every pair is a two-byte id from 1000 upward with
    // the value 0x1234, so the ids run from 1000 to 3399.
    Bytes stream;
    constexpr int FRAMES = 40;
    for (int k = 0; k < FRAMES; ++k) {
        Bytes payload;
        for (int p = 0; p < 60; ++p) {
            const unsigned id = 1000 + 60 * k + p;
            payload.insert(payload.end(), {static_cast<std::uint8_t>(id >> 8),
                                           static_cast<std::uint8_t>(id), 0x12, 0x34});
        }
        const Bytes f = make_frame(MSG_CHANGES, payload);
        stream.insert(stream.end(), f.begin(), f.end());
    }
    // Sending 100 bytes and waiting until the ring holds exactly 100 leaves a partial frame there
    // before the rest of the stream arrives.
    ASSERT_EQ(send(peer, stream.data(), 100, 0), 100);
    ASSERT_TRUE(eventually([&] {
        backend_tick(*engine);
        return frame_ring_count(engine->ring) == 100;
    }));
    ASSERT_EQ(send(peer, stream.data() + 100, stream.size() - 100, 0),
              static_cast<ssize_t>(stream.size() - 100));
    // The last id, 1000 + 60 * 40 - 1 = 3399, is waited for first, and then every id is counted.
    EXPECT_TRUE(eventually([&] {
        backend_tick(*engine);
        return param_get(*store, 1000 + 60 * FRAMES - 1) == 0x1234;
    }));
    int stored = 0;
    for (int id = 1000; id < 1000 + 60 * FRAMES; ++id)
        stored += param_get(*store, id) == 0x1234;
    EXPECT_EQ(stored, 60 * FRAMES);
    close(peer);
}

// The TCP link is polled, so a watcher wakes the main loop when an answer
// waits; it wakes once per pass, not over and over.
TEST_F(TcpLinkTest, WaitingBytesWakeTheMainLoop) {
    Socket server(SOCK_STREAM);
    ASSERT_EQ(listen(server.fd, 1), 0);
    std::atomic<int> wakes{0};
    link->mode = LINK_TCP;
    link->tcp_port = server.port();
    link->wake = {[](void* u) { ++*static_cast<std::atomic<int>*>(u); }, &wakes};
    ASSERT_TRUE(engine_open_link(*engine));
    const int peer = accept(server.fd, nullptr, nullptr);
    ASSERT_TRUE(eventually([&] {
        backend_tick(*engine);
        return link->tcp.state == TCP_CONNECTED;
    }));
    // Wakes counted from here on belong to the one frame sent below.
    const int before = wakes.load();
    const Bytes f = make_frame(MSG_REQUEST, pairs_payload({{960, 9}}));
    ASSERT_EQ(send(peer, f.data(), f.size(), 0), static_cast<ssize_t>(f.size()));
    EXPECT_TRUE(eventually([&] { return wakes.load() > before; }));
    // No backend_tick runs during these 5 ms, so at most one wake may be counted for the waiting
    // bytes.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_LE(wakes.load() - before, 1); // no pass yet: no second wake
    backend_tick(*engine);
    EXPECT_EQ(param_get(*store, 960), 9);
    link_close(*link);
    close(peer);
}

TEST_F(TcpLinkTest, RefusedConnectionIsRetried5001MsLater) {
    // The temporary Socket is destroyed at the end of the statement, so the port is known but
    // nothing listens on it.
    const std::uint16_t port = Socket(SOCK_STREAM).port(); // closed again: nothing listens
    link->mode = LINK_TCP;
    link->tcp_port = port;
    engine_open_link(*engine);
    ASSERT_TRUE(eventually([&] {
        backend_tick(*engine);
        return link->tcp.state == TCP_CLOSED;
    }));
    // changed_ms holds the time the connection failed; the test then moves now to place ticks just
    // before and just after the retry delay.
    const std::uint32_t failed = link->tcp.changed_ms;
    now = failed + 5000;
    backend_tick(*engine);
    EXPECT_EQ(link->tcp.state, TCP_CLOSED);
    // At 5000 ms after the failure the link stays closed; only at 5001 ms does it start connecting
    // again.
    now = failed + 5001;
    backend_tick(*engine);
    EXPECT_EQ(link->tcp.state, TCP_CONNECTING);
}

using UdpLinkTest = EngineFixture;

TEST_F(UdpLinkTest, TalksOnlyToTheChosenDevice) {
    Socket device(SOCK_DGRAM);
    Socket stranger(SOCK_DGRAM, "127.0.0.2");
    link->mode = LINK_UDP;
    link->udp_port = device.port();
    ASSERT_TRUE(engine_open_link(*engine));
    send_handshake(*engine); // no device chosen yet: dropped
    in_addr lo{};
    inet_pton(AF_INET, "127.0.0.1", &lo);
    link_set_udp_target(*link, lo.s_addr);
    send_handshake(*engine);
    std::uint8_t b[64];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    pollfd p{device.fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    // from records the link's local address and port, which the stranger and the device both send
    // to next.
    ASSERT_EQ(recvfrom(device.fd, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&from), &len), 6);
    EXPECT_EQ(poll(&p, 1, 0), 0); // only one datagram went out

    // The stranger's frame for id 950 is sent first, and the device's frame for 951 follows.
    send_to(stranger.fd, ntohs(from.sin_port), make_frame(MSG_REQUEST, pairs_payload({{950, 1}})));
    const Bytes good = make_frame(MSG_REQUEST, pairs_payload({{951, 2}}));
    sendto(device.fd, good.data(), good.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    EXPECT_TRUE(eventually([&] {
        backend_tick(*engine);
        return param_get(*store, 951) == 2;
    }));
    // Checked only after 951 was applied, with the stranger's datagram sent before it.
    EXPECT_NE(param_get(*store, 950), 1);
}

// Twenty full frames arrive while the main thread is busy: far more than the
// reader's queue holds. They wait in the socket, and every one arrives.
TEST_F(UdpLinkTest, BurstLargerThanTheQueueLosesNothing) {
    Socket device(SOCK_DGRAM);
    link->mode = LINK_UDP;
    link->udp_port = device.port();
    ASSERT_TRUE(engine_open_link(*engine));
    in_addr lo{};
    inet_pton(AF_INET, "127.0.0.1", &lo);
    link_set_udp_target(*link, lo.s_addr);
    send_handshake(*engine); // gives the link its local port
    sockaddr_in surface{};
    socklen_t len = sizeof surface;
    std::uint8_t b[64];
    // surface learns the link's address and port from the handshake datagram.
    ASSERT_EQ(recvfrom(device.fd, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&surface), &len), 6);
    constexpr int FRAMES = 20;
    // Twenty frames with the value 0x0BCD for ids 1000 to 2199 go out with no tick in between.
    for (int k = 0; k < FRAMES; ++k) {
        Bytes payload;
        for (int p = 0; p < 60; ++p) {
            const unsigned id = 1000 + 60 * k + p;
            payload.insert(payload.end(), {static_cast<std::uint8_t>(id >> 8),
                                           static_cast<std::uint8_t>(id), 0x0B, 0xCD});
        }
        const Bytes f = make_frame(MSG_CHANGES, payload);
        sendto(device.fd, f.data(), f.size(), 0, reinterpret_cast<sockaddr*>(&surface), len);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the reader fills its queue
    int stored = 0;
    // The count is redone after every tick, and the EXPECT below reports how many arrived if not
    // all did.
    eventually([&] {
        backend_tick(*engine);
        stored = 0;
        for (int id = 1000; id < 1000 + 60 * FRAMES; ++id)
            stored += param_get(*store, id) == 0x0BCD;
        return stored == 60 * FRAMES;
    });
    EXPECT_EQ(stored, 60 * FRAMES);
}

// In each case a responder answers up to three probe datagrams with the case's bytes, or with
// nothing; only the well-formed frame may count as found.
TEST(LocalProbe, CountsOnlyAWholeValidAnswer) {
    struct Case {
        const char* name;
        Bytes answer;
        bool found;
    } cases[] = {
        {"valid", make_frame(MSG_REQUEST, pairs_payload({{0, 0}})), true},
        {"wrong CRC", {0x80, 0x05, 0x06, 0x00, 0x00, 0x13, 0xC6}, false},
        {"shorter than declared", {0x80, 0x07, 0x06, 0x00, 0x00, 0x13, 0xC5}, false},
        {"silence", {}, false},
    };
    for (const Case& c : cases) {
        Socket server(SOCK_DGRAM);
        const std::uint16_t local = free_udp_port();
        std::thread responder([&] {
            for (int i = 0; i < 3; ++i) {
                pollfd p{server.fd, POLLIN, 0};
                // The responder gives up after 500 ms without a datagram, so join does not wait
                // long when the probe sends fewer than three.
                if (poll(&p, 1, 500) <= 0) return;
                std::uint8_t b[16];
                sockaddr_in from{};
                socklen_t len = sizeof from;
                recvfrom(server.fd, b, sizeof b, 0, reinterpret_cast<sockaddr*>(&from), &len);
                if (!c.answer.empty())
                    sendto(server.fd, c.answer.data(), c.answer.size(), 0,
                           reinterpret_cast<sockaddr*>(&from), len);
            }
        });
        EXPECT_EQ(probe_local_datacenter(server.port(), local), c.found) << c.name;
        responder.join();
    }
}
