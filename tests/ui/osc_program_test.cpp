// The whole program with its control port, offscreen, against vorne32-sim
// on loopback: what a show-control tool on the same machine sees.
#include "core/params/channel_code.h"
#include "osc_peer.h"
#include "sim_process.h"
#include "surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>

namespace {

// vorne32 as a child process in a working directory of its own (so that no
// nativecfg.ini but the test's is read), discovery held to loopback.
struct Program {
    // The child's working directory. As the first member it is destroyed last, after the
    // destructor has killed the child.
    QTemporaryDir dir;
    QProcess process;
    // Everything the child has printed so far, accumulated by says().
    QString out;

    // Every run gets -discover lo ahead of the caller's words. The offscreen platform lets it run
    // without a display, and merged channels put stderr into the same stream that says() reads.
    void start(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(VORNE32_PROGRAM),
                      QStringList{QStringLiteral("-discover"), QStringLiteral("lo")} + args);
    }
    // True once the program printed text, within ms.
    bool says(const QString& text, int ms = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // Reads in steps of up to 100 ms. Once the child has exited it drains what is left and
        // answers from that, so a program that quit early fails at once instead of waiting out ms.
        while (!out.contains(text)) {
            if (std::chrono::steady_clock::now() > end) return false;
            process.waitForReadyRead(100);
            out += QString::fromUtf8(process.readAll());
            if (process.state() == QProcess::NotRunning) {
                out += QString::fromUtf8(process.readAll());
                return out.contains(text);
            }
        }
        return true;
    }
    // Killing the child and waiting up to 5 s keeps it from holding its ports into the next test.
    ~Program() {
        process.kill();
        process.waitForFinished(5000);
    }
};

struct UdpSocket {
    std::uint32_t ip;
    std::uint16_t port;
};

// The UDP sockets a process holds, from /proc.
std::vector<UdpSocket> udp_sockets_of(qint64 pid) {
    // Gathers the inodes of the process's socket descriptors, then keeps the rows of /proc/net/udp
    // whose inode matches. Only that IPv4 table is read.
    std::set<std::string> inodes;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    if (DIR* d = opendir(fds.c_str())) {
        while (dirent* e = readdir(d)) {
            char target[64] = {};
            const std::string link = fds + "/" + e->d_name;
            // Socket descriptors link to text of the form socket:[inode], and the inode is the
            // text between the brackets. Reading at most 63 bytes leaves the zeroed last byte in
            // place, so the target is always terminated; the . and .. entries fail readlink and
            // are skipped.
            if (readlink(link.c_str(), target, sizeof target - 1) > 0 &&
                std::strncmp(target, "socket:[", 8) == 0)
                inodes.insert(std::string(target + 8, std::strcspn(target + 8, "]")));
        }
        closedir(d);
    }
    std::vector<UdpSocket> found;
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line); // the heading
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        if (!inodes.count(inode)) continue;
        // The local field is hex address:port. The kernel prints the address as the raw
        // network-order word, so ntohl yields 0x7F000001 for loopback on a little-endian host; the
        // port is printed in host order and needs no swap.
        const auto ip = static_cast<std::uint32_t>(std::stoul(local.substr(0, 8), nullptr, 16));
        const auto port = static_cast<std::uint16_t>(std::stoul(local.substr(9), nullptr, 16));
        found.push_back({ntohl(ip), port});
    }
    return found;
}

// True when a single socket matches both address and port, both in host order.
bool holds(const std::vector<UdpSocket>& sockets, std::uint32_t ip, std::uint16_t port) {
    for (const UdpSocket& s : sockets)
        if (s.ip == ip && s.port == port) return true;
    return false;
}

// Turns std::string words into the QStringList that Program::start and client take, so ports from
// std::to_string can be mixed in.
QStringList words(std::initializer_list<std::string> list) {
    QStringList out;
    for (const std::string& w : list)
        out << QString::fromStdString(w);
    return out;
}

