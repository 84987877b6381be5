#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/module/ui/SideMenuController.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/io/Folders.h"
#include "support/ScopedTempFolder.h"
#include "ui/TextTestSupport.h"
#include "ui/UITestSupport.h"
#include "ui/style/TextStyle.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageSource.h"
#include "ui/view/TextView.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::ui::test {

// A screen of a device as the UI module sees it: its diagonal and the
// reference sizes the module sets for its class. One density for all.
struct Device {
    const char* name;
    double inches;
    bool phone;
    // The screen's pixels per inch, and its sides in pixels (0: those of a
    // 3:4 screen of that diagonal).
    double ppi = 160;
    int shortSide = 0;
    int longSide = 0;
};
inline constexpr Device PHONE{"phone", 4.5, true};
inline constexpr Device TABLET{"tablet", 10, false};

// The English texts of the keys the screens of these tests show.
inline std::map<std::string, std::string> englishTexts() {
    return {{"menuHome", "Home"},
            {"menuShoppingCart", "Shopping cart"},
            {"menuImageUploads", "Image uploads"},
            {"storeSummaryChange", "Change store"},
            {"menuMyAccount", "My account"},
            {"menuSettings", "Settings"},
            {"menuLanguage", "Language"},
            {"menuLogIn", "Log in"},
            {"menuLogOut", "Log out"},
            {"menuContactUs", "Contact us"},
            {"prints_desc", "Photo prints"},
            {"books_desc", "Photo books"},
            {"genericOk", "OK"},
            {"genericCancel", "Cancel"},
            {"genericContinue", "Continue"},
            {"close", "Close"},
            {"pleaseWait", "Please wait"},
            {"savingTitle", "Saving"},
            {"savingMessage", "Your design is being saved."},
            {"deleteQuestion", "Delete this design?"},
            {"savedTitle", "Saved"},
            {"savedMessage", "Your design is in the cart."}};
}

