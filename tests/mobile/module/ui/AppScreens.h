#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/ReviewPicture.h"
#include "common/util/io/FileUtil.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/dataSources/StockLoadQueue.h"
#include "mobile/module/ApplicationModule.h"
#include "mobile/module/albumSource/SourceCommands.h"
#include "mobile/module/account/OnlineAlbumCommands.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/model/transient/OnlineAlbumSource.h"
#include "platform/framework/Command.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/CustomerSessionCommands.h"
#include "mobile/module/account/LoginSequenceCommands.h"
#include "mobile/module/account/LogoutCommands.h"
#include "mobile/module/account/PasswordCommands.h"
#include "mobile/module/account/RegistrationCommands.h"
#include "support/mobile/standins/account/AccountStandIns.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/module/ui/DemoPhotoGrid.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/module/ui/SideMenuController.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/cart/CartItemCommands.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/service/media/NoUploads.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/StoreTurns.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/dialogues/Dialogue.h"
#include "mobile/ui/layout/IUILayoutStyleProvider.h"
#include "mobile/ui/UIEvent.h"
#include "mobile/ui/view/ItemView.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/AssetResolver.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/io/Folders.h"
#include "support/PictureDifference.h"
#include "support/ScopedTempFolder.h"
#include "ui/TextTestSupport.h"
#include "ui/UITestSupport.h"
#include "ui/style/TextStyle.h"
#include "support/TurnUntil.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageView.h"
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
    // Turned from its natural orientation: a phone on its side.
    bool turned = false;
};
inline constexpr Device PHONE{"phone", 4.5, true};
inline constexpr Device TABLET{"tablet", 10, false};
inline constexpr Device PHONE_ON_ITS_SIDE{"phone-landscape", 4.5, true, 160, 0, 0, true};

using ui_test::applicationTexts;
using ui_test::countedFromZero;

// The stock pipeline as the data sources see it when the stock model holds
// every list, current: nothing to ask for.
struct StockHeldCurrent : model::dataSources::IStockSourceServices {
    void requestFromBackend(const std::string&, const Value&) override {}
    void requestFromDatabase(const std::string&, const Value&) override {}
    bool hasLocalVersion(const std::string&, const Value&) const override { return true; }
    bool isEntityUpToDate(const std::string&, const Value&) const override { return true; }
};

// The small named values the local database keeps, in memory only.
class MemoryPropertyStore : public service::local::MutablePropertyStore {
public:
    void load(std::function<void()> onComplete) override {
        if (onComplete) onComplete();
    }
    std::optional<std::string> getProperty(const std::string& entityName, const std::string& attribute,
                                           std::optional<std::string> defaultValue) const override {
        auto found = values_.find({entityName, attribute});
        return found == values_.end() ? defaultValue : std::optional<std::string>(found->second);
    }
    bool setProperty(const std::string& entityName, const std::string& attribute, const std::string& value) override {
        auto [entry, added] = values_.try_emplace({entityName, attribute}, value);
        if (!added && entry->second == value) return false;
        entry->second = value;
        return true;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

// The stock's update monitor, which these tests never run: it checks nothing.
class IdleUpdatesMonitor : public service::stock::sync::UpdatesMonitor {
public:
    void start() override {}
    void stop() override {}
    void check() override {}
    void pause() override {}
    void resume() override {}
    void setNotificationsState(bool enabled) override { notifications_ = enabled; }
    bool notificationsState() const override { return notifications_; }

private:
    bool notifications_ = false;
};

// The account's online albums without a backend: none, loaded at once for
// a customer with a session.
class DemoOnlineAlbumsCommand : public platform::Command {
public:
    void execute() override {
        auto account = injector().tryGet<model::Account>();
        const bool loggedIn = account && account->isLoggedIn();
        if (loggedIn)
            if (auto online = injector().get<mobile::model::transient::OnlineAlbumSource>())
                online->setAlbumsListSource({}, true);
        eventAs<mobile::model::events::AccountActionAsyncEvent>().complete(loggedIn);
    }
};

// The application's screens as they run, on the virtual clock: the
// shipped layouts, styles and graphic library on a pinned phone or tablet,
// and the composition's module lists run for real (the UI module, the
// navigation module, the shell's modules and the stand-ins of the later
// subsystems), over the models, the properties in the given mode and the
// application's English texts (a test sets its own on top in `texts`).
//
//   start(TABLET, "mode_byod_kiosk");
//   manager->setCurrentProcess("HomeProcess", false, true);
//   settle();
//   writeReview("home-tablet");
class AppScreens : public ui_test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The picture queue is the process's: an earlier test's loads in flight must not stall it.
        ::ui::view::ImageLoader::resetForTesting();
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
        ::ui::view::ImageLoader::resetForTesting();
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
        // Phones stand upright, tablets lie on their side (their natural
        // orientations), unless the device is turned.
        const int shortSide = device.shortSide ? device.shortSide : static_cast<int>(0.6 * device.inches * device.ppi);
        const int longSide = device.longSide ? device.longSide : static_cast<int>(0.8 * device.inches * device.ppi);
        if (device.shortSide) ::util::system::DeviceScreen::simulateDevice(device.ppi, shortSide, longSide);
        const bool landscape = device.phone == device.turned;
        width = landscape ? longSide : shortSide;
        height = landscape ? shortSide : longSide;
        engine().resetForTesting();
        startEngine(width, height, landscape);
        compose(mode, bothModes);
    }

