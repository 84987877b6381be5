/*
 * Checks the network-facing extension classes: cached connection answers, the timed search for a
 * transfer server, FTP calls with their statuses, and image uploads. Outgoing calls are read back
 * from the scripted context with count(), callNames() and lastArgs(), while incoming statuses take
 * effect when flush() runs. Two sources of time are used: `clock` ages the cached network answers,
 * and FrameLoop::main() drives the search timeout. Malformed status data is either dropped or read
 * as zeros, depending on the status.
 */
#include <gtest/gtest.h>

#include "AneFixture.h"
#include "mobile/ane/events/NetEvents.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/ane/net/NetworkAssistant.h"
#include "mobile/ane/net/TransferServerLocator.h"

using namespace mobile::ane;
using ane_test::AneFixture;
using ane_test::Collected;
using events::FTPClientEvent;
using events::ImageUploaderEvent;
using events::NetworkAssistantEvent;
using events::TransferLocatorEvent;

// --- NetworkAssistant -------------------------------------------------------

TEST_F(AneFixture, NetworkAnswersAreKeptForFiveSeconds) {
    init();
    NetworkAssistant net;
    auto c = ctx("NetworkAssistant");
    c->answer("isNetworkConnected", true);
    EXPECT_TRUE(net.isNetworkConnected());
    // The first answer, true, is stored at time 0. The native answer then turns false, but the
    // stored one holds at 4999 and at 5000 ms; at 5001 the context is asked again and the count
    // rises to 2.
    clock.advance(4999);
    c->answer("isNetworkConnected", false);
    EXPECT_TRUE(net.isNetworkConnected());
    EXPECT_EQ(c->count("isNetworkConnected"), 1u);
    clock.advance(1);  // 5000 is not "more than 5000"
    EXPECT_TRUE(net.isNetworkConnected());
    clock.advance(1);
    EXPECT_FALSE(net.isNetworkConnected());
    EXPECT_EQ(c->count("isNetworkConnected"), 2u);
    // Each query has its own time.
    EXPECT_FALSE(net.isMobileNetwork());
    EXPECT_EQ(c->count("isMobileNetwork"), 1u);
}

TEST_F(AneFixture, ConnectionUpdateAnswersTrueWithoutAsking) {
    init();
    NetworkAssistant net;
    auto c = ctx("NetworkAssistant");
    // Stores a false answer that is still fresh when the status arrives. The true seen later
    // therefore proves that the status overwrites a stored answer instead of waiting for it to
    // expire.
    EXPECT_FALSE(net.isNetworkConnected());
    net.startNetworkMonitor();
    Collected<NetworkAssistantEvent> updates;
    updates.attach(net, NetworkAssistantEvent::CONNECTION_UPDATED);
    clock.advance(100);
    c->sendStatus("NetworkAssistant.connectionUpdated");
    // A status the class does not know must raise no update, so the count below stays at one.
    c->sendStatus("NetworkAssistant.somethingElse");
    flush();
    EXPECT_EQ(updates.size(), 1u);
    // The status is now 4000 ms old, inside the five seconds. It has to fill the stored answers of
    // both queries, since isNetworkAvailable is expected to be true without the context ever
    // having been asked.
    clock.advance(4000);
    EXPECT_TRUE(net.isNetworkConnected());
    EXPECT_TRUE(net.isNetworkAvailable());
    EXPECT_EQ(c->count("isNetworkConnected"), 1u);
    EXPECT_EQ(c->count("isNetworkAvailable"), 0u);
    net.dispose();
    // The test never stops the monitor itself, so this call comes from dispose().
    EXPECT_EQ(c->count("stopNetworkMonitor"), 1u);
}

TEST_F(AneFixture, DesktopNetworkIsFixed) {
    use("Desktop");
    init();
    NetworkAssistant net;
    // Removes whatever was logged during setup, so that the final check speaks only for the
    // queries and the monitor start.
    console.clear();
    EXPECT_TRUE(net.isNetworkAvailable());
    EXPECT_TRUE(net.isNetworkConnected());
    EXPECT_FALSE(net.isMobileNetwork());
    net.startNetworkMonitor();
    EXPECT_TRUE(console.empty());  // no call was even attempted
}

