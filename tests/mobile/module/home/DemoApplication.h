#pragma once

// The whole application against the real demo backend, on a headless stage
// of the pinned phone or tablet: the program's module list, the demo
// retailer's data, texts and pictures, the shipped styles. Frames run on a
// virtual clock that moves only while no file work, transfer or database
// transaction is outstanding, as the headless program's frames wait for them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ReviewPicture.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "demo/AppFolders.h"
#include "demo/BackendProcess.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/home/HomeScreenController.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/startup/ProcessEvents.h"
#include "mobile/ui/ScopedScreen.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/io/SharedObject.h"
#include "platform/net/HttpClient.h"
#include "support/ScopedTempFolder.h"
#include "ui/UIEngine.h"
#include "ui/view/ImageLoader.h"

namespace mobile::module::home::test {

namespace fs = std::filesystem;

class DemoApplication : public ::testing::Test {
protected:
    static constexpr double FRAME_MS = 20;
    static constexpr double PPI = 160;

    void SetUp() override {
        ASSERT_TRUE(backend_) << "the suite starts the backend";
        demo_tests::useFoldersFor(*backend_, scratch.path());
        platform::SharedObject::closeAll();
        auto& library = *controller::asset::GraphicAssetsManagerImpl::instance();
        if (!library.isLoaded()) {
            library.load(platform::Folders::application() / "style/assets/default.gfxlib", {});
            while (library.isLoading()) platform::FrameLoop::main().turn(false);
        }
    }
    void TearDown() override {
        stop();
        platform::SharedObject::closeAll();
        platform::Folders::reset();
    }

    // Starts the application on the device; the stage has the device's
    // natural orientation. A device naming its sides in pixels is a window
    // of that size at the device's density (the program's --size and
    // --screen-dpi).
    void start(const ui::test::Device& device) {
        stop();
        const double ppi = device.shortSide > 0 ? device.ppi : PPI;
        screen = std::make_unique<mobile::ui::test::ScopedScreen>(device.inches, device.phone ? 4 : 6.7,
                                                                  device.phone ? 5 : 15, ppi);
        const int shortSide = device.shortSide > 0 ? device.shortSide : static_cast<int>(0.6 * device.inches * PPI);
        const int longSide = device.longSide > 0 ? device.longSide : static_cast<int>(0.8 * device.inches * PPI);
        if (device.shortSide > 0) ::util::system::DeviceScreen::simulateDevice(ppi, shortSide, longSide);
        deviceName = device.name;
        ::ui::UIEngine::sharedEngine().resetForTesting();
        ane::CorvaneExtension::resetForTesting();
        model::app::AppInvocationState::resetProcessForTesting();
        ::ui::view::ImageLoader::resetForTesting();
        stage = std::make_shared<platform::Stage>(device.phone ? shortSide : longSide, device.phone ? longSide : shortSide);
        stage->setAutoRender(false);
        app = BrisolaMobileApp::create(*stage, std::make_shared<module::ApplicationModule>());
        startup::ProcessEvents::invoke("standard", {});
    }
    void stop() {
        if (!app) return;
        settleFor(20);
        app.reset();
        for (int i = 0; i < 20; ++i) platform::FrameLoop::main().turn(false);
        ::ui::UIEngine::sharedEngine().resetForTesting();
        ane::CorvaneExtension::resetForTesting();
        model::app::AppInvocationState::resetProcessForTesting();
        stage.reset();
        screen.reset();
    }

