// A generic build against the demo backend, the whole application on a
// headless stage: it opens on the retailer-code screen, takes the demo code,
// stores the retailer and completes start-up bound to it; a change of the
// retailer's ways of working on the backend then forces a mode change while
// the application runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "demo/BackendProcess.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/BrisolaMobileContext.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/retailers/RetailerViews.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/service/remote/AbstractURLLoader.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/startup/ProcessEvents.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/HeadlessFrames.h"
#include "platform/crypto/Encoding.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/net/HttpClient.h"
#include "support/ScopedTempFolder.h"
#include "ui/UIEngine.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageSource.h"
#include "ui/view/TextView.h"
#include "support/TurnUntil.h"

namespace {

namespace fs = std::filesystem;
using mobile::controller::startup::events::StartupEvent;

// Each test runs the real application against a backend process, with its files in a temporary
// home. Much of the application's state belongs to the whole process, so it is reset before and
// after each test. Time moves only as the test draws frames, so every wait has to go through
// runUntil() or paced.
class GenericBuildDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        // The order matters: the application folder is written first, genericConfig() then edits
        // the properties inside it, and only at the end is the folder made the application
        // directory. The old directory is saved before that, so TearDown() can restore it.
        backend.writeAppFolder(home / "app", fs::path(BRISOLA_SOURCE_DIR) / "app");
        genericConfig();
        savedApplicationFolder = common::util::io::FileUtil::applicationDirectory();
        // Sends the four platform folders into the temporary home, so a run neither finds nor
        // leaves files in the real ones. The storage folder is the one dynamicProperties() reads.
        for (auto [kind, name] : {std::pair{platform::Folders::Kind::Storage, "storage"},
                                  {platform::Folders::Kind::Cache, "cache"},
                                  {platform::Folders::Kind::Documents, "documents"},
                                  {platform::Folders::Kind::Temporary, "temp"}}) {
            fs::create_directories(home / name);
            platform::Folders::set(kind, home / name);
        }
        common::util::io::FileUtil::setApplicationDirectory(home / "app");
    }
    void TearDown() override {
        // The application goes first, while the stage and the UI engine it uses still exist. The
        // few turns after it let work still queued on the loop run before the engine is reset and
        // the stage released.
        app.reset();
        for (int i = 0; i < 5; ++i) platform::FrameLoop::main().turn(false);
        ui::UIEngine::sharedEngine().resetForTesting();
        stage.reset();
        paced.reset();
        // What the application's UI module set for the whole process.
        ui::view::TextView::setLocaleResolver(nullptr);
        ui::view::ImageSource::setErrorContentGraphic(nullptr, ui::view::ImageSource::DEFAULT_ERROR_COLOR);
        ui::view::ImageLoader::setResizer(nullptr);
        ui::view::ImageLoader::resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        platform::Folders::reset();
        common::util::io::FileUtil::setApplicationDirectory(savedApplicationFolder);
    }
    // The shipped configuration, made generic: "code_driven" and no user group.
    void genericConfig() {
        // Drops any line that sets one of the two keys and appends just the choice method, so the
        // user group ends up unset rather than empty. Calling rfind with position 0 matches only
        // at the start of a line.
        const fs::path file = home / "app/config/brisola_mobile.properties";
        std::ifstream in(file);
        std::string kept, line;
        while (std::getline(in, line))
            if (line.rfind("retailer_choice_method=", 0) != 0 && line.rfind("user_group_id=", 0) != 0) kept += line + "\n";
        // Closed before the removal, since some systems refuse to delete a file that is still
        // open.
        in.close();
        fs::remove(file);
        // The stream is a temporary, so the text is flushed and the file closed by the end of this
        // statement.
        std::ofstream(file) << kept << "retailer_choice_method=code_driven\n";
    }

    // Headless frames, each after the file work and transfers under way,
    // until `done` holds; false after `limit` frames.
    bool runUntil(const std::function<bool()>& done, int limit = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last frame, so a change made by that frame still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            paced->run(1, [this] { settleWork(); });
        }
        return done();
    }
    // The style downloader keeps its own HTTP client: its transfer counts too.
    void settleWork() {
        auto& loop = platform::FrameLoop::main();
        // There may be no application yet, or no downloader mapped in it; either way the pointer
        // is null and busy() skips it.
        auto styles = app ? std::dynamic_pointer_cast<mobile::service::remote::AbstractURLLoader>(
                                app->context()->injector().tryGet<mobile::service::remote::StyleDownloader>())
                          : nullptr;
        auto busy = [&styles] {
            return common::util::io::FileUtil::pendingOperations() > 0 ||
                   platform::HttpClient::shared().activeCount() > 0 || (styles && styles->isRunning());
        };
        // Turns the loop until files and transfers are idle, then drains the background worker.
        // The extra turn at the end lets the loop handle what that work queued, so the next frame
        // starts from a settled state.
        test_support::stepUntil([&] { return !busy(); }, [&] { loop.turn(false); });
        platform::drainBackgroundWorker();
        loop.turn(false);
    }

    std::shared_ptr<mobile::module::navigation::NavManager> navigation() {
        return app->context()->injector().tryGet<mobile::module::navigation::NavManager>();
    }
    // Gives "none" while there is no navigation manager or no controller on top, so a wait can
    // poll it from the first frame of start-up.
    std::string topName() {
        auto manager = navigation();
        auto top = manager ? manager->topController() : nullptr;
        return top ? top->className() : "none";
    }
    // Searches depth first, the view itself before its children, and returns the first button
    // whose caption is exactly the one given, or null if there is none. Callers can therefore use
    // it as a condition as well as to fetch the button.
    std::shared_ptr<mobile::ui::controls::Button> button(const ::ui::view::ViewPtr& view, const std::string& caption) {
        if (auto b = std::dynamic_pointer_cast<mobile::ui::controls::Button>(view))
            if (b->labelView && b->labelView->text() == caption) return b;
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (auto found = button(container->getViewAt(i), caption)) return found;
        return nullptr;
    }
    // A finger down and up on the button as it shows on the stage.
    void tap(const std::shared_ptr<mobile::ui::controls::Button>& b) {
        // A failed ASSERT leaves only this helper; the test goes on and stops at its next failed
        // wait.
        ASSERT_TRUE(b && b->renderedView());
        // The bounds are taken in stage coordinates and the touch goes to their centre, so the
        // button has to be at rest: one still moving would be missed.
        auto box = b->renderedView()->getBounds(stage.get());
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    }
    // Drags the screen up until the button lies wholly on the stage, as a person scrolls to it.
    void scrollIntoView(const std::shared_ptr<mobile::ui::controls::Button>& b) {
        // On the stage of 768 the button's lower edge must reach 758 or less. Each drag runs from
        // 537.6 to 230.4 in eight moves of 38.4 with a frame after each, then 60 frames let the
        // scrolling come to rest before the bounds are read again.
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(b && b->renderedView());
            auto box = b->renderedView()->getBounds(stage.get());
            if (box.y + box.height <= stage->height() - 10) return;
            const double x = stage->width() / 2, from = stage->height() * 0.7, to = stage->height() * 0.3;
            stage->pointerDown(x, from);
            for (int step = 1; step <= 8; ++step) {
                stage->pointerMove(x, from + (to - from) * step / 8);
                paced->run(1, [this] { settleWork(); });
            }
            stage->pointerUp(x, to);
            for (int frame = 0; frame < 60; ++frame) paced->run(1, [this] { settleWork(); });
        }
        FAIL() << "the button never scrolled onto the stage";
    }
    std::shared_ptr<mobile::module::ui::OverlayMaster> overlay() {
        return app->context()->injector().get<mobile::module::ui::OverlayMaster>();
    }
    // Reads the file anew at each call, so it shows what is stored now; if the file does not exist
    // yet the text is empty.
    std::string dynamicProperties() const {
        std::ifstream in(home / "storage/brisola_mobile_dynamic.properties");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Needs the application, since it subscribes on its context. Types pile up in seen and are
    // never cleared, so a type has to be watched before the step that may dispatch it, and saw()
    // stays true from then on.
    void watch(const std::string& type) {
        watches.push_back(app->context()->eventDispatcher().subscribe(type, [this](platform::Event& e) {
            seen.push_back(e.type());
        }, 1000));
    }
    // The application's log so far (the last lines kept in memory).
    static std::string history() {
        std::string out;
        for (const auto& line : common::util::logging::Log::lines()) out += line.message + "\n";
        // Keeps the last 6000 characters, the part nearest to the failure it is printed with.
        return out.size() > 6000 ? out.substr(out.size() - 6000) : out;
    }
    bool saw(const std::string& type) const { return std::find(seen.begin(), seen.end(), type) != seen.end(); }

    // The admin call changing the retailer's ways of working on the backend.
    void changeAppModesOnTheBackend(const std::string& modes) {
        platform::HttpRequest request("POST", backend.url("/admin/app-modes/" + modes));
        request.setHeader("Authorization", "Basic " + platform::base64Encode(std::string("mobile_app:R5342@mojv8Q")));
        std::optional<int> status;
        // send() returns before the answer is there, and the callback writes to a local variable,
        // so the function waits here. Without an answer within the frame limit the status stays
        // empty and the assertion fails.
        platform::HttpClient::shared().send(std::move(request),
                                            [&](const platform::HttpResponse& r) { status = r.status; });
        runUntil([&] { return status.has_value(); });
        ASSERT_EQ(status, std::optional<int>(200));
    }

    // Declared first and so destroyed last: the folder outlives the backend, the application and
    // everything else that may have files in it.
    test_support::ScopedTempFolder home{"generic-build"};
    fs::path savedApplicationFolder;
    demo_tests::BackendProcess backend;
    std::unique_ptr<platform::HeadlessFrames> paced = std::make_unique<platform::HeadlessFrames>(platform::FrameLoop::main());
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(432, 768);
    std::shared_ptr<mobile::BrisolaMobileApp> app;
    std::vector<platform::Subscription> watches;
    std::vector<std::string> seen;
};

