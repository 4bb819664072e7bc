// Passwords and Wi-Fi keys never reach the traffic dumps.
#include "core/protocol/hex_dump.h"

#include "console_capture.h"
#include "link_fixture.h"

#include <cstdio>
#include <string>

namespace {

std::string hex_of(const std::string& text) {
    std::string out;
    char two[3];
    for (unsigned char c : text) {
        std::snprintf(two, sizeof two, "%02X", c);
        out += two;
    }
    return out;
}

// The dump of the blocks, one "R: " line each, read back as one text: the
// shown bytes as they were, every hidden byte as '#'.
std::string shown_by_dump(const std::vector<Bytes>& blocks) {
    std::FILE* f = std::tmpfile();
    DumpMask mask;
    for (const Bytes& b : blocks)
        hex_dump(f, "R: ", b.data(), static_cast<int>(b.size()), 7, mask);
    const std::string dump = capture(f);
    std::fclose(f);
    std::string shown;
    for (std::size_t at = 0; at < dump.size();) {
        const std::size_t end = dump.find(" ts: 7\n", at);
        for (std::size_t i = at + 3; i + 1 < end; i += 2)
            shown +=
                dump[i] == '*' ? '#' : static_cast<char>(std::stoi(dump.substr(i, 2), nullptr, 16));
        at = end + 7;
    }
    return shown;
}

// A frame as text, with the CRC written as "##" when it is to be hidden.
std::string framed(std::uint8_t type, const std::string& text, const char* crc = nullptr) {
    const Bytes f = make_frame(type, text_payload(text));
    std::string s(f.begin(), f.end());
    if (crc) s.replace(s.size() - 2, 2, crc);
    return s;
}

std::string masked(const std::string& text, char from, char to) {
    std::string s = text;
    for (char& c : s)
        if (c == from) c = to;
    return s;
}

} // namespace

// The text is written with '#' where a secret value stands and '%' where a
// carriage return inside one stands; the dump must hide exactly those bytes
// (an 'x' or a CR on the wire), and the CRC of a frame that held one.
TEST(DumpMask, HidesSecretValuesAndTheirFramesCrc) {
    const struct {
        std::uint8_t type;
        const char* text;
    } cases[] = {
        {MSG_TEXT_SET, "CMD=CHGPWD\nPWD=####\nNEWPWD=#####"},
        {MSG_TEXT_SET, "CMD=CHGLOCK\nPWD=########\nLOCK=ON"},
        {MSG_TEXT_SET, "WIFI_MODE=sta\nSTA_SSID=home\nSTA_KEY=#########\n"},
        {MSG_TEXT_QUERY, " AP_SSID = stage \r\n AP_KEY =#####%\n"},
        {MSG_TEXT_SET, "PWD=##%###\nLOCK=ON"}, // all of the line, not up to the CR
        {MSG_TEXT_SET, "ADMIN_PASSWORD=######\nWPA_PSK=#####\nAPI_SECRET=##\nPASS=#"},
        {MSG_TEXT_SET, "ETH_KEY=####"}, // a later key named like a secret
        {MSG_TEXT_SET, "pwd=###\n"},
        {MSG_TEXT_QUERY, "AP_SSID=\nAP_KEY=\nSTA_SSID=\nSTA_KEY=\n"}, // asks only
        {MSG_TEXT_SET, "CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON"},
        {MSG_TEXT_SET, "DEVNAME=KEYBOARD"},
    };
    for (const auto& c : cases) {
        const std::string wire = masked(masked(c.text, '#', 'x'), '%', '\r');
        const bool secret = wire != c.text;
        const std::string frame = framed(c.type, wire);
        std::string expected = framed(c.type, wire, secret ? "##" : nullptr);
        for (std::size_t i = 0; c.text[i]; ++i)
            if (c.text[i] == '#' || c.text[i] == '%') expected[3 + i] = '#';
        EXPECT_EQ(shown_by_dump({Bytes(frame.begin(), frame.end())}), expected) << c.text;
    }
}

