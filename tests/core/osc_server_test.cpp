// The control port's handling on the main thread, against a protocol engine
// on a silent link with an injected clock.
#include "core/osc/osc_server.h"
#include "engine_fixture.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

OscArg int_arg(std::int32_t v) {
    OscArg a;
    a.type = OSC_INT;
    a.i = v;
    return a;
}
OscArg float_arg(float v) {
    OscArg a;
    a.type = OSC_FLOAT;
    a.f = v;
    return a;
}
OscArg text_arg(const char* v) {
    OscArg a;
    a.type = OSC_TEXT;
    std::snprintf(a.s, sizeof a.s, "%s", v);
    return a;
}
OscArg tag_arg(char type) {
    OscArg a;
    a.type = type;
    return a;
}

constexpr OscPeer SCRIPT{0x7F000001, 40000};
constexpr ParamId FADER_IN1 = 75;

struct OscServerTest : EngineFixture {
    std::unique_ptr<OscServer> server = std::make_unique<OscServer>();
    std::vector<OscMessage> out;
    std::vector<std::string> shown; // "name arg" of every page shown
    std::string on_screen = "brief_channel";

    void SetUp() override {
        EngineFixture::SetUp();
        osc_server_init(*server, *store, *engine);
        OscHooks& h = server->hooks;
        h.user = this;
        h.send = [](void* u, const OscMessage& m) { self(u).out.push_back(m); };
        h.show_page = [](void* u, const char* name, std::int32_t arg, bool has_arg) -> const char* {
            if (std::strcmp(name, "edit_input") != 0) return "unknown page";
            self(u).shown.push_back(std::string(name) + " " +
                                    (has_arg ? std::to_string(arg) : std::string("-")));
            return nullptr;
        };
        h.page_on_screen = [](void* u) { return self(u).on_screen.c_str(); };
    }
    static OscServerTest& self(void* u) { return *static_cast<OscServerTest*>(u); }

    static OscMessage message(const char* address, std::initializer_list<OscArg> args = {},
                              OscPeer from = SCRIPT) {
        OscMessage m;
        m.peer = from;
        std::snprintf(m.address, sizeof m.address, "%s", address);
        for (const OscArg& a : args)
            m.args[m.argc++] = a;
        return m;
    }
    void handle(const OscMessage& m) { osc_handle(*server, m, now); }
    int pass() {
        osc_take_messages(*server, now);
        return osc_send_changes(*server, now);
    }

    // The notifications sent since the last call, as "peer-port id value".
    std::vector<std::string> notifications() {
        std::vector<std::string> seen;
        for (const OscMessage& m : out)
            if (std::strncmp(m.address, "/vorne32/param/id/", 18) == 0)
                seen.push_back(std::to_string(m.peer.port) + " " + (m.address + 18) + " " +
                               std::to_string(m.args[0].i));
        out.clear();
        return seen;
    }
};

TEST_F(OscServerTest, WritesFollowThePageRulesAndLeaveInOneTypeThreeFrame) {
    param_store_only(*store, ID_INPUT_LINKS, 1u << 2); // inputs 5 and 6 linked
    handle(message("/vorne32/ch/in/5/fader", {int_arg(1000)}));
    handle(message("/vorne32/position/74", {float_arg(0.25f)})); // input 1's pan
    EXPECT_TRUE(out.empty()) << "a write is not answered";
    const ParamId in5 = param_id(CH_INPUT, 4, 12), in6 = param_id(CH_INPUT, 5, 12);
    EXPECT_EQ(param_get(*store, in5), 1000);
    EXPECT_EQ(param_get(*store, in6), 1000);
    EXPECT_EQ(param_get(*store, 74), 50);
    ticks(1);
    const auto frames = sent_of(MSG_VALUES);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0],
              make_frame(MSG_VALUES, pairs_payload({{74, 50}, {in5, 1000}, {in6, 1000}})));
}