TEST(OscProgramPort, ClosedUnlessAsked) {
    // Not asked: no socket of the program answers the control port's
    // messages, and none listens on every address.
    {
        // Scoped so that this child is killed before the second one starts.
        Program program;
        program.start(words({"-link", "4"}));
        ASSERT_TRUE(program.says(QStringLiteral("local device:"))) << program.out.toStdString();
        EXPECT_FALSE(program.out.contains(QStringLiteral("control port")));
        OscTestPeer peer;
        for (const UdpSocket& s : udp_sockets_of(program.process.processId())) {
            EXPECT_NE(s.ip, 0u) << "a socket on every address, port " << s.port;
            OscMessage m = osc_message(s.port, "/vorne32/status");
            m.peer.ip = s.ip;
            peer.send(m);
            EXPECT_FALSE(peer.receive_on("/vorne32/status", 300)) << "port " << s.port;
        }
    }
    // Asked by the settings file: opened on loopback.
    Program program;
    // The settings file must exist before start. With no -osc option, it is the only thing here
    // that asks for the port.
    const std::uint16_t port = free_port(SOCK_DGRAM);
    std::ofstream(QDir(program.dir.path()).filePath(QStringLiteral("nativecfg.ini")).toStdString())
        << "[app]\nOSC_PORT=" << port << "\n";
    program.start(words({"-link", "4"}));
    ASSERT_TRUE(program.says(QStringLiteral("control port: OSC on 127.0.0.1:%1").arg(port)))
        << program.out.toStdString();
    EXPECT_TRUE(holds(udp_sockets_of(program.process.processId()), 0x7F000001, port));
    OscTestPeer peer;
    const auto status = peer.ask(osc_message(port, "/vorne32/status"));
    ASSERT_TRUE(status);
    EXPECT_STREQ(status->address, "/vorne32/status");
    EXPECT_EQ(status->args[0].i, 4) << "link mode none";
}

TEST(OscProgramPort, BoundWhereAskedAndHearingOnlyTheAllowedSenders) {
    Program program;
    const std::uint16_t port = free_port(SOCK_DGRAM);
    program.start(words({"-link", "4", "-osc", std::to_string(port), "-osc-bind", "127.0.0.2",
                         "-osc-allow", "127.0.0.3"}));
    ASSERT_TRUE(program.says(QStringLiteral("control port: OSC on 127.0.0.2:%1").arg(port)))
        << program.out.toStdString();
    EXPECT_TRUE(holds(udp_sockets_of(program.process.processId()), 0x7F000002, port));
    OscMessage status = osc_message(port, "/vorne32/status");
    status.peer.ip = 0x7F000002;
    OscTestPeer stranger("127.0.0.1"), allowed("127.0.0.3");
    // Sent before the allowed peer asks, so the status it gets back already counts this datagram.
    stranger.send(status);
    EXPECT_FALSE(stranger.receive_if([](const OscMessage&) { return true; }, 500))
        << "a sender not allowed hears nothing";
    const auto reply = allowed.ask(status);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->argc, 9);
    EXPECT_EQ(reply->args[7].i, 1) << "the stranger's datagram was counted";

    // Any other address needs the allow-list: the program does not start.
    Program open;
    open.start(words({"-link", "4", "-osc", std::to_string(port), "-osc-bind", "0.0.0.0"}));
    ASSERT_TRUE(open.process.waitForFinished(20000));
    EXPECT_EQ(open.process.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(open.process.readAll()).contains(QStringLiteral("-osc-allow")));
}

