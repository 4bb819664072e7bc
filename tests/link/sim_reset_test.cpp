// The factory reset a surface asks for by writing 0x55AA to identifier 55:
// acknowledged at once and carried out after the reset delay for every
// surface to hear, once however often the write is resent; and the faults
// that make it fail or never end.
#include "surface_peer.h"

#include "core/params/param_id.h"
#include "core/protocol/frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned RESET_ID = 55;
constexpr unsigned RESET_WORD = 0x55AA;
constexpr unsigned WRITTEN_ID = 100; // a plain parameter
const std::string RESET_OK = "CMD=RESET\nRESULT=OK";
const std::string RESET_FAIL = "CMD=RESET\nRESULT=FAIL";

using Texts = std::vector<std::string>;

// Every text set reply peer hears within ms.
Texts text_sets(RawPeer& peer, int ms) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    Texts heard;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        const std::string text =
            left > 0 ? next_payload(peer, MSG_TEXT_SET, static_cast<int>(left)) : "";
        if (text.empty()) return heard;
        heard.push_back(text);
    }
}

// A value other than the one the mixer holds.
std::uint16_t other_than(std::optional<std::uint16_t> value) {
    return static_cast<std::uint16_t>(value.value_or(0) ^ 0x0101u);
}

} // namespace

// Everything a surface changed goes back: a written value, the password, a
// network key, and the lock, which was on at start but a reset leaves off.
TEST(SimReset, RestoresTheMixerAndEverySurfaceHearsItOnce) {
    SimProcess sim;
    ASSERT_TRUE(sim.start({"--password", "first1", "--locked", "--reset-delay", "1000"}));
    auto writer = connect_surface(sim);
    auto other = connect_surface(sim);
    ASSERT_TRUE(writer && other);
    const auto preset = sim.get(WRITTEN_ID);
    const std::uint16_t written = other_than(preset);
    EXPECT_EQ(write_pairs(*writer, {{WRITTEN_ID, written}}), (Pairs{{WRITTEN_ID, written}}));
    EXPECT_EQ(ask_text(*writer, MSG_TEXT_SET, "CMD=CHGPWD\nPWD=first1\nNEWPWD=second2"),
              "CMD=CHGPWD\nRESULT=OK");
    EXPECT_EQ(ask_text(*writer, MSG_TEXT_SET, "ETH_IP=10.1.2.3"), "ETH_IP=10.1.2.3\n");
    EXPECT_EQ(sim.get(ID_SURFACE_LOCK), 1);

    for (int k = 0; k < 2; ++k) // the write and a resend, both acknowledged
        EXPECT_EQ(write_pairs(*writer, {{RESET_ID, RESET_WORD}}), (Pairs{{RESET_ID, RESET_WORD}}));
    // A second reset would follow the first within the delay. What the
    // other surface heard meanwhile waits in its socket.
    EXPECT_EQ(text_sets(*writer, 2500), Texts{RESET_OK});
    EXPECT_EQ(text_sets(*other, 500), Texts{RESET_OK});

    EXPECT_EQ(sim.get(WRITTEN_ID), preset);
    EXPECT_EQ(sim.get(ID_SURFACE_LOCK), 0);
    const std::string status = sim.status();
    EXPECT_EQ(status_field(status, "changed"), 1) << "all but the lock: " << status;
    EXPECT_EQ(ask_text(*other, MSG_TEXT_QUERY, "ETH_IP="), "ETH_IP=192.168.1.100\n");
    for (const auto& [password, result] : {std::pair{"second2", "FAIL"}, std::pair{"first1", "OK"}})
        EXPECT_EQ(
            ask_text(*other, MSG_TEXT_SET, std::string("CMD=CHGLOCK\nLOCK=OFF\nPWD=") + password),
            std::string("CMD=CHGLOCK\nRESULT=") + result);
}

// Only the reset word asks for a reset; a fault, set at start or while the
// mixer runs, makes it fail or never end, and then nothing is restored.
TEST(SimReset, FaultsAndOtherWordsRestoreNothing) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string command; // run before the write; "" none
        unsigned word;
        Texts heard;
    } cases[] = {
        {"no fault", {}, "", RESET_WORD, {RESET_OK}},
        {"another word", {}, "", RESET_WORD + 1, {}},
        {"still pending", {"--reset-delay", "60000"}, "", RESET_WORD, {}},
        {"never, from the start", {"--reset-fault", "never"}, "", RESET_WORD, {}},
        {"fail, from the start", {"--reset-fault", "fail"}, "", RESET_WORD, {RESET_FAIL}},
        {"never, at run time", {}, "reset-fault never", RESET_WORD, {}},
        {"fail, at run time", {}, "reset-fault fail", RESET_WORD, {RESET_FAIL}},
        {"off at run time", {"--reset-fault", "fail"}, "reset-fault off", RESET_WORD, {RESET_OK}},
    };
    for (const auto& c : cases) {
        SimProcess sim;
        std::vector<std::string> args = {"--reset-delay", "100"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_TRUE(sim.start(args)) << c.what;
        auto peer = connect_surface(sim);
        ASSERT_TRUE(peer) << c.what;
        if (!c.command.empty()) {
            EXPECT_EQ(sim.command(c.command), c.command) << c.what;
        }
        const auto preset = sim.get(WRITTEN_ID), preset_word = sim.get(RESET_ID);
        const std::uint16_t written = other_than(preset);
        EXPECT_EQ(write_pairs(*peer, {{WRITTEN_ID, written}}), (Pairs{{WRITTEN_ID, written}}));
        EXPECT_EQ(write_pairs(*peer, {{RESET_ID, c.word}}), (Pairs{{RESET_ID, c.word}})) << c.what;
        EXPECT_EQ(text_sets(*peer, 1000), c.heard) << c.what;
        const bool restored = c.heard == Texts{RESET_OK};
        EXPECT_EQ(sim.get(WRITTEN_ID), restored ? preset : written) << c.what;
        EXPECT_EQ(sim.get(RESET_ID), restored ? preset_word : std::optional<std::uint16_t>(c.word))
            << c.what;
    }
}
