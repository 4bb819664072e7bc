/*
 * Checks the engine's text channel through EngineFixture. KEY=VALUE lines in query replies reach
 * the page hooks, and set replies act on their CMD and RESULT lines. Outgoing sets and queries are
 * refused past their length limits or when a value holds a line break. WLAN lists yield only names
 * that end inside the frame, and a handshake answer that fails the identity check disables the
 * link so that nothing more is sent.
 */
#include "core/protocol/text_command.h"
#include "engine_fixture.h"

using TextChannel = EngineFixture;

TEST_F(TextChannel, QueryReplyKeysReachTheirPages) {
    // FW_BUILD and LAYER reach no hook, CMD is passed on as a network key like ETH_IP, and a query
    // reply is never answered.
    feed_frame(MSG_TEXT_QUERY, text_payload("DEVNAME=FOH desk\nFW_VER=2.1.0\nFW_BUILD=77\nLAYER=2\n"
                                            "SCENEKEYLOCK=ON\nETH_IP=10.0.0.2\nCMD=X\n"));
    EXPECT_EQ(ev.log, (std::vector<std::string>{"devname FOH desk", "fw 2.1.0", "keylock ON",
                                                "net ETH_IP=10.0.0.2", "net CMD=X"}));
    EXPECT_TRUE(sent.empty());
}

TEST_F(TextChannel, UnnamedDeviceIsNamedAfterTheProduct) {
    // A device reporting the name unnamed is shown under a fixed default name, and that name is
    // written back to it in a text set.
    feed_frame(MSG_TEXT_QUERY, text_payload("DEVNAME=unnamed"));
    EXPECT_EQ(ev.log, std::vector<std::string>{"devname VORNE32"});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], make_frame(MSG_TEXT_SET, text_payload("DEVNAME=VORNE32")));
}

TEST_F(TextChannel, SceneKeyLockIsOnOnlyForExactlyON) {
    // Lower case, trailing characters and an empty value all count as OFF.
    for (const char* v : {"on", "ONX", "", "ON"})
        feed_frame(MSG_TEXT_QUERY, text_payload(std::string("SCENEKEYLOCK=") + v));
    EXPECT_EQ(ev.log, (std::vector<std::string>{"keylock OFF", "keylock OFF", "keylock OFF",
                                                "keylock ON"}));
}

TEST_F(TextChannel, SetRepliesActByTheirCommand) {
    // Each reply comes with the hook calls and toasts it must produce; a toast reads
    // text|colour|ms|block.
    struct Case {
        const char* reply;
        std::vector<std::string> log;
        std::vector<std::string> toasts;
    } cases[] = {
        {"CMD=CHGPWD\nRESULT=OK", {"pwd close"}, {"CHANGE PASSWORD SUCCESS!|2016|1500|block"}},
        {"CMD=CHGPWD\nRESULT=BAD", {}, {"CHANGE PASSWORD FAIL!|63488|1500|block"}},
        {"CMD=CHGLOCK\nRESULT=OK", {}, {}},
        {"CMD=CHGLOCK\nRESULT=NO", {}, {"fail!|63488|1500|block"}},
        {"CMD=FORCELOCK\nRESULT=NO", {}, {}},
        {"CMD=RESET\nRESULT=OK",
         {"reset close"},
         {"Factory settings restored successfully!\nThe device will restart "
          "automatically.|2016|5000|block"}},
        {"CMD=RESET\nRESULT=OKAY", {"reset close"}, {"Factory reset failed!|63488|5000|block"}},
        {"CMD=SCENEKEYLOCK\nSCENEKEYLOCK=ON", {"keylock ON"}, {}},
        {"ETH_IP=10.0.0.2", {"net saved"}, {}},
        {"ETH_IP=10.0.0.2\nRESULT=OK", {"net saved"}, {}},
        {"ETH_IP=10.0.0.2\nRESULT=FAIL", {"net refused"}, {}},
        {"DEVNAME=x", {}, {}},
    };
    // RESET counts as done only for RESULT=OK exactly: OKAY gives the failure toast, though the
    // dialog closes either way. A reply without CMD that sets ETH_IP reports saved unless RESULT
    // says otherwise, and a DEVNAME reply does nothing.
    for (const Case& c : cases) {
        // Clear the record so each reply is judged alone.
        ev = {};
        feed_frame(MSG_TEXT_SET, text_payload(c.reply));
        EXPECT_EQ(ev.log, c.log) << c.reply;
        EXPECT_EQ(ev.toasts, c.toasts) << c.reply;
    }
}

