// The control port's handling on the main thread, against a protocol engine
// on a silent link with an injected clock.
#include "core/history/undo_history.h"
#include "core/media/media_engine.h"
#include "core/media/media_owner.h"
#include "core/osc/osc_server.h"
#include "engine_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Each helper builds one OscArg of a single type; tag_arg sets only the type, for a tag that
// carries no value.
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
    // snprintf cuts a longer text to fit a.s and always ends it with a null.
    std::snprintf(a.s, sizeof a.s, "%s", v);
    return a;
}
OscArg tag_arg(char type) {
    OscArg a;
    a.type = type;
    return a;
}

// The default sender of every test message; notifications are told apart by its port.
constexpr OscPeer SCRIPT{0x7F000001, 40000};
// Input 1's fader: reading /vorne32/param/id/75 and /vorne32/ch/in/1/fader gives the same value.
constexpr ParamId FADER_IN1 = 75;

// Runs an OscServer over the fixture's store and engine. Every message the server sends is
// recorded in out and every page it shows in shown; on_screen is what page_on_screen reports.
struct OscServerTest : EngineFixture {
    std::unique_ptr<OscServer> server = std::make_unique<OscServer>();
    std::vector<OscMessage> out;
    std::vector<std::string> shown; // "name arg" of every page shown
    std::string on_screen = "brief_channel";

    void SetUp() override {
        EngineFixture::SetUp();
        osc_server_init(*server, *store, *engine);
        OscHooks& h = server->hooks;
        // Each hook lambda captures nothing and reaches the fixture through the user pointer via
        // self(u).
        h.user = this;
        h.send = [](void* u, const OscMessage& m) { self(u).out.push_back(m); };
        // Only edit_input is known. Returning null accepts the page and records it as "name arg",
        // or "name -" without an argument; any returned text is the reason the server gives back
        // in its refusal.
        h.show_page = [](void* u, const char* name, std::int32_t arg, bool has_arg) -> const char* {
            if (std::strcmp(name, "edit_input") != 0) return "unknown page";
            self(u).shown.push_back(std::string(name) + " " +
                                    (has_arg ? std::to_string(arg) : std::string("-")));
            return nullptr;
        };
        h.page_on_screen = [](void* u) { return self(u).on_screen.c_str(); };
    }
    static OscServerTest& self(void* u) { return *static_cast<OscServerTest*>(u); }

    // Copies the address with snprintf, so a longer one is cut to fit, and appends the arguments
    // in order.
    static OscMessage message(const char* address, std::initializer_list<OscArg> args = {},
                              OscPeer from = SCRIPT) {
        OscMessage m;
        m.peer = from;
        std::snprintf(m.address, sizeof m.address, "%s", address);
        for (const OscArg& a : args)
            m.args[m.argc++] = a;
        return m;
    }
    // Handles one message at once on the injected clock, without going through the queue.
    void handle(const OscMessage& m) { osc_handle(*server, m, now); }
    // Drains the queue, then sends due changes to subscribers. The result is the number of
    // milliseconds until held changes are due, or -1 when none are held; a change 5 ms after a
    // send gives 20 - 5 = 15.
    int pass() {
        osc_take_messages(*server, now);
        return osc_send_changes(*server, now);
    }

    // The notifications sent since the last call, as "peer-port id value".
    std::vector<std::string> notifications() {
        // Keeps only notifications, whose address is the 18-character prefix /vorne32/param/id/
        // followed by the identifier, and formats each as port, identifier and value. out is then
        // cleared so the next call sees only new sends.
        std::vector<std::string> seen;
        for (const OscMessage& m : out)
            if (std::strncmp(m.address, "/vorne32/param/id/", 18) == 0)
                seen.push_back(std::to_string(m.peer.port) + " " + (m.address + 18) + " " +
                               std::to_string(m.args[0].i));
        out.clear();
        return seen;
    }
};