// --- TransferServerLocator ----------------------------------------------------

TEST_F(AneFixture, SearchTimesOutByPlatform) {
    // Timeouts are in milliseconds of frame loop time; iOS waits longer than the other two.
    struct Case {
        const char* platform;
        double timeout;
    } cases[] = {{"iOS", 10000}, {"Android", 6000}, {"Desktop", 6000}};
    for (auto& c : cases) {
        use(c.platform);
        init();
        TransferServerLocator locator;
        Collected<TransferLocatorEvent> gone;
        gone.attach(locator, TransferLocatorEvent::TRANSFER_SERVER_UNAVAILABLE);
        locator.search("GETSTOREINFO=123");
        // Stops one millisecond short of the limit, for iOS at 9999, where nothing may have
        // happened yet. The next step reaches 10000 and must raise exactly one event.
        platform::FrameLoop::main().advance(c.timeout - 1);
        EXPECT_EQ(gone.size(), 0u) << c.platform;
        platform::FrameLoop::main().advance(1);
        ASSERT_EQ(gone.size(), 1u) << c.platform;
        EXPECT_EQ(gone[0].details, "Broadcast timeout");
        EXPECT_FALSE(locator.isSearching());
        // The calls can be checked only on a platform where ctx() gives a context.
        if (auto ctxt = ctx("TransferServerLocator")) {
            // The "stop" was sent by the timeout itself, as the test never calls stop(). The two
            // ports checked below are the defaults, since search() was given only the message.
            EXPECT_EQ(ctxt->callNames(), (std::vector<std::string>{"search", "stop"}));
            auto& a = ctxt->lastArgs("search");
            EXPECT_EQ(a[0].asText(), "GETSTOREINFO=123");
            EXPECT_EQ(a[1].toInt(), 46000);
            EXPECT_EQ(a[2].toInt(), 46001);
        }
    }
}

TEST_F(AneFixture, RepliesPassOnlyWhileSearching) {
    init();
    TransferServerLocator locator;
    auto c = ctx("TransferServerLocator");
    Collected<TransferLocatorEvent> found;
    found.attach(locator, TransferLocatorEvent::TRANSFER_SERVER_LOCATED);
    locator.stop();  // no search: no call
    EXPECT_EQ(c->count("stop"), 0u);
    // Flushed before any search has begun, so this reply must not show up in `found`.
    c->sendStatus("TransferServerLocator.Located", R"({"details":"before"})");
    flush();
    locator.search("hello", 47000, 47001);
    // Only the first of these has usable details; the empty, the missing and the unreadable ones
    // are dropped. The reply sent after the loop still passes, so a located server does not end
    // the search.
    for (const char* code : {R"({"details":"STOREINFO=1|abc"})", R"({"details":""})", "{}", "junk"})
        c->sendStatus("TransferServerLocator.Located", code);
    c->sendStatus("TransferServerLocator.Located", R"({"details":"second"})");
    flush();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].details, "STOREINFO=1|abc");
    EXPECT_EQ(found[1].details, "second");
    EXPECT_TRUE(diagnostics.anyContains("TransferServerLocator.Located without details dropped"));
    // Sent while the search is running but delivered after stop(). Whether a search is on is
    // decided at delivery, so this reply is lost and `found` stays at 2.
    c->sendStatus("TransferServerLocator.Located", R"({"details":"late"})");
    locator.stop();
    flush();
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(c->count("stop"), 1u);
    EXPECT_EQ(c->lastArgs("search")[2].toInt(), 47001);
}

TEST_F(AneFixture, DisposedLocatorNeverTimesOut) {
    init();
    auto locator = std::make_unique<TransferServerLocator>();
    Collected<TransferLocatorEvent> gone;
    gone.attach(*locator, TransferLocatorEvent::TRANSFER_SERVER_UNAVAILABLE);
    locator->search("m");
    // Disposing has to cancel the pending timeout, or advancing the loop would still raise the
    // unavailable event on a locator that is already finished.
    locator->dispose();
    platform::FrameLoop::main().advance(7000);
    EXPECT_EQ(gone.size(), 0u);
    EXPECT_EQ(ctx("TransferServerLocator")->count("stop"), 0u);  // dispose sends no "stop"
}