TEST_F(TextChannel, SetsOver249BytesAreNotSent) {
    // Sets are sent with up to 249 bytes of text and queries with up to 251; each frame adds 5
    // bytes around the text.
    send_text_set(*engine, std::string(249, 'a').c_str());
    send_text_set(*engine, std::string(250, 'a').c_str());
    send_text_query(*engine, std::string(251, 'a').c_str());
    send_text_query(*engine, std::string(252, 'a').c_str());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].size(), 249u + 5);
    EXPECT_EQ(sent[1].size(), 251u + 5);
}

// A set built from pairs goes out whole or not at all: a value with a line
// break, or a text over 249 bytes, sends nothing and says so.
TEST_F(TextChannel, SetsFromPairsAreSentOnlyWhenSafe) {
    // DEVNAME= takes 8 bytes, so fits makes exactly 249 and over makes 250.
    const std::string fits(249 - 8, 'n'), over(250 - 8, 'n');
    const struct {
        TextPair pair;
        bool sent;
    } cases[] = {
        {{"DEVNAME", "FOH"}, true},   {{"DEVNAME", fits}, true},
        {{"DEVNAME", over}, false},   {{"STA_SSID", "x\nETH_IP=10.0.0.9"}, false},
        {{"STA_SSID", "x\r"}, false},
    };
    for (const auto& c : cases) {
        sent.clear();
        // A refused pair returns false and leaves sent empty; an accepted one goes out as
        // key=value in a single text set.
        EXPECT_EQ(send_text_pairs(*engine, &c.pair, 1), c.sent) << c.pair.value;
        if (!c.sent) {
            EXPECT_TRUE(sent.empty()) << c.pair.value;
            continue;
        }
        const std::string text = std::string(c.pair.key) + "=" + std::string(c.pair.value);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], make_frame(MSG_TEXT_SET, text_payload(text)));
    }
}

TEST_F(TextChannel, WlanNamesAreTakenOnlyFromInsideTheFrame) {
    // The leading 3 is not part of a name, and de has no closing zero before the frame ends, so it
    // is not reported.
    feed_frame(MSG_WLAN_LIST, {3, 'a', 0, 'b', 'c', 0, 'd', 'e'});
    EXPECT_EQ(ev.log, (std::vector<std::string>{"wlan a", "wlan bc"}));
}

TEST_F(TextChannel, ForeignHandshakeAnswerStopsAllSending) {
    // This answer passes the identity check and fires no hook.
    feed_frame(MSG_HANDSHAKE, {0, 0xE0, 0x01, 0x27, 0, 0});
    EXPECT_TRUE(ev.log.empty());
    feed_frame(MSG_HANDSHAKE, {0, 0xE0, 0x01}); // too short: ignored
    EXPECT_TRUE(ev.log.empty());
    // A different byte in the same place fails the check: identity_failed fires and the link mode
    // becomes LINK_DISABLED.
    feed_frame(MSG_HANDSHAKE, {0, 0xE0, 0x01, 0x28, 0, 0});
    EXPECT_EQ(ev.log, std::vector<std::string>{"identity failed"});
    EXPECT_EQ(link->mode, LINK_DISABLED);
    sent.clear();
    // Writes, requests, a text query and passes of both the backend and the link supervisor must
    // all send nothing now.
    param_set(*store, 10, 1);
    param_request_all(*store);
    send_text_query(*engine, "DEVNAME=");
    for (int i = 0; i < 5; ++i) {
        ticks(1);
        link_supervisor_tick(*engine);
    }
    EXPECT_TRUE(sent.empty());
}