    // Runs frames until no transition and no side-menu animation runs, then a few more to render.
    void settle() {
        for (int i = 0; i < 400 && (manager->isTransitioning() || engine().isRunningTransitions()); ++i) frames(1);
        frames(3);
    }
    // Runs frames until the image loader has nothing left to do (the files
    // are read on a worker, whose results the loop takes in) and new pictures
    // have faded in; the bound only turns a hang into a failure.
    void loadPictures() {
        auto loading = [] { return ::ui::view::ImageLoader::queueLength() > 0 || ::ui::view::ImageLoader::isWorking(); };
        test_support::stepUntil([&] { return !loading(); }, [&] {
            if (common::util::io::FileUtil::pendingOperations() > 0) platform::FrameLoop::main().turn(false);
            else frames(1);
        });
        EXPECT_FALSE(loading()) << "the pictures did not load";
        advance(1000 * ::ui::view::ImageView::FADE_IN_DURATION + 100);
    }

    // Gives the product its picture as a stock download does: the picture's
    // id (700 + its own) and the picture's file in the stock's image cache,
    // one of the application's demo photos ("Beach/Lighthouse.jpg").
    void pictureProduct(model::domain::Product& product, const std::string& photo) {
        product.imageRemoteId = 700 + product.getRemoteId();
        product.imageExtension = "jpg";
        const auto file = injector->get<util::AssetResolver>()->getLocalStockItemFile(&product);
        ASSERT_TRUE(file) << product.getRemoteId();
        std::filesystem::create_directories(file->parent_path());
        std::filesystem::copy_file(platform::Folders::application() / "photos" / photo, *file,
                                   std::filesystem::copy_options::overwrite_existing);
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
    // Home as the root flow, over a stock of two categories and two
    // languages: the home's grid shows the categories the stock holds, as
    // the program's main-category source gives them (the stock's list,
    // current, so nothing is read).
    void openHome() {
        stockWith({{{"C", "prints_desc", "Photo prints"}}, {{"F", "books_desc", "Photo books"}}}, 2);
        if (!injector->hasMapping<model::dataSources::MaincatsSource>()) {
            injector->mapValue<model::dataSources::IStockSourceServices>(std::make_shared<StockHeldCurrent>());
            injector->mapValue(std::make_shared<model::dataSources::StockLoadQueue>());
            injector->mapSingleton<model::dataSources::MaincatsSource>();
        }
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        loadPictures();  // the tiles' pictures, as the home shows them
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
    // The first list row under `view` showing a text that reads `caption`.
    static ::ui::view::ViewPtr rowReading(const ::ui::view::ViewPtr& view, const std::string& caption,
                                          ::ui::view::ViewPtr row = nullptr) {
        if (!view || !view->visible()) return nullptr;
        if (std::dynamic_pointer_cast<mobile::ui::view::ItemView>(view)) row = view;
        if (auto text = std::dynamic_pointer_cast<::ui::view::TextView>(view); text && row && text->text() == caption) return row;
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (auto found = rowReading(container->getViewAt(i), caption, row)) return found;
        return nullptr;
    }
    // Taps the button reading `caption` inside `view` (else the list row
    // reading it, else the button or row showing the text of the key
    // `caption`, or for "navigateBack" the screen's back button) and lets
    // what follows run.
    void press(const ::ui::view::ViewPtr& view, const std::string& caption) {
        ::ui::view::ViewPtr target = buttonReading(view, caption);
        if (!target) target = rowReading(view, caption);
        // A caption given by its key: the button or row showing its text.
        if (!target && texts)
            if (auto text = texts->texts.find(caption); text != texts->texts.end()) {
                target = buttonReading(view, text->second);
                if (!target) target = rowReading(view, text->second);
            }
        if (!target && caption == "navigateBack")
            if (auto screen = std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(view);
                screen && screen->backButton && screen->backButton->visible())
                target = screen->backButton;
        ASSERT_TRUE(target) << "no button reads " << caption;
        tap(target);
        settle();
    }
    void logIn(bool in) { account->setSessionId(in ? std::optional<std::string>("session") : std::nullopt); }

    // The stage as the customer sees it, written to build/review/<name>.png.
    platform::BitmapDataPtr writeReview(const std::string& name) {
        frames(2);
        auto picture = stage->snapshot();
        std::filesystem::create_directories(reviewFolder());
        test_support::writeReviewPicture(*picture, reviewFolder() / (name + ".png"));
        return picture;
    }
    static std::filesystem::path reviewFolder() { return std::filesystem::current_path() / "review" / "navigation"; }

    // Compares a review picture with its golden under tests/data/review/navigation (1% of pixels may differ).
    static void compareWithGolden(const platform::BitmapData& picture, const std::string& name) {
        auto golden = std::filesystem::path(BRISOLA_TEST_DATA) / "review" / "navigation" / (name + ".png");
        auto expected = platform::ImageCodec::decodeFile(golden.string());
        ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
        EXPECT_LT(test_support::differingShare(picture, *expected.bitmap), 0.01)
            << "compare " << golden << " with " << reviewFolder() / (name + ".png");
    }

    // Set before start(): further lines of the stored properties, and the
    // retailer's mode settings (else the mode's own, or both with bothModes).
    struct ModeSettings {
        bool mobile, byod, transfers;
    };
    std::vector<std::string> storedProperties;
    std::optional<ModeSettings> modeSettings;
    // Set before start(): false leaves the real photo selection screen.
    bool demoPhotoGrid = true;
    // Set before start(): the native hub's configuration (which facades the
    // platform supports).
    mobile::ane::ExtensionConfig extensions;

    mobile::ui::test::ScopedAppFolder app;
    test_support::ScopedTempFolder storage;
    std::shared_ptr<service::local::LocalDataStore> store;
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
        texts->texts = applicationTexts();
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
        in.mapSingletonOf<service::local::MutablePropertyStore, MemoryPropertyStore>();
        in.mapSingletonOf<service::stock::sync::UpdatesMonitor, IdleUpdatesMonitor>();
        in.mapSingleton<util::AssetResolver>();
        openStore(in);
        stock = std::make_shared<model::Stock>(in);
        in.mapValue(stock);
        cart = std::make_shared<model::ShoppingCart>(in);
        in.mapValue(cart);
        account = std::make_shared<model::Account>(in);
        in.mapValue(account);
        in.mapSingleton<model::GuestAccount>();
        in.mapValue<controller::asset::GraphicAssetsManager>(controller::asset::GraphicAssetsManagerImpl::instance());
        in.mapSingletonOf<mobile::ui::layout::IUILayoutStyleProvider, mobile::ui::layout::BrisolaLayoutStyleProvider>();
        mapModules();
        manager = in.get<navigation::NavManager>();
        overlay = in.get<OverlayMaster>();
        bus->dispatchEvent(std::make_shared<mobile::ui::UIEvent>(mobile::ui::UIEvent::STYLE_UPDATE_REQUESTED));
    }


    // A local database in the storage folder, for the cart's stored items.
    void openStore(platform::Injector& in) {
        using service::local::LocalDataStore;
        store = std::make_shared<LocalDataStore>(
            LocalDataStore::Files{storage.path() / "brisola_database_cache.db", storage.path() / "seed.db"},
            model::domain::allTables(), nullptr, std::make_shared<service::local::DomainRecordRelations>());
        bool opened = false, ready = false;
        store->createStorage([&](bool) { opened = true; });
        local_test::turnUntil([&] { return opened; });
        store->initialise([&] { ready = true; });
        local_test::turnUntil([&] { return ready; });
        in.mapValue<service::local::LocalPersistence>(store);
        in.mapValue<service::local::RawDataManipulator>(store);
    }

    // The application's module list, as the start-up runs it: its services
    // and stand-ins, then each module once on its phase.
    void mapModules() {
        using controller::startup::events::StartupEvent;
        ApplicationModule modules;
        modules.mapServices(*injector, *commands);
        injector->mapValue<service::media::ImageUploadService>(std::make_shared<media_test::NoUploads>());
        for (const auto& module : modules.getCoreModules())
            module.mapOnce(*commands, StartupEvent::START_CORE_MODULES_MAPPING);
        for (const auto& module : modules.getSubModules())
            module.mapOnce(*commands, StartupEvent::START_SUB_MODULES_MAPPING);
        bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::START_CORE_MODULES_MAPPING));
        bus->dispatchEvent(std::make_shared<StartupEvent>(StartupEvent::START_SUB_MODULES_MAPPING));
        // No local database or backend here: the account's session is the
        // stand-ins' demo customer instead of the account module's (whose
        // screen tests map its screens again).
        namespace acc = mobile::module::account;
        commands->unmapEvent<acc::AttemptAutoLoginCommand, acc::AccountActionEvent>(
            acc::AccountActionEvent::AUTO_LOGIN_REQUEST);
        commands->unmapEvent<acc::LogoutCommand, acc::AccountActionEvent>(acc::AccountActionEvent::LOGOUT_REQUEST);
        commands->unmapEvent<acc::LoginCommand, acc::AccountFormEvent>(acc::AccountFormEvent::LOGIN_FORM_SUBMISSION);
        commands->unmapEvent<acc::UpdateCustomerDetailsCommand, acc::AccountFormEvent>(
            acc::AccountFormEvent::LOGIN_WITH_UPDATE_REGISTRATION_FORM_SUBMISSION);
        commands->unmapEvent<acc::RequestPasswordReminderEmailCommand, acc::AccountFormEvent>(
            acc::AccountFormEvent::FORGOTTEN_PASSWORD_FORM_SUBMISSION);
        commands->unmapEvent<acc::ValidateSessionCommand, acc::AccountActionAsyncEvent>(
            acc::AccountActionAsyncEvent::SESSION_VALIDATE);
        commands->unmapEvent<acc::SaveCustomerPreferenceCommand, acc::CustomerPreferenceEvent>(
            acc::CustomerPreferenceEvent::CUSTOMER_PREFERENCE_SAVE_REQUESTED);
        standins::account::mapDemoSession(*injector, *commands);
        // Nor any upload: the cart's photos are not queued.
        using mobile::model::events::CartRequestEvent;
        using mobile::module::cart::QueueCartUploadsCommand;
        commands->unmapEvent<QueueCartUploadsCommand, CartRequestEvent>(CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
        commands->unmapEvent<QueueCartUploadsCommand, CartRequestEvent>(CartRequestEvent::CART_ITEM_REMOVAL_REQUEST);
        commands->unmapEvent<QueueCartUploadsCommand, service::local::LocalPersistenceEvent>(
            service::local::LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED);
        using mobile::model::events::AccountActionAsyncEvent;
        commands->unmapEvent<mobile::module::account::LoadOnlineAlbumsCommand, AccountActionAsyncEvent>(
            AccountActionAsyncEvent::LOAD_ONLINE_ALBUMS);
        commands->mapEvent<DemoOnlineAlbumsCommand, AccountActionAsyncEvent>(AccountActionAsyncEvent::LOAD_ONLINE_ALBUMS);
        // The photo sources as the start-up's last step registers them (the
        // device's unavailable here); the flows pick demo photos.
        commands->execute<mobile::module::albumSource::InitSourcesCommand>();
        if (demoPhotoGrid) mapDemoPhotoGrid(*injector);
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
        local_test::settleStore(store.get());
        store.reset();
        bus.reset();
        ::ui::view::ImageLoader::setResizer(nullptr);
        mobile::ane::CorvaneExtension::resetForTesting();
        platform::FrameLoop::main().turn(false);
    }
};

}  // namespace mobile::module::ui::test