TEST_F(GenericBuildDemo, TheDemoCodeBindsTheBuildToTheDemoRetailerAndALaterSettingsChangeForcesTheMode) {
    // Creating the application does not start it. The watch goes in between creation and the
    // invocation, so the completion of start-up cannot slip by unheard.
    app = mobile::BrisolaMobileApp::create(*stage, std::make_shared<mobile::module::ApplicationModule>());
    watch(StartupEvent::STARTUP_COMPLETE);
    mobile::startup::ProcessEvents::invoke("standard", {});
    ASSERT_TRUE(runUntil([&] { return topName() == "RetailerByCodeController"; }))
        << topName() << "\n" << history() << "\nbackend:\n" << backend.log();
    // The screen is whole once the languages arrived and the language they name is applied: the language
    // button shows and moves the form down, so a tap before that would land elsewhere.
    auto shownScreen = [&] {
        return std::dynamic_pointer_cast<mobile::module::retailers::RetailerByCodeScreen>(navigation()->topController()->view());
    };
    ASSERT_TRUE(runUntil([&] {
        auto shown = shownScreen();
        return !navigation()->isTransitioning() && shown && shown->languageButton && shown->languageButton->visible();
    })) << history();
    // A few more frames after the language button shows let the form take its final place before
    // its bounds are used. The screen is fetched again afterwards, so the view used is the one now
    // on top.
    for (int i = 0; i < 5; ++i) paced->run(1, [this] { settleWork(); });
    auto screen = shownScreen();
    ASSERT_TRUE(screen);
    screen->codeInput->setText("DEMO");
    scrollIntoView(screen->codeEnterButton);
    tap(screen->codeEnterButton);
    // Waits for the button and also for the end of the transitions, because the tap goes to the
    // button's position on the stage.
    ASSERT_TRUE(runUntil([&] {
        return overlay()->currentAlert() && button(overlay()->currentAlert()->content(), "Continue") &&
               !ui::UIEngine::sharedEngine().isRunningTransitions();
    })) << topName() << "\n" << history() << "\nbackend:\n" << backend.log();
    tap(button(overlay()->currentAlert()->content(), "Continue"));
    // Twice the usual frame limit, since everything from the accepted code to the completed
    // start-up happens within this one wait.
    ASSERT_TRUE(runUntil([&] { return saw(StartupEvent::STARTUP_COMPLETE); }, 6000)) << topName() << "\n" << history();
    auto properties = app->context()->injector().get<mobile::service::local::ApplicationProperties>();
    // The user group is checked twice: in the running properties, and below in the stored file,
    // where it must appear as a line of its own.
    EXPECT_EQ(properties->headOfficeUserGroupId(), 4711);
    EXPECT_FALSE(properties->doesAppNeedRetailer());
    EXPECT_NE(dynamicProperties().find("user_group_id=4711\n"), std::string::npos) << dynamicProperties();
    ASSERT_TRUE(runUntil([&] { return topName() == "HomeScreenController"; })) << topName();

    // The home screen lets the update notices through (no module of this build dispatches it yet).
    app->context()->eventDispatcher().dispatchEvent(std::make_shared<mobile::controller::notifications::AutomaticNotificationEvent>(
        mobile::controller::notifications::AutomaticNotificationEvent::ENABLE));
    // The retailer now allows ordering in its stores only.
    watch(mobile::service::stock::sync::AppModeEvent::APP_MODE_CHANGE_REQUESTED);
    // The flags as the reset finds them (the restart after it reads and clears them).
    std::optional<bool> changedAtReset;
    // Only the first reset is recorded: the value is set once, so a later reset, by which time the
    // flags may have been cleared, cannot overwrite it.
    watches.push_back(app->context()->eventDispatcher().subscribe("resetSoftwareDataRequested", [&](platform::Event& e) {
        seen.push_back(e.type());
        if (!changedAtReset) changedAtReset = properties->wasModeChanged() && !properties->wasModeChangedByUser();
    }, 1000));
    // The backend's change does not reach the application by itself here; the test asks the
    // updates monitor to check right away instead of waiting for it to do so.
    changeAppModesOnTheBackend("in-store");
    app->context()->injector().get<mobile::service::stock::sync::UpdatesMonitor>()->check();
    ASSERT_TRUE(runUntil([&] { return saw(mobile::service::stock::sync::AppModeEvent::APP_MODE_CHANGE_REQUESTED); }))
        << topName() << "\n" << history() << "\nbackend:\n" << backend.log();
    // The forced change tells the user first.
    ASSERT_TRUE(runUntil([&] { return overlay()->currentAlert() != nullptr; }));
    // Closing the message stands for the user acknowledging it; the reset is awaited after that.
    // By then the new mode has to be in the stored properties, where "in-store" appears as
    // mode_byod_kiosk.
    overlay()->currentAlert()->dismiss();
    ASSERT_TRUE(runUntil([&] { return saw("resetSoftwareDataRequested"); }));
    EXPECT_NE(dynamicProperties().find("app_mode=mode_byod_kiosk\n"), std::string::npos) << dynamicProperties();
    EXPECT_EQ(changedAtReset, std::optional<bool>(true)) << "changed by the settings, not by the user";
}

