#include "mobile/service/remote/StyleDownloaderImpl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "mobile/service/events/StyleServiceEvent.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/GenericLocalizationCache.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/framework/Injector.h"
#include "support/LoopbackHttpServer.h"

using mobile::service::events::GenericServiceEvent;
using mobile::service::events::StyleServiceEvent;
using mobile::service::remote::StyleDownloaderImpl;
using platform::Value;
using test_support::ScriptedResponse;

namespace {

// Calls the handler before checkConnection returns, so the check adds no wait of its own and a
// test can assert right after answerSkins when no file has to travel.
struct Monitor : mobile::service::remote::ConnectionMonitor {
    bool connected = true;
    void checkConnection(std::function<void(bool)> handler) override { handler(connected); }
    void resetTimer() override {}
    bool isHttps() const override { return false; }
};

// Records the requested group and returns a null token. The list reaches the downloader through
// the bus, from answerSkins.
struct Skins : mobile::service::remote::GenericService {
    using Token = mobile::service::remote::RequestTokenPtr;
    std::vector<int> asked;
    Token getRetailers() override { return nullptr; }
    Token validateCode(const std::string&) override { return nullptr; }
    Token getLanguages() override { return nullptr; }
    Token getTranslations(int) override { return nullptr; }
    Token getSkins(int userGroup) override {
        asked.push_back(userGroup);
        return nullptr;
    }
};

class StyleDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        injector.mapValue(bus);
        injector.mapValue<mobile::service::remote::ConnectionMonitor>(monitor);
        injector.mapValue<mobile::service::remote::GenericService>(skins);
        downloader = std::make_shared<StyleDownloaderImpl>(injector);
        // The lambda reads the member when it is called, so a test may still switch to a tablet
        // after SetUp has run.
        downloader->setPhoneScreen([this] { return phone; });
        for (const char* type : {StyleServiceEvent::STYLES_DOWNLOAD_COMPLETE, StyleServiceEvent::STYLES_DOWNLOAD_FAILED})
            subscriptions.push_back(bus->subscribe(type, [this](platform::Event& e) {
                // Keeps a copy, so type, css and version can be checked after the dispatch is
                // over. The cast relies on both subscribed types being carried by
                // StyleServiceEvent.
                styles.push_back(static_cast<const StyleServiceEvent&>(e));
            }));
        server.on("/phone.css", ScriptedResponse::text("a { x: 1; }"));
        server.on("/tablet.css", ScriptedResponse::text("b { x: 2; }"));
        server.on("/all.css", ScriptedResponse::text("/* shared\n  rules */c { x: 3; }"));
        server.on("/blank.css", ScriptedResponse::text(" \n\t"));
        // Has a readable body on purpose: the 404 status has to decide the outcome, not the
        // presence of text.
        server.on("/gone.css", ScriptedResponse::text("not here", 404));
    }
    Value skin(const char* type, const std::string& path) {
        return Value::object({{"type", type}, {"language_id", 0}, {"file_url", server.url(path)}});
    }
    // The version is itself a record with a "version" field, so the default puts 12 at
    // version.version. Listeners run inside dispatchEvent, which is why tests without transfers
    // assert straight after this call.
    void answerSkins(Value data, Value version = Value::object({{"version", 12}})) {
        auto result = Value::object({{"data", std::move(data)}, {"version", std::move(version)}});
        auto response = std::make_shared<mobile::service::remote::Response>("GenericService", nullptr, Value::array(),
                                                                             std::move(result), nullptr);
        bus->dispatchEvent(std::make_shared<GenericServiceEvent>(GenericServiceEvent::GET_SKINS_RESPONSE, response));
    }
    void download() {
        downloader->downloadStyle(7, [this](bool ok) { outcomes.push_back(ok); });
    }
    // Waits for the announcement (real transfers on 127.0.0.1), not for a time.
    void awaitStyle() {
        // Gives up after 5000 rounds of at least 2 ms, about ten seconds, so a lost announcement
        // fails the test and does not hang it. The count check afterwards also catches a result
        // announced twice.
        for (int i = 0; i < 5000 && styles.empty(); ++i) {
            platform::FrameLoop::main().turn(false);
            if (styles.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(styles.size(), 1u);
    }
    // Lists the paths in the order the server recorded them, which shows both what was fetched and
    // what was skipped.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.path);
        return out;
    }

    platform::ScopedVirtualClock clock{1000};
    test_support::LoopbackHttpServer server;
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    // Declared before the downloader built from it, and so destroyed after the fixture has
    // released that downloader.
    platform::Injector injector;
    std::shared_ptr<Monitor> monitor = std::make_shared<Monitor>();
    std::shared_ptr<Skins> skins = std::make_shared<Skins>();
    std::shared_ptr<StyleDownloaderImpl> downloader;
    std::vector<platform::Subscription> subscriptions;
    std::vector<StyleServiceEvent> styles;
    std::vector<bool> outcomes;
    bool phone = true;
};

