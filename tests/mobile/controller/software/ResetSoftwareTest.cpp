// The in-place reset: a new root view and context in the same process, the
// old context silent afterwards, stored data kept or deleted as asked.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "mobile/controller/notifications/NotificationsLock.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/local/SplashLogoCache.h"
#include "mobile/controller/software/ResetSoftwareCommand.h"
#include "mobile/controller/software/events/ResetSoftwareEvent.h"
#include "mobile/controller/startup/StartupFixture.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/framework/ContextEvent.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"

namespace mobile_test {
namespace {

namespace fs = std::filesystem;
using common::util::logging::Log;
using mobile::controller::notifications::NotificationLockTask;
using mobile::controller::notifications::NotificationsLock;
using mobile::controller::software::ResetSoftwareCommand;
using mobile::service::local::ApplicationProperties;
using mobile::service::local::MutablePropertyStore;
using mobile::service::local::SplashLogoCache;
using mobile::controller::software::events::ResetSoftwareEvent;

class Notice : public NotificationLockTask {
public:
    void run() override { ++runs; }
    int runs = 0;
};

class Reset : public OwnStorageFixture {
protected:
    void reset(bool resetData) {
        dispatch<ResetSoftwareEvent>(ResetSoftwareEvent::RESET_SOFTWARE_DATA_REQUESTED, resetData);
        settle();
    }
    // A stored setting in the database and a stored property, as a customer's use leaves them.
    void storeCustomersChoices() {
        auto& in = app->context()->injector();
        ASSERT_TRUE(in.get<MutablePropertyStore>()->setProperty("helpOverlay", "bookDesignScreen", "1"));
        in.get<ApplicationProperties>()->changeLanguage(7);
        settle();
    }
    int invokeLines() const {
        int n = 0;
        for (const auto& line : Log::lines()) n += line.message.find("Handling invoke event=") != std::string::npos;
        return n;
    }
    void makeFile(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Reset, TwiceBuildsFreshContextsAndLeavesTheOldOnesSilent) {
    build();
    invoke();
    std::weak_ptr<platform::Context> first = app->context();
    auto firstRoot = app->rootView();

    reset(false);
    std::weak_ptr<platform::Context> second = app->context();
    EXPECT_NE(second.lock(), first.lock());
    EXPECT_TRUE(app->context()->injector().get<mobile::model::app::AppInvocationState>()->isStartupComplete())
        << "the new context ran its chain from \"mapping\" without an invocation";
    record();
    reset(false);
    EXPECT_TRUE(saw("appReset"));
    EXPECT_TRUE(state()->isStartupComplete());
    EXPECT_NE(app->context(), second.lock());

    platform::FrameLoop::main().turn(false);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(firstRoot->parent(), nullptr);

    // Only the newest mediator hears the process; the old root's reset is spent.
    record();
    Log::clearHistory();
    invoke({"again"});
    mobile::startup::ProcessEvents::deactivate();
    EXPECT_EQ(invokeLines(), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"appInvoked", "appDeactivate"}));
    auto current = app->context();
    firstRoot->reset();
    EXPECT_EQ(app->context(), current);
}

TEST_F(Reset, WithoutDataKeepsEveryStoredFile) {
    build();
    invoke();  // after the first run's version check
    // The retailer style file is there already (the default skin); it is one of the stored files.
    auto stored = [](const fs::path& p) { return fs::is_regular_file(p) ? p : p / "f"; };
    for (const auto& p : ResetSoftwareCommand::dataPaths(storage.path()))
        if (!fs::is_regular_file(p)) makeFile(p / "f");
    makeFile(storage.path() / "logo.png");
    SplashLogoCache::updateLogo((storage.path() / "logo.png").string());
    storeCustomersChoices();
    reset(false);
    for (const auto& p : ResetSoftwareCommand::dataPaths(storage.path())) EXPECT_TRUE(fs::exists(stored(p))) << p;
    EXPECT_EQ(SplashLogoCache::cachedLogoFile(), storage.path() / "logo.png");
    auto& next = app->context()->injector();
    EXPECT_EQ(next.get<MutablePropertyStore>()->getProperty("helpOverlay", "bookDesignScreen"), "1");
    EXPECT_EQ(next.get<ApplicationProperties>()->languageId(), 7);
}

TEST_F(Reset, WithDataDeletesCachesStyleAndNativeAssetsOnly) {
    auto paths = ResetSoftwareCommand::dataPaths(storage.path());
    makeFile(paths[0] / "a.png");
    makeFile(paths[2]);  // the retailer style file
    makeFile(paths[3] / "tick.png");
    makeFile(storage.path() / "keep.db");
    build();
    invoke();
    SplashLogoCache::updateLogo((storage.path() / "keep.db").string());
    reset(true);
    EXPECT_FALSE(SplashLogoCache::cachedLogoFile()) << "the splash logo is forgotten with the retailer's data";
    // The new context's start-up draws its native images and keeps its default skin again.
    for (const auto& p : {paths[0] / "a.png", paths[1], paths[3] / "tick.png"}) EXPECT_FALSE(fs::exists(p)) << p;
    EXPECT_NE(readFile(paths[2]), "x") << "the retailer style file made before the reset";
    EXPECT_TRUE(fs::exists(storage.path() / "keep.db")) << "the database is the persistence layer's to remove";
    EXPECT_TRUE(state()->isStartupComplete()) << "a missing path (locale) counts as done";
}

// The customer sees the reset's wait panel from the moment the old context
// stops its work until the new context takes over.
TEST_F(Reset, ShowsItsWaitPanelWhileTheOldContextShutsDown) {
    build();
    invoke();
    auto alerts = std::make_shared<RecordedAlerts>();
    auto& injector = app->context()->injector();
    injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
    std::vector<platform::Subscription> phases;
    for (const char* phase : {platform::ContextEvent::SHUTDOWN, platform::ContextEvent::SHUTDOWN_COMPLETE})
        phases.push_back(app->context()->eventDispatcher().subscribe(
            phase, [alerts](platform::Event& e) { alerts->shown.push_back(e.type()); }));
    reset(false);
    EXPECT_EQ(alerts->shown, (std::vector<std::string>{"shutdown", "wait resetting", "shutdownComplete"}));
}

// "Reset application data" starts the next context without the customer's
// stored data: the database (cart, account, stored settings) and the stored
// properties (language, mode) are gone. (A reset without data keeps both:
// WithoutDataKeepsEveryStoredFile.)
TEST_F(Reset, WithDataTheNextContextStartsWithoutTheDatabaseAndTheStoredProperties) {
    build();
    invoke();
    storeCustomersChoices();
    reset(true);
    ASSERT_TRUE(state()->isStartupComplete());
    auto& next = app->context()->injector();
    EXPECT_EQ(next.get<MutablePropertyStore>()->getProperty("helpOverlay", "bookDesignScreen"), std::nullopt);
    EXPECT_EQ(next.get<ApplicationProperties>()->languageId(), -1);
}

TEST_F(Reset, FreesTheNotificationLock) {
    build();
    invoke();
    auto held = std::make_shared<Notice>();
    NotificationsLock::acquire(held, NotificationsLock::PRIORITY_HIGH);
    ASSERT_TRUE(NotificationsLock::isHeld());
    reset(false);
    EXPECT_FALSE(NotificationsLock::isHeld());
    auto next = std::make_shared<Notice>();
    NotificationsLock::acquire(next, NotificationsLock::PRIORITY_LOW);
    EXPECT_EQ(next->runs, 1);
}

}  // namespace
}  // namespace mobile_test
