// The application's context disposed while backend calls are under way,
// against the demo backend: the connection outlives the context when
// something still holds it (a screen or closure left over from it), yet no
// answer reaches a caller or a service of the disposed context, and no call
// made through it later is sent.
#include <gtest/gtest.h>

#include <thread>

#include "common/util/io/FileUtil.h"
#include "demo/AppFolders.h"
#include "mobile/BrisolaMobileApp.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/app/AppInvocationState.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/AbstractServiceImpl.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/UpdateService.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/HeadlessFrames.h"
#include "platform/display/Stage.h"
#include "platform/io/Folders.h"
#include "platform/net/HttpClient.h"
#include "support/ScopedTempFolder.h"
#include "ui/UIEngine.h"
#include "support/TurnUntil.h"

namespace {

using mobile::controller::startup::events::StartupEvent;
using mobile::service::events::UpdateServiceFailureEvent;
using mobile::service::events::UpdateServiceResponseEvent;
using mobile::service::remote::Connection;
using mobile::service::remote::Response;
using platform::Value;

class DisposedContextCalls : public ::testing::Test {
protected:
    void SetUp() override {
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        // Saved before the demo's folders replace it, so the next test finds its own.
        savedApplicationFolder = common::util::io::FileUtil::applicationDirectory();
        demo_tests::useFoldersFor(backend, home.path());
        common::util::io::FileUtil::setApplicationDirectory(home.path() / "app");
        stage = std::make_shared<platform::Stage>(1280, 960);
        stage->setAutoRender(false);
        frames = std::make_unique<platform::HeadlessFrames>(platform::FrameLoop::main());
    }
    void TearDown() override {
        app.reset();
        frames.reset();
        platform::FrameLoop::main().turn(false);
        ui::UIEngine::sharedEngine().resetForTesting();
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::model::app::AppInvocationState::resetProcessForTesting();
        platform::Folders::reset();
        common::util::io::FileUtil::setApplicationDirectory(savedApplicationFolder);
    }

    // The program's composition, started until "startupComplete".
    void launch() {
        app = mobile::BrisolaMobileApp::create(*stage, std::make_shared<mobile::module::ApplicationModule>());
        bool started = false;
        auto watch = app->context()->eventDispatcher().subscribe(StartupEvent::STARTUP_COMPLETE,
                                                                 [&started](platform::Event&) { started = true; });
        mobile::startup::ProcessEvents::invoke("standard", {});
        for (int i = 0; i < 3000 && !started; ++i) frame();
        ASSERT_TRUE(started);
    }
    // One frame, after the file work, the transfers under way and the
    // answers being read.
    void frame() {
        frames->run(1, [] {
            auto& loop = platform::FrameLoop::main();
            auto busy = [] {
                return common::util::io::FileUtil::pendingOperations() > 0 ||
                       platform::HttpClient::shared().activeCount() > 0;
            };
            test_support::stepUntil([&] { return !busy(); }, [&] { loop.turn(false); });
            platform::drainBackgroundWorker();
            loop.turn(false);
        });
    }
    mobile::service::remote::ResponseHandler record(std::string who) {
        return [this, who](const Response&) { heard.push_back(who); };
    }
    void callLanguages(Connection& connection, const std::string& who) {
        connection.callAMFMethod(mobile::service::remote::AbstractServiceImpl::SERVICE_NAME_DEFAULT, "getLanguages",
                                 Value::array({3, "MobileIOS", "1.0"}), record(who), record(who), -1, nullptr, false);
    }

    demo_tests::BackendProcess backend;
    test_support::ScopedTempFolder home{"brisola-disposed-context"};
    std::filesystem::path savedApplicationFolder;
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::HeadlessFrames> frames;
    std::shared_ptr<mobile::BrisolaMobileApp> app;
    std::vector<std::string> heard;
};

TEST_F(DisposedContextCalls, AnswersInFlightReachNobodyAndLaterCallsAreNotSent) {
    launch();
    auto context = app->context();
    // What a screen left over from the context would hold.
    auto connection = context->injector().get<Connection>();
    auto bus = context->sharedEventDispatcher();
    callLanguages(*connection, "caller");
    // The service's handlers refer to the service, which goes with the context.
    context->injector().get<mobile::service::remote::UpdateService>()->loadLanguages();
    context->dispose();
    std::vector<platform::Subscription> listening;
    for (const char* type : {UpdateServiceResponseEvent::GET_LANGUAGES_RESPONSE, UpdateServiceFailureEvent::GET_LANGUAGES_FAILURE})
        listening.push_back(bus->subscribe(type, [this](platform::Event&) { heard.push_back("service"); }));

    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(heard.empty()) << heard.front();

    callLanguages(*connection, "late");
    EXPECT_EQ(platform::HttpClient::shared().activeCount(), 0u);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(heard.empty()) << heard.front();
}

}  // namespace