// A received reply arrives in blocks cut anywhere; the hidden bytes are the
// same wherever the cut falls, with a binary frame and garbage around it.
TEST(DumpMask, FollowsFramesAcrossBlocks) {
    const std::string reply = framed(MSG_TEXT_QUERY, "AP_KEY=apkey\nSTA_SSID=x\nSTA_KEY=stakey");
    const Bytes pairs = make_frame(MSG_CHANGES, pairs_payload({{0x4B45, 0x593D}, {1, 2}}));
    const std::string stream = "\x01=" + reply + std::string(pairs.begin(), pairs.end()) + reply;
    const std::string whole = shown_by_dump({Bytes(stream.begin(), stream.end())});
    EXPECT_EQ(whole.find("apkey"), std::string::npos);
    EXPECT_EQ(whole.find("stakey"), std::string::npos);
    EXPECT_NE(whole.find("STA_SSID=x"), std::string::npos);
    EXPECT_NE(whole.find(std::string(pairs.begin(), pairs.end())), std::string::npos);
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        const Bytes a(stream.begin(), stream.begin() + static_cast<long>(cut));
        const Bytes b(stream.begin() + static_cast<long>(cut), stream.end());
        EXPECT_EQ(shown_by_dump({a, b}), whole) << cut;
    }
}

namespace {

struct DumpedLink : EngineFixture, ::testing::WithParamInterface<LinkMode> {
    std::FILE* dump = std::tmpfile();
    ~DumpedLink() override { std::fclose(dump); }
};

const char* mode_name(const ::testing::TestParamInfo<LinkMode>& info) {
    return info.param == LINK_TCP ? "Tcp" : info.param == LINK_UDP ? "Udp" : "Serial";
}

} // namespace

// Both dumps on, a password change and Wi-Fi keys set and read back over a
// real transport; the device's reply arrives in two pieces cut inside a key.
// The dump is then searched for every piece of four characters of each
// secret.
TEST_P(DumpedLink, NeverShowsAPasswordOrAKey) {
    const char* const secrets[] = {"old-Pa55", "new-Pa66", "wifi-Ke77", "ap-Ke88"};
    Peer peer(GetParam());
    ASSERT_TRUE(peer.prepare(*link));
    link->print_tx = link->print_rx = true;
    link->dump_out = dump;
    ASSERT_TRUE(engine_open_link(*engine));
    ASSERT_TRUE(peer.connect(*engine));

    send_text_set(*engine, "CMD=CHGPWD\nPWD=old-Pa55\nNEWPWD=new-Pa66");
    send_text_set(*engine, "WIFI_MODE=sta\nSTA_SSID=home\nSTA_KEY=wifi-Ke77");
    send_text_set(*engine, "WIFI_MODE=ap\nAP_SSID=stage\nAP_KEY=ap-Ke88");
    EXPECT_FALSE(peer.receive().empty());

    const Bytes reply =
        make_frame(MSG_TEXT_QUERY,
                   text_payload("AP_SSID=stage\nAP_KEY=ap-Ke88\nSTA_SSID=home\nSTA_KEY=wifi-Ke77"));
    const long cut = static_cast<long>(reply.size()) - 6;
    peer.send(Bytes(reply.begin(), reply.begin() + cut));
    ASSERT_TRUE(eventually([&] {
        backend_tick(*engine);
        return frame_ring_count(engine->ring) == cut;
    }));
    peer.send(Bytes(reply.begin() + cut, reply.end()));
    peer.send(make_frame(MSG_TEXT_SET, text_payload("CMD=CHGPWD\nRESULT=OK")));
    ASSERT_TRUE(eventually([&] {
        backend_tick(*engine);
        return !ev.toasts.empty();
    }));
    ASSERT_FALSE(ev.log.empty());
    EXPECT_EQ(ev.log.back(), "pwd close");
    link_close(*link);

    const std::string text = capture(dump);
    EXPECT_NE(text.find("S: "), std::string::npos);
    EXPECT_NE(text.find("R: "), std::string::npos);
    EXPECT_NE(text.find(hex_of("STA_SSID=home")), std::string::npos);
    for (const std::string secret : secrets)
        for (std::size_t at = 0; at + 4 <= secret.size(); ++at) {
            const std::string piece = secret.substr(at, 4);
            EXPECT_EQ(text.find(piece), std::string::npos) << piece;
            EXPECT_EQ(text.find(hex_of(piece)), std::string::npos) << piece;
        }
}

INSTANTIATE_TEST_SUITE_P(Transports, DumpedLink, ::testing::Values(LINK_TCP, LINK_UDP, LINK_SERIAL),
                         mode_name);
