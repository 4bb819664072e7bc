/*
 * Tests the device list overlay against a fake mixer on the loopback adapter. FakeMixer answers
 * discovery requests on a kernel-chosen UDP port, and each test points the UI context's discovery
 * port at it. The fixture wires a store, link and engine into the UI context before showing a root
 * widget, and tears the overlay down afterwards. The tests open the list, wait for rows, then
 * connect or pick Demo, and check the link target and the store's pending queues.
 */
#include "../discovery_answer.h"
#include "core/link/device_link.h"
#include "core/protocol/engine.h"
#include "screenshot.h"
#include "ui/device_list/device_list.h"
#include "ui/frame/ui_context.h"
#include "ui/toolkit/overlays.h"
#include "ui/toolkit/styled_button.h"

#include <QAbstractButton>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

std::vector<std::uint8_t> answer(const std::string& name) {
    return discovery_answer(0, 0xE001, 0x27, name);
}

// A mixer on the loopback adapter's discovery address that answers each
// request it gets during the test with a name.
class FakeMixer {
  public:
    // Port 0 in the zeroed address lets the kernel pick a free port, and getsockname reads it back
    // into port for the test to hand to discovery.
    explicit FakeMixer(const std::string& name) : name_(name) {
        fd_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.255", &a.sin_addr);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // The 100 ms receive timeout lets the loop wake up to see stop_; with at most 100 passes
        // the thread ends after about 10 s even if nothing arrives.
        timeval tv{0, 100000};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        thread_ = std::thread([this] {
            for (int i = 0; i < 100 && !stop_; ++i) {
                std::uint8_t buf[64];
                sockaddr_in from{};
                socklen_t fl = sizeof from;
                // Only 6-byte datagrams count as requests; timeouts and other sizes are skipped
                // without a reply.
                if (recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl) != 6)
                    continue;
                ++requests;
                const auto f = answer(name_);
                sendto(fd_, f.data(), f.size(), 0, reinterpret_cast<sockaddr*>(&from), fl);
            }
        });
    }
    // The thread sees stop_ within one receive timeout, and the socket is closed only after join
    // so the thread never reads a closed descriptor.
    ~FakeMixer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::uint16_t port = 0;
    // Atomic because the mixer thread increments it while the test thread reads it.
    std::atomic<int> requests{0};

  private:
    std::string name_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class DeviceListTest : public ::testing::Test {
  protected:
    // The store is initialised before engine_init, which takes both the store and the link.
    DeviceListTest() : store(std::make_unique<ParamStore>()), engine(std::make_unique<Engine>()) {
        param_store_init(*store);
        engine_init(*engine, *store, link);
        root.resize(1280, 800);
        ui_set_top_layer(&root);
        UiContext& ui = ui_context();
        ui.store = store.get();
        ui.engine = engine.get();
        ui.discover_adapter = "lo";
        root.show();
    }
    // Closes a still-open list through Demo and resets the shared UI context so the next test
    // starts from defaults.
    ~DeviceListTest() override {
        if (device_list_overlay()) QTest::mouseClick(button("Demo"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ui_context() = UiContext{};
    }
    // Requires the overlay to be open; returns nullptr when no button has that text or the match
    // is not a GradButton.
    GradButton* button(const char* text) {
        for (QAbstractButton* b : device_list_overlay()->findChildren<QAbstractButton*>())
            if (b->text() == QLatin1String(text)) return dynamic_cast<GradButton*>(b);
        return nullptr;
    }
    // Device rows are the buttons that are not GradButtons.
    QList<QAbstractButton*> rows() {
        QList<QAbstractButton*> out;
        for (QAbstractButton* b : device_list_overlay()->findChildren<QAbstractButton*>())
            if (!dynamic_cast<GradButton*>(b)) out.append(b);
        return out;
    }
    QWidget root;
    std::unique_ptr<ParamStore> store;
    DeviceLink link;
    std::unique_ptr<Engine> engine;
};

TEST_F(DeviceListTest, FindsTheMixerOnLoopbackAndConnects) {
    FakeMixer mixer("Stage Left");
    ui_context().discovery_port = mixer.port;
    // A nonzero target and a queued parameter give the open call something to clear.
    link_set_udp_target(link, 0x01020304);
    param_set(*store, 700, 1);
    device_list_open();
    ASSERT_TRUE(device_list_is_open());
    EXPECT_EQ(link_udp_target(link), 0u) << "opening the list forgets the device";
    EXPECT_FALSE(store->sends.pending) << "and drops everything queued";
    // Polls while processing events for up to 3 s; exactly one request means one discovery round.
    QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 1, 3000);
    EXPECT_EQ(mixer.requests.load(), 1);
    save_screenshot(&root, QStringLiteral("device_list"));

    QTest::mouseClick(button("Connect"), Qt::LeftButton); // no row checked: stays
    EXPECT_TRUE(device_list_is_open());
    QTest::mouseClick(rows().first(), Qt::LeftButton);
    EXPECT_TRUE(rows().first()->isChecked());
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    EXPECT_FALSE(device_list_is_open());
    in_addr mixer_address{};
    inet_pton(AF_INET, "127.0.0.255", &mixer_address);
    EXPECT_EQ(link_udp_target(link), mixer_address.s_addr) << "the device that answered";
    EXPECT_TRUE(store->requests.pending) << "every identifier is requested";
}

TEST_F(DeviceListTest, DemoLeavesNoTargetAndReopeningKeepsTheRows) {
    // Even an empty name gives one row.
    FakeMixer mixer("");
    ui_context().discovery_port = mixer.port;
    device_list_open();
    QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 1, 3000);
    device_list_open(); // already open: no new discovery
    // Gives any second discovery round time to reach the mixer before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(mixer.requests.load(), 1);
    EXPECT_EQ(rows().size(), 1);
    QTest::mouseClick(button("Demo"), Qt::LeftButton);
    EXPECT_FALSE(device_list_is_open());
    EXPECT_EQ(link_udp_target(link), 0u);
}

} // namespace