// --- FTPClient ----------------------------------------------------------------

TEST_F(AneFixture, FtpConnectNormalisesItsSettings) {
    init();
    FTPClient ftp;
    auto c = ctx("FTPClient");
    // There is no working directory until connect() has been called.
    EXPECT_FALSE(ftp.workingDir());
    // Port 0 is replaced by 21, and an empty directory is sent as "/". The remembered directory
    // differs from the sent one in that it always ends in a slash: "Mobile" goes out unchanged but
    // is kept as "Mobile/", while "/in/" gets no second slash.
    struct Case {
        std::string dir;
        int port;
        std::string sentDir;
        int sentPort;
        std::string remembered;
    } cases[] = {{"Mobile", 0, "Mobile", 21, "Mobile/"},
                 {"", 2121, "/", 2121, "/"},
                 {"/in/", 21, "/in/", 21, "/in/"}};
    for (auto& k : cases) {
        ftp.connect("10.0.0.5", k.port, "user", "secret", k.dir, true, false);
        auto& a = c->lastArgs("connect");
        ASSERT_EQ(a.size(), 7u);
        EXPECT_EQ(a[0].asText(), "10.0.0.5");
        EXPECT_EQ(a[1].toInt(), k.sentPort);
        EXPECT_EQ(a[3].asText(), "secret");
        EXPECT_EQ(a[4].asText(), k.sentDir);
        EXPECT_TRUE(a[5].asBool());
        EXPECT_FALSE(a[6].asBool());
        EXPECT_EQ(ftp.workingDir(), k.remembered);
    }
}

TEST_F(AneFixture, FtpUploadsSendAnEmptyKeyForNone) {
    init();
    FTPClient ftp;
    auto c = ctx("FTPClient");
    ftp.uploadText("<request/>", "request.xml");
    // With no key given, the third argument is still sent, as an empty string, so the argument
    // list keeps its length.
    EXPECT_EQ(c->lastArgs("uploadText")[2].asText(), "");
    ftp.uploadFile("/tmp/a.jpg", "1/a.jpg", std::string("S2V5"));
    auto& a = c->lastArgs("uploadFile");
    EXPECT_EQ(a[0].asText(), "/tmp/a.jpg");
    EXPECT_EQ(a[1].asText(), "1/a.jpg");
    EXPECT_EQ(a[2].asText(), "S2V5");
    ftp.downloadFile("/tmp/reply.xml", "reply.xml");
    ftp.disconnect();
    EXPECT_EQ(c->callNames().back(), "disconnect");
}

TEST_F(AneFixture, FtpStatusesBecomeEvents) {
    init();
    FTPClient ftp;
    auto c = ctx("FTPClient");
    std::vector<std::string> types;
    std::vector<std::pair<int64_t, int64_t>> progress;
    // One handler serves four event types and fills both vectors together, so the same index in
    // `types` and `progress` belongs to the same event.
    for (const char* t : {FTPClientEvent::CONNECTION_ESTABLISHED, FTPClientEvent::UPLOAD_PROGRESS,
                          FTPClientEvent::UPLOAD_COMPLETE, FTPClientEvent::DOWNLOAD_FAILED}) {
        ftp.addEventListener(t, [&](platform::Event& e) {
            auto& f = static_cast<FTPClientEvent&>(e);
            types.push_back(f.type());
            progress.emplace_back(f.bytesUploaded, f.bytesTotal);
        });
    }
    c->sendStatus("FTPClient.ConnectionEstablished");
    // The total comes as text and must still be read as the number 2048.
    c->sendStatus("FTPClient.UploadProgress", R"({"bytesUploaded":512,"bytesTotal":"2048"})");
    c->sendStatus("FTPClient.UploadProgress", "oops");
    c->sendStatus("FTPClient.UploadComplete", R"({"bytesUploaded":9})");
    c->sendStatus("FTPClient.DownloadFailed");
    c->sendStatus("FTPClient.Bogus");
    flush();
    // Six statuses were sent. The unknown FTPClient.Bogus is only logged, while the unreadable
    // progress still counts as an event, which leaves five.
    ASSERT_EQ(types.size(), 5u);
    EXPECT_EQ(progress[1], std::make_pair(int64_t(512), int64_t(2048)));
    EXPECT_EQ(progress[2], std::make_pair(int64_t(0), int64_t(0)));  // unreadable progress: zeros
    EXPECT_EQ(progress[3], std::make_pair(int64_t(0), int64_t(0)));  // only progress carries numbers
    EXPECT_TRUE(diagnostics.anyContains("FTPClient.Bogus"));
}

