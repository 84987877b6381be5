/*
 * A fake kiosk on a thread of its own answers real UDP datagrams on the loopback interface, and
 * the tests check what the emulated TransferServerLocator makes of them. A search sends its
 * message to the kiosk's port; the kiosk records it and sends its replies to a separate reply
 * port, and each reply surfaces as a status once the test pumps the main loop. Ports are chosen by
 * the system, so no fixed number has to be free.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "NativeTestSupport.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"

using namespace platform;
using native_test::StatusLog;

namespace {

// Binds a UDP socket to 127.0.0.1. The port is both input and output: 0 lets the system choose,
// and getsockname then gives the number actually bound. Returns -1 if the bind fails; otherwise
// the caller owns the descriptor.
int boundUdp(uint16_t& port) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// Closes the socket again before returning, so that the locator can bind the same port for its
// replies.
uint16_t freeUdpPort() {
    uint16_t p = 0;
    int fd = boundUdp(p);
    ::close(fd);
    return p;
}

// Answers discovery datagrams the way an in-store kiosk does: to the sender's
// address, on the reply port.
class FakeKiosk {
public:
    FakeKiosk(uint16_t replyPort, std::vector<std::string> replies)
        : replyPort_(replyPort), replies_(std::move(replies)) {
        // The socket is bound before the thread starts, so port() is settled when the constructor
        // returns and a datagram sent before the first poll waits in the socket. Starting the
        // thread in the body also means that every member it uses is already constructed.
        fd_ = boundUdp(port_);
        thread_ = std::thread([this] { run(); });
    }
    ~FakeKiosk() {
        // The thread must end before the descriptor is closed, as it may still be polling it.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    uint16_t port() const { return port_; }
    std::vector<std::string> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms limit makes the loop look at stop_ again even when nothing arrives, which
            // bounds the join in the destructor.
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[2048];
            sockaddr_in from {};
            socklen_t len = sizeof from;
            ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
            if (n < 0) continue;
            {
                // Recorded before the replies go out, so a test that has seen a reply will find
                // the request in received().
                std::lock_guard<std::mutex> lock(mutex_);
                received_.emplace_back(buf, static_cast<size_t>(n));
            }
            // Keeps the sender's address but replaces its port: the replies go to the agreed port,
            // not to the one the search was sent from.
            from.sin_port = htons(replyPort_);
            for (auto& r : replies_)
                ::sendto(fd_, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
        }
    }
    int fd_ = -1;
    uint16_t port_ = 0;
    uint16_t replyPort_;
    std::vector<std::string> replies_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> received_;
};

EmulatedDeviceOptions loopbackOptions() {
    EmulatedDeviceOptions o;
    o.broadcastAddress = "127.0.0.1";
    return o;
}

}  // namespace

TEST(EmulatedDiscoveryTest, KioskRepliesArriveAsLocatedStatuses) {
    uint16_t replyPort = freeUdpPort();
    FakeKiosk kiosk(replyPort, {"STOREINFO=12345|c2VjcmV0", "STOREINFO=999|b3RoZXI="});
    EmulatedDeviceRuntime rt(loopbackOptions());
    auto locator = rt.createContext("id", "TransferServerLocator");
    StatusLog log(*locator);
    locator->call("search", {Value("GETSTOREINFO=4711"), Value(kiosk.port()), Value(replyPort)});
    // Waits for both replies: one search can locate several kiosks, and the first answer must not
    // end it.
    ASSERT_TRUE(native_test::pumpUntil([&] { return log.count("TransferServerLocator.Located") >= 2; }));
    EXPECT_EQ(kiosk.received().at(0), "GETSTOREINFO=4711");
    EXPECT_EQ(log.all[0].data.get("details").asText(), "STOREINFO=12345|c2VjcmV0");
    EXPECT_EQ(log.all[1].data.get("details").asText(), "STOREINFO=999|b3RoZXI=");
    locator->call("stop", {});
    size_t before = log.all.size();
    FrameLoop::main().turn(false);
    EXPECT_EQ(log.all.size(), before);
}

TEST(EmulatedDiscoveryTest, PortOverridesWinOverTheCallersPorts) {
    uint16_t replyPort = freeUdpPort();
    FakeKiosk kiosk(replyPort, {"KLQInfo=1|x"});
    auto o = loopbackOptions();
    o.broadcastPort = kiosk.port();
    o.responsePort = replyPort;
    EmulatedDeviceRuntime rt(o);
    auto locator = rt.createContext("id", "TransferServerLocator");
    StatusLog log(*locator);
    // Nothing connects 46000 and 46001 with the kiosk, so its reply can arrive just because the
    // ports in the options replaced the ones passed here.
    locator->call("search", {Value("GetKLQInfo=5|CODE"), Value(46000), Value(46001)});
    ASSERT_NE(log.waitFor({"TransferServerLocator.Located"}), nullptr);
    EXPECT_EQ(log.last("TransferServerLocator.Located")->data.get("details").asText(), "KLQInfo=1|x");
    locator->dispose();
}

TEST(EmulatedDiscoveryTest, AnUnusableAddressIsReportedUnavailable) {
    auto o = loopbackOptions();
    o.broadcastAddress = "not-an-address";
    EmulatedDeviceRuntime rt(o);
    auto locator = rt.createContext("id", "TransferServerLocator");
    StatusLog log(*locator);
    // Both ports are usable, which leaves the address as the reason for the failure.
    locator->call("search", {Value("m"), Value(freeUdpPort()), Value(freeUdpPort())});
    auto s = log.waitFor({"TransferServerLocator.Unavailable"});
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s->data.get("details").asText().find("Invalid broadcast address"), std::string::npos);
}
