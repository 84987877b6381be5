/*
 * Sets up the UI module at start: it binds the shared inflater, overlay and list classes in the
 * injector, then derives sizes and paddings from the screen and hands them to process-wide
 * settings. The arithmetic sits in screenSetupFor, which reads nothing but the facts passed to it.
 * The services are mapped before the screen is set up, because the second step looks up the image
 * facade that the first may have mapped.
 */
#include "mobile/module/ui/DoUIMappingCommand.h"

#include <algorithm>
#include <cmath>

#include "common/util/logging/Log.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/DeviceInfo.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/controller/asset/GraphicAssetsManager.h"
#include "mobile/controller/localisation/LocalizedAssetResolver.h"
#include "mobile/model/transient/ImageSizes.h"
#include "mobile/module/ui/DateInputViewController.h"
#include "mobile/module/ui/DateInputViews.h"
#include "mobile/module/ui/ImageResizerDesktop.h"
#include "mobile/module/ui/ImageResizerMobile.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/module/ui/ScrollListAdapter.h"
#include "mobile/module/ui/SideMenuControllerImpl.h"
#include "mobile/module/ui/ScreenContentViews.h"
#include "mobile/module/ui/SideMenuViews.h"
#include "mobile/module/ui/SlideShowView.h"
#include "mobile/module/ui/UILibrary.h"
#include "mobile/module/ui/UpdateUIStylesCommand.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ToolkitClasses.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "ui/UIEngine.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/TextView.h"
#include "util/system/DeviceScreen.h"
#include "util/system/Platform.h"

