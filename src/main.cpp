// brisola_mobile: the photo ordering application (see --help).
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <system_error>
#include <string>
#include <thread>
#include <vector>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/module/debug/DeviceSelectionView.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/RedrawCheck.h"
#include "mobile/module/ViewReport.h"
#include "mobile/model/domain/StoredCredential.h"
#include "mobile/service/media/download/OffLoopFiles.h"
#include "mobile/startup/ApplicationDescriptor.h"
#include "mobile/startup/CommandLine.h"
#include "mobile/startup/ProcessEvents.h"
#include "mobile/startup/RunOutcome.h"
#include "platform/core/Allocator.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/HeadlessFrames.h"
#include "platform/net/HttpClient.h"
#include "platform/display/Capabilities.h"
#include "platform/display/Stage.h"
#include "platform/framework/Injector.h"
#include "platform/io/FileIO.h"
#include "platform/io/Folders.h"
#include "platform/native/NativeRuntime.h"
#include "platform/secrets/SecretService.h"
#include "platform/window/StageWindow.h"
#include "platform/web/EngineModule.h"
#include "util/system/DeviceScreen.h"

namespace {

using common::util::logging::Log;
using mobile::startup::CommandLine;
using mobile::startup::CommandLineError;
using mobile::startup::StartOptions;

constexpr int kUsageError = 2;

// Beside the view report: when FILE.picture-request appears, the window's
// picture (the stage as drawn, overlays included) goes to FILE.png, written
// under another name and renamed when complete, and the request goes.
void writeAskedPicture(platform::Stage& stage, const std::filesystem::path& report) {
    std::error_code ec;
    const std::filesystem::path request = report.string() + ".picture-request";
    if (!std::filesystem::exists(request, ec)) return;
    const std::string target = report.string() + ".png", partial = target + ".partial";
    if (stage.writeSnapshotPNG(partial)) std::filesystem::rename(partial, target, ec);
    std::filesystem::remove(request, ec);
}

// With BRISOLA_MISSED_LOOKUPS=FILE every optional lookup that found nothing
// (a service asked for that nobody mapped) is listed in FILE, one a line; the
// file is written again at each new one, so it holds them however the
// program ends. The walks check it against the services meant to be optional.
std::unique_ptr<platform::Injector::MissRecorder> recordMissedLookups() {
    const char* file = std::getenv("BRISOLA_MISSED_LOOKUPS");
    if (!file || !*file) return nullptr;
    auto listed = std::make_shared<std::string>();
    const std::filesystem::path target = file;
    platform::writeFileAtomically(target, "");
    return std::make_unique<platform::Injector::MissRecorder>([listed, target](const std::string& miss) {
        *listed += miss + "\n";
        std::string error;
        if (!platform::writeFileAtomically(target, *listed, &error))
            Log::e("cannot list the missed lookups: " + error, "main");
    });
}

// The screen as the options give it: the window's size at the density asked
// for, so that the size alone chooses the phone or tablet layout (the
// display the window opened on only tells where it shows).
void takeScreenOptions(const StartOptions& options) {
    platform::Capabilities::setScreen(options.screenDpi, options.width, options.height);
}

// The screen facts the runtime reports, handed to the foundation library.
void reportScreen() {
    util::system::DeviceScreen::RuntimeFacts facts;
    facts.dpi = platform::Capabilities::screenDPI();
    facts.resolutionX = platform::Capabilities::screenResolutionX();
    facts.resolutionY = platform::Capabilities::screenResolutionY();
    util::system::DeviceScreen::setRuntimeFacts(facts);
}

// The log's lines go to stderr, as a runtime's trace output would; from
// INFO up, so the start-up phases show how far a run got.
void startLogging(bool verbose) {
    Log::takeOverDiagnostics();
    Log::setEchoingToConsole(true);
    Log::setConsoleLevel(verbose ? Log::VERBOSE : Log::INFO);
}

// The application with every module the build has, composed by the module
// list at the top of the system.
std::shared_ptr<mobile::BrisolaMobileApp> composeApplication(platform::Stage& stage) {
    return mobile::BrisolaMobileApp::create(stage, std::make_shared<mobile::module::ApplicationModule>());
}

// The application on the stage, then the runtime's first invocation, which
// comes after the entry's construction has finished.
std::shared_ptr<mobile::BrisolaMobileApp> launch(platform::Stage& stage) {
    auto app = composeApplication(stage);
    mobile::startup::ProcessEvents::invoke("standard", {});
    return app;
}

// The development switch's chooser: a 400 x 400 window offering a simulated
// tablet and phone; once one is chosen the chooser goes, the application
// starts and the window takes the simulated resolution plus its frame.
std::shared_ptr<mobile::module::debug::DeviceSelectionView> chooseDevice(
    platform::Stage& stage, std::shared_ptr<mobile::BrisolaMobileApp>& app) {
    constexpr int kChooserSide = 400;
    stage.setWindowSize(kChooserSide, kChooserSide);
    auto shown = std::make_shared<std::weak_ptr<platform::DisplayObject>>();
    auto chooser = std::make_shared<mobile::module::debug::DeviceSelectionView>([&stage, &app, shown] {
        // After the tap that chose: the chooser and its listeners go first.
        platform::FrameLoop::main().post([&stage, &app, shown] {
            if (auto view = shown->lock()) stage.removeChild(view);
            const int frameWidth = kChooserSide - stage.stageWidth();
            const int frameHeight = kChooserSide - stage.stageHeight();
            app = launch(stage);
            stage.setWindowSize(static_cast<int>(util::system::DeviceScreen::resolutionX()) + frameWidth,
                                static_cast<int>(util::system::DeviceScreen::resolutionY()) + frameHeight);
        });
    });
    stage.addChild(chooser);
    *shown = chooser;
    return chooser;
}

int usageError(const std::string& message) {
    std::cerr << "brisola_mobile: " << message << "\n" << CommandLine::synopsis();
    return kUsageError;
}

// A headless frame takes no time, so background file work (the disk cache,
// the database copy) and the backend's answers would arrive after a varying
// number of frames; each frame first waits for the work and the transfers
// already under way (and for answers decoding in the background), so N frames get as far on a busy machine as on an idle
// one. Transfers end on their own time-outs.
void settleFileWork(platform::FrameLoop& loop) {
    auto busy = [] {
        return common::util::io::FileUtil::pendingOperations() > 0 || platform::HttpClient::shared().activeCount() > 0;
    };
    while (!loop.quitting()) {
        while (busy() && !loop.quitting()) {
            loop.turn(false);
            std::this_thread::yield();
        }
        // An answer that has arrived may still be decoding on the background
        // thread; its result is posted once done, and may start more work.
        platform::drainBackgroundWorker();
        loop.turn(false);
        if (!busy()) break;
    }
}

// The data-build run: headless, until the run ends and shuts the
// application down. Exit status 0 only when it ended without an error.
int buildData(platform::Stage& stage, const StartOptions& options) {
    auto& loop = platform::FrameLoop::main();
    std::filesystem::create_directories(options.dataBuildFolder);
    reportScreen();
    auto app = composeApplication(stage);
    // The runtime delivers the invocation between frames, after the entry was built.
    loop.post([folder = options.dataBuildFolder.string()] {
        mobile::startup::ProcessEvents::invoke("standard", {"storage", folder});
    });
    loop.run();
    if (!mobile::startup::RunOutcome::hasFinished()) {
        std::cerr << "brisola_mobile: storage " << options.dataBuildFolder.string() << ": the run stopped unfinished\n";
        return 1;
    }
    std::string errors = mobile::startup::RunOutcome::errors();
    if (errors.empty()) return 0;
    std::cerr << "brisola_mobile: storage " << options.dataBuildFolder.string() << ": " << errors << "\n";
    return 1;
}

int run(const StartOptions& options) {
    auto& loop = platform::FrameLoop::main();
    auto stage = std::make_shared<platform::Stage>(options.width, options.height, &loop);
    platform::NativeRuntime::current().setStage(stage);
    Log::d("application folder " + platform::Folders::application().string(), "main");
    if (options.mode == StartOptions::Mode::DataBuild) return buildData(*stage, options);
#if BRISOLA_WEBKIT
    // Pages are shown by the browser engine where there is a display (the
    // data-build run shows none); a start without one never loads it.
    platform::loadEngineModule(BRISOLA_WEBKIT_MODULE);
#endif

    if (options.mode == StartOptions::Mode::Headless) {
        platform::HeadlessFrames frames(loop);
        takeScreenOptions(options);
        reportScreen();
        auto app = launch(*stage);
        std::optional<mobile::module::ViewReport> report;
        platform::ScopedConnection reporting;
        if (!options.viewReport.empty()) {
            report.emplace(options.viewReport, *stage);
            reporting = loop.onRender([&report, &app] { report->update(app.get()); });
        }
        Log::d("running " + std::to_string(options.headlessFrames) + " frames without a window", "main");
        frames.run(options.headlessFrames, [&loop] { settleFileWork(loop); });
        return 0;
    }

    platform::StageWindow::Options windowOptions;
    windowOptions.title = "Brisola Mobile";
    platform::StageWindow window(stage, &loop, windowOptions);
    if (!window.open()) {
        std::cerr << "brisola_mobile: cannot open a window (" << window.lastError()
                  << "); use --headless FRAMES without a display\n";
        return 1;
    }
    takeScreenOptions(options);
    reportScreen();
    std::shared_ptr<mobile::BrisolaMobileApp> app;
    std::shared_ptr<mobile::module::debug::DeviceSelectionView> chooser;
    if (options.chooseDevice) chooser = chooseDevice(*stage, app);
    else app = launch(*stage);
    std::optional<mobile::module::ViewReport> report;
    platform::ScopedConnection reporting;
    if (!options.viewReport.empty()) {
        report.emplace(options.viewReport, *stage);
        reporting = loop.onRender([&report, &app, &stage] {
            writeAskedPicture(*stage, report->file());
            report->update(app.get());
            mobile::module::RedrawCheck::answerRequest(report->file(), app.get(), *stage);
        });
    }
    loop.run();
    return 0;
}

}  // namespace