    std::shared_ptr<navigation::NavManager> navigation() {
        // Asked without tryGet: the composition tests note what the program's own lookups miss.
        auto& in = app->context()->injector();
        return in.hasMapping<navigation::NavManager>() ? in.get<navigation::NavManager>() : nullptr;
    }
    // The enabled top screen's class name, or "none".
    std::string enabledScreen() {
        auto nav = navigation();
        auto top = nav ? nav->topController() : nullptr;
        return top && top->isEnabled() && !nav->isTransitioning() ? top->className() : "none";
    }
    template <class C>
    std::shared_ptr<C> top() {
        auto nav = navigation();
        return nav ? std::dynamic_pointer_cast<C>(nav->topController()) : nullptr;
    }
    // The home is the enabled screen, no transition runs, and every tile on
    // display shows its picture with no picture still on its way.
    bool atHome() {
        if (enabledScreen() != "HomeScreenController" || ::ui::UIEngine::sharedEngine().isRunningTransitions())
            return false;
        auto home = top<HomeScreenController>();
        if (!home || !home->homeContent || !home->homeContent->maincatsList) return false;
        auto& grid = home->homeContent->maincatsList;
        if (grid->numChildren() == 0) return false;
        for (unsigned i = 0; i < grid->numChildren(); ++i) {
            auto tile = std::dynamic_pointer_cast<MaincatView>(grid->getViewAt(i));
            if (!tile || !tile->imageView->image() || tile->imageView->isFadingIn() ||
                tile->imageView->isWaitingForRaster())
                return false;
        }
        return ::ui::view::ImageLoader::queueLength() == 0 && !::ui::view::ImageLoader::isWorking();
    }

    // One step of the headless loop: work under way is waited for, an idle
    // loop moves a frame on.
    void step() {
        auto& loop = platform::FrameLoop::main();
        if (busy()) {
            loop.turn(false);
            std::this_thread::yield();
            return;
        }
        platform::drainBackgroundWorker();
        loop.turn(false);
        if (!busy()) loop.advance(FRAME_MS);
    }
    bool busy() {
        auto store = app ? app->context()->injector().tryGet<service::local::LocalDataStore>() : nullptr;
        return common::util::io::FileUtil::pendingOperations() > 0 || platform::HttpClient::shared().activeCount() > 0 ||
               (store && store->mapper() && store->mapper()->waitingTransactions() > 0);
    }
    // Steps until `done` holds; false when it never did. `maxSteps` counts
    // the steps that moved the clock (waiting for a file, a transfer or a
    // transaction does not); both bounds only turn a hang into a failure.
    bool runUntil(const std::function<bool()>& done, int maxSteps = 400000) {
        const auto deadline = std::chrono::steady_clock::now() + HANG_BOUND;
        for (int i = 0; i < maxSteps && std::chrono::steady_clock::now() < deadline;) {
            if (done()) return true;
            if (!busy()) ++i;
            step();
        }
        return done();
    }
    void settleFor(int idleFrames) {
        const auto deadline = std::chrono::steady_clock::now() + HANG_BOUND;
        for (int idle = 0; idle < idleFrames && std::chrono::steady_clock::now() < deadline;) {
            idle = busy() ? 0 : idle + 1;
            step();
        }
    }
    static constexpr std::chrono::seconds HANG_BOUND{120};
    bool sawLine(const std::string& text) const {
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find(text) != std::string::npos) return true;
        return false;
    }

    // Steps until `n` more frames have run (so the views show what was last set).
    void frames(int n) {
        const auto target = platform::FrameLoop::main().frameCount() + n;
        runUntil([&] { return platform::FrameLoop::main().frameCount() >= target; });
    }
    // The stage as it shows after two more frames, written to
    // build/review/shell/<name>-<device>.png.
    platform::BitmapDataPtr writeReview(const std::string& name) {
        frames(2);
        auto picture = stage->snapshot();
        fs::create_directories(reviewFolder());
        test_support::writeReviewPicture(*picture, reviewFile(name));
        return picture;
    }
    fs::path reviewFile(const std::string& name) const { return reviewFolder() / (name + "-" + deviceName + ".png"); }
    static fs::path reviewFolder() { return fs::current_path() / "review" / "shell"; }

    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
    platform::ScopedVirtualClock clock{0};
    test_support::ScopedTempFolder scratch{"brisola-demo-app"};
    std::unique_ptr<mobile::ui::test::ScopedScreen> screen;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<BrisolaMobileApp> app;
    std::string deviceName;
};

}  // namespace mobile::module::home::test