// The application's screens as they run, on the virtual clock: the
// shipped layouts, styles and graphic library on a pinned phone or tablet,
// and the composition's module lists run for real (the UI module, the
// navigation module, the shell's modules and the stand-ins of the later
// subsystems), over the models, the properties in the given mode and an
// English text table.
//
//   start(TABLET, "mode_byod_kiosk");
//   manager->setCurrentProcess("HomeProcess", false, true);
//   settle();
//   writeReview("home-tablet");
class AppScreens : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        platform::Folders::set(platform::Folders::Kind::Storage, storage.path());
        platform::Folders::set(platform::Folders::Kind::Cache, storage.path() / "cache");
        loadGraphicLibrary();
    }
    void TearDown() override {
        stop();
        ::ui::view::TextView::setLocaleResolver(nullptr);
        ::ui::view::ImageSource::setErrorContentGraphic(nullptr, ::ui::view::ImageSource::DEFAULT_ERROR_COLOR);
        ::ui::view::ImageLoader::setResizer(nullptr);  // the UI module's desktop resizer
        auto& d = *::ui::style::TextStyle::DEFAULT_STYLE;
        d.font = "Arial";
        d.size = 14;
        d.color = 0;
        d.leading = 0;
        screen.reset();
        UITest::TearDown();
        platform::Folders::reset();
    }

    // The composition on a new screen of the device in `mode`; the
    // properties allow that mode (and the other one with `bothModes`).
    void start(const Device& device, const std::string& mode = "mode_standard", bool bothModes = false) {
        stop();
        screen.reset();
        screen = std::make_unique<mobile::ui::test::ScopedScreen>(device.inches, device.phone ? 4 : 6.7,
                                                                  device.phone ? 5 : 15, device.ppi);
        // Phones stand upright, tablets lie on their side (their natural orientations).
        const int shortSide = device.shortSide ? device.shortSide : static_cast<int>(0.6 * device.inches * device.ppi);
        const int longSide = device.longSide ? device.longSide : static_cast<int>(0.8 * device.inches * device.ppi);
        if (device.shortSide) ::util::system::DeviceScreen::simulateDevice(device.ppi, shortSide, longSide);
        width = device.phone ? shortSide : longSide;
        height = device.phone ? longSide : shortSide;
        engine().resetForTesting();
        startEngine(width, height, !device.phone);
        compose(mode, bothModes);
    }

    // Runs frames until no transition and no side-menu animation runs, then a few more to render.
    void settle() {
        for (int i = 0; i < 400 && (manager->isTransitioning() || engine().isRunningTransitions()); ++i) frames(1);
        frames(3);
    }

    template <class T>
    std::shared_ptr<T> get() {
        return injector->get<T>();
    }
    template <class P = navigation::NavProcess>
    std::shared_ptr<P> active() {
        return std::dynamic_pointer_cast<P>(manager->activeProcess());
    }
    std::string topName() const {
        return manager->topController() ? manager->topController()->className() : std::string("none");
    }
    // The flows on the stack, bottom first, by class name.
    std::vector<std::string> chain() const {
        std::vector<std::string> names;
        for (const auto& node : manager->stack())
            if (node->process && (names.empty() || names.back() != node->process->className()))
                names.push_back(node->process->className());
        return names;
    }

    // A stock with these main categories (code, title key, fallback text) and languages.
    void stockWith(std::vector<std::array<const char*, 3>> maincats, int languages) {
        auto list = std::make_shared<std::vector<std::shared_ptr<model::domain::Maincat>>>();
        for (const auto& [code, key, text] : maincats) {
            auto m = std::make_shared<model::domain::Maincat>();
            m->code = code;
            m->brisolaIdDescription = key;
            m->description = text;
            list->push_back(m);
        }
        stock->setMaincats(list);
        auto langs = std::make_shared<std::vector<std::shared_ptr<model::domain::Language>>>();
        for (int i = 0; i < languages; ++i) langs->push_back(std::make_shared<model::domain::Language>("English", i == 0, i + 1));
        stock->setLanguages(langs);
    }
    // Home as the root flow, over a stock of two categories and two languages.
    void openHome() {
        stockWith({{{"C", "prints_desc", "Prints"}}, {{"F", "books_desc", "Books"}}}, 2);
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
    }
    // The full screen on top, or none.
    std::shared_ptr<mobile::ui::view::NavigableScreen> frame() {
        auto top = manager->topController();
        return top && top->hasView() ? std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(top->view()) : nullptr;
    }

    // A finger down and up on the middle of the view as it shows on the stage.
    void tap(const ::ui::view::ViewPtr& view) {
        auto shown = view ? view->renderedView() : nullptr;
        ASSERT_TRUE(shown) << "the view is not on the screen";
        auto box = shown->getBounds(stage.get());
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
        frames(1);
    }
    // The hardware back key as the stage gets it; false when it was consumed.
    bool backKey() {
        bool leftToPlatform = stage->keyDown(navigation::NavManager::ANDROID_BACK_KEY);
        frames(1);
        return leftToPlatform;
    }
    // The first button under `view` whose caption reads `caption`.
    static mobile::ui::controls::ButtonPtr buttonReading(const ::ui::view::ViewPtr& view, const std::string& caption) {
        if (auto button = std::dynamic_pointer_cast<mobile::ui::controls::Button>(view))
            if (button->labelView && button->labelView->text() == caption) return button;
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (auto found = buttonReading(container->getViewAt(i), caption)) return found;
        return nullptr;
    }
    // Taps the button reading `caption` inside `view` and lets what follows run.
    void press(const ::ui::view::ViewPtr& view, const std::string& caption) {
        auto button = buttonReading(view, caption);
        ASSERT_TRUE(button) << "no button reads " << caption;
        tap(button);
        settle();
    }
    void logIn(bool in) { account->setSessionId(in ? std::optional<std::string>("session") : std::nullopt); }

    // The stage as the customer sees it, written to build/review/<name>.png.
    platform::BitmapDataPtr writeReview(const std::string& name) {
        frames(2);
        auto picture = stage->snapshot();
        std::filesystem::create_directories(reviewFolder());
        EXPECT_TRUE(platform::ImageCodec::writePNG(*picture, (reviewFolder() / (name + ".png")).string())) << name;
        return picture;
    }
    static std::filesystem::path reviewFolder() { return std::filesystem::current_path() / "review" / "navigation"; }

    // Set before start(): further lines of the stored properties, and the
    // retailer's mode settings (else the mode's own, or both with bothModes).
    struct ModeSettings {
        bool mobile, byod, transfers;
    };
    std::vector<std::string> storedProperties;
    std::optional<ModeSettings> modeSettings;
    // Set before start(): the native hub's configuration (which facades the
    // platform supports).
    mobile::ane::ExtensionConfig extensions;

    mobile::ui::test::ScopedAppFolder app;
    test_support::ScopedTempFolder storage;
    std::unique_ptr<mobile::ui::test::ScopedScreen> screen;
    int width = 0;
    int height = 0;

    std::shared_ptr<platform::EventDispatcher> bus;
    std::unique_ptr<platform::Injector> injector;
    std::unique_ptr<platform::CommandMap> commands;
    std::shared_ptr<ui_test::FakeLocaleResolver> texts;
    std::shared_ptr<service::local::ApplicationPropertiesImpl> properties;
    std::shared_ptr<model::Stock> stock;
    std::shared_ptr<model::ShoppingCart> cart;
    std::shared_ptr<model::Account> account;
    std::shared_ptr<navigation::NavManager> manager;
    std::shared_ptr<OverlayMaster> overlay;