// The type match ignores case: "Tablet" is skipped on a phone just as "tablet" would be. Each kept
// file ends with an added newline, giving "a { x: 1; }\n" followed by "c { x: 3; }\n".
TEST_F(StyleDownloaderTest, APhoneLoadsItsOwnAndSharedFilesInListOrderWithoutComments) {
    download();
    EXPECT_EQ(skins->asked, (std::vector<int>{7}));
    answerSkins(Value::array({skin("phone", "/phone.css"), skin("Tablet", "/tablet.css"), skin("all", "/all.css")}));
    awaitStyle();
    EXPECT_EQ(styles[0].type(), "stylesDownloadComplete");
    EXPECT_EQ(styles[0].css, "a { x: 1; }\nc { x: 3; }\n");
    EXPECT_EQ(styles[0].version, 12);
    // The tablet file is not even requested; it is filtered before the transfers and not
    // afterwards.
    EXPECT_EQ(paths(), (std::vector<std::string>{"/phone.css", "/all.css"}));
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

// "PHONE_ONLY" is skipped although it is neither lower case nor exactly "phone", while the
// unfamiliar type "blank" is still fetched. The whitespace-only file contributes neither text nor
// a newline.
TEST_F(StyleDownloaderTest, ATabletSkipsPhoneFilesAndABlankFileAddsNothing) {
    phone = false;
    download();
    answerSkins(Value::array({skin("PHONE_ONLY", "/phone.css"), skin("blank", "/blank.css"),
                              skin("tablet", "/tablet.css")}));
    awaitStyle();
    EXPECT_EQ(styles[0].css, "b { x: 2; }\n");
    EXPECT_EQ(paths(), (std::vector<std::string>{"/blank.css", "/tablet.css"}));
}

// With nothing to transfer the result is announced during answerSkins, so there is no wait here.
// The version arrives as the text "4" and is read as the number 4.
TEST_F(StyleDownloaderTest, AnEmptyListCompletesAtOnceWithItsVersion) {
    download();
    answerSkins(Value::array(), Value::object({{"version", "4"}}));
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].css, "");
    EXPECT_EQ(styles[0].version, 4);
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