namespace mobile::module::ui {

using common::util::logging::Log;
using ::util::system::DeviceScreen;

namespace {

// The mapped application properties win; the platform found at run time is the fallback when none
// are mapped.
const ::util::system::Platform& platformOf(platform::Injector& in) {
    auto properties = in.tryGet<service::local::ApplicationProperties>();
    return properties ? properties->platform() : ::util::system::Platform::current();
}

}  // namespace

// Both uiComponents and mapServices call this, so the flag turns every call after the first into a
// no-op.
void defineModuleViews() {
    static bool defined = false;
    if (defined) return;
    defined = true;
    auto& registry = mobile::ui::view::ClassRegistry::shared();
    defineOptionViews(registry);
    defineSideMenuViews(registry);
    defineSlideShowView(registry);
    defineDateInputViews(registry);
    defineScreenContentViews(registry);
}

// For a 1125x2436 iOS phone at scale 3, the factor is 1.5, the portrait padding is built from 132
// and 96 pixels, the design size is 1687 / 1.5 cut to 1124, and the thumbnail size is 562.
ScreenSetup screenSetupFor(const ScreenFacts& f) {
    ScreenSetup s;
    const int shortSide = std::min(f.resolutionX, f.resolutionY);
    const int longSide = std::max(f.resolutionX, f.resolutionY);
    // Scale 2 is the reference: it gives 1, scale 3 gives 1.5, and everything below 1.9 is held at
    // 1.
    s.uiFactor = f.scale < 1.9 ? 1 : f.scale / 2;
    if (f.isIOS) {
        // Converts a length at scale 1 to whole pixels, cutting the fraction: 20 at scale 3 is 60.
        auto px = [&](double n) { return static_cast<int>(n * f.scale); };
        ::ui::geom::Bounds padding(px(20));
        if (f.isPhone) {
            // These phones are recognised by their exact resolution. Comparing the short and long
            // sides makes the test independent of how the device is held, and the scale must match
            // too.
            bool notched = (shortSide == 1125 && longSide == 2436 && f.scale > 2) ||
                           (shortSide == 1242 && longSide == 2688 && f.scale > 2) ||
                           (shortSide == 828 && longSide == 1792 && f.scale >= 2);
            // Other phones keep the padding of 20 for portrait and leave landscape at its default;
            // a tablet gets the 20 in landscape only.
            if (notched) {
                padding = ::ui::geom::Bounds(px(44), px(32));
                s.landscapePadding = ::ui::geom::Bounds(0, 0, px(44), px(44));
            }
            s.portraitPadding = padding;
        } else {
            s.landscapePadding = padding;
        }
    }
    // A phone counts one and a half times its short side, a tablet the mean of both sides:
    // 2048x1536 gives 1792, which scale 2 leaves unchanged.
    int design = f.isPhone ? static_cast<int>(1.5 * shortSide) : (f.resolutionX + f.resolutionY) / 2;
    s.designSize = static_cast<int>(design / s.uiFactor);
    s.thumbSize = s.designSize / 2;
    return s;
}

// The definitions come first because the lookups below need OptionView and SlideShowView in the
// registry.
std::vector<const mobile::ui::view::ViewClass*> uiComponents() {
    defineModuleViews();
    auto components = mobile::ui::view::toolkitComponents();
    components.push_back(&mobile::ui::view::ClassRegistry::shared().of<OptionView>());
    components.push_back(&mobile::ui::view::ClassRegistry::shared().of<SlideShowView>());
    return components;
}

std::shared_ptr<::ui::view::ImageResizer> resizerFor(const ::util::system::Platform& platform,
                                                    std::shared_ptr<mobile::ane::ImageAssistant> assistant,
                                                    std::shared_ptr<mobile::util::AssetResolver> assets) {
    // The null result tells setUpScreen to leave the image loader's resizer as it is.
    if (!assets) return nullptr;
    if (!platform.isMobile()) return std::make_shared<ImageResizerDesktop>(std::move(assets));
    return std::make_shared<ImageResizerMobile>(std::move(assistant), std::move(assets),
                                                platform != ::util::system::Platform::ANDROID);
}

void DoUIMappingCommand::execute() {
    mapServices();
    setUpScreen();
    commandMap().mapEvent<UpdateUIStylesCommand, mobile::ui::UIEvent>(
        mobile::ui::UIEvent::STYLE_UPDATE_REQUESTED);
}

void DoUIMappingCommand::mapServices() {
    auto& in = injector();
    defineModuleViews();
    // The inflater needs the component list at construction, so the list is built before it.
    auto components = uiComponents();
    auto library = std::make_shared<UILibrary>(in.get<controller::asset::GraphicAssetsManager>());
    auto inflater = std::make_shared<mobile::ui::view::ViewInflater>(library, components);
    // One overlay object is mapped under two types below, so asking for either gives the same
    // instance.
    auto overlay = std::make_shared<OverlayMaster>(*inflater, in);
    in.mapValue<mobile::ui::view::ViewInflater>(inflater);
    in.mapValue<CommunicationProxy>(overlay);
    in.mapValue<OverlayMaster>(overlay);
    in.mapClass<mobile::ui::view::ListAdapter, UIListAdapter>();
    in.mapClass<ScrollListAdapter>();
    in.mapClass<DateInputViewController>();
    in.mapSingletonOf<SideMenuController, SideMenuControllerImpl>();
    // A phone's photo library, or a desktop's where it has one.
    const bool photoLibrary = platformOf(in).isMobile() ||
                              mobile::ane::CorvaneExtension::hasNativeSide(mobile::ane::ImageAssistant::CONTEXT_TYPE);
    // Looking first keeps an image facade that was mapped earlier, for instance a substitute;
    // mapping again would leave two parts of the program with different ones.
    if (photoLibrary && !in.tryGet<mobile::ane::ImageAssistant>()) in.mapSingleton<mobile::ane::ImageAssistant>();
}

// Gathers the facts, computes the setup once and spreads it. Resolver, assistant and text lookup
// are each optional: a missing one skips its own step and the rest still runs.
void DoUIMappingCommand::setUpScreen() {
    auto& in = injector();
    const ::util::system::Platform& platform = platformOf(in);
    ScreenFacts facts;
    facts.scale = mobile::ane::DeviceInfo::screenScale();
    facts.resolutionX = static_cast<int>(DeviceScreen::resolutionX());
    facts.resolutionY = static_cast<int>(DeviceScreen::resolutionY());
    facts.isPhone = DeviceScreen::isPhoneSize();
    facts.isIOS = platform == ::util::system::Platform::IOS;
    Log::d("Screen scale: " + std::to_string(facts.scale), TAG);
    Log::d("Resolution: " + std::to_string(std::min(facts.resolutionX, facts.resolutionY)) + "x" +
               std::to_string(std::max(facts.resolutionX, facts.resolutionY)),
           TAG);
    ScreenSetup setup = screenSetupFor(facts);
    // Applied before the swipe threshold is computed further down, since millimetre sizes are
    // scaled by this factor.
    DeviceScreen::scale(setup.uiFactor);
    if (facts.isIOS) ::ui::UIEngine::sharedEngine().setUIPadding(setup.portraitPadding, setup.landscapePadding);
    if (facts.isPhone) DeviceScreen::setScreenSizeExtremities(4, 5);
    else DeviceScreen::setScreenSizeExtremities(6.7, 15);
    // These are static values shared by the whole process; the assistant below is given the same
    // two numbers, so both have to change together.
    model::transient::DeviceSizes::small = setup.thumbSize;
    model::transient::DeviceSizes::large = setup.designSize;
    auto assets = in.tryGet<mobile::util::AssetResolver>();
    // The cache folder comes from the asset resolver, so the assistant is initialised only when
    // both are present.
    if (auto assistant = in.tryGet<mobile::ane::ImageAssistant>(); assistant && assets)
        assistant->initialise(setup.thumbSize, setup.designSize,
                              (assets->assetsCacheDir() / mobile::ane::ImageAssistant::CACHE_DIR_NAME).string());
    Log::d("Device sizes: thumbSize=" + std::to_string(setup.thumbSize) +
               ", designSize=" + std::to_string(setup.designSize),
           TAG);
    ::ui::interaction::SwipeManager::setup(DeviceScreen::mmToPixels(1.5));
    if (auto texts = in.tryGet<::ui::localization::ILocaleResolver>()) ::ui::view::TextView::setLocaleResolver(texts);
    // Looked up again here so that the resizer shares the assistant initialised above.
    if (auto resizer = resizerFor(platform, in.tryGet<mobile::ane::ImageAssistant>(), assets))
        ::ui::view::ImageLoader::setResizer(std::move(resizer));
}

}  // namespace mobile::module::ui
