// Kiosk discovery of the emulated phone: the message goes out as a UDP
// datagram to the broadcast address, and every datagram that arrives on the
// response port is reported as a located transfer server. The socket is
// polled from the frame loop, so no thread is involved.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Diagnostics.h"
#include "platform/core/FrameLoop.h"
#include "platform/native/emulation/EmulatedContexts.h"

namespace platform {

namespace {

constexpr const char* kEmulatedTransferServerLocatorTag = "TransferServerLocator";
// Largest UDP payload over IPv4: 65535 minus 20 bytes of IP header and 8 of UDP header.
constexpr size_t kMaxDatagram = 65507;

class LocatorContext final : public NativeContextBase {
public:
    explicit LocatorContext(const EmulatedDeviceOptions& o)
        : NativeContextBase("TransferServerLocator"), o_(o) {}

protected:
    NativeValue invoke(const std::string& fn, const NativeArgs& args) override {
        if (fn == "search") {
            // A nonzero port in the device options wins over the one the caller passes; the last
            // number applies when the argument is absent.
            int bport = o_.broadcastPort ? o_.broadcastPort : argInt(args, 1, 46000);
            int rport = o_.responsePort ? o_.responsePort : argInt(args, 2, 46001);
            start(argText(args, 0), bport, rport);
        } else if (fn == "stop") {
            close();
        }
        return Value();
    }
    void release() override { close(); }

private:
    // Callers build the message, including strerror(errno), before the call, so close() cannot
    // change the errno they report. Afterwards the context is idle and a new search can start.
    void fail(const std::string& why) {
        warn(kEmulatedTransferServerLocatorTag, why);
        postStatus("TransferServerLocator.Unavailable", Value::object({{"details", why}}));
        close();
    }

    void start(const std::string& message, int bport, int rport) {
        // A new search replaces the running one, so its socket, poller and resend timer go first.
        close();
        if (bport <= 0 || bport > 65535 || rport <= 0 || rport > 65535) {
            fail("Invalid discovery ports");
            return;
        }
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            fail(std::string("Cannot open a UDP socket: ") + std::strerror(errno));
            return;
        }
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        // Without SO_BROADCAST the system refuses to send to a broadcast address.
        setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
        // The socket is read on the frame loop, where a blocking call would freeze the whole
        // program.
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        local.sin_port = htons(static_cast<uint16_t>(rport));
        // Bound before the first send, so an immediate reply already has a socket to land on. The
        // message also leaves from this port.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            fail("Cannot listen on port " + std::to_string(rport) + ": " + std::strerror(errno));
            return;
        }
        target_ = {};
        target_.sin_family = AF_INET;
        target_.sin_port = htons(static_cast<uint16_t>(bport));
        if (inet_pton(AF_INET, o_.broadcastAddress.c_str(), &target_.sin_addr) != 1) {
            fail("Invalid broadcast address " + o_.broadcastAddress);
            return;
        }
        message_ = message;
        // On failure send() has already reported and closed, so no poller or timer may be
        // installed after it.
        if (!send()) return;
        std::weak_ptr<NativeContextBase> weak = weak_from_this();
        poller_ = FrameLoop::main().addPoller([weak] {
            if (auto self = weak.lock()) static_cast<LocatorContext*>(self.get())->receive();
        });
        if (o_.rebroadcastMs > 0) {
            resend_ = FrameLoop::main().setInterval(o_.rebroadcastMs, [weak] {
                if (auto self = weak.lock()) static_cast<LocatorContext*>(self.get())->send();
            });
        }
    }

    // Shared by the first broadcast and the resend timer. An error in either ends the whole search
    // through fail(), not just this attempt.
    bool send() {
        if (fd_ < 0) return false;
        ssize_t n = ::sendto(fd_, message_.data(), message_.size(), 0,
                             reinterpret_cast<sockaddr*>(&target_), sizeof target_);
        if (n < 0) {
            fail(std::string("Broadcast failed: ") + std::strerror(errno));
            return false;
        }
        return true;
    }

    // Drains everything queued since the last poll, posting one status per datagram.
    void receive() {
        if (fd_ < 0) return;
        std::string buf(kMaxDatagram, '\0');
        for (;;) {
            ssize_t n = ::recv(fd_, buf.data(), buf.size(), MSG_DONTWAIT);
            if (n < 0) return;  // nothing more now (or a transient error)
            // An empty datagram is legal in UDP and does not mean the end of a stream, so reading
            // goes on.
            if (n == 0) continue;
            postStatus("TransferServerLocator.Located",
                       Value::object({{"details", buf.substr(0, static_cast<size_t>(n))}}));
        }
    }

    // May be called in any state: fd_ is -1 and resend_ is 0 when there is nothing to stop. The ::
    // prefix is required, as plain close(fd_) would name this method.
    void close() {
        poller_.disconnect();
        if (resend_) FrameLoop::main().clearTimer(resend_);
        resend_ = 0;
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    EmulatedDeviceOptions o_;
    int fd_ = -1;
    sockaddr_in target_ {};
    std::string message_;
    Connection poller_;
    TimerId resend_ = 0;
};

}  // namespace

std::shared_ptr<NativeContextBase> makeEmulatedTransferServerLocator(const EmulatedDeviceOptions& o) {
    return std::make_shared<LocatorContext>(o);
}

}  // namespace platform
