#include "common/util/logging/Log.h"

#include <gtest/gtest.h>

#include "common/util/logging/LogEvent.h"
#include "platform/core/Clock.h"
#include "platform/core/Diagnostics.h"

using common::util::logging::Log;
using common::util::logging::LogEvent;
using common::util::logging::LogLevel;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        Log::dispatcher().removeAllListeners();
        reset();
    }
    static void reset() {
        Log::setContext("corvane");
        Log::setMinimumLevel(std::nullopt);
        Log::setLogTags(std::nullopt);
        Log::setDisabled(false);
        Log::setRecordingHistory(true);
        Log::setDispatchingLogEvents(false);
        Log::clearHistory();
        Log::setEchoingToConsole(false);
        Log::setConsoleLevel(Log::VERBOSE);
    }
    static std::string last() { return Log::lines().empty() ? "" : Log::lines().back().message; }

    platform::ScopedVirtualClock clock{812};
};

TEST_F(LogTest, FormatsLinesWithContextTagLevelAndTime) {
    struct Case {
        Log::Tag tag;
        const char* expected;
    } cases[] = {
        {"View", "[corvane:View DEBUG] measure : 812"},
        {std::nullopt, "[corvane DEBUG] measure : 812"},
        {"", "[corvane: DEBUG] measure : 812"},  // an empty tag is a tag
    };
    for (const auto& c : cases) {
        Log::d("measure", c.tag);
        EXPECT_EQ(last(), c.expected);
    }
    Log::setContext("other");
    clock.advance(0.9);  // whole milliseconds
    Log::e("boom");
    EXPECT_EQ(last(), "[other ERROR] boom : 812");
}

TEST_F(LogTest, MinimumLevelDropsLowerPriorities) {
    Log::setMinimumLevel(Log::INFO);
    Log::v("a");
    Log::d("b");
    Log::i("c");
    Log::w("d");
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines()[0].level, Log::INFO);
    EXPECT_EQ(Log::lines()[1].level, Log::WARN);
}

TEST_F(LogTest, TagFilterKeepsOrDropsByExactTag) {
    struct Case {
        bool exclude;
        Log::Tag tag;
        bool kept;
    } cases[] = {
        {false, "Keep", true},   {false, "keep", false},       {false, "Other", false},
        {false, std::nullopt, false},  // untagged lines are dropped by a keep list
        {true, "Keep", false},   {true, "Other", true},
        {true, std::nullopt, true},    // and pass an exclude list
    };
    for (const auto& c : cases) {
        Log::clearHistory();
        Log::setLogTags(std::vector<std::string>{"Keep"}, c.exclude);
        Log::i("x", c.tag);
        EXPECT_EQ(Log::lines().size(), c.kept ? 1u : 0u) << c.exclude << " " << (c.tag ? *c.tag : "none");
    }
    Log::setLogTags(std::nullopt);
    Log::clearHistory();
    Log::i("x");
    EXPECT_EQ(Log::lines().size(), 1u);
}

TEST_F(LogTest, HistoryKeepsTheLast250Lines) {
    for (int i = 0; i < 251; ++i) Log::i(std::to_string(i));
    ASSERT_EQ(Log::lines().size(), 250u);
    EXPECT_EQ(Log::lines().front().message, "[corvane INFO] 1 : 812");
    EXPECT_EQ(Log::lines().back().message, "[corvane INFO] 250 : 812");
}

TEST_F(LogTest, DisabledLogKeepsAndPublishesNothing) {
    int events = 0;
    Log::dispatcher().addEventListener(LogEvent::LOG, [&](platform::Event&) { ++events; });
    Log::setDispatchingLogEvents(true);
    Log::setDisabled(true);
    Log::e("x");
    EXPECT_TRUE(Log::lines().empty());
    EXPECT_EQ(events, 0);
}

