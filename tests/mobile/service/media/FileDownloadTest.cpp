/*
 * Checks how a single file is fetched and saved, and how the end of it is told. FileSaver is
 * driven directly in most tests, with a delegate that turns each callback into a line of text; the
 * last test wraps it in a FileDownloader with a queue and a notifier. Outcomes come through the
 * event loop and not within the call, so the tests first check that nothing was heard and then run
 * the loop until something is. The scripted server's request count shows whether the network was
 * used at all.
 */
#include <gtest/gtest.h>

#include "MediaFixture.h"
#include "mobile/service/media/download/FileDownloader.h"
#include "mobile/service/media/download/FileSaver.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/FileCacheUtil.h"
#include "mobile/util/queue/Queue.h"
#include "util/system/Platform.h"

namespace media_test {
namespace {

using mobile::service::media::FileDownloader;
using mobile::service::media::FileSaver;
using mobile::service::media::FileSaverDelegate;
using mobile::ui::FileDownloadEvent;
using ::util::system::Platform;

// Every outcome as one line: "ok <file>", "failed <error>", "offline",
// "progress <loaded>/<total>".
struct Outcomes : FileSaverDelegate {
    std::vector<std::string> heard;
    void fileSavingComplete(bool success, const std::string&, const std::string& localUrl,
                            const std::optional<std::string>& error) override {
        // A failure that comes without an error text is written as "failed ?", so it cannot pass
        // for one of the expected texts.
        heard.push_back(success ? "ok " + localUrl : "failed " + error.value_or("?"));
    }
    void downloadFailedWithoutConnection(const std::string&, const std::string&) override { heard.push_back("offline"); }
    void downloadProgressReceived(int64_t loaded, int64_t total, const std::string&, const std::string&) override {
        heard.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
    }
};

class FileSaverTest : public MediaTest {
protected:
    // The simulated platform is not part of the fixture object, so it would outlast the test that
    // set it. Putting back the runtime's own platform keeps iOS rules out of the tests that
    // follow.
    void TearDown() override { Platform::simulatePlatform(Platform::fromVersion(Platform::runtimeVersion())); }
    Outcomes outcomes;
    // Null unless a test makes one. Most tests pass nullptr to the saver and so work without a
    // cache.
    std::shared_ptr<mobile::util::FileCacheUtil> cache;
};

TEST_F(FileSaverTest, OutcomesKnownAtOnceArriveAfterTheCallHasReturned) {
    struct Case {
        const char* name;
        std::string url;
        bool connected;
        const char* heard;
    };
    // The three ways to end early: an empty address, a 404 answer and a monitor without
    // connection. Each has its own line, and none may leave a file behind.
    const Case cases[] = {
        {"no address", "", true, "failed Invalid URL"},
        {"not found", server.url("/missing.jpg"), true, "failed I/O network error"},
        {"no connection", server.url("/a.jpg"), false, "offline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        monitor->connected = c.connected;
        outcomes.heard.clear();
        FileSaver saver(monitor, nullptr, &outcomes, http);
        saver.saveRemoteFile(c.url, tmp / "out.jpg", true);
        // A caller may still be storing the saver when saveRemoteFile returns, so even an outcome
        // known at once must wait for the loop.
        EXPECT_TRUE(outcomes.heard.empty()) << "not within the call";
        ASSERT_TRUE(runUntil([&] { return !outcomes.heard.empty(); }));
        EXPECT_EQ(outcomes.heard, std::vector<std::string>{c.heard});
        EXPECT_FALSE(std::filesystem::exists(tmp / "out.jpg"));
    }
    // An empty target path or a null monitor is a caller's mistake. It throws at once and is not
    // told to the delegate.
    EXPECT_THROW(FileSaver(monitor, nullptr, &outcomes, http).saveRemoteFile("x", "", true), std::logic_error);
    EXPECT_THROW(FileSaver(nullptr, nullptr, &outcomes, http), std::logic_error);
}

TEST_F(FileSaverTest, ASecondSaveOnABusySaverFailsLaterAndTheFirstGoesOn) {
    FileSaver saver(monitor, nullptr, &outcomes, http);
    saver.saveRemoteFile(server.url("/slow.jpg"), tmp / "first.jpg", true);
    // This call is refused while the first transfer is running. Its refusal arrives before the
    // first one's success, and /b.jpg never reaches the server.
    saver.saveRemoteFile(server.url("/b.jpg"), tmp / "second.jpg", true);
    EXPECT_TRUE(outcomes.heard.empty());
    ASSERT_TRUE(runUntil([&] { return outcomes.heard.size() == 2; }));
    EXPECT_EQ(outcomes.heard[0], "failed Already processing");
    EXPECT_EQ(outcomes.heard[1], "ok " + (tmp / "first.jpg").string());
    EXPECT_EQ(readFile(tmp / "first.jpg"), "picture /slow.jpg");
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"/slow.jpg"});
}

TEST_F(FileSaverTest, AFileTheReadyCacheHoldsIsNotFetchedAgainButBeforeTheCacheIsReadyItIs) {
    tmp.write("cache/media/x.jpg", "old");
    const auto file = tmp / "cache/media/x.jpg";
    // The key function returns its input, so cache keys stay the same as the names given.
    cache = std::make_shared<mobile::util::FileCacheUtil>(mobile::util::FileCacheUtil::Locations::of(*resolver),
                                                          [](const std::string& key) { return key; });
    {
        // The cache has not been through init yet, so the saver cannot rely on it and fetches the
        // file although "old" is there. The inner scope ends this saver before the cache is
        // initialised.
        FileSaver early(monitor, cache, &outcomes, http);
        early.saveRemoteFile(server.url("/x.jpg"), file, true);
        ASSERT_TRUE(runUntil([&] { return !outcomes.heard.empty(); }));
    }
    EXPECT_EQ(readFile(file), "picture /x.jpg") << "overwritten while the cache was not ready";
    bool ready = false;
    // Readiness is reported through the callback, so the loop has to run before the next saver is
    // tried.
    cache->init([&] { ready = true; });
    ASSERT_TRUE(runUntil([&] { return ready; }));
    outcomes.heard.clear();
    FileSaver saver(monitor, cache, &outcomes, http);
    saver.saveRemoteFile(server.url("/x.jpg"), file, true);
    EXPECT_TRUE(outcomes.heard.empty());
    ASSERT_TRUE(runUntil([&] { return !outcomes.heard.empty(); }));
    EXPECT_EQ(outcomes.heard, std::vector<std::string>{"ok " + file.string()});
    // The one request is the early saver's. The second save succeeded from the file on disk, and
    // still told its outcome only after the call.
    EXPECT_EQ(server.requestCount(), 1u);

    // What a machine crash may leave of a download: an empty file.
    tmp.write("cache/media/empty.jpg", "");
    outcomes.heard.clear();
    FileSaver again(monitor, cache, &outcomes, http);
    again.saveRemoteFile(server.url("/empty.jpg"), tmp / "cache/media/empty.jpg", true);
    ASSERT_TRUE(runUntil([&] { return !outcomes.heard.empty(); }));
    EXPECT_EQ(readFile(tmp / "cache/media/empty.jpg"), "picture /empty.jpg") << "an empty file counts as missing";
}

TEST_F(FileSaverTest, WhereModulesCannotLoadAModuleIsRefusedByItsNameOrItsBody) {
    server.on("/lib.swf", ScriptedResponse::text("CWS-module"));
    server.on("/tiny", ScriptedResponse::text("CWS"));
    server.on("/hidden.jpg", ScriptedResponse::text("FWS-module"));
    // The module ban depends on the platform. TearDown takes the simulation back.
    Platform::simulatePlatform(Platform::IOS);
    struct Case {
        std::string path;
        bool isMedia;
        const char* heard;  // "ok" or the failure
        size_t requests;    // after this case
    };
    // The counts run on over the whole table. The first address is refused by its extension,
    // whatever its case and query, with 0 requests. The second has the same extension but is not
    // asked for as media, so it passes. The third looks like a picture and is fetched, then
    // refused because its body starts with FWS. The fourth body is only the three bytes CWS, which
    // is too short to count as a module.
    const Case cases[] = {
        {"/lib.SWF?v=2", true, "failed Unsupported format", 0},
        {"/lib.swf", false, "ok", 1},
        {"/hidden.jpg", true, "failed Unsupported format", 2},
        {"/tiny", true, "ok", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        outcomes.heard.clear();
        const int resetsBefore = monitor->resets;
        FileSaver saver(monitor, nullptr, &outcomes, http);
        saver.saveRemoteFile(server.url(c.path), tmp / "m.bin", c.isMedia);
        ASSERT_TRUE(runUntil([&] { return !outcomes.heard.empty(); }));
        // Compares only the beginning, because a success line goes on with the file path after
        // "ok".
        EXPECT_EQ(outcomes.heard[0].substr(0, std::string(c.heard).size()), c.heard);
        EXPECT_EQ(server.requestCount(), c.requests);
        if (c.requests > 0 && c.path != "/lib.SWF?v=2") {
            // A case that reached the server resets the monitor exactly once, even when the body
            // was then refused.
            EXPECT_EQ(monitor->resets, resetsBefore + 1);
        }
    }
    EXPECT_EQ(readFile(tmp / "m.bin"), "CWS") << "a body of three bytes is no module";
}

TEST_F(FileSaverTest, ProgressEndsWithTheWholeLength) {
    const std::string body(200000, 'x');
    server.on("/big", ScriptedResponse::text(body));
    FileSaver saver(monitor, nullptr, &outcomes, http);
    saver.enableProgressTrancking();
    saver.saveRemoteFile(server.url("/big"), tmp / "big", true);
    // Progress lines come first, so waiting for any line would stop too early. The loop runs until
    // the newest line is the success.
    ASSERT_TRUE(runUntil([&] { return !outcomes.heard.empty() && outcomes.heard.back().rfind("ok", 0) == 0; }));
    ASSERT_GE(outcomes.heard.size(), 2u);
    // The line just before the success must show all 200000 bytes, so a progress bar ends full.
    EXPECT_EQ(outcomes.heard[outcomes.heard.size() - 2], "progress 200000/200000");
}

TEST(FileSaverExtension, IsTakenFromTheLastPathSegmentBeforeTheQueryOrFragment) {
    // In the first address the query is cut off before the dot is looked for, so "b.SWF?x=1.jpg"
    // gives "swf" in lower case and not "jpg". In the second the only dot is in a folder name,
    // which gives an empty extension.
    const std::pair<const char*, const char*> cases[] = {
        {"https://h/a/b.SWF?x=1.jpg", "swf"}, {"https://h/a.b/c", ""}, {"https://h/c.png#frag.swf", "png"},
        {"https://h/a.jpg?q#f", "jpg"},
    };
    for (const auto& [url, ext] : cases) EXPECT_EQ(FileSaver::extensionOfUrl(url), ext) << url;
}

// The queue hears the end of a download before the notifier's listeners do.
struct RecordingQueue : mobile::util::queue::IQueueTaskCompleteDelegate {
    // Points at the same list the notifier's listener writes to, so the order of the entries is
    // the order of the calls. It must be set before a download starts.
    std::vector<std::string>* log;
    void taskComplete(mobile::util::queue::IQueueTask&) override { log->push_back("queue"); }
};

TEST_F(FileSaverTest, ADownloaderTellsItsQueueFirstAndNamesAMissingConnection) {
    std::vector<std::string> log;
    RecordingQueue queue;
    queue.log = &log;
    monitor->connected = false;
    auto downloader = std::make_shared<FileDownloader>(monitor, nullptr, server.url("/a.jpg"), tmp / "a.jpg", true, http);
    auto notifier = downloader->notifier();
    EXPECT_EQ(notifier->task(), downloader);
    auto sub = notifier->subscribe(FileDownloadEvent::FILE_DOWNLOAD_FAILED, [&](platform::Event& e) {
        log.push_back("failed " + static_cast<FileDownloadEvent&>(e).error.value_or(""));
    });
    downloader->start(queue);
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(runUntil([&] { return !log.empty(); }));
    // The saver's offline callback becomes an ordinary failure event here, with this text as its
    // error.
    EXPECT_EQ(log, (std::vector<std::string>{"queue", "failed Connection unavailable"}));
    auto same = std::make_shared<FileDownloader>(monitor, nullptr, server.url("/a.jpg"), tmp / "a.jpg", false, http);
    auto other = std::make_shared<FileDownloader>(monitor, nullptr, server.url("/a.jpg"), tmp / "b.jpg", true, http);
    // `same` differs from the downloader only in the media flag and still counts as equal. `other`
    // has the same address but a different target file, so it is another download.
    EXPECT_TRUE(downloader->equals(*same));
    EXPECT_FALSE(downloader->equals(*other));
}

}  // namespace
}  // namespace media_test