// Writing one linked fader sets both. The position 0.25 on input 1's pan becomes 50, a quarter of
// the 0 to 200 range the clamp test shows. Writes get no reply, and one tick sends all three in a
// single frame, pan first.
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
    // The mute group at index 2 holds input 4 (bit 3), and the phantom group at index 1 holds
    // input 5 (bit 4). Switching each group on clears input 4's on switch and sets input 5's
    // phantom, while input 3, in neither mask, keeps its default.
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
    // Pan 999 is cut to its top of 200. On the fader the 0x8000 bit is kept and only the rest is
    // cut, from 2000 to 1300.
    handle(message("/vorne32/ch/in/1/pan", {int_arg(999)}));
    handle(message("/vorne32/param/id/75", {int_arg(0x8000 | 2000)}));
    EXPECT_EQ(param_get(*store, 74), 200);
    EXPECT_EQ(param_get(*store, FADER_IN1), 0x8000 | 1300);
}

// A message with no argument is a read, and the answer goes to the sender on the address it asked.
// A position read carries the fraction and a display text, here 0.8 and "0.0dB" for a stored 1200.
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

// Messages flagged as not OSC or too large are refused before their address counts. Every case
// gets exactly one reply on OSC_ERROR_ADDRESS with the reason and the address asked. No value is
// queued, no page is shown, and server->refused counts each refusal.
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

// Showing a page answers nothing; /page with no argument asks which page is on screen and gets the
// page_on_screen text back.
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

// Each subscribe is answered with the seconds granted: 10 as asked, and 0.5 rounded up to 1.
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
    // The first change after a send is held: 5 ms in, the next send is 20 - 5 = 15 ms away, and
    // the change at 15 ms leaves 5.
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
    // At 1020 ms the one-second subscriber has lapsed, so only port 40000 hears 2890, and word 12
    // stays silent.
    feed_frame(MSG_CHANGES, pairs_payload({{12, 300}, {2890, 7}}));
    pass();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"40000 2890 7"}));

    // A change through the port reaches its sender too; then the first
    // subscription lapses.
    now += 20;
    handle(message("/vorne32/param/id/2890", {int_arg(9)}));
    pass();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"40000 2890 9"}));
    // 5 + 10 + 5 + 1000 + 20 + 8980 = 10020 ms since subscribing, past the first subscriber's 10
    // s, so nobody hears this fader change.
    now += 8980;
    param_set_linked(*store, FADER_IN1, 5, true);
    pass();
    EXPECT_TRUE(notifications().empty());
}

// Eight peers on ports 1 to 8 ask for 3600 s and each gets 60; a ninth sender is refused with the
// reason as its first argument.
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
    // Zero seconds ended port 3's subscription and freed its place, so SCRIPT now gets the default
    // 60.
    handle(message("/vorne32/subscribe"));
    EXPECT_EQ(out.back().args[0].i, 60);

    // Renewed at 50 s, a subscriber still hears changes at 100 s.
    now += 50000;
    // Renewing at 50 s restarts port 1's 60 s. The others, taken at 0, lapse at 60 s, so at 100 s
    // only port 1 hears the change.
    handle(message("/vorne32/subscribe", {int_arg(60)}, {0x7F000001, 1}));
    now += 50000;
    out.clear();
    param_set_linked(*store, FADER_IN1, 77, true);
    pass();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"1 75 77"}));
}

// Of OSC_QUEUE_SLOTS + 5 reservations, the last 5 find the ring full, get null and are counted in
// dropped_full. One pass then handles every queued message in order, so the fader ends at the last
// value written, OSC_QUEUE_SLOTS - 1, and the ring is left empty.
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