TEST_F(LogTest, OnlyWarningsAndErrorsThatPassTheFiltersArePublished) {
    std::vector<std::string> seen;
    Log::dispatcher().addEventListener(LogEvent::LOG, [&](platform::Event& e) {
        auto& ev = static_cast<LogEvent&>(e);
        seen.push_back(ev.level().toString() + ":" + ev.line() + ":" + ev.tag().value_or("-"));
    });
    Log::w("early");  // not dispatching yet
    Log::setDispatchingLogEvents(true);
    Log::setRecordingHistory(false);  // events still flow
    Log::v("v");
    Log::d("d");
    Log::i("i");
    Log::w("careful", "Tag");
    Log::e("broken");
    Log::setMinimumLevel(Log::ERROR);
    Log::w("filtered by level");
    Log::setMinimumLevel(std::nullopt);
    Log::setLogTags(std::vector<std::string>{"Only"});
    Log::w("filtered by tag", "Tag");
    EXPECT_EQ(seen, (std::vector<std::string>{"WARN:careful:Tag", "ERROR:broken:-"}));
    ASSERT_EQ(Log::lines().size(), 1u);  // only the line written before recording stopped
    EXPECT_EQ(Log::lines()[0].message, "[corvane WARN] early : 812");
}

TEST_F(LogTest, ListenerThatLogsDoesNotRecurse) {
    int calls = 0;
    Log::dispatcher().addEventListener(LogEvent::LOG, [&](platform::Event&) {
        ++calls;
        Log::w("listener saw a warning");
    });
    Log::setDispatchingLogEvents(true);
    Log::w("first");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines()[1].message, "[corvane WARN] listener saw a warning : 812");
    Log::w("second");  // the guard is released again
    EXPECT_EQ(calls, 2);
}

TEST_F(LogTest, ThrowingListenerIsCaughtAndLogged) {
    Log::dispatcher().addEventListener(LogEvent::LOG, [&](platform::Event&) { throw std::runtime_error("bad"); });
    Log::setDispatchingLogEvents(true);
    EXPECT_NO_THROW(Log::e("x"));
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines()[1].message, "[corvane:Log ERROR] A log listener failed: bad : 812");
}

TEST_F(LogTest, LevelsWithTheSameNameAreEqual) {
    EXPECT_EQ(LogLevel("WARN", 5), LogLevel("WARN", 99));
    EXPECT_FALSE(LogLevel("WARN", 5) == LogLevel("ERROR", 5));
    EXPECT_EQ(Log::WARN.toString(), "WARN");
    EXPECT_EQ(Log::VERBOSE.priority(), 2u);
    EXPECT_EQ(Log::ERROR.priority(), 6u);
}

TEST_F(LogTest, SecretsInUrlsAreRedacted) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"GET https://s3.example.com/bucket/a.jpg?X-Amz-Signature=abc&X-Amz-Credential=k failed",
         "GET https://s3.example.com/bucket/a.jpg?<redacted> failed"},
        {"ftp://kiosk:secret@10.0.0.2/orders", "ftp://kiosk:<redacted>@10.0.0.2/orders"},
        {"redirect to http://x.test/cb#access_token=tok", "redirect to http://x.test/cb#<redacted>"},
        {"no address here ?a=b", "no address here ?a=b"},
        {"two: http://a/?p=1 http://b/c", "two: http://a/?<redacted> http://b/c"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::redactUrls(c.in), c.out);

    Log::setDispatchingLogEvents(true);
    std::string published;
    Log::dispatcher().addEventListener(LogEvent::LOG,
                                       [&](platform::Event& e) { published = static_cast<LogEvent&>(e).line(); });
    Log::w("upload to https://h/p?sig=1");
    EXPECT_EQ(last(), "[corvane WARN] upload to https://h/p?<redacted> : 812");
    EXPECT_EQ(published, "upload to https://h/p?<redacted>");
}

TEST_F(LogTest, RuntimeDiagnosticsGoIntoTheLog) {
    Log::takeOverDiagnostics();
    platform::warn("ImageCodec", "bad png");
    EXPECT_EQ(last(), "[corvane:ImageCodec WARN] bad png : 812");
    platform::setDiagnosticSink(nullptr);
}

TEST_F(LogTest, ConsoleEchoStartsAtItsOwnLevelWhileTheHistoryKeepsEveryLine) {
    Log::setEchoingToConsole(true);
    Log::setConsoleLevel(Log::WARN);
    ::testing::internal::CaptureStderr();
    Log::i("kept only");
    Log::w("shown https://h/p?token=1");
    Log::e("also shown");
    std::string echoed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed, "[corvane WARN] shown https://h/p?<redacted> : 812\n[corvane ERROR] also shown : 812\n");
    EXPECT_EQ(Log::lines().size(), 3u);
}

}  // namespace