// Before a retailer is chosen the texts are the backend's generic ones: a
// language chosen a second time comes from the context's cache.
TEST_F(GenericBuildDemo, ALanguageChosenAgainIsNotDownloadedAgain) {
    app = mobile::BrisolaMobileApp::create(*stage, std::make_shared<mobile::module::ApplicationModule>());
    mobile::startup::ProcessEvents::invoke("standard", {});
    ASSERT_TRUE(runUntil([&] { return topName() == "RetailerByCodeController"; })) << topName() << "\n" << history();
    // The languages have arrived (and the one they name is applied) once the language button shows.
    ASSERT_TRUE(runUntil([&] {
        auto shown = std::dynamic_pointer_cast<mobile::module::retailers::RetailerByCodeScreen>(
            navigation()->topController()->view());
        return shown && shown->languageButton && shown->languageButton->visible();
    })) << history();
    auto properties = app->context()->injector().get<mobile::service::local::ApplicationProperties>();
    // The test rests on this state: a retailer must still be missing, or the texts would not be
    // the generic ones.
    ASSERT_TRUE(properties->doesAppNeedRetailer());
    using mobile::service::events::GenericServiceEvent;
    // Holds the language id carried by each localization response, or "?" where there is none. It
    // starts after the screen is up, so downloads made during start-up are not in it.
    std::vector<std::string> downloaded;
    int applied = 0;
    watches.push_back(app->context()->eventDispatcher().subscribe(
        GenericServiceEvent::GET_LOCALIZATION_RESPONSE,
        [&](platform::Event& e) { downloaded.push_back(static_cast<GenericServiceEvent&>(e).value.value_or("?")); },
        1000));
    watches.push_back(app->context()->eventDispatcher().subscribe(
        mobile::service::local::LocalPersistenceEvent::GENERIC_LOCALIZATION_UPDATED, [&](platform::Event&) { ++applied; },
        1000));
    // True only once an update has been applied after this request and the language is the one
    // asked for. The counter is compared with its value before the dispatch, since updates from
    // earlier choices are counted too.
    auto choose = [&](int id) {
        const int before = applied;
        app->context()->eventDispatcher().dispatchEvent(std::make_shared<mobile::service::stock::UpdateServiceRequestEvent>(
            mobile::service::stock::UpdateServiceRequestEvent::CHANGE_LOCALIZATION_REQUESTED, std::to_string(id)));
        return runUntil([&] { return applied > before && properties->languageId() == id; });
    };
    // Language 1 in between makes the second choice of 2 a real change, which has to be applied
    // again. Three changes are applied, yet 2 may appear only once among the downloads; how often
    // 1 was fetched is not checked.
    ASSERT_TRUE(choose(2)) << history();
    ASSERT_TRUE(choose(1)) << history();
    ASSERT_TRUE(choose(2)) << history();
    EXPECT_EQ(std::count(downloaded.begin(), downloaded.end(), "2"), 1) << "downloaded once, then from the cache";
}

}  // namespace