// The files are fetched one after another, so the 404 on the first means /all.css is never asked
// for. The failure event carries no css and version -1, even though the list itself came with
// version 12.
TEST_F(StyleDownloaderTest, OneFailedFileEndsTheWholeDownload) {
    download();
    answerSkins(Value::array({skin("all", "/gone.css"), skin("all", "/all.css")}));
    awaitStyle();
    EXPECT_EQ(styles[0].type(), "stylesDownloadFailed");
    EXPECT_FALSE(styles[0].css.has_value());
    EXPECT_EQ(styles[0].version, -1);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/gone.css"}));
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

// The list is answered with a usable file, yet the failed connection check ends the download
// before the server sees a request.
TEST_F(StyleDownloaderTest, WithoutAConnectionTheDownloadFails) {
    monitor->connected = false;
    download();
    answerSkins(Value::array({skin("all", "/all.css")}));
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].type(), "stylesDownloadFailed");
    EXPECT_EQ(styles[0].version, -1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

TEST_F(StyleDownloaderTest, AListFailureOrAnUnreadableListFails) {
    download();
    auto fault = std::make_shared<mobile::service::remote::ResponseFault>(
        mobile::service::remote::ResponseError::UNKNOWN_ERROR(), "down");
    bus->dispatchEvent(std::make_shared<GenericServiceEvent>(
        GenericServiceEvent::GET_SKINS_FAILURE,
        std::make_shared<mobile::service::remote::Response>("GenericService", nullptr, Value::array(), Value(), fault)));
    // The list is good this time, but its version record has no number, and that alone fails the
    // download before a file is requested.
    download();
    answerSkins(Value::array({skin("all", "/all.css")}), Value::object());
    download();
    // Here the version is the valid default 12 and the data is text where a list is expected.
    answerSkins(Value("not a list"));
    ASSERT_EQ(styles.size(), 3u);
    for (const auto& s : styles) EXPECT_EQ(s.type(), "stylesDownloadFailed");
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(server.requests().empty());
    // Each answer was heard once: no listener is left behind.
    answerSkins(Value::array());
    EXPECT_EQ(styles.size(), 3u);
}

// Both calls are pending when the single answer arrives. The replaced callback is dropped
// silently, without even a false, and one event is announced for both calls.
TEST_F(StyleDownloaderTest, ASecondCallTakesThePlaceOfTheFirstCallback) {
    std::vector<std::string> told;
    downloader->downloadStyle(1, [&](bool) { told.push_back("first"); });
    downloader->downloadStyle(2, [&](bool) { told.push_back("second"); });
    answerSkins(Value::array());
    EXPECT_EQ(told, (std::vector<std::string>{"second"}));
    EXPECT_EQ(styles.size(), 1u);
}

// The server holds the first list's file until the second list is in.
TEST_F(StyleDownloaderTest, ANewCallWhileAFileIsOnItsWayDropsThatFile) {
    std::promise<void> release;
    // Shared because the handler lambda is stored as a copyable callable, and a plain std::future
    // could not be copied along with it.
    std::shared_future<void> released = release.get_future().share();
    server.on("/held.css", [released](const test_support::RecordedRequest&) {
        released.wait();
        return ScriptedResponse::text("old { x: 0; }");
    });
    std::vector<std::string> told;
    downloader->downloadStyle(1, [&](bool ok) { told.push_back(ok ? "first ok" : "first failed"); });
    answerSkins(Value::array({skin("all", "/held.css")}));
    // The second call must come after the server has the first request; otherwise the old file
    // might never be on its way and the case would go untested.
    for (int i = 0; i < 5000 && server.requests().empty(); ++i) {
        platform::FrameLoop::main().turn(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(server.requests().size(), 1u);
    downloader->downloadStyle(2, [&](bool ok) { told.push_back(ok ? "second ok" : "second failed"); });
    answerSkins(Value::array({skin("all", "/phone.css")}), Value::object({{"version", 13}}));
    // Released only once the second list is answered, so the old file cannot complete the first
    // download beforehand.
    release.set_value();
    awaitStyle();
    EXPECT_EQ(styles[0].css, "a { x: 1; }\n");
    // 13 differs from answerSkins' default of 12, so the check tells the second list from the
    // first.
    EXPECT_EQ(styles[0].version, 13);
    EXPECT_EQ(told, (std::vector<std::string>{"second ok"}));
    EXPECT_EQ(paths(), (std::vector<std::string>{"/held.css", "/phone.css"}));
}

// A comment ends at the first closing mark, so text between two comments survives. The spaces
// around a removed comment stay, hence the double spaces in "x  y  z". An opening mark without an
// end, or a closing mark on its own, is left as it is.
TEST(StyleComments, AreRemovedWholeAndOneByOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a/* one\ntwo\n*/b", "ab"},
        {"x /*1*/ y /*2*/ z", "x  y  z"},
        {"/**/", ""},
        {"keep /* open", "keep /* open"},
        {"a */ b", "a */ b"},
        {"/* a */ b /* c", " b /* c"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StyleDownloaderImpl::removeComments(in), out) << in;
}

// A second text for the same language replaces the first, so "uno" wins over "one". An uncached
// language gives nullopt, and clear empties every language at once.
TEST(GenericLocalizationCache, KeepsOneTextPerLanguageUntilCleared) {
    mobile::service::remote::GenericLocalizationCacheImpl cache;
    EXPECT_EQ(cache.getTranslation(1), std::nullopt);
    cache.cacheTranslation("one", 1);
    cache.cacheTranslation("uno", 1);
    cache.cacheTranslation("two", 2);
    EXPECT_EQ(cache.getTranslation(1), "uno");
    EXPECT_EQ(cache.getTranslation(2), "two");
    EXPECT_EQ(cache.getTranslation(-1), std::nullopt);
    cache.clear();
    EXPECT_EQ(cache.getTranslation(1), std::nullopt);
    EXPECT_EQ(cache.getTranslation(2), std::nullopt);
}

}  // namespace