// Status has nine arguments. The ones checked are the link state, whether it is online, the device
// name, whether the read is complete, writes waiting, writes given up and, last, messages handled.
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
    // Both port writes wait for acknowledgement, and none has been given up yet.
    EXPECT_EQ(s.args[4].i, 2);
    EXPECT_EQ(s.args[5].i, 0);

    // The device echoes one write; the other goes out four times unanswered.
    ticks(1);
    feed_frame(MSG_VALUES, pairs_payload({{76, 800}}));
    ticks(20);
    s = status();
    EXPECT_EQ(s.args[4].i, 0);
    EXPECT_EQ(s.args[5].i, 1);
    // Four MSG_VALUES frames in all: the number of times the unechoed write is sent before it is
    // given up.
    EXPECT_EQ(sent_of(MSG_VALUES).size(), 4u);
    // Handled so far: a status question, two writes, another status question and this one, 5 in
    // all.
    EXPECT_EQ(s.args[8].i, 5) << "messages handled, this question too";
}

// Undo, redo and the link's health through the port, with the history the
// program keeps.
struct OscHistoryTest : OscServerTest {
    std::unique_ptr<UndoHistory> history = std::make_unique<UndoHistory>();

    void SetUp() override {
        OscServerTest::SetUp();
        history_init(*history);
        // The history's clock reads the fixture's now through the pointer, so entries follow the
        // injected time.
        history->clock = {[](void* u) { return *static_cast<std::uint32_t*>(u); }, &now};
        store->history = history.get();
        feed_frame(MSG_REQUEST, pairs_payload({{PARAM_LAST, 0}})); // online
    }
    // The reply to one message: its address and its texts.
    std::string ask(const char* address, std::initializer_list<OscArg> args = {}) {
        out.clear();
        handle(message(address, args));
        if (out.empty()) return "no reply";
        std::string r = out[0].address;
        for (int k = 0; k < out[0].argc; ++k)
            r += " " + (out[0].args[k].type == OSC_TEXT ? std::string(out[0].args[k].s)
                                                        : std::to_string(out[0].args[k].i));
        return r;
    }
    // Acknowledges every queued identifier with the value the store holds, as a device echo would.
    void acknowledge_all() {
        for (unsigned id = 0; id < PARAM_COUNT; ++id)
            if (queue_has(store->sends, static_cast<int>(id)))
                param_acknowledge(*store, id, store->values[id]);
    }
};

// Five writes to one fader merge into one entry and the mute write opens a second, so two entries
// lie between oldest and next. Undo goes back newest first: the second undo restores the fader's
// start and queues it to send, and a third finds nothing. Redo brings back the sweep's last value,
// 500. An int argument to /undo is refused; it takes nothing or force.
TEST_F(OscHistoryTest, PortChangesAreEntriesUndoneAndRedoneThroughThePort) {
    const std::uint16_t start = param_get(*store, FADER_IN1);
    // A sweep of one fader is one entry; another setting is the next.
    for (int v = 100; v <= 500; v += 100)
        handle(message("/vorne32/param/id/75", {int_arg(v)}));
    handle(message("/vorne32/param/id/73", {int_arg(0)})); // input 1 muted
    acknowledge_all();
    EXPECT_EQ(history_next(*history) - history_oldest(*history), 2u);

    EXPECT_EQ(ask("/vorne32/undo"), "/vorne32/undo done CH1 mute off -> on");
    EXPECT_EQ(param_get(*store, 73), 1);
    EXPECT_EQ(ask("/vorne32/undo").substr(0, 28), "/vorne32/undo done CH1 fader");
    EXPECT_EQ(param_get(*store, FADER_IN1), start);
    EXPECT_TRUE(queue_has(store->sends, FADER_IN1));
    EXPECT_EQ(ask("/vorne32/undo"), "/vorne32/error nothing to undo /vorne32/undo");
    acknowledge_all();
    EXPECT_EQ(ask("/vorne32/redo").substr(0, 28), "/vorne32/redo done CH1 fader");
    EXPECT_EQ(param_get(*store, FADER_IN1), 500);
    EXPECT_EQ(ask("/vorne32/undo", {int_arg(1)}),
              "/vorne32/error wants nothing, or \"force\" /vorne32/undo");
}