// A count no integer holds is refused with a warning, never cast.
TEST_F(AneFixture, FtpProgressBeyondAnIntegerIsRefused) {
    init();
    FTPClient ftp;
    auto c = ctx("FTPClient");
    std::vector<std::pair<int64_t, int64_t>> progress;
    ftp.addEventListener(FTPClientEvent::UPLOAD_PROGRESS, [&](platform::Event& e) {
        auto& f = static_cast<FTPClientEvent&>(e);
        progress.emplace_back(f.bytesUploaded, f.bytesTotal);
    });
    // The first count is 2^53 and fits into int64_t. The total is about 1e20, above the int64_t
    // maximum of about 9.2e18, so it alone becomes 0: each count is judged separately.
    c->sendStatus("FTPClient.UploadProgress", R"({"bytesUploaded":9007199254740992,"bytesTotal":99999999999999999900})");
    // Both values are out of range here, yet the event is still raised, with two zeros.
    c->sendStatus("FTPClient.UploadProgress", R"({"bytesUploaded":-1e300,"bytesTotal":"Infinity"})");
    flush();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0], std::make_pair(int64_t(9007199254740992), int64_t(0)));
    EXPECT_EQ(progress[1], std::make_pair(int64_t(0), int64_t(0)));
    EXPECT_TRUE(diagnostics.anyContains("Number out of range for a byte count"));
}

// --- ImageUploader ------------------------------------------------------------

TEST_F(AneFixture, UploaderStatusesCarryTheirInfo) {
    init();
    ImageUploader up;
    auto c = ctx("ImageUploader");
    up.uploadImageFile("7", "/tmp/p.jpg", "https://upload.example/x", true);
    up.cancelUpload("7");
    EXPECT_EQ(c->lastArgs("uploadImageFile")[3].asBool(), true);
    EXPECT_EQ(c->lastArgs("cancelUpload")[0].asText(), "7");

    std::vector<events::ImageUploadInfo> infos;
    std::vector<std::string> types;
    for (const char* t : {ImageUploaderEvent::IMAGE_UPLOAD_PROGRESS, ImageUploaderEvent::IMAGE_UPLOAD_COMPLETE,
                          ImageUploaderEvent::IMAGE_UPLOAD_FAILURE}) {
        up.addEventListener(t, [&](platform::Event& e) {
            infos.push_back(static_cast<ImageUploaderEvent&>(e).info);
            types.push_back(e.type());
        });
    }
    // The id is a number here and text in the next status; either way it has to end up as the text
    // "7", so that it matches the id given to uploadImageFile().
    c->sendStatus("IMAGE_UPLOAD_PROGRESS", R"({"id":7,"bytesUploaded":10,"bytesTotal":100})");
    c->sendStatus("IMAGE_UPLOAD_COMPLETE", R"({"id":"7","response":"<xml/>"})");
    c->sendStatus("IMAGE_UPLOAD_FAILURE", R"({"id":"8","details":"HTTP status 500"})");
    // A failure without data is dropped, and no listener here takes the cancelled status after it,
    // so three of the five statuses are recorded.
    c->sendStatus("IMAGE_UPLOAD_FAILURE", "");
    c->sendStatus("IMAGE_UPLOAD_CANCELLED", R"({"id":"7"})");
    flush();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0].id, "7");
    EXPECT_EQ(infos[0].bytesUploaded, 10);
    EXPECT_EQ(infos[0].bytesTotal, 100);
    // `error` is set only by a failure and `response` only by a completion; elsewhere they stay
    // empty, which lets a handler tell the outcomes apart.
    EXPECT_FALSE(infos[0].error);
    EXPECT_EQ(infos[1].response, "<xml/>");
    EXPECT_FALSE(infos[1].error);
    EXPECT_EQ(infos[2].error, "HTTP status 500");
    EXPECT_FALSE(infos[2].response);
}
