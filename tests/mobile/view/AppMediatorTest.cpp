// The root view's mediator: the data-mode check, relays of the process
// events, uncaught errors, and the launch type after a reset.
#include "mobile/startup/RunOutcome.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace mobile_test {
namespace {

using common::util::logging::Log;
using mobile::controller::software::events::ResetSoftwareEvent;

// One launch: the platform flag, its arguments and whether data mode is expected.
struct DataModeCase {
    const char* name;
    bool mobilePlatform;
    std::vector<std::string> arguments;
    bool dataMode;
};

TEST_F(StartupFixture, DataModeOnlyFromDesktopStorageArguments) {
    const DataModeCase table[] = {
        {"desktop storage folder", false, {"storage", "/tmp/out"}, true},
        {"phone storage folder", true, {"storage", "/tmp/out"}, false},
        {"storage without folder", false, {"storage"}, false},
        {"other first argument", false, {"stock", "/tmp/out"}, false},
        {"no arguments", false, {}, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        mobile::startup::RunOutcome::resetForTesting();
        // Each row needs a fresh application, so the fixture is set up and torn down by hand. The
        // framework also calls SetUp before and TearDown after the test body, so both must bear
        // being run twice in a row.
        SetUp();
        build();
        // The flag has to be set between build and invoke: the properties exist only after the
        // first, and the second uses the flag to decide on data mode.
        properties()->isMobilePlatform = row.mobilePlatform;
        invoke(row.arguments);
        EXPECT_EQ(properties()->isDataMode(), row.dataMode);
        if (row.dataMode) {
            EXPECT_EQ(properties()->dataFolder->string(), "/tmp/out");
        }
        EXPECT_EQ(saw("startupComplete"), !row.dataMode) << "a data-build run ends at its build data";
        TearDown();
    }
}

TEST_F(StartupFixture, LaterInvocationRelaysWithoutRestartingTheChain) {
    build();
    invoke();
    // Drops the events of the first launch, so the comparison below also proves that no start-up
    // event is sent again.
    seen.clear();
    invoke({"brisola://deep"});
    EXPECT_EQ(seen, std::vector<std::string>{"appInvoked"});
    // The later arguments replace those of the first launch.
    EXPECT_EQ(state()->arguments(), std::vector<std::string>{"brisola://deep"});
}

TEST_F(StartupFixture, DeactivationBeforeStartupIsReportedAtStartupComplete) {
    build();
    mobile::startup::ProcessEvents::deactivate();
    EXPECT_TRUE(seen.empty()) << "no AppEvent before start-up completes";
    // The deactivation was remembered, not lost: it is reported now in place of an activation,
    // because the application is still inactive when start-up completes.
    invoke();
    EXPECT_TRUE(saw("appDeactivate"));
    EXPECT_FALSE(saw("appActivate"));
    seen.clear();
    mobile::startup::ProcessEvents::activate();
    EXPECT_EQ(seen, std::vector<std::string>{"appActivate"});
}

TEST_F(StartupFixture, UncaughtErrorEndsADataBuildRunAndIsOnlyLoggedOtherwise) {
    build();
    // These arguments select data mode, where an uncaught error finishes the run and its text
    // travels in the completion event.
    invoke({"storage", "/tmp/out"});
    mobile::startup::ProcessEvents::uncaughtError("boom");
    EXPECT_EQ(seen.back(), "buildDataLoadComplete: Uncaught error caught by global error handler: boom");

    TearDown();
    // The second half needs an application launched without data mode, hence a new fixture in the
    // same test.
    SetUp();
    build();
    invoke();
    Log::clearHistory();
    seen.clear();
    mobile::startup::ProcessEvents::uncaughtError("boom");
    // In a normal run the error sends no event that the fixture records; only the log shows it.
    EXPECT_TRUE(seen.empty());
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().level, Log::ERROR);
    EXPECT_NE(Log::lines().back().message.find("Uncaught error caught by global error handler: boom"),
              std::string::npos);
}

// The launch goes to analytics as "APP_LAUNCH": once per context, "reset"
// in the first context after a software reset.
TEST_F(StartupFixture, LaunchIsReportedAsResetOnceAfterAReset) {
    auto runtime = std::make_shared<platform::ScriptedNativeRuntime>("Android");
    // The scripted runtime must be in place before the extension is initialised, so that the
    // tracking calls land in its record.
    platform::ScopedNativeRuntime phone(runtime);
    mobile::ane::ExtensionConfig config;
    config.mixpanelSupported = true;
    mobile::ane::CorvaneExtension::init(config);
    mobile::ane::Mixpanel::API()->init(false);  // consent given: reports leave at once
    // Collects the second argument of each "track" call whose first is "APP_LAUNCH", leaving out
    // other events.
    auto launches = [&runtime] {
        std::vector<std::string> out;
        for (const auto& call : runtime->context("Mixpanel")->callsOf("track"))
            if (call.args[0].asText() == "APP_LAUNCH") out.push_back(call.args[1].asText());
        return out;
    };
    build();
    invoke();
    EXPECT_EQ(launches(), std::vector<std::string>{R"({"launchType":"start"})"});
    // Forgets the "start" report, so the next expectation sees only what follows the reset.
    runtime->context("Mixpanel")->clearCalls();
    dispatch<ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
    settle();  // the new chain reads its default texts first
    EXPECT_EQ(launches(), std::vector<std::string>{R"({"launchType":"reset"})"});
    EXPECT_FALSE(state()->isReset()) << "cleared at the new context's application-type check";
    // The application is a fixture member and would outlive the local runtime, so it is destroyed
    // here, before the extension is reset and the scripted runtime goes out of scope.
    app.reset();
    mobile::ane::CorvaneExtension::resetForTesting();
}

TEST_F(StartupFixture, LongInvocationArgumentsAreShortenedInTheLog) {
    build();
    Log::clearHistory();
    invoke({std::string(64, 'x')});
    // Without this flag the test would pass if no invoke line had been logged at all, as the
    // checks in the loop would never run.
    bool found = false;
    for (const auto& line : Log::lines())
        if (line.message.find("Handling invoke event=standard") != std::string::npos) {
            found = true;
            // Of the 64 characters fewer than 30 in a row may remain, and the cut must be marked
            // by dots directly after the last one kept.
            EXPECT_EQ(line.message.find(std::string(30, 'x')), std::string::npos) << line.message;
            EXPECT_NE(line.message.find("x..."), std::string::npos) << line.message;
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace mobile_test