// A change from the device after the write makes undo refuse and leaves the device's 640 in place;
// force undoes anyway.
TEST_F(OscHistoryTest, AValueChangedElsewhereIsRefusedUntilForced) {
    handle(message("/vorne32/param/id/75", {int_arg(300)}));
    acknowledge_all();
    feed_frame(MSG_CHANGES, pairs_payload({{FADER_IN1, 640}})); // another surface
    EXPECT_EQ(ask("/vorne32/undo").substr(0, 50),
              "/vorne32/error changed elsewhere since: CH1 fader ");
    EXPECT_EQ(param_get(*store, FADER_IN1), 640);
    EXPECT_EQ(ask("/vorne32/undo", {text_arg("force")}).substr(0, 18), "/vorne32/undo done");
    EXPECT_NE(param_get(*store, FADER_IN1), 640);
}

// With the link offline, undo is refused: nothing is queued and the written value stays.
TEST_F(OscHistoryTest, OfflineUndoQueuesNothing) {
    handle(message("/vorne32/param/id/75", {int_arg(300)}));
    acknowledge_all();
    engine->link_online = false;
    EXPECT_EQ(ask("/vorne32/undo"), "/vorne32/error no mixer: nothing queued /vorne32/undo");
    EXPECT_EQ(param_pending_count(*store), 0);
    EXPECT_EQ(param_get(*store, FADER_IN1), 300);
}

// Health answers writes waiting, then writes given up: 2 0 right after the two writes. After 25
// ticks both are given up, and the reply is followed by /vorne32/link/lost with an identifier and
// a text for each. Only 76's text marks the mixer's value unknown, because a value was reported
// for 75.
TEST_F(OscHistoryTest, HealthListsGivenUpValuesAndSendAgainWritesThem) {
    handle(message("/vorne32/param/id/75", {int_arg(300)}));
    handle(message("/vorne32/param/id/76", {int_arg(301)}));
    EXPECT_EQ(ask("/vorne32/link/health"), "/vorne32/link/health 2 0");
    ticks(25); // four transmissions each, never acknowledged
    feed_frame(MSG_REQUEST, pairs_payload({{FADER_IN1, 250}})); // what the mixer holds
    out.clear();
    handle(message("/vorne32/link/health"));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].args[0].i, 0);
    EXPECT_EQ(out[0].args[1].i, 2);
    EXPECT_STREQ(out[1].address, "/vorne32/link/lost");
    ASSERT_EQ(out[1].argc, 4);
    EXPECT_EQ(out[1].args[0].i, FADER_IN1);
    const std::string first = out[1].args[1].s;
    EXPECT_EQ(first.rfind("CH1 fader ", 0), 0u) << first;
    EXPECT_EQ(first.find("(mixer: ?)"), std::string::npos) << first;
    EXPECT_NE(std::string(out[1].args[3].s).find("(mixer: ?)"), std::string::npos)
        << "the mixer has not told what it holds for 76";

    // send-again re-queues one given-up identifier, or all of them with "all", and answers how
    // many. Asking again for 76 is refused since it is no longer given up. Afterwards the store
    // holds the written 300, not the mixer's 250, and both writes wait again.
    EXPECT_EQ(ask("/vorne32/link/send-again", {int_arg(76)}), "/vorne32/link/send-again 1");
    EXPECT_EQ(ask("/vorne32/link/send-again", {int_arg(76)}),
              "/vorne32/error not a given-up identifier /vorne32/link/send-again");
    EXPECT_EQ(ask("/vorne32/link/send-again", {text_arg("all")}), "/vorne32/link/send-again 1");
    EXPECT_EQ(param_get(*store, FADER_IN1), 300);
    EXPECT_EQ(ask("/vorne32/link/health"), "/vorne32/link/health 2 0");
}

// The media module through the port: a module heard on the player source,
// every command checked against what it sends.
struct OscMediaTest : OscServerTest {
    std::unique_ptr<MediaEngine> media = std::make_unique<MediaEngine>();
    std::vector<Bytes> commands;