// Mute and phantom group switches through the parameter addresses act on
// their members as the group pages' switches do.
TEST_F(OscServerTest, GroupSwitchesActOnTheirMembers) {
    param_store_only(*store, param_id(CH_MUTE_GROUP, 2, SLOT_MUTE_GROUP_MASK), 1u << 3);
    param_store_only(*store, param_id(CH_PHANTOM_GROUP, 1, SLOT_PHANTOM_GROUP_MASK), 1u << 4);
    const ParamId on4 = param_id(CH_INPUT, 3, ALIAS_ON), phantom5 = param_id(CH_INPUT, 4, 1);
    param_store_only(*store, on4, 1);
    param_store_only(*store, phantom5, 0);
    const auto address = [](ParamId id) { return "/vorne32/param/id/" + std::to_string(id); };
    handle(message(address(param_id(CH_MUTE_GROUP, 2, SLOT_MUTE_GROUP_ON)).c_str(), {int_arg(1)}));
    handle(message(address(param_id(CH_PHANTOM_GROUP, 1, SLOT_PHANTOM_GROUP_ON)).c_str(),
                   {int_arg(1)}));
    EXPECT_EQ(param_get(*store, on4), 0) << "muted by its group";
    EXPECT_EQ(param_get(*store, phantom5), 1) << "powered by its group";
    EXPECT_EQ(param_get(*store, param_id(CH_INPUT, 2, ALIAS_ON)),
              param_default(*store, param_id(CH_INPUT, 2, ALIAS_ON)));
}

TEST_F(OscServerTest, ValuesOutsideTheRangeAreClampedAsAControlWould) {
    handle(message("/vorne32/ch/in/1/pan", {int_arg(999)}));
    handle(message("/vorne32/param/id/75", {int_arg(0x8000 | 2000)}));
    EXPECT_EQ(param_get(*store, 74), 200);
    EXPECT_EQ(param_get(*store, FADER_IN1), 0x8000 | 1300);
}

TEST_F(OscServerTest, ReadsAreAnsweredOnTheAddressAsked) {
    param_store_only(*store, FADER_IN1, 1200);
    handle(message("/vorne32/param/id/75"));
    handle(message("/vorne32/ch/in/1/fader"));
    handle(message("/vorne32/position/75"));
    ASSERT_EQ(out.size(), 3u);
    for (const OscMessage& m : out)
        EXPECT_TRUE(m.peer == SCRIPT);
    EXPECT_STREQ(out[0].address, "/vorne32/param/id/75");
    EXPECT_EQ(out[0].argc, 1);
    EXPECT_EQ(out[0].args[0].i, 1200);
    EXPECT_STREQ(out[1].address, "/vorne32/ch/in/1/fader");
    EXPECT_EQ(out[1].args[0].i, 1200);
    EXPECT_STREQ(out[2].address, "/vorne32/position/75");
    ASSERT_EQ(out[2].argc, 2);
    EXPECT_FLOAT_EQ(out[2].args[0].f, 0.8f);
    EXPECT_STREQ(out[2].args[1].s, "0.0dB");
}

