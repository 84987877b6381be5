// The default texts read at the start of the chain, and the data services
// started at its end.
#include <filesystem>
#include <fstream>

#include "mobile/controller/localisation/LocalizedAssetResolver.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/startup/DataServicesSteps.h"
#include "mobile/service/events/SessionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ConnectionMonitorImpl.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/UpdatesMonitorImpl.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "support/ScopedTempFolder.h"

namespace mobile_test {
namespace {

namespace fs = std::filesystem;
using common::util::logging::Log;
using mobile::service::events::SessionEvent;
namespace sync = mobile::service::stock::sync;
namespace remote = mobile::service::remote;

// The chain over an application folder that is the shipped one, but for
// what a test takes out or puts in its locale folder.
class DefaultTexts : public StartupFixture {
protected:
    // The order matters here: the shipped folder is looked up while it is still the platform's
    // application folder, the copy is filled, and only then is the platform pointed at it. A test
    // writes its locale file after this and before build().
    void SetUp() override {
        StartupFixture::SetUp();
        const fs::path shipped = platform::Folders::application();
        // Links stand in for copies. Each target is made absolute because a relative link target
        // would be resolved from the temporary folder that holds the link, not from the working
        // directory.
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "locale") fs::create_directory_symlink(fs::absolute(entry.path()), app_.path() / entry.path().filename());
        // The folder exists but is empty, so a test that writes nothing gets the missing-file
        // case, and writeLocale() can open its file without creating a directory first.
        fs::create_directories(app_.path() / "locale");
        platform::Folders::set(platform::Folders::Kind::Application, app_.path());
    }
    // The base fixture is torn down while the temporary folder is still the application folder.
    // The platform is then pointed away from it before app_ is destroyed with the fixture object.
    void TearDown() override {
        StartupFixture::TearDown();
        platform::Folders::reset();
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // whole text is on disk before the start reads it.
    void writeLocale(const std::string& text) { std::ofstream(app_.path() / "locale/default.json") << text; }
    // Zero stands for both cases, no dictionary at all and a dictionary without entries, so a test
    // that must tell them apart needs the logged error as well.
    std::size_t defaultTextCount() {
        auto resolver = app->context()->injector().get<mobile::controller::localisation::LocalizedAssetResolver>();
        return resolver->defaultLocaleDictionary() ? resolver->defaultLocaleDictionary()->size() : 0;
    }
    // Matches a part of the message, so the text passed in need not include what the log puts
    // around it. Lines of other levels are skipped even when their text matches. The history is
    // shared by the process, which is why callers clear it before build().
    bool loggedError(const std::string& text) {
        for (const auto& line : Log::lines())
            if (line.level == Log::ERROR && line.message.find(text) != std::string::npos) return true;
        return false;
    }
    test_support::ScopedTempFolder app_;
};

TEST_F(DefaultTexts, AreReadInTheBackgroundBeforeTheCoreModulesMap) {
    writeLocale(R"({"values": [["close", "Close"], ["ok", "OK"]]})");
    build();
    invoke();
    // Reading in the background is seen through the order of the notices: the start hands control
    // back before the texts have arrived, so the whole recorded sequence is compared, not just its
    // members.
    EXPECT_EQ(seen, kBoundChain) << "the invocation's notice comes while the texts are read";
    // Each inner pair of the file is one key with its text, so the two pairs "close" and "ok" give
    // a size of 2.
    EXPECT_EQ(defaultTextCount(), 2u);
}

TEST_F(DefaultTexts, MissingFileIsAnErrorAndStartUpGoesOnWithoutTexts) {
    Log::clearHistory();
    build();
    invoke();
    // The expected path lies under the temporary folder, which also shows that the start read the
    // folder set in SetUp() and not the shipped one.
    EXPECT_TRUE(loggedError("The default texts could not be read: " + (app_.path() / "locale/default.json").string()));
    EXPECT_EQ(defaultTextCount(), 0u);
    // A missing file is known at once, so the chain runs on before the invocation's notice.
    std::vector<std::string> head(seen.begin(), seen.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"mappingComplete", "appPropertiesComplete", "defaultLocaleLoaded",
                                              "startCoreModulesMapping"}));
    EXPECT_TRUE(saw("startupComplete"));
}

TEST_F(DefaultTexts, TextThatIsNoJsonGivesAnEmptyDictionaryAndStartUpGoesOn) {
    // The file is there and readable but fails in the parser, so this takes another path than the
    // missing file and logs another error.
    writeLocale("close=Close");
    Log::clearHistory();
    build();
    invoke();
    EXPECT_TRUE(loggedError("Invalid JSON parse input."));
    EXPECT_EQ(defaultTextCount(), 0u);
    EXPECT_TRUE(saw("startupComplete"));
}

// The data services' start, recorded in one ordered list.
struct Journal {
    std::vector<std::string> entries;
};