    void SetUp() override {
        OscServerTest::SetUp();
        MediaSink sink;
        sink.user = this;
        sink.send = [](void* u, const std::uint8_t* p, int n) {
            static_cast<OscMediaTest*>(u)->commands.emplace_back(p, p + n);
        };
        media_init(*media, sink, MediaCallbacks{}, MEDIA_LOG_ERROR, nullptr, now);
        osc_set_media(*server, *media);
        server->hooks.media_file = [](void*, const char* path, std::uint32_t* id) -> const char* {
            if (std::strcmp(path, "Live/a.mp3") != 0) return "no such file on the player's lists";
            *id = 0x01020304;
            return nullptr;
        };
    }
    void online() { feed_frame(MSG_REQUEST, pairs_payload({{PARAM_LAST, 0}})); }
    // Pads the given status bytes with zeros to the payload size, wraps them in a MSG_MEDIA_STATUS
    // frame and feeds it to the engine as if the module had sent it.
    void module_status(Bytes p) {
        p.resize(MEDIA_PAYLOAD_SIZE);
        std::uint8_t f[FRAME_MAX];
        const int n = frame_build(f, sizeof f, MSG_MEDIA_STATUS, p.data(), MEDIA_PAYLOAD_SIZE);
        media_on_frame(*media, f, n, now);
    }
    // The reply to one message: its address and first text.
    std::string ask(const char* address, std::initializer_list<OscArg> args = {}) {
        out.clear();
        handle(message(address, args));
        if (out.size() != 1) return "no single reply";
        const OscMessage& r = out[0];
        return std::string(r.address) + " " + (r.argc ? r.args[0].s : "");
    }
};

// The checks come in order: link, then module heard, then ownership. With a claim set and an owner
// value of 0x8000 | 7, this surface is refused while its own id is 8 and accepted once it is 7.
TEST_F(OscMediaTest, CommandsWaitForTheLinkTheModuleAndTheOwnership) {
    EXPECT_EQ(ask("/vorne32/media/play"), "/vorne32/error no mixer connected");
    online();
    EXPECT_EQ(ask("/vorne32/media/play"), "/vorne32/error the media module has not been heard yet");
    module_status({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, MEDIA_STOPPED});
    // Another surface owns the module while this one claims it.
    param_store_only(*store, MEDIA_CLAIM_ID, 1);
    param_store_only(*store, MEDIA_OWNER_ID, 0x8000 | 7);
    param_store_only(*store, MEDIA_SELF_ID, 8);
    EXPECT_EQ(ask("/vorne32/media/next"),
              "/vorne32/error the media module is used by another client");
    param_store_only(*store, MEDIA_SELF_ID, 7);
    EXPECT_EQ(ask("/vorne32/media/next"), "/vorne32/media/next sent");
    EXPECT_EQ(commands, (std::vector<Bytes>{{0, 0, 0xA6}}));
}