TEST_F(OscServerTest, EveryRefusalIsAnsweredWithAReasonAndChangesNothing) {
    OscMessage not_osc = message("");
    not_osc.decode = OSC_NOT_OSC;
    OscMessage too_large = message("/vorne32/status");
    too_large.decode = OSC_TOO_LARGE;
    const struct {
        OscMessage m;
        const char* reason;
    } cases[] = {
        {not_osc, "not an OSC message"},
        {too_large, "message too large"},
        {message("/vorne32/nothing", {int_arg(1)}), "unknown address"},
        {message("/vorne32/param/id/5863", {int_arg(1)}), "identifier past 5862"},
        {message("/vorne32/ch/in/35/fader", {int_arg(1)}), "channel number out of range"},
        {message("/vorne32/ch/dca/1/pan", {int_arg(1)}), "this family has no such role"},
        {message("/vorne32/param/id/75", {float_arg(0.5f)}), "wants one int, or nothing to read"},
        {message("/vorne32/param/id/75", {int_arg(1), int_arg(2)}),
         "wants one int, or nothing to read"},
        {message("/vorne32/param/id/75", {tag_arg('h')}), "wants one int, or nothing to read"},
        {message("/vorne32/param/id/75", {int_arg(-1)}), "value is not 0 to 65535"},
        {message("/vorne32/param/id/75", {int_arg(65536)}), "value is not 0 to 65535"},
        {message("/vorne32/position/75", {int_arg(1)}), "wants one float, or nothing to read"},
        {message("/vorne32/position/75", {float_arg(NAN)}), "position is not a number"},
        {message("/vorne32/position/75", {float_arg(INFINITY)}), "position is not a number"},
        {message("/vorne32/page", {int_arg(3)}), "wants a page name and an optional int"},
        {message("/vorne32/page", {text_arg("edit_input"), text_arg("3")}),
         "wants a page name and an optional int"},
        {message("/vorne32/page", {text_arg("set_secret"), int_arg(0)}), "unknown page"},
        {message("/vorne32/status", {int_arg(1)}), "wants no argument"},
        {message("/vorne32/subscribe", {int_arg(-5)}), "seconds below 0"},
        {message("/vorne32/subscribe", {text_arg("10")}),
         "wants seconds (int or float), or nothing for 60"},
        {message("/vorne32/subscribe", {float_arg(NAN)}),
         "wants seconds (int or float), or nothing for 60"},
    };
    for (const auto& c : cases) {
        out.clear();
        handle(c.m);
        ASSERT_EQ(out.size(), 1u) << c.m.address;
        const OscMessage& r = out[0];
        EXPECT_TRUE(r.peer == SCRIPT);
        EXPECT_STREQ(r.address, OSC_ERROR_ADDRESS);
        ASSERT_EQ(r.argc, 2);
        EXPECT_STREQ(r.args[0].s, c.reason) << c.m.address;
        EXPECT_STREQ(r.args[1].s, c.m.address);
    }
    EXPECT_FALSE(store->sends.pending) << "nothing was written";
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(server->refused, std::size(cases));
}

TEST_F(OscServerTest, PagesAreShownByNameAndTheOneOnScreenIsTold) {
    handle(message("/vorne32/page", {text_arg("edit_input"), int_arg(4)}));
    handle(message("/vorne32/page", {text_arg("edit_input")}));
    EXPECT_EQ(shown, (std::vector<std::string>{"edit_input 4", "edit_input -"}));
    EXPECT_TRUE(out.empty());
    handle(message("/vorne32/page"));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_STREQ(out[0].address, "/vorne32/page");
    EXPECT_STREQ(out[0].args[0].s, "brief_channel");
}

TEST_F(OscServerTest, SubscribersHearEachChangeAtMostEveryTwentyMilliseconds) {
    const OscPeer other{0x7F000001, 40001};
    handle(message("/vorne32/subscribe", {int_arg(10)}));
    handle(message("/vorne32/subscribe", {float_arg(0.5f)}, other));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].args[0].i, 10);
    EXPECT_EQ(out[1].args[0].i, 1) << "a part of a second counts as one";
    out.clear();
    EXPECT_EQ(pass(), -1) << "nothing changed yet";
    EXPECT_TRUE(notifications().empty());

    // A page's write: both subscribers hear it.
    param_set_linked(*store, FADER_IN1, 1000, true);
    pass();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"40000 75 1000", "40001 75 1000"}));
    // Two more within 20 ms: held back, then only the last one is sent.
    now += 5;
    param_set_linked(*store, FADER_IN1, 1001, true);
    EXPECT_EQ(pass(), 15);
    now += 10;
    param_set_linked(*store, FADER_IN1, 1002, true);
    EXPECT_EQ(pass(), 5);
    EXPECT_TRUE(notifications().empty());
    now += 5;
    EXPECT_EQ(pass(), -1);
    EXPECT_EQ(notifications(), (std::vector<std::string>{"40000 75 1002", "40001 75 1002"}));

    // The device's change, and a meter word that is not sent; the second
    // subscriber has lapsed after its second.
    now += 1000;
    feed_frame(MSG_CHANGES, pairs_payload({{12, 300}, {2890, 7}}));
    pass();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"40000 2890 7"}));

    // A change through the port reaches its sender too; then the first
    // subscription lapses.
    now += 20;
    handle(message("/vorne32/param/id/2890", {int_arg(9)}));
    pass();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"40000 2890 9"}));
    now += 8980;
    param_set_linked(*store, FADER_IN1, 5, true);
    pass();
    EXPECT_TRUE(notifications().empty());
}