// Both queries answer false, so the recorder never reports pending work, and initialise() is the
// one call that leaves an entry.
class RecordingSynchroniser : public sync::StockSynchroniser {
public:
    explicit RecordingSynchroniser(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    bool hasEntitiesToUpdate() const override { return false; }
    bool isModeSettingsUpdateRequired() const override { return false; }
    void initialise() override { journal->entries.push_back("synchroniser"); }
    void updateEntities() override {}
    void updateModeSettings() override {}
    void clear() override {}
    std::shared_ptr<Journal> journal;
};

// Only start() is journalled. The other calls do nothing, so no timer or check runs behind the
// test.
class RecordingMonitor : public sync::UpdatesMonitor {
public:
    explicit RecordingMonitor(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    void start() override { journal->entries.push_back("monitor"); }
    void stop() override {}
    void check() override {}
    void pause() override {}
    void resume() override {}
    void setNotificationsState(bool) override {}
    bool notificationsState() const override { return false; }
    std::shared_ptr<Journal> journal;
};

// The entry says whether the session restorer listened when push was initialised.
class RecordingPush : public remote::PushNotificationsService {
public:
    // In the initialiser bus(bus) the outer name is the member and the inner one the parameter.
    // The reference is not owned, so the context's dispatcher has to outlive calls to
    // initialize().
    RecordingPush(std::shared_ptr<Journal> j, platform::EventDispatcher& bus) : journal(std::move(j)), bus(bus) {}
    // The listener is looked up at the moment of the call, not after the run. The entry therefore
    // proves that the restorer was registered before push was initialised, which a check at the
    // end could not show.
    void initialize() override {
        journal->entries.push_back(bus.hasEventListener(SessionEvent::SESSION_TIMED_OUT) ? "push, restorer listening"
                                                                                          : "push");
    }
    // The trailing underscore is needed because register is a reserved word in C++.
    void register_() override {}
    void update() override {}
    std::optional<mobile::ane::notifications::Notification> clearPendingNotification() override {
        return std::nullopt;
    }
    std::shared_ptr<Journal> journal;
    platform::EventDispatcher& bus;
};

class DataServices : public StartupFixture {
protected:
    // The composed context with recording stand-ins for the synchroniser,
    // the monitor and the push registration; the session restorer is the real one.
    void compose() {
        // The context must exist before its injector can be given the recorders, and they must be
        // mapped before run(), whose command works with what the injector holds by then.
        build();
        auto& in = app->context()->injector();
        in.mapValue<sync::StockSynchroniser>(std::make_shared<RecordingSynchroniser>(journal));
        in.mapValue<sync::UpdatesMonitor>(std::make_shared<RecordingMonitor>(journal));
        in.mapValue<remote::PushNotificationsService>(
            std::make_shared<RecordingPush>(journal, app->context()->eventDispatcher()));
    }
    // Executes the one command directly instead of calling invoke(), so the journal and the
    // listener check reflect this step and not the rest of the chain.
    void run() {
        app->context()->commandMap().execute<mobile::controller::startup::InitDataServicesCommand, StartupEvent>(
            std::make_shared<StartupEvent>(StartupEvent::FINALISE_STARTUP_REQUESTED));
    }
    bool restorerListens() { return app->context()->eventDispatcher().hasEventListener(SessionEvent::SESSION_TIMED_OUT); }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(DataServices, StartInOrderSynchroniserMonitorRestorerPush) {
    compose();
    // Without this precondition a listener left by build() would make both the journal entry and
    // the last check pass without the command having done anything.
    ASSERT_FALSE(restorerListens());
    run();
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"synchroniser", "monitor", "push, restorer listening"}));
    EXPECT_TRUE(restorerListens());
}

TEST_F(DataServices, TheTransferModeStartsNeitherRestorerNorPush) {
    compose();
    // The mode has to be set before run(), as the command chooses what to start when it executes.
    // The assertion after it confirms that the third flag is the one that switches isBrisolaAir()
    // on.
    app->context()->injector().get<mobile::service::local::ApplicationProperties>()->updateModeSettings(false, false,
                                                                                                       true);
    ASSERT_TRUE(app->context()->injector().get<mobile::service::local::ApplicationProperties>()->isBrisolaAir());
    run();
    // The synchroniser and the monitor start in this mode too, so the journal ends after two
    // entries rather than being empty.
    EXPECT_EQ(journal->entries, (std::vector<std::string>{"synchroniser", "monitor"}));
    EXPECT_FALSE(restorerListens());
}

TEST_F(StartupFixture, TheChainLeavesTheRealMonitorRunningUntilAResetTakesItsContext) {
    build();
    invoke();
    // Looks the monitor up through app->context() at each call, so the same lambda sees the old
    // context's monitor before the reset and the new one's after it. It gives null when the mapped
    // monitor is of another type or has not been started.
    auto started = [this] {
        auto monitor = std::dynamic_pointer_cast<sync::UpdatesMonitorImpl>(
            app->context()->injector().get<sync::UpdatesMonitor>());
        return monitor && monitor->isStarted() ? monitor : nullptr;
    };
    // Held weakly on purpose: the shared pointer returned by the lambda dies with this statement,
    // so the test does not itself keep the monitor alive. A shared_ptr here would make the expiry
    // check below fail every time.
    std::weak_ptr<sync::UpdatesMonitorImpl> first = started();
    ASSERT_FALSE(first.expired());
    EXPECT_TRUE(app->context()->eventDispatcher().hasEventListener(SessionEvent::SESSION_TIMED_OUT));
    dispatch<mobile::controller::software::events::ResetSoftwareEvent>(
        mobile::controller::software::events::ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, false);
    settle();
    // Further turns of the main loop let work put off by the reset finish before the lifetime is
    // judged.
    for (int i = 0; i < 5; ++i) platform::FrameLoop::main().turn(false);
    // A weak pointer expires when the last owner is gone, so this fails if anything, such as a
    // pending callback, still holds the old monitor.
    EXPECT_TRUE(first.expired()) << "the monitor and its timers went with the old context";
    EXPECT_NE(started(), nullptr) << "the new context's chain started its own";
}

}  // namespace
}  // namespace mobile_test
