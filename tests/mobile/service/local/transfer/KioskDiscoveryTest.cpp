/*
 * Drives a LocalFTPLocator from search to outcome on a scripted phone, with the test playing the
 * kiosk. A search broadcasts a public key and located() feeds an answer back; the locator has the
 * delegate strip the tag, deciphers the rest, asks the delegate for settings and tries them
 * through the FTP client, whose verdict ftpAnswers() supplies. Outcomes collect in the delegate's
 * list, which the tests compare. A reply is enciphered against the last broadcast key, so search()
 * must run before reply() is called.
 */
#include <gtest/gtest.h>

#include "KioskFixture.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/local/transfer/LocalFTPLocator.h"
#include "mobile/service/local/transfer/OrderTransferServiceImpl.h"
#include "mobile/service/remote/BackendTestFixture.h"

namespace kiosk_test {
namespace {

using mobile::service::local::transfer::LocalFTPLocator;
using mobile::service::local::transfer::LocalFTPLocatorDelegate;
using mobile::service::local::transfer::LocalFTPSettings;
using mobile::service::local::transfer::OrderTransferServiceImpl;

// The order mode's side of discovery, recording the outcome.
struct StoreDelegate : LocalFTPLocatorDelegate {
    std::vector<std::string> heard;
    std::optional<LocalFTPSettings> found;
    std::string key;
    std::string locatorRequestedBroadcastMessage(const std::string& publicKey) override {
        return "GETSTOREINFO=" + publicKey;
    }
    std::optional<std::string> locatorReceivedBroadcastResponse(const std::string& r) override {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; the 10 characters cut off below are the length of the tag.
        if (r.rfind("STOREINFO=", 0) != 0) return std::nullopt;
        return r.substr(10);
    }
    std::optional<LocalFTPSettings> locatorRequestedSettings(const std::string& text) override {
        // Settings for a group other than kUserGroup give no result here, which the locator then
        // logs as unresolved.
        return OrderTransferServiceImpl::readSettings(text, kUserGroup, nullptr);
    }
    void locatorFailedToConnectToFTPServer(const std::string& error) override { heard.push_back("test failed: " + error); }
    void locatorFoundFTPServer(std::shared_ptr<mobile::ane::net::FTPClient>, LocalFTPSettings s,
                               const std::string& k) override {
        heard.push_back("found");
        found = s;
        key = k;
    }
    void locatorSearchFailed(const std::string& error) override { heard.push_back("search failed: " + error); }
};

class KioskDiscoveryTest : public KioskTest {
protected:
    void SetUp() override {
        KioskTest::SetUp();
        phone("Android");
    }
    std::shared_ptr<mobile::service::remote::test::FakeMonitor> monitor =
        std::make_shared<mobile::service::remote::test::FakeMonitor>();
    StoreDelegate delegate;
    // Declared last because it is built from the two members above and must be destroyed before
    // them.
    LocalFTPLocator locator{&delegate, monitor};
};

TEST_F(KioskDiscoveryTest, UnusableRepliesAreIgnoredAndTheFirstGoodOneWins) {
    locator.search();
    const auto p = platform::BigInteger::fromDecimal(kPrime);
    auto agreed = demo::kiosk::agree(broadcastKey(), kPrime);
    struct Case {
        const char* name;
        std::string reply;
        const char* reason;
    };
    // For K of 0, 1 and p - 1 the cipher text is made with a properly agreed key, so only the
    // public value is unusual. Raised to any private exponent these values give 0, 1, and 1 or p -
    // 1, a secret that hardly depends on the phone's key.
    const Case cases[] = {
        {"no tag", "HELLO", "Unexpected format"},
        {"one part", "STOREINFO=12345", "Response doesn't have expected format"},
        {"three parts", "STOREINFO=1|2|3", "Response doesn't have expected format"},
        {"a wrong key", "STOREINFO=" + agreed->publicKey + "|" +
                            demo::kiosk::encipher(std::vector<uint8_t>(32, 7), storeSettings()),
         "Failed to decrypt data"},
        {"K of 0", "STOREINFO=0|" + demo::kiosk::encipher(agreed->key, storeSettings()), "Failed to decrypt data"},
        {"K of 1", "STOREINFO=1|" + demo::kiosk::encipher(agreed->key, storeSettings()), "Failed to decrypt data"},
        {"K of p - 1", "STOREINFO=" + (p - platform::BigInteger(1)).toDecimal() + "|" +
                           demo::kiosk::encipher(agreed->key, storeSettings()),
         "Failed to decrypt data"},
        {"another store", reply("STOREINFO=", storeSettings(4712)), "No FTP settings resolved"},
        {"settings not XML", reply("STOREINFO=", "<settings"), "No FTP settings resolved"},
        {"a blank password", reply("STOREINFO=", storeSettings(kUserGroup, "127.0.0.1", "21", " \t")),
         "Invalid FTP settings: kiosk@127.0.0.1:21|Passive=true|FTPS=false"},
        {"a host with a slash", reply("STOREINFO=", storeSettings(kUserGroup, "evil/path")), "Invalid FTP settings"},
        {"a host with an at", reply("STOREINFO=", storeSettings(kUserGroup, "u@evil.test")), "Invalid FTP settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a reason logged for an earlier case could satisfy the check for the
        // current one.
        common::util::logging::Log::clearHistory();
        located(c.reply);
        EXPECT_TRUE(logged(std::string("Ignoring response: ") + c.reason));
        EXPECT_EQ(native("FTPClient"), nullptr) << "no connection test";
    }
    EXPECT_FALSE(logged("ftp-secret")) << "the password is never logged";
    // The twelve ignored replies have left the same search open, so this one needs no new
    // broadcast.
    located(reply("STOREINFO=", storeSettings()));
    const auto& connect = native("FTPClient")->lastArgs("connect");
    EXPECT_EQ(connect[0].asText(), "127.0.0.1");
    EXPECT_EQ(connect[1].toInt(), 2121);
    EXPECT_EQ(connect[3].asText(), "ftp-secret") << "decoded with the transfer-settings key";
    EXPECT_EQ(connect[4].asText(), "/");
    EXPECT_FALSE(connect[5].asBool()) << "no FTPS in the order mode";
    EXPECT_TRUE(connect[6].asBool());
    // The settings count as found only after this trial connection succeeds; until then the
    // delegate has heard nothing.
    ftpAnswers("FTPClient.ConnectionEstablished");
    ASSERT_EQ(delegate.heard, std::vector<std::string>{"found"});
    EXPECT_EQ(native("FTPClient")->count("disconnect"), 1u) << "handed over disconnected";
    EXPECT_EQ(delegate.key.size(), 44u);
}

TEST_F(KioskDiscoveryTest, APortThatIsNoPositiveNumberIs21) {
    // The first three fall back to 21, while 1, the smallest positive number, is passed on
    // unchanged.
    for (const char* port : {"0", "-1", "abc", "1"}) {
        SCOPED_TRACE(port);
        StoreDelegate d;
        // Each port gets a search of its own, and the reply below is enciphered against the key
        // that search has just broadcast.
        LocalFTPLocator each{&d, monitor};
        each.search();
        located(reply("STOREINFO=", storeSettings(kUserGroup, "127.0.0.1", port)));
        EXPECT_EQ(native("FTPClient")->lastArgs("connect")[1].toInt(), std::string(port) == "1" ? 1 : 21);
    }
}

TEST_F(KioskDiscoveryTest, WithoutANetworkTheSearchFailsAtOnceAndSendsNothing) {
    struct NoNetwork : mobile::service::remote::test::FakeMonitor {
        bool hasNetwork() const override { return false; }
    };
    StoreDelegate d;
    LocalFTPLocator offline{&d, std::make_shared<NoNetwork>()};
    offline.search();
    // The failure is reported inside search() itself, so no turn of the loop is needed before
    // looking.
    EXPECT_EQ(d.heard, std::vector<std::string>{"search failed: No network connection detected"});
    EXPECT_EQ(native("TransferServerLocator"), nullptr);
}

TEST_F(KioskDiscoveryTest, NothingAcceptableEndsWithTheTimeoutAfterSixSeconds) {
    locator.search();
    located("STOREINFO=garbage");
    // Together the two steps make 6000 ms: at 5999 the search is still waiting, and the next
    // millisecond ends it. The garbage reply neither ends the wait nor extends it.
    platform::FrameLoop::main().advance(5999);
    EXPECT_TRUE(delegate.heard.empty());
    platform::FrameLoop::main().advance(1);
    EXPECT_EQ(delegate.heard, std::vector<std::string>{"search failed: Broadcast timeout"});
}

TEST_F(KioskDiscoveryTest, AFailedConnectionTestCanBeRetriedUntilTheServerIsIgnored) {
    locator.search();
    located(reply("STOREINFO=", storeSettings()));
    ftpAnswers("FTPClient.ConnectionFailed");
    EXPECT_EQ(delegate.heard,
              std::vector<std::string>{"test failed: Failed to connect to FTP: kiosk@127.0.0.1:2121|Passive=true|FTPS=false"});
    // A failed trial keeps its client and settings, so connecting again needs neither a new search
    // nor a new reply.
    locator.retryConnection();
    EXPECT_EQ(native("FTPClient")->count("connect"), 2u) << "the same client and settings";
    ftpAnswers("FTPClient.ConnectionFailed");
    locator.ignoreFTPServer();
    // Once the server is ignored there is nothing left to retry, so the connect count stays at 2.
    locator.retryConnection();
    EXPECT_EQ(native("FTPClient")->count("connect"), 2u);
}

TEST_F(KioskDiscoveryTest, EverySearchSendsANewPublicKey) {
    std::string first;
    {
        StoreDelegate d;
        LocalFTPLocator once{&d, monitor};
        once.search();
        // Read before the second search, because broadcastKey() looks only at the latest
        // broadcast.
        first = broadcastKey();
    }
    settle();  // one search at a time: the first has ended
    locator.search();
    EXPECT_NE(broadcastKey(), first);
}

}  // namespace
}  // namespace kiosk_test
