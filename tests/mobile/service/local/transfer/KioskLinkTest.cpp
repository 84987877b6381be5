/*
 * Exercises LocalNetworkConnectionImpl, first against a client driven by hand and then over
 * LocalFTPConnection with the phone's FTP client scripted. Giving the link a client does not open
 * a connection: the first operation does, and it is held until the client reports back, then sent
 * or failed. Further operations are refused meanwhile, so a test has to answer through the
 * client's delegate or an FTP status before it goes on. The last test swaps in LocalDebugClient,
 * which answers without a kiosk and keeps what it is sent on disk.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "KioskFixture.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/service/local/transfer/LocalNetworkClients.h"
#include "mobile/service/local/transfer/LocalNetworkConnectionImpl.h"
#include "mobile/service/media/MediaFixture.h"
#include "mobile/service/remote/BackendTestFixture.h"

namespace kiosk_test {
namespace {

using namespace mobile::service::local::transfer;

// A client the test drives: it records what the link asks and answers when told.
struct ScriptedClient : LocalNetworkClient {
    // One short string per call, such as "request getJobNumbers 300", so that a whole sequence can
    // be compared at once.
    std::vector<std::string> calls;
    // Null until the link has called connect(), so a test must start an operation before it
    // answers through this pointer.
    LocalNetworkClientDelegate* delegate = nullptr;
    bool reconnect = false;
    bool reconnectOnError() const override { return reconnect; }
    void connect(LocalNetworkClientDelegate* d) override {
        delegate = d;
        calls.push_back("connect");
    }
    void sendRequest(const std::string& id, const std::string&, int wait) override {
        calls.push_back("request " + id + " " + std::to_string(wait));
    }
    // A dash stands for a key that was taken away.
    void setEncryptionKey(const std::optional<std::string>& key) override { calls.push_back("key " + key.value_or("-")); }
    void transferText(const std::string& path, const std::string&, LocalTransferDelegate*) override {
        calls.push_back("text " + path);
    }
    // The transfer's own delegate is not kept. Tests report the end of a transfer through the
    // delegate from connect(), and the link passes it on.
    void transferFile(const std::string& path, const std::string&, LocalTransferDelegate*) override {
        calls.push_back("file " + path);
    }
    void disconnect() override { calls.push_back("disconnect"); }
    void dispose() override { calls.push_back("dispose"); }
};

struct Outcome : LocalTransferDelegate {
    std::vector<std::string> heard;
    void transferComplete(bool success, const std::optional<std::string>& details) override {
        // Without details a failure is recorded as "failed", so it can't be mistaken for a
        // success.
        heard.push_back(success ? "ok" : details.value_or("failed"));
    }
    void transferProgressReceived(int64_t, int64_t) override {}
};

// The flags can be changed in the middle of a test, because the link asks the monitor again when
// an operation needs a connection.
struct Network : mobile::service::remote::test::FakeMonitor {
    bool network = true;
    bool mobileData = false;
    bool hasNetwork() const override { return network; }
    bool isNetworkMobile() const override { return mobileData; }
};

class KioskLinkTest : public KioskTest {
protected:
    void SetUp() override {
        KioskTest::SetUp();
        props->debugger = true;  // the request id is the method name
    }
    struct Props : media_test::Storage {
        bool debugger = false;
        bool isDebugger() const override { return debugger; }
    };
    // Holds successes too: a parsed reply is entered as "reply" and the name of its root element,
    // so an empty result element becomes "reply result".
    std::vector<std::string> failures;
    void request(const std::string& method = "getJobNumbers", std::vector<platform::Value> args = {platform::Value(1)}) {
        link.sendRequest(method, args, [this](XmlDocumentPtr doc) {
            failures.push_back(std::string("reply ") + doc->document_element().name());
        }, [this](const std::string& error) { failures.push_back(error); }, 300);
    }
    std::shared_ptr<Network> monitor = std::make_shared<Network>();
    std::shared_ptr<Props> props = std::make_shared<Props>();
    // Takes the monitor and props above, so it must stay below them.
    LocalNetworkConnectionImpl link{monitor, props};
    std::shared_ptr<ScriptedClient> client = std::make_shared<ScriptedClient>();
};

TEST(KioskRequestDocument, LeavesOutArgumentsWhenThereAreNone) {
    // The whole text is compared, so the declaration, the order of elements and the absence of
    // whitespace all count.
    EXPECT_EQ(LocalNetworkConnectionImpl::requestDocument("R1", "ping", {}),
              R"(<?xml version="1.0" encoding="utf-8"?><request id="R1"><functionName>ping</functionName></request>)");
    EXPECT_EQ(LocalNetworkConnectionImpl::requestDocument("R2", "getJobNumbers", {platform::Value(3)}),
              R"(<?xml version="1.0" encoding="utf-8"?><request id="R2"><functionName>getJobNumbers</functionName>)"
              R"(<arguments><item>3</item></arguments></request>)");
}

TEST_F(KioskLinkTest, TheFirstOperationConnectsAndASecondOneMeanwhileFailsAtOnce) {
    link.connect(client);
    request();
    // The request itself is not visible yet; it waits inside the link for the connection to be
    // reported.
    EXPECT_EQ(client->calls, std::vector<std::string>{"connect"});
    Outcome outcome;
    link.transferText("9/9.json", "{}", &outcome);
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"Attempting to reconnect, will ignore transferText"});
    request("ping", {});
    EXPECT_EQ(failures, std::vector<std::string>{"Attempting to reconnect, will ignore sendRequest"});
    // Releases the held request. The text transfer and the ping were refused and not queued, so
    // neither follows it.
    client->delegate->connectionRequestComplete(true);
    EXPECT_EQ(client->calls, (std::vector<std::string>{"connect", "request getJobNumbers 300"}));
    client->delegate->requestComplete(true, std::string("<result/>"));
    EXPECT_EQ(failures.back(), "reply result");
    client->delegate->requestComplete(true, std::string("<late/>"));
    // The two entries are the refused ping and the one accepted reply.
    EXPECT_EQ(failures.size(), 2u) << "an answer nobody waits for is dropped";
}

TEST_F(KioskLinkTest, OnMobileDataNothingIsSentAndTheNextOperationTriesAgain) {
    link.connect(client);
    monitor->mobileData = true;
    request();
    // The request's error carries an "Error: " prefix here, while the transfer below reports the
    // same reason without it.
    EXPECT_EQ(failures, std::vector<std::string>{"Error: Reconnection failed: No network detected or using mobile data"});
    Outcome outcome;
    link.transferFile("9/1.jpg", "/photos/1.jpg", &outcome);
    EXPECT_EQ(outcome.heard, std::vector<std::string>{"Reconnection failed: No network detected or using mobile data"});
    EXPECT_TRUE(client->calls.empty());
    monitor->mobileData = false;
    // The earlier refusals leave no lasting state: as soon as the network is acceptable, the next
    // operation connects.
    link.transferFile("9/1.jpg", "/photos/1.jpg", &outcome);
    EXPECT_EQ(client->calls, std::vector<std::string>{"connect"});
    client->delegate->connectionRequestComplete(false, std::string("Could not connect to FTP server"));
    EXPECT_EQ(outcome.heard.back(), "Reconnection failed: Could not connect to FTP server");
    // A failed connection leaves the link needing a new one, so a later operation would start by
    // connecting again.
    EXPECT_TRUE(link.isReconnectionRequired());
}

TEST_F(KioskLinkTest, OneTransferAtATimeAndADisconnectLeavesTheLinkFree) {
    link.connect(client);
    // Takes the link through its first connection, so that the transfers below go to the client at
    // once. A transfer may be started without a delegate.
    link.transferText("warm-up", "", nullptr);
    client->delegate->connectionRequestComplete(true);
    client->delegate->transferComplete(true);
    Outcome first, second;
    link.transferFile("9/1.jpg", "/a", &first);
    link.transferFile("9/2.jpg", "/b", &second);
    EXPECT_EQ(second.heard, std::vector<std::string>{"Already transferring data"});
    link.disconnect();
    EXPECT_TRUE(first.heard.empty()) << "the running transfer's delegate is not told";
    // After a disconnect the link no longer has a client to reconnect with, so this fails straight
    // away until connect() supplies one.
    link.transferFile("9/2.jpg", "/b", &second);
    EXPECT_EQ(second.heard.back(), "No connection is currently open");
    auto again = std::make_shared<ScriptedClient>();
    link.connect(again);
    link.transferFile("9/2.jpg", "/b", &second);
    // The new transfer is waiting for its connection, so no file call is recorded yet. Had the
    // interrupted transfer still counted as running, this one would have been refused and nothing
    // recorded.
    EXPECT_EQ(again->calls, std::vector<std::string>{"connect"}) << "not refused as already transferring";
}

TEST_F(KioskLinkTest, AReplyThatIsNoXmlFailsTheRequest) {
    link.connect(client);
    request();
    client->delegate->connectionRequestComplete(true);
    // The client reports success, since the text did arrive; it is the link's parsing that turns
    // this into a failure, with the raw text added to the message.
    client->delegate->requestComplete(true, std::string("not <xml"));
    EXPECT_EQ(failures, std::vector<std::string>{"Error: Failed to parse response XML: not <xml"});
}

// The link over FTP on a scripted phone: the test answers the FTP client.
class KioskFtpLinkTest : public KioskLinkTest {
protected:
    void SetUp() override {
        KioskLinkTest::SetUp();
        phone("Android");
        storage->folder = tmp.path();
        ftp = std::make_shared<mobile::ane::net::FTPClient>();
        link.connect(std::make_shared<LocalFTPConnection>(resolver, ftp,
                                                          LocalFTPSettings("127.0.0.1", 2121, "k", "pw", "/", false, true)));
    }
    void ftpStatus(const std::string& status) {
        native("FTPClient")->sendStatus(status, platform::Value::object());
        settle();
    }
    test_support::ScopedTempFolder tmp{"kiosk-link"};
    // Separate from props: this one only feeds the resolver, while props decides how the link
    // names its requests.
    std::shared_ptr<media_test::Storage> storage = std::make_shared<media_test::Storage>();
    std::shared_ptr<mobile::util::AssetResolver> resolver = std::make_shared<mobile::util::AssetResolver>(storage);
    std::shared_ptr<mobile::ane::net::FTPClient> ftp;
};

TEST_F(KioskFtpLinkTest, AReplyWrittenLaterThanTheWaitIsNotSeen) {
    request();
    ftpStatus("FTPClient.ConnectionEstablished");
    // With the debugger flag set the id is the method name, which makes the file name predictable.
    // Request and response use the same name in two folders.
    EXPECT_EQ(native("FTPClient")->lastArgs("uploadText")[1].asText(), "Mobile/Requests/getJobNumbers.xml");
    ftpStatus("FTPClient.UploadComplete");
    // The wait of 300 ms starts once the upload is complete. At 299 nothing has been fetched, and
    // one more millisecond starts the download.
    platform::FrameLoop::main().advance(299);
    EXPECT_EQ(native("FTPClient")->count("downloadFile"), 0u);
    platform::FrameLoop::main().advance(1);
    EXPECT_EQ(native("FTPClient")->lastArgs("downloadFile")[1].asText(), "Mobile/Responses/getJobNumbers.xml");
    // A missing reply file is not polled for: the failed download ends the request.
    ftpStatus("FTPClient.DownloadFailed");
    EXPECT_EQ(failures, std::vector<std::string>{"Error: Failed to transfer data from FTP"});
}

TEST_F(KioskFtpLinkTest, TheKeyStaysWithTheClientAcrossAResetAndANewClientHasNone) {
    Outcome outcome;
    link.transferText("warm-up", "", &outcome);
    ftpStatus("FTPClient.ConnectionEstablished");
    ftpStatus("FTPClient.UploadComplete");
    link.setEncryptionKey(std::string("KEY-44"));
    // Drops the connection but keeps the client, and with it the key. The next transfer connects
    // again and passes the key as the upload's third argument, without setEncryptionKey() being
    // called anew.
    link.resetConnection();
    link.transferText("812/812.json", "{}", &outcome);
    ftpStatus("FTPClient.ConnectionEstablished");
    const auto& args = native("FTPClient")->lastArgs("uploadText");
    EXPECT_EQ(args[1].asText(), "Mobile/812/812.json");
    EXPECT_EQ(args[2].asText(), "KEY-44");
    ftpStatus("FTPClient.UploadFailed");
    EXPECT_EQ(outcome.heard.back(), "Failed to transfer data to FTP");
    // Unlike a reset, this gives up the client, so the key goes with it.
    link.disconnect();
    settle();
    ftp = std::make_shared<mobile::ane::net::FTPClient>();  // a new client has a facade of its own
    link.connect(std::make_shared<LocalFTPConnection>(resolver, ftp,
                                                      LocalFTPSettings("127.0.0.1", 2121, "k", "pw", "/", false, true)));
    link.transferText("812/812.json", "{}", &outcome);
    ftpStatus("FTPClient.ConnectionEstablished");
    EXPECT_EQ(native("FTPClient")->lastArgs("uploadText")[2].asText(), "") << "a new client starts without a key";
}

TEST_F(KioskFtpLinkTest, TheImitatedKioskNumbersOrdersAndKeepsWhatIsSent) {
    // Replaces the FTP client from SetUp, so nothing in this test needs an FTP status.
    link.connect(std::make_shared<LocalDebugClient>(resolver));
    request("getJobNumbers", {platform::Value(2)});
    // The debug client answers by timers, so the virtual clock has to be moved by hand before the
    // reply is there.
    platform::FrameLoop::main().advance(500);
    platform::FrameLoop::main().advance(200);
    ASSERT_EQ(failures, std::vector<std::string>{"reply result"});
    // Asked directly, without the link, because request() records only the root element's name and
    // the items are needed here.
    auto reply = LocalDebugClient::replyTo("id-1", LocalNetworkConnectionImpl::requestDocument("id-1", "getJobNumbers",
                                                                                             {platform::Value(2)}));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(reply->c_str()));
    std::vector<std::string> items;
    for (auto item : doc.document_element().child("arguments").children("item")) items.emplace_back(item.text().get());
    // A count of 2 gives three pairs, not two: their leading numbers are 1, 1 and 2, and the value
    // beside the first is as long as a UUID in text form.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0], "1");
    EXPECT_EQ(items[2], "1");
    EXPECT_EQ(items[4], "2");
    EXPECT_EQ(items[1].size(), 36u);
    Outcome outcome;
    link.transferText("1/1.json", "[\"order\"]", &outcome);
    // The network path is kept as it is below the transfers folder of the cache directory.
    ASSERT_TRUE(runUntilFile(resolver->cacheDirectory() / "transfers/1/1.json"));
    EXPECT_EQ(media_test::readFile(resolver->cacheDirectory() / "transfers/1/1.json"), "[\"order\"]");
    // A path that climbs out of that folder is refused, and the delegate hears of it like any
    // other failed transfer.
    link.transferText("../escape", "x", &outcome);
    settle();
    EXPECT_EQ(outcome.heard.back(), "Invalid network path");
}

}  // namespace
}  // namespace kiosk_test