private:
    static void loadGraphicLibrary() {
        auto& library = *controller::asset::GraphicAssetsManagerImpl::instance();
        if (library.isLoaded()) return;
        library.load(platform::Folders::application() / "style/assets/default.gfxlib", {});
        while (library.isLoading()) platform::FrameLoop::main().turn(false);
    }

    void compose(const std::string& mode, bool bothModes) {
        // The native hub, configured once at the start of the application.
        mobile::ane::CorvaneExtension::resetForTesting();
        mobile::ane::CorvaneExtension::init(extensions);
        bus = std::make_shared<platform::EventDispatcher>();
        injector = std::make_unique<platform::Injector>();
        auto& in = *injector;
        in.mapValue(bus);
        commands = std::make_unique<platform::CommandMap>(*bus, in);
        texts = std::make_shared<ui_test::FakeLocaleResolver>();
        texts->texts = englishTexts();
        in.mapValue<::ui::localization::ILocaleResolver>(texts);
        cart_test::mapCartServices(in);
        {
            std::ofstream dynamic(storage.path() / service::local::ApplicationPropertiesImpl::DYNAMIC_PROPERTIES_FILE_NAME);
            dynamic << "app_mode=" << mode << "\n";
            for (const auto& line : storedProperties) dynamic << line << "\n";
        }
        properties = std::make_shared<service::local::ApplicationPropertiesImpl>();
        properties->load();
        bool byod = mode == "mode_byod_kiosk";
        if (modeSettings) properties->updateModeSettings(modeSettings->mobile, modeSettings->byod, modeSettings->transfers);
        else properties->updateModeSettings(bothModes || !byod, bothModes || byod, false);
        in.mapValue<service::local::ApplicationProperties>(properties);
        in.mapSingleton<util::AssetResolver>();
        stock = std::make_shared<model::Stock>(in);
        in.mapValue(stock);
        cart = std::make_shared<model::ShoppingCart>(in);
        in.mapValue(cart);
        account = std::make_shared<model::Account>(in);
        in.mapValue(account);
        in.mapValue<controller::asset::GraphicAssetsManager>(controller::asset::GraphicAssetsManagerImpl::instance());
        in.mapSingletonOf<mobile::ui::layout::IUILayoutStyleProvider, mobile::ui::layout::BrisolaLayoutStyleProvider>();
        mapModules();
        manager = in.get<navigation::NavManager>();
        overlay = in.get<OverlayMaster>();
        bus->dispatchEvent(std::make_shared<mobile::ui::UIEvent>(mobile::ui::UIEvent::STYLE_UPDATE_REQUESTED));
    }

    // The application's module list, as the start-up runs it: its services
    // and stand-ins, then each module once on its phase.
    void mapModules() {
        using controller::startup::events::StartupEvent;
        ApplicationModule modules;
        modules.mapServices(*injector, *commands);
        for (const auto& module : modules.getCoreModules())
            module.mapOnce(*commands, StartupEvent::START_CORE_MODULES_MAPPING);
        for (const auto& module : modules.getSubModules())
            module.mapOnce(*commands, StartupEvent::START_SUB_MODULES_MAPPING);
        bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::START_CORE_MODULES_MAPPING));
        bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::START_SUB_MODULES_MAPPING));
    }

    void stop() {
        if (!injector) return;
        manager->dispose();
        frames(2);
        mobile::ui::dialogues::Dialogue::setBackKeyController(nullptr);
        commands.reset();
        manager.reset();
        overlay.reset();
        account.reset();
        cart.reset();
        stock.reset();
        properties.reset();
        injector.reset();
        bus.reset();
        ::ui::view::ImageLoader::setResizer(nullptr);
        mobile::ane::CorvaneExtension::resetForTesting();
        platform::FrameLoop::main().turn(false);
    }
};

}  // namespace mobile::module::ui::test