// Each case feeds the module's status, sends one message, then compares the reply and the
// commands. Stop on the player sends the same bytes as pause, and on the recorder the same as
// record stop. Record start needs the recorder as source, and file needs the player.
TEST_F(OscMediaTest, EachCommandSendsWhatTheSourceNeeds) {
    online();
    const struct {
        Bytes status; // the module's status before the message
        const char* address;
        const char* text; // the argument, if any
        const char* reply;
        Bytes sent; // empty: nothing
    } cases[] = {
        {{2, MEDIA_SOURCE_UDISK, MEDIA_STOPPED},
         "/vorne32/media/play",
         nullptr,
         "sent",
         {0, 0, 0xA0}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PLAYING}, "/vorne32/media/play", nullptr, "already", {}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PLAYING},
         "/vorne32/media/pause",
         nullptr,
         "sent",
         {0, 0, 0xA1}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PLAYING},
         "/vorne32/media/stop",
         nullptr,
         "sent",
         {0, 0, 0xA1}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PAUSED}, "/vorne32/media/stop", nullptr, "already", {}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PAUSED},
         "/vorne32/media/previous",
         nullptr,
         "sent",
         {0, 0, 0xA4}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PAUSED},
         "/vorne32/media/file",
         "Live/a.mp3",
         "sent",
         {0x02, 0x01, 0xD1, 0x04, 0x03, 0xD2, 0x01, 0x00, 0xD0}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PAUSED},
         "/vorne32/media/file",
         "Live/z.mp3",
         "no such file on the player's lists",
         {}},
        {{2, MEDIA_SOURCE_RECORDER, MEDIA_STOPPED},
         "/vorne32/media/file",
         "Live/a.mp3",
         "the player is not the source",
         {}},
        {{2, MEDIA_SOURCE_UDISK, MEDIA_PAUSED},
         "/vorne32/media/record",
         "start",
         "the recorder is not the source",
         {}},
        {{2, MEDIA_SOURCE_RECORDER, MEDIA_STOPPED},
         "/vorne32/media/record",
         "start",
         "sent",
         {0, 0, 0xE0}},
        {{2, MEDIA_SOURCE_RECORDER, MEDIA_RECORDING},
         "/vorne32/media/record",
         "start",
         "already",
         {}},
        {{2, MEDIA_SOURCE_RECORDER, MEDIA_RECORDING},
         "/vorne32/media/record",
         "stop",
         "sent",
         {0, 0, 0xE0}},
        {{2, MEDIA_SOURCE_RECORDER, MEDIA_RECORDING},
         "/vorne32/media/stop",
         nullptr,
         "sent",
         {0, 0, 0xE0}},
        {{2, MEDIA_SOURCE_RECORDER, MEDIA_STOPPED},
         "/vorne32/media/record",
         "pause",
         "wants start or stop",
         {}},
        // Bluetooth: one play/pause toggle, known to play from bytes 10 and 11.
        {{0, MEDIA_SOURCE_BLUETOOTH, MEDIA_PLAYING, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "/vorne32/media/play",
         nullptr,
         "already",
         {}},
        {{0, MEDIA_SOURCE_BLUETOOTH, MEDIA_PLAYING, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "/vorne32/media/pause",
         nullptr,
         "sent",
         {0, 0, 0xA2}},
        {{0, MEDIA_SOURCE_BLUETOOTH, MEDIA_PAUSED, 0, 0, 0, 0, 0, 0, 0, 0, 0x10},
         "/vorne32/media/play",
         nullptr,
         "sent",
         {0, 0, 0xA2}},
        {{0, MEDIA_SOURCE_BLUETOOTH, MEDIA_PAUSED},
         "/vorne32/media/next",
         nullptr,
         "sent",
         {0, 0, 0xA6}},
        {{0, MEDIA_SOURCE_DIGITAL, 2},
         "/vorne32/media/play",
         nullptr,
         "the source has no transport",
         {}},
        {{0, MEDIA_SOURCE_DIGITAL, 2}, "/vorne32/media/source", "player", "sent", {0, 0, 0xA8}},
        {{0, MEDIA_SOURCE_UDISK, 1}, "/vorne32/media/source", "recorder", "sent", {0, 0, 0xC8}},
        {{0, MEDIA_SOURCE_UDISK, 1}, "/vorne32/media/source", "bluetooth", "sent", {0, 0, 0xC7}},
        {{0, MEDIA_SOURCE_UDISK, 1}, "/vorne32/media/source", "digital", "sent", {3, 0, 0xC3}},
        {{0, MEDIA_SOURCE_UDISK, 1},
         "/vorne32/media/source",
         "usb-audio",
         "wants player, recorder, bluetooth or digital",
         {}},
        {{0, MEDIA_SOURCE_UDISK, 1}, "/vorne32/media/next", "1", "wants no argument", {}},
    };
    for (const auto& c : cases) {
        // The status is fed before commands is cleared, so anything the engine sends in answer to
        // a status frame is not counted.
        module_status(c.status);
        commands.clear();
        const std::string reply = c.text ? ask(c.address, {text_arg(c.text)}) : ask(c.address);
        // "already" is answered on the command's own address like "sent" but sends nothing; every
        // other reply comes on /vorne32/error.
        const bool sent = std::strcmp(c.reply, "sent") == 0 || std::strcmp(c.reply, "already") == 0;
        EXPECT_EQ(reply, std::string(sent ? c.address : "/vorne32/error") + " " + c.reply)
            << c.address << " " << (c.text ? c.text : "");
        // At most one command per message; an empty sent means none at all.
        EXPECT_EQ(commands, c.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.sent})
            << c.address << " " << (c.text ? c.text : "");
    }
}

