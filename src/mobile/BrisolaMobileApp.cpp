/*
 * Puts the app on the stage and builds, in order, the extension configuration, the root view, the
 * UI engine and the context. A reset repeats only the last part: the root view calls back into the
 * app, which swaps in a new view and context while a posted task disposes the old context.
 */
#include "mobile/BrisolaMobileApp.h"

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/startup/ProcessEvents.h"
#include "platform/core/FrameLoop.h"
#include "platform/io/Folders.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile {

namespace {
constexpr double kIdleRate = 12, kAnimationRate = 30, kTransitionRate = 50;

// A second init() would throw, so an existing configuration ends this early and another app object
// can start in the same process.
void configureExtensionOnce() {
    if (ane::CorvaneExtension::configuration(ane::MobileNativeScope{})) return;
    auto path = platform::Folders::application() / ane::ExtensionConfig::FILE_PATH;
    ane::CorvaneExtension::init(ane::ExtensionConfig::load(path.string()));
}
}  // namespace

std::shared_ptr<BrisolaMobileApp> BrisolaMobileApp::create(platform::DisplayObjectContainer& stage, Modules modules) {
    auto app = std::make_shared<BrisolaMobileApp>();
    app->modules_ = std::move(modules);
    stage.addChild(app);
    // Needs the shared pointer made above, because makeRootView() calls shared_from_this().
    app->start();
    return app;
}

std::shared_ptr<view::BrisolaContextView> BrisolaMobileApp::makeRootView() {
    // The app owns the root view, so the callback holds the app weakly and does nothing once it is
    // gone.
    std::weak_ptr<BrisolaMobileApp> self = std::static_pointer_cast<BrisolaMobileApp>(shared_from_this());
    auto root = std::make_shared<view::BrisolaContextView>(
        [self] {
            if (auto app = self.lock()) app->resetApplication();
        },
        &startup::ProcessEvents::uncaughtErrors());
    addChild(root);
    return root;
}

void BrisolaMobileApp::start() {
    configureExtensionOnce();
    rootView_ = makeRootView();
    auto& engine = ::ui::UIEngine::sharedEngine();
    if (engine.isInitComplete())
        engine.changeAppRoot(rootView_);
    else
        engine.init(rootView_, ::util::system::DeviceScreen::isTabletSize(), kIdleRate, kAnimationRate,
                    kTransitionRate);
    context_ = platform::Context::create<BrisolaMobileContext>(rootView_, modules_);
}

void BrisolaMobileApp::resetApplication() {
    // These copies keep the old view and context alive after the members are overwritten.
    auto oldRoot = rootView_;
    auto oldContext = context_;
    rootView_ = makeRootView();
    ::ui::UIEngine::sharedEngine().changeAppRoot(rootView_);
    if (oldRoot && oldRoot->parent()) removeChild(oldRoot);
    context_ = platform::Context::create<BrisolaMobileContext>(rootView_, modules_);
    // The reset was asked from inside the old context's commands.
    platform::FrameLoop::main().post([oldContext] { oldContext->dispose(); });
}

}  // namespace mobile
