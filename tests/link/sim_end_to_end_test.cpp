// The engine against the simulated mixer, over every transport.
#include "sim_process.h"
#include "surface.h"

#include "core/link/local_probe.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// The simulator is started as "unnamed", so the surface must both reach a full read and replace
// that name with the product name it reports.
TEST(SimEndToEnd, TcpSurfaceComesOnlineReadsEverythingAndLearnsTheName) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--name", "unnamed"}));
    Surface s(LINK_TCP, sim.tcp_port);
    ASSERT_TRUE(s.synced());
    EXPECT_TRUE(s.engine->link_online);
    // The device called itself "unnamed": the surface named it and shows the
    // product name.
    ASSERT_TRUE(s.run_until([&] { return !s.device_names.empty(); }));
    EXPECT_EQ(s.device_names[0], "VORNE32");
    // Channel code 0 ends with an empty custom name and no outstanding name request, so the
    // surface fetched the names and stopped asking.
    EXPECT_TRUE(s.run_until([&] {
        return std::string(custom_channel_name(*s.engine, 0)).empty() &&
               !s.engine->channel_name_requests.pending;
    }));
}

// A TCP surface writes and a UDP surface listens; both reach their full read before the write, so
// the listener's value can only come from the mixer's change report.
TEST(SimEndToEnd, WriteOnOneSurfaceReachesTheOtherAsAChange) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    Surface a(LINK_TCP, sim.tcp_port);
    Surface b(LINK_UDP, sim.udp_port);
    ASSERT_TRUE(a.synced());
    ASSERT_TRUE(b.synced());
    const ParamId level = param_id(CH_INPUT, 3, ALIAS_LEVEL);
    param_set_linked(*a.store, level, 777, true);
    // Acknowledged to the writer: the value leaves its queue.
    EXPECT_TRUE(a.run_until([&] { return !queue_has(a.store->sends, level); }));
    EXPECT_TRUE(b.run_until([&] { return param_get(*b.store, level) == 777; }));
    // The listener learned the value as a reported change, not only through a later read.
    EXPECT_FALSE(b.changed_ids.empty());
}

TEST(SimEndToEnd, SceneSavedAndCalledBackRestoresValues) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    Surface s(LINK_TCP, sim.tcp_port);
    ASSERT_TRUE(s.synced());
    const ParamId id = param_id(CH_INPUT, 0, ALIAS_LEVEL);
    param_set(*s.store, id, 1111);
    // The send queue must empty before the save, or the scene could be stored without 1111 in it.
    ASSERT_TRUE(s.run_until([&] { return !s.store->sends.pending; }));
    ASSERT_TRUE(scene_save(*s.engine, 3));
    ASSERT_TRUE(s.run_until([&] { return s.engine->status[STATUS_SCENE_SAVED] == 1; }));
    // A second, different value proves the scene call restores 1111 rather than leaving the last
    // write in place.
    param_set(*s.store, id, 2222);
    ASSERT_TRUE(s.run_until([&] { return !s.store->sends.pending; }));
    scene_call(*s.engine, 3);
    ASSERT_TRUE(s.run_until([&] { return s.engine->status[STATUS_SCENE_CALLED] == 1; }));
    // After the call the surface reads everything again; the value counts only once that read is
    // done.
    EXPECT_TRUE(s.run_until(
        [&] { return s.engine->status[STATUS_READ_DONE] && param_get(*s.store, id) == 1111; }));
    EXPECT_EQ(param_get(*s.store, ID_SCENE_NUMBER), 3);
}

TEST(SimEndToEnd, SerialSurfaceReadsEverythingOverThePseudoTerminal) {
    SimProcess sim;
    // TCP and UDP are turned off, so the pseudo-terminal is the only way to the mixer.
    ASSERT_TRUE(sim.start({"--serial", "--no-tcp", "--no-udp"}));
    ASSERT_FALSE(sim.serial_path.empty());
    Surface s(LINK_SERIAL, 0, sim.serial_path);
    ASSERT_TRUE(s.synced());
}

TEST(SimEndToEnd, LocalProbeFindsTheSimulatorAndNothingElse) {
    SimProcess sim;
    ASSERT_TRUE(sim.start());
    EXPECT_TRUE(probe_local_datacenter(sim.udp_port, free_port(SOCK_DGRAM)));
    EXPECT_TRUE(wait_for_datacenter(sim.udp_port, free_port(SOCK_DGRAM), 10));
    // Once the simulator is stopped the same probe fails, so nothing else on the port could have
    // answered.
    sim.stop();
    EXPECT_FALSE(probe_local_datacenter(sim.udp_port, free_port(SOCK_DGRAM)));
}

// Discovery sent to 127.0.0.255 is answered from 127.0.0.1 with the device
// code, type and name where the device list reads them.
TEST(SimEndToEnd, DiscoveryOnLoopbackIsAnsweredWithTheIdentity) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--name", "Stage left"}));
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(sim.udp_port);
    inet_pton(AF_INET, "127.0.0.255", &to.sin_addr);
    // A fixed discovery request frame, sent to the loopback broadcast address rather than to
    // 127.0.0.1.
    const std::uint8_t request[] = {0x80, 0x04, 0x00, 0x00, 0x25, 0x68};
    sendto(fd, request, sizeof request, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    std::uint8_t answer[256];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n =
        recvfrom(fd, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), &len);
    close(fd);
    ASSERT_TRUE(frame_valid(answer, static_cast<int>(n)));
    EXPECT_EQ(from.sin_addr.s_addr, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(answer[2], MSG_HANDSHAKE);
    // Bytes 4 and 5 hold the big-endian device code, byte 6 the type, and the zero-terminated name
    // starts at byte 8.
    EXPECT_EQ(be16_at(answer + 4), DEVICE_CODE);
    EXPECT_EQ(answer[6], DEVICE_TYPE);
    EXPECT_STREQ(reinterpret_cast<const char*>(answer + 8), "Stage left");
}

TEST(SimEndToEnd, ForeignDeviceEndsAllSending) {
    SimProcess sim;
    // A device type other than the expected one must fail the identity check and disable the link
    // instead of syncing.
    ASSERT_TRUE(sim.start({"--device-type", "28"}));
    Surface s(LINK_TCP, sim.tcp_port);
    ASSERT_TRUE(s.run_until([&] { return s.engine->identity_failed; }));
    EXPECT_EQ(s.link->mode, LINK_DISABLED);
}

// Every third frame the simulator sends is damaged: exactly those frames'
// pairs are lost and every other frame is still found.
TEST(SimEndToEnd, DamagedFramesCostOnlyThemselves) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--corrupt-every", "3"}));
    Surface s(LINK_TCP, sim.tcp_port);
    s.engine->settings.heartbeat_enabled = false; // only the flood travels
    // Flooding only after the connection is up keeps every flood frame on the wire.
    ASSERT_TRUE(s.run_until([&] { return s.link->tcp.state == TCP_CONNECTED; }));
    sim.command("flood 5400 100000"); // 90 frames of 60 pairs
    // Of 90 frames a third (30) are damaged, leaving 60 frames of 60 pairs: 3600 pairs. This wait
    // is bounded and its result is ignored; the check follows.
    s.run_until([&] { return s.changed_ids.size() >= 3600; }, 3000);
    // Running 200 ms more lets any stray extra pair arrive, so a count above 3600 would show.
    s.run_until([] { return false; }, 200); // nothing more may arrive
    EXPECT_EQ(s.changed_ids.size(), 3600u);
}