// The program on TCP to the simulator, its control port open, in step with
// the mixer.
class OscProgramTest : public ::testing::Test {
  protected:
    // sim_args is read here, so a subclass must fill it in its constructor, which runs before
    // SetUp. A fatal failure here means the test body is not run.
    void SetUp() override {
        ASSERT_TRUE(sim.start(sim_args));
        port = free_port(SOCK_DGRAM);
        program.start(words({"-link", "3", "-tcp-port", std::to_string(sim.tcp_port), "-osc",
                             std::to_string(port)}));
        ASSERT_TRUE(program.says(QStringLiteral("control port: OSC on")))
            << program.out.toStdString();
        // Writes wait for the full read (it would replace them); the
        // device's name comes after it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Polls status every 100 ms, each ask waiting 500 ms, until the reply has 9 arguments, 1
        // in args[1] and args[3], and a non-empty name in args[2]. After 15 s the setup fails.
        for (;;) {
            const auto s = peer.ask(osc_message(port, "/vorne32/status"), 500);
            if (s && s->argc == 9 && s->args[1].i == 1 && s->args[3].i == 1 && s->args[2].s[0]) {
                device_name = s->args[2].s;
                break;
            }
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "never in step with the mixer";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // vorne32-osc beside the program; its exit status, its output in *out.
    int client(const QStringList& args, QString* out) {
        // vorne32-osc is looked up beside the program binary and given the port as its first word.
        QProcess p;
        p.start(QFileInfo(QStringLiteral(VORNE32_PROGRAM)).dir().filePath("vorne32-osc"),
                QStringList{QString::number(port)} + args);
        p.waitForFinished(10000);
        *out = QString::fromUtf8(p.readAllStandardOutput());
        // Only standard output is returned. A client that crashed reports -1 rather than an exit
        // code.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Empty unless a subclass fills it; passed to the simulator when it starts.
    std::vector<std::string> sim_args;
    // Members are destroyed in reverse order: the peer closes and the program is killed before the
    // simulator stops.
    SimProcess sim;
    Program program;
    OscTestPeer peer;
    std::uint16_t port = 0;
    std::string device_name; // as the status told it
};

TEST_F(OscProgramTest, AWriteReachesTheMixerAsATypeThreeWriteAndASecondSurface) {
    EXPECT_EQ(device_name, "VORNE32 sim");
    // A second surface on the simulator's TCP port sees the write only if it reached the mixer,
    // not just the program's own store.
    Surface other(LINK_TCP, sim.tcp_port);
    ASSERT_TRUE(other.synced());
    // The simulator's write counter, taken before the write, must grow.
    const long writes = status_field(sim.status(), "writes");
    const ParamId level = param_id(CH_INPUT, 2, ALIAS_LEVEL);
    // Sent rather than asked: the effect is awaited on the other surface instead of in a reply.
    ASSERT_TRUE(peer.send(osc_message(port, "/vorne32/ch/in/3/fader", {"1000"})));
    EXPECT_TRUE(other.run_until([&] { return param_get(*other.store, level) == 1000; }));
    EXPECT_EQ(sim.get(level), 1000);
    EXPECT_GT(status_field(sim.status(), "writes"), writes);
    const auto read = peer.ask(osc_message(port, "/vorne32/param/id/219"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->args[0].i, 1000);
}

// A copy is answered when the mixer holds every value it wrote.
TEST_F(OscProgramTest, ACopyIsAnsweredWithItsAcknowledgedOutcome) {
    const ParamId gain3 = param_id(CH_INPUT, 2, 8), gain5 = param_id(CH_INPUT, 4, 8);
    ASSERT_TRUE(sim.set(gain3, 44));
    // Gives the simulator's new value 300 ms to reach the program before the copy takes channel 3
    // as its source.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto done = peer.ask(osc_message(port, "/vorne32/copy", {"in", "3", "5"}), 5000);
    ASSERT_TRUE(done);
    EXPECT_STREQ(done->address, "/vorne32/copy");
    ASSERT_EQ(done->argc, 1);
    EXPECT_STREQ(done->args[0].s, "done");
    EXPECT_EQ(sim.get(gain5), 44) << "done means the mixer holds it";
    // Copying a channel onto itself is answered as nothing, not refused, while the DCA family and
    // target 35 come back on the error address.
    const auto same = peer.ask(osc_message(port, "/vorne32/copy", {"in", "5", "5"}));
    ASSERT_TRUE(same);
    EXPECT_STREQ(same->args[0].s, "nothing");
    const auto dca = peer.ask(osc_message(port, "/vorne32/copy", {"dca", "1", "2"}));
    ASSERT_TRUE(dca);
    EXPECT_STREQ(dca->address, "/vorne32/error");
    const auto far = peer.ask(osc_message(port, "/vorne32/copy", {"in", "3", "35"}));
    ASSERT_TRUE(far);
    EXPECT_STREQ(far->address, "/vorne32/error");
}

// By channel codes, onto several targets: an unfinished copy names the
// targets that did not get everything.
TEST_F(OscProgramTest, ACopyOntoSeveralTargetsNamesThoseLeftUnfinished) {
    const ParamId gain1 = param_id(CH_INPUT, 0, 8), gain7 = param_id(CH_INPUT, 6, 8);
    const std::string code7 = std::to_string(channel_code(CH_INPUT, 6)),
                      code8 = std::to_string(channel_code(CH_INPUT, 7)),
                      aux1 = std::to_string(channel_code(CH_BUS, 0));
    ASSERT_TRUE(sim.set(gain1, 37));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The simulator stops acknowledging writes to input index 6's gain. Its reply is checked only
    // for starting with no-ack.
    ASSERT_EQ(sim.command("no-ack " + std::to_string(gain7)).rfind("no-ack", 0), 0u);
    const auto partial =
        peer.ask(osc_message(port, "/vorne32/copy", {"0", code7.c_str(), code8.c_str()}), 10000);
    ASSERT_TRUE(partial);
    ASSERT_EQ(partial->argc, 2);
    EXPECT_STREQ(partial->args[0].s, "unfinished");
    // The unfinished answer carries the channel code of each target left short, here input index
    // 6, while input index 7 still got 37.
    EXPECT_EQ(partial->args[1].i, static_cast<std::int32_t>(channel_code(CH_INPUT, 6)));
    EXPECT_EQ(sim.get(param_id(CH_INPUT, 7, 8)), 37);

    // With acknowledgements back on, the same copy finishes.
    ASSERT_EQ(sim.command("no-ack off"), "no-ack off");
    const auto done =
        peer.ask(osc_message(port, "/vorne32/copy", {"0", code7.c_str(), code8.c_str()}), 10000);
    ASSERT_TRUE(done);
    EXPECT_STREQ(done->args[0].s, "done");
    // A target of another family is refused.
    const auto mixed = peer.ask(osc_message(port, "/vorne32/copy", {"0", aux1.c_str()}));
    // A bus target for an input source is refused on the error address.
    ASSERT_TRUE(mixed);
    EXPECT_STREQ(mixed->address, "/vorne32/error");
}

// Like osc_message but over std::string words, so paths built at run time can be passed. A word
// that osc_word_arg rejects is skipped without using a slot.
OscMessage message_of(std::uint16_t port, const char* address,
                      const std::vector<std::string>& words) {
    OscMessage m = osc_message(port, address);
    for (const std::string& w : words)
        if (osc_word_arg(w.c_str(), &m.args[m.argc])) ++m.argc;
    return m;
}

// Undo, the compare of a scene and the link's health through the port, on
// the mixer's values.
TEST_F(OscProgramTest, PortChangesAreUndoneAndScenesComparedBeforeCalling) {
    const ParamId level = param_id(CH_INPUT, 2, ALIAS_LEVEL);
    // The level before the write, or 0 when the simulator has none, is what undo must restore.
    const std::uint16_t start = sim.get(level).value_or(0);
    ASSERT_TRUE(peer.send(osc_message(port, "/vorne32/ch/in/3/fader", {"1000"})));
    // Polls up to 50 times at 20 ms, about 1 s, for the write to reach the simulator.
    for (int i = 0; i < 50 && sim.get(level) != 1000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(sim.get(level), 1000);
    const auto undone = peer.ask(osc_message(port, "/vorne32/undo"));
    ASSERT_TRUE(undone);
    ASSERT_STREQ(undone->address, "/vorne32/undo");
    EXPECT_STREQ(undone->args[0].s, "done");
    // The undo answer names what it undid; only the start of that text is checked.
    EXPECT_EQ(std::string(undone->args[1].s).rfind("CH3 fader ", 0), 0u) << undone->args[1].s;
    for (int i = 0; i < 50 && sim.get(level) != start; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(sim.get(level), start);
    const auto redone = peer.ask(osc_message(port, "/vorne32/redo"));
    ASSERT_TRUE(redone);
    EXPECT_STREQ(redone->args[0].s, "done");

    // Scene 4 holds the mix but for two values.
    const ParamId gain5 = param_id(CH_INPUT, 4, 8), mute_aux2 = param_id(CH_BUS, 1, ALIAS_ON);
    // After redo the level goes back to 1000. Waiting for it keeps the saved scene from holding
    // the old level.
    for (int i = 0; i < 50 && sim.get(level) != 1000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto saved = peer.ask(osc_message(port, "/vorne32/scene/save", {"4"}), 7000);
    ASSERT_TRUE(saved);
    ASSERT_STREQ(saved->args[1].s, "SAVE SUCCESS!");
    // The simulator edits scene 4's stored values directly, so the scene differs from the live mix
    // in exactly these two identifiers. Each command echoes itself on success.
    ASSERT_EQ(sim.command("scene 4 set " + std::to_string(gain5) + " 17"),
              "scene 4 set " + std::to_string(gain5) + " 17");
    ASSERT_EQ(sim.command("scene 4 set " + std::to_string(mute_aux2) + " 0"),
              "scene 4 set " + std::to_string(mute_aux2) + " 0");
    // Taken before the compare, to show that the compare sends the mixer no writes.
    const long writes = status_field(sim.status(), "writes");
    const auto compared = peer.ask(osc_message(port, "/vorne32/scene/compare", {"4"}), 5000);
    ASSERT_TRUE(compared);
    ASSERT_STREQ(compared->address, "/vorne32/scene/compare");
    EXPECT_EQ(compared->args[0].i, 4);
    // The second argument is the number of differing values. The identifier and description pairs
    // follow in a separate list message, awaited next.
    EXPECT_EQ(compared->args[1].i, 2);
    const auto list = peer.receive_on("/vorne32/scene/compare/list", 2000);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->argc, 4);
    EXPECT_EQ(list->args[0].i, gain5);
    EXPECT_EQ(std::string(list->args[1].s).rfind("CH5 gain ", 0), 0u) << list->args[1].s;
    EXPECT_EQ(list->args[2].i, mute_aux2);
    EXPECT_STREQ(list->args[3].s, "AUX2 mute off -> on");
    EXPECT_EQ(status_field(sim.status(), "writes"), writes) << "a compare writes nothing";

    const auto health = peer.ask(osc_message(port, "/vorne32/link/health"));
    ASSERT_TRUE(health);
    EXPECT_EQ(health->args[0].i, 0);
    EXPECT_EQ(health->args[1].i, 0);
}

// Scenes through the port: each answered with what the surface showed, once
// it has finished; a file written by one export imports into another slot.
TEST_F(OscProgramTest, ScenesAreCalledSavedAndMovedThroughFiles) {
    const ParamId level = param_id(CH_INPUT, 0, ALIAS_LEVEL);
    // The scene file lives in the program's temporary directory and is removed with it.
    const std::string path =
        QDir(program.dir.path()).filePath(QStringLiteral("show.scn")).toStdString();
    // 1500 is set at the mixer and given 300 ms to reach the program before slot 2 is saved.
    ASSERT_TRUE(sim.set(level, 1500));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto saved = peer.ask(osc_message(port, "/vorne32/scene/save", {"2"}), 7000);
    ASSERT_TRUE(saved);
    EXPECT_STREQ(saved->address, "/vorne32/scene/save");
    EXPECT_EQ(saved->args[0].i, 2);
    EXPECT_STREQ(saved->args[1].s, "SAVE SUCCESS!");
    const auto renamed = peer.ask(osc_message(port, "/vorne32/scene/rename", {"2", "Finale"}));
    ASSERT_TRUE(renamed);
    EXPECT_STREQ(renamed->args[1].s, "Finale");

    // message_of is needed here because the path is a run-time string.
    const auto exported = peer.ask(message_of(port, "/vorne32/scene/export", {"2", path}), 5000);
    ASSERT_TRUE(exported);
    EXPECT_STREQ(exported->args[1].s, "EXPORT SCENE SUCCESS!");
    // Importing into slot 9 carries both the level and the name Finale, and both are read back
    // from the simulator's scene 9.
    const auto imported = peer.ask(message_of(port, "/vorne32/scene/import", {"9", path}), 5000);
    ASSERT_TRUE(imported);
    EXPECT_STREQ(imported->args[1].s, "IMPORT SCENE SUCCESS!");
    EXPECT_EQ(sim.command("scene 9 get " + std::to_string(level)),
              "scene 9 value " + std::to_string(level) + " 1500");
    EXPECT_EQ(sim.command("scene 9 name"), "scene 9 name Finale");

    // The live level is moved to 100 so that the call's effect on it can be seen.
    ASSERT_TRUE(sim.set(level, 100));
    const auto called = peer.ask(osc_message(port, "/vorne32/scene/call", {"9"}), 7000);
    ASSERT_TRUE(called);
    EXPECT_STREQ(called->args[1].s, "CALL SUCCESS!");
    const auto current = peer.ask(osc_message(port, "/vorne32/scene/current"));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->args[0].i, 9);
    std::optional<OscMessage> fader;
    const std::string fader_address = "/vorne32/param/id/" + std::to_string(level);
    // Polls up to 50 times at 100 ms until the read-back level is 1500, since the new value
    // reaches the program only after the call.
    for (int i = 0; i < 50; ++i) {
        fader = peer.ask(osc_message(port, fader_address.c_str()));
        if (fader && fader->args[0].i == 1500) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->args[0].i, 1500) << "the call re-read the mix";

    // A null error means the answer comes on the command's own address, with the outcome in
    // args[1]. Import takes slots 1 to 12 while call takes 1 to 16, and a missing file gives an
    // outcome, not a refusal.
    const struct {
        std::vector<std::string> args;
        const char* address;
        const char* error; // null: the outcome named
        const char* outcome;
    } refused[] = {
        {{"13", path}, "/vorne32/scene/import", "scene out of range (1-12)", nullptr},
        {{"17"}, "/vorne32/scene/call", "scene out of range (1-16)", nullptr},
        {{"x"}, "/vorne32/scene/save", "wants a scene number", nullptr},
        {{"3", "/nonexistent/none.scn"}, "/vorne32/scene/import", nullptr, "WRONG SCENE FILE!"},
        {{"3", "/nonexistent/none.scn"}, "/vorne32/scene/export", nullptr, "EXPORT SCENE FAIL!"},
    };
    for (const auto& r : refused) {
        const auto answer = peer.ask(message_of(port, r.address, r.args), 5000);
        ASSERT_TRUE(answer) << r.address;
        if (r.error) {
            EXPECT_STREQ(answer->address, "/vorne32/error") << r.address;
            EXPECT_STREQ(answer->args[0].s, r.error) << r.address;
        } else {
            EXPECT_STREQ(answer->address, r.address);
            EXPECT_STREQ(answer->args[1].s, r.outcome) << r.address;
        }
    }
}

// The media module with a generated disk of 30 files, driven as a
// show-control tool would: every command answered at once, the status
// polled until the module did it.
class OscMediaProgramTest : public OscProgramTest {
  protected:
    // Runs before SetUp, which passes these words to the simulator.
    OscMediaProgramTest() { sim_args = {"--usb-files", "30"}; }

    std::optional<OscMessage> media_status() {
        // Only a reply with exactly 7 arguments counts as a status; anything else reads as none.
        const auto s = peer.ask(osc_message(port, "/vorne32/media/status"));
        return s && s->argc == 7 ? s : std::nullopt;
    }
    // True once the status satisfies ok, within ms.
    bool status_until(const std::function<bool(const OscMessage&)>& ok, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // Each round asks once and then sleeps 100 ms. A missing reply, or one that fails ok, just
        // leads to another round.
        while (std::chrono::steady_clock::now() < end) {
            if (const auto s = media_status(); s && ok(*s)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // The reply's first text, prefixed "error: " for a refusal.
    std::string command(const char* address, const std::vector<std::string>& words = {}) {
        const auto r = peer.ask(message_of(port, address, words));
        // A missing reply, or one without arguments, reads as no reply, so an expectation on the
        // text fails showing that word.
        if (!r || r->argc < 1) return "no reply";
        return std::strcmp(r->address, "/vorne32/error") == 0
                   ? std::string("error: ") + r->args[0].s
                   : std::string(r->args[0].s);
    }
    static bool is(const OscMessage& s, const char* source, const char* state) {
        // args[0] holds the source and args[1] its state.
        return std::strcmp(s.args[0].s, source) == 0 && std::strcmp(s.args[1].s, state) == 0;
    }
};

TEST_F(OscMediaProgramTest, TheModuleIsDrivenAndToldThroughThePort) {
    // Waits until the player reports stopped, so the commands below start from a known state.
    ASSERT_TRUE(status_until([](const OscMessage& s) { return is(s, "player", "stopped"); }));
    // A file by its path: the player page lists the disk first.
    EXPECT_EQ(command("/vorne32/media/file", {"ROOT/Walk-in 03.mp3"}),
              "error: the disk's files are not listed yet: show the player page");
    // The page is sent, not asked, since a shown page gets no answer. Listing the disk takes time,
    // hence up to 100 tries 100 ms apart.
    ASSERT_TRUE(peer.send(message_of(port, "/vorne32/page", {"player"})));
    std::string played;
    for (int i = 0; i < 100 && played != "sent"; ++i) {
        // This path has a leading slash, unlike the refused request above.
        played = command("/vorne32/media/file", {"/ROOT/Walk-in 03.mp3"});
        if (played != "sent") std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_EQ(played, "sent");
    ASSERT_TRUE(status_until([](const OscMessage& s) {
        return is(s, "player", "playing") && s.args[2].i == 3 && s.args[3].i == 30 &&
               std::strcmp(s.args[4].s, "Walk-in 03.mp3") == 0 && s.args[6].i > 0;
    }));
    EXPECT_EQ(command("/vorne32/media/file", {"ROOT/none.mp3"}),
              "error: no such file on the player's lists");

    // Play while already playing is answered already instead of sent.
    EXPECT_EQ(command("/vorne32/media/play"), "already");
    EXPECT_EQ(command("/vorne32/media/next"), "sent");
    EXPECT_TRUE(status_until([](const OscMessage& s) { return s.args[2].i == 4; }));
    EXPECT_EQ(command("/vorne32/media/previous"), "sent");
    EXPECT_TRUE(status_until([](const OscMessage& s) {
        return s.args[2].i == 3 && std::strcmp(s.args[4].s, "Walk-in 03.mp3") == 0;
    }));
    // Stop leaves the player paused, not stopped.
    EXPECT_EQ(command("/vorne32/media/stop"), "sent");
    EXPECT_TRUE(status_until([](const OscMessage& s) { return is(s, "player", "paused"); }));
    EXPECT_EQ(command("/vorne32/media/play"), "sent");
    EXPECT_TRUE(status_until([](const OscMessage& s) { return is(s, "player", "playing"); }));

    // The recorder.
    EXPECT_EQ(command("/vorne32/media/record", {"start"}), "error: the recorder is not the source");
    EXPECT_EQ(command("/vorne32/media/source", {"recorder"}), "sent");
    ASSERT_TRUE(status_until([](const OscMessage& s) { return is(s, "recorder", "stopped"); }));
    EXPECT_EQ(command("/vorne32/media/record", {"start"}), "sent");
    EXPECT_TRUE(status_until([](const OscMessage& s) { return is(s, "recorder", "recording"); }));
    EXPECT_EQ(command("/vorne32/media/record", {"stop"}), "sent");
    EXPECT_TRUE(status_until([](const OscMessage& s) { return is(s, "recorder", "stopped"); }));

    // Bluetooth, paired at the mixer, and the digital input.
    ASSERT_EQ(sim.command("media bt-pair"), "media bt-pair on");
    EXPECT_EQ(command("/vorne32/media/source", {"bluetooth"}), "sent");
    ASSERT_TRUE(status_until([](const OscMessage& s) { return is(s, "bluetooth", "paused"); }));
    EXPECT_EQ(command("/vorne32/media/play"), "sent");
    EXPECT_TRUE(status_until([](const OscMessage& s) { return is(s, "bluetooth", "playing"); }));
    EXPECT_EQ(command("/vorne32/media/source", {"digital"}), "sent");
    EXPECT_TRUE(
        status_until([](const OscMessage& s) { return std::strcmp(s.args[0].s, "digital") == 0; }));
    // The digital input can be chosen as the source but refuses transport commands.
    EXPECT_EQ(command("/vorne32/media/play"), "error: the source has no transport");
    EXPECT_EQ(command("/vorne32/media/source", {"tape"}),
              "error: wants player, recorder, bluetooth or digital");
}

TEST_F(OscProgramTest, AChangeOnTheMixerReachesASubscriber) {
    const auto granted = peer.ask(osc_message(port, "/vorne32/subscribe", {"20"}));
    ASSERT_TRUE(granted);
    // The grant echoes the 20 that was asked for.
    EXPECT_EQ(granted->args[0].i, 20);
    const ParamId on = param_id(CH_BUS, 2, ALIAS_ON); // 3110, on at start
    // Timed from just before the simulator's change to the subscriber's receipt; RecordProperty
    // stores the figure in the test report.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(sim.set(on, 0));
    const auto change = peer.receive_on("/vorne32/param/id/3110", 2000);
    ASSERT_TRUE(change);
    EXPECT_EQ(change->args[0].i, 0);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    RecordProperty("mixer_change_to_subscriber_ms", static_cast<int>(ms));
    // The figure to meet is measured by scripts/bench_osc.sh; this bound only
    // proves that nothing waits for a slow timer.
    EXPECT_LT(ms, 1000);
}

TEST_F(OscProgramTest, APageShownThroughThePortIsTheOneOnScreen) {
    QString out;
    EXPECT_EQ(client({"/vorne32/page", "edit_cont", "3"}, &out), 0) << out.toStdString();
    // A page request that succeeds prints nothing and exits 0.
    EXPECT_EQ(out, QString()) << "a shown page is not answered";
    EXPECT_EQ(client({"/vorne32/page"}, &out), 0);
    EXPECT_EQ(out, QStringLiteral("/vorne32/page \"edit_input\"\n")); // the innermost
    // Code 40 is accepted for brief_channel.
    EXPECT_EQ(client({"/vorne32/page", "brief_channel", "40"}, &out), 0);
    EXPECT_EQ(client({"/vorne32/page"}, &out), 0);
    EXPECT_EQ(out, QStringLiteral("/vorne32/page \"brief_channel\"\n"));
    // A refusal makes the client exit 1 and print the error together with the address that caused
    // it.
    EXPECT_EQ(client({"/vorne32/page", "no_such_page", "1"}, &out), 1);
    EXPECT_EQ(out, QStringLiteral("/vorne32/error \"unknown page\" \"/vorne32/page\"\n"));
    EXPECT_EQ(client({"/vorne32/ch/in/1/fader", "1200"}, &out), 0);
    EXPECT_EQ(client({"/vorne32/position/75"}, &out), 0);
    EXPECT_EQ(out, QStringLiteral("/vorne32/position/75 0.8 \"0.0dB\"\n"));
}

TEST_F(OscProgramTest, BadInputIsAnsweredAndAFloodStaysBounded) {
    const struct {
        std::string bytes;
        const char* reason;
    } raw[] = {
        {"hello", "not an OSC message"},
        {std::string("#bundle\0\0\0\0\0\0\0\0\1", 16), "not an OSC message"},
        {"/" + std::string(199, 'a') + std::string(4, '\0') + std::string(",\0\0\0", 4),
         "message too large"},
    };
    for (const auto& r : raw) {
        // Raw bytes are answered on /vorne32/error, so receive_on waits for that address instead
        // of using ask.
        peer.send_bytes(port, r.bytes.data(), r.bytes.size());
        const auto error = peer.receive_on("/vorne32/error", 3000);
        ASSERT_TRUE(error) << r.reason;
        EXPECT_STREQ(error->args[0].s, r.reason);
    }
    const struct {
        OscMessage m;
        const char* reason;
    } bad[] = {
        {osc_message(port, "/vorne32/param/id/9999", {"1"}), "identifier past 5862"},
        {osc_message(port, "/vorne32/ch/mix/1/fader", {"1"}), "unknown channel family"},
        {osc_message(port, "/vorne32/ch/in/1/volume", {"1"}), "unknown role"},
        {osc_message(port, "/vorne32/ch/in/1/fader", {"0.5"}), "wants one int, or nothing to read"},
        {osc_message(port, "/vorne32/ch/in/1/fader", {"70000"}), "value is not 0 to 65535"},
        {osc_message(port, "/vorne32/position/75", {"1", "2"}),
         "wants one float, or nothing to read"},
        {osc_message(port, "/vorne32/shutdown"), "unknown address"},
    };
    // Each malformed message is answered on /vorne32/error, with its reason in args[0].
    for (const auto& b : bad) {
        const auto error = peer.ask(b.m);
        ASSERT_TRUE(error) << b.m.address;
        EXPECT_STREQ(error->address, "/vorne32/error");
        EXPECT_STREQ(error->args[0].s, b.reason) << b.m.address;
    }

    // 20,000 writes as fast as one socket sends them: what does not fit
    // waiting is dropped (a question among them may be too), and the
    // program soon answers again and takes writes.
    constexpr int FLOOD = 20000;
    const auto t0 = std::chrono::steady_clock::now();
    // Writes k % 1200, so values 0 to 1199, to identifier 76 without waiting for anything in
    // between.
    for (int k = 0; k < FLOOD; ++k)
        peer.send(osc_message(port, "/vorne32/param/id/76", {std::to_string(k % 1200).c_str()}));
    std::optional<OscMessage> status;
    // Up to 20 tries of 500 ms each, 10 s in all, because a status question may itself be dropped
    // during the flood.
    for (int tries = 0; tries < 20 && !status; ++tries)
        status = peer.ask(osc_message(port, "/vorne32/status"), 500);
    ASSERT_TRUE(status) << "no answer within 10 s of the flood";
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
            .count();
    RecordProperty("flood_ms", static_cast<int>(ms));
    // args[6] of the status is recorded as the number of dropped datagrams.
    RecordProperty("flood_dropped", status->args[6].i);
    // A write after the flood must still take effect; it is read back on identifier 75, which the
    // flood did not touch.
    peer.send(osc_message(port, "/vorne32/param/id/75", {"777"}));
    const auto read = peer.ask(osc_message(port, "/vorne32/param/id/75"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->args[0].i, 777);
}

} // namespace