TEST_F(OscServerTest, AtMostEightSubscribersForAtMostSixtySecondsRenewedByRepeating) {
    for (std::uint16_t port = 1; port <= 8; ++port)
        handle(message("/vorne32/subscribe", {int_arg(3600)}, {0x7F000001, port}));
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0].args[0].i, 60);
    out.clear();
    handle(message("/vorne32/subscribe"));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_STREQ(out[0].args[0].s, "eight subscribers already");
    // One leaves; then the newcomer is taken, for 60 s when it names none.
    handle(message("/vorne32/subscribe", {int_arg(0)}, {0x7F000001, 3}));
    handle(message("/vorne32/subscribe"));
    EXPECT_EQ(out.back().args[0].i, 60);

    // Renewed at 50 s, a subscriber still hears changes at 100 s.
    now += 50000;
    handle(message("/vorne32/subscribe", {int_arg(60)}, {0x7F000001, 1}));
    now += 50000;
    out.clear();
    param_set_linked(*store, FADER_IN1, 77, true);
    pass();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"1 75 77"}));
}

TEST_F(OscServerTest, APassTakesWhatWaitsAndTheFullQueueDropsAndCounts) {
    for (int k = 0; k < OSC_QUEUE_SLOTS + 5; ++k) {
        OscMessage* slot = osc_queue_reserve(server->queue);
        if (!slot) continue;
        *slot = message("/vorne32/param/id/75", {int_arg(k)});
        osc_queue_commit(server->queue);
    }
    EXPECT_EQ(server->queue.dropped_full.load(), 5u);
    pass();
    EXPECT_EQ(server->handled, static_cast<std::uint32_t>(OSC_QUEUE_SLOTS));
    EXPECT_EQ(param_get(*store, FADER_IN1), OSC_QUEUE_SLOTS - 1) << "handled in order";
    EXPECT_EQ(osc_queue_front(server->queue), nullptr);
    // The ring is free again.
    ASSERT_NE(osc_queue_reserve(server->queue), nullptr);
}

TEST_F(OscServerTest, StatusTellsTheLinkTheReadAndTheWrites) {
    const auto status = [&] {
        out.clear();
        handle(message("/vorne32/status"));
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? OscMessage{} : out[0];
    };
    OscMessage s = status();
    ASSERT_EQ(s.argc, 9);
    EXPECT_EQ(s.args[0].i, LINK_NONE);
    EXPECT_EQ(s.args[1].i, 0);
    EXPECT_STREQ(s.args[2].s, "");
    EXPECT_EQ(s.args[3].i, 0);
    EXPECT_EQ(s.args[4].i, 0);

    osc_set_device_name(*server, "Stage left");
    feed_frame(MSG_REQUEST, pairs_payload({{PARAM_LAST, 0}})); // answers keep the link online
    handle(message("/vorne32/param/id/75", {int_arg(900)}));
    handle(message("/vorne32/param/id/76", {int_arg(800)}));
    s = status();
    EXPECT_EQ(s.args[1].i, 1);
    EXPECT_STREQ(s.args[2].s, "Stage left");
    EXPECT_EQ(s.args[3].i, 1) << "the last identifier arrived: the read is complete";
    EXPECT_EQ(s.args[4].i, 2);
    EXPECT_EQ(s.args[5].i, 0);

    // The device echoes one write; the other goes out four times unanswered.
    ticks(1);
    feed_frame(MSG_VALUES, pairs_payload({{76, 800}}));
    ticks(20);
    s = status();
    EXPECT_EQ(s.args[4].i, 0);
    EXPECT_EQ(s.args[5].i, 1);
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 4u);
    EXPECT_EQ(s.args[8].i, 5) << "messages handled, this question too";
}

} // namespace