// Status answers seven arguments: source, state, file number, file count, file name, then play
// time and length in seconds. Before any module status, both source and state read none.
TEST_F(OscMediaTest, StatusTellsWhatPlays) {
    const auto status = [&] {
        out.clear();
        handle(message("/vorne32/media/status"));
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? OscMessage{} : out[0];
    };
    OscMessage s = status();
    ASSERT_EQ(s.argc, 7);
    EXPECT_STREQ(s.args[0].s, "none");
    EXPECT_STREQ(s.args[1].s, "none");
    // 12 files, the third playing at 1:05 of 4:10, named by the module.
    module_status({MEDIA_DEVICE_UDISK, MEDIA_SOURCE_UDISK, MEDIA_PLAYING, 0, 0, 12, 0, 3, 0, 1, 5});
    // A play-time frame built by hand; together with the status frame it must give 65 s played of
    // 250, that is 1:05 and 4:10.
    std::uint8_t time[MEDIA_PAYLOAD_SIZE] = {MEDIA_FRAME_PLAY_TIME, 5, 4, 10, 0, 0, 0, 9};
    std::uint8_t f[FRAME_MAX];
    media_on_frame(*media, f, frame_build(f, sizeof f, MSG_MEDIA_STATUS, time, sizeof time), now);
    std::uint8_t rec[MEDIA_RECORD_MAX];
    // The file name arrives as a record split into chunks of at most MEDIA_CHUNK_MAX bytes, fed in
    // order, and media_tick runs before status is asked.
    const int n = media_build_record(rec, MEDIA_KIND_PLAYING, 2, MEDIA_ITEM_FILE, 9,
                                     reinterpret_cast<const std::uint8_t*>("Walk-in.mp3"), 11);
    for (int at = 0; at < n; at += MEDIA_CHUNK_MAX) {
        media_build_chunk(f, rec + at, std::min(MEDIA_CHUNK_MAX, n - at));
        media_on_frame(*media, f, MEDIA_FRAME_SIZE, now);
    }
    media_tick(*media, now);
    s = status();
    ASSERT_EQ(s.argc, 7);
    EXPECT_STREQ(s.args[0].s, "player");
    EXPECT_STREQ(s.args[1].s, "playing");
    EXPECT_EQ(s.args[2].i, 3);
    EXPECT_EQ(s.args[3].i, 12);
    EXPECT_STREQ(s.args[4].s, "Walk-in.mp3");
    EXPECT_EQ(s.args[5].i, 65);
    EXPECT_EQ(s.args[6].i, 250);
    // A Bluetooth status with 0x10 in byte 11 reads as paused although its state byte says
    // playing, and Bluetooth reports a file count of 0.
    module_status(
        {MEDIA_DEVICE_UDISK, MEDIA_SOURCE_BLUETOOTH, MEDIA_PLAYING, 0, 0, 0, 0, 0, 0, 0, 0, 0x10});
    s = status();
    EXPECT_STREQ(s.args[0].s, "bluetooth");
    EXPECT_STREQ(s.args[1].s, "paused");
    EXPECT_EQ(s.args[3].i, 0) << "Bluetooth has no files";
    // Any argument to media status is refused.
    EXPECT_STREQ(ask("/vorne32/media/status", {int_arg(1)}).c_str(),
                 "/vorne32/error wants no argument");
}

} // namespace