// The credential key lives with the desktop's secrets when the session
// offers a Secret Service, one key per storage folder; else in its file.
static void keepCredentialKeyWithTheDesktop() {
    if (!platform::SecretService::offered()) return;
    const std::string name = "credential key of " + platform::Folders::storage().string();
    mobile::model::domain::StoredCredential::setKeyKeeper(mobile::model::domain::StoredCredential::KeyKeeper{
        [name] { return platform::SecretService::lookup(name); },
        [name](const std::string& key) {
            return platform::SecretService::store(name, "Brisola Mobile credential key", key);
        }});
}

int main(int argc, char** argv) {
    platform::tuneAllocatorForFrames();
    // A peer closing a socket must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        StartOptions options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
        switch (options.mode) {
            case StartOptions::Mode::Help: std::cout << CommandLine::help(); return 0;
            case StartOptions::Mode::Version: std::cout << "brisola_mobile " BRISOLA_VERSION "\n"; return 0;
            default: break;
        }
        mobile::startup::ApplicationDescriptor::setVersion(BRISOLA_VERSION);
        startLogging(options.verbose);
        CommandLine::apply(options);
        const auto missed = recordMissedLookups();
        keepCredentialKeyWithTheDesktop();
        const int status = run(options);
        mobile::service::media::finishOffLoopWrites();
        return status;
    } catch (const CommandLineError& e) {
        return usageError(e.what());
    } catch (const std::exception& e) {
        std::cerr << "brisola_mobile: " << e.what() << "\n";
        return 1;
    }
}
