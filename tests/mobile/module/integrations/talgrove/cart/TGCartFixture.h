#pragma once

// The edition's cart flow in the composition of a Talgrove build: a stock of
// photo books ("K", products 11 and 12) and personalised story books ("L",
// product 71), cart items put straight into the cart, the update monitor
// and data versions current, and the services the pre-checkout step asks
// (the "order" queue, the online album source, the album image loader, the
// server's photo check, the guest session) answered by the test. The web
// checkout is a stand-in flow that counts its starts. A composition against
// a real backend takes composeCartFlow() alone and keeps the real checks
// and web checkout.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mobile/controller/navDef/SourceManagerStub.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/module/cart/CheckImagesUploadedExistCommand.h"
#include "mobile/module/integrations/talgrove/EditionFixture.h"
#include "mobile/module/integrations/talgrove/cart/view/TGValidateImagesController.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCartProcess.h"
#include "mobile/service/media/NoUploads.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/media/upload/ImageUploadService.h"
#include "mobile/service/stock/StockDataVersions.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"

namespace talgrove_test {

namespace domain = mobile::model::domain;
namespace tg = mobile::module::integrations::talgrove;
using mobile::controller::navDef::test::Lines;
using mobile::model::transient::CartItemPtr;

// The web checkout as the cart flow pushes it: counted, with one screen.
class CheckoutStandIn : public mobile::controller::navDef::Flow {
public:
    BRISOLA_NAV_CLASS(CheckoutStandIn, Flow)
    using Flow::Flow;
    static inline int starts = 0;
    void start() override {
        ++starts;
        push("CheckoutStandInScreen");
    }
    void navigateBack() override { pop(); }
};

// The upload queues: the "order" queue holds `pending` uploads (none: empty,
// or absent with `noOrderQueue`).
class QueuedUploads : public media_test::NoUploads {
public:
    int pending = 0;
    bool noOrderQueue = false;
    bool isBackgroundUploadSupported() const override { return true; }
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string& name) const override {
        if (name != "order" || noOrderQueue) return std::nullopt;
        return std::vector<ImageUploadPtr>(static_cast<std::size_t>(pending));
    }
};

// The account's online albums by remote id.
class OnlineAlbums : public mobile::model::transient::AlbumSource {
public:
    std::map<std::string, domain::AlbumPtr> albums;
    std::string id() const override { return "online"; }
    domain::AlbumImagePtr findImageByExternalId(std::string_view) const override { return nullptr; }
    std::shared_ptr<domain::Album> findAlbum(std::string_view externalId) const override {
        auto found = albums.find(std::string(externalId));
        return found == albums.end() ? nullptr : found->second;
    }
    void refreshRequested() override {}
    void add(int32_t remoteId, int32_t images) {
        auto album = std::make_shared<domain::Album>(remoteId);
        album->setImageCount(images);
        albums[std::to_string(remoteId)] = album;
    }
};

// The online source in the state the test sets; refreshes and revivals are
// recorded and answered as `answerLoaded` says.
class ScriptedSources : public navdef_test::SourceManagerStub {
public:
    std::shared_ptr<OnlineAlbums> online = std::make_shared<OnlineAlbums>();
    std::string sourceState = LOADED;
    bool stale = false;
    bool answerLoaded = true;
    std::vector<std::string> asked;
    AlbumSourcePtr onlineAlbumType() const override { return online; }
    std::string state(const AlbumSource&) const override { return sourceState; }
    bool refreshRequired(const AlbumSource&) const override { return stale; }
    void refreshSource(const AlbumSourcePtr&, Completion done) override {
        asked.push_back("refresh");
        sourceState = answerLoaded ? LOADED : "failed";
        if (done) done(answerLoaded);
    }
    void requestRevive(const AlbumSourcePtr&, Completion done) override {
        asked.push_back("revive");
        if (answerLoaded) sourceState = LOADED;
        if (done) done(answerLoaded);
    }
};

// The album image loader: each album's photo at the asked index, at once,
// none for the albums in `failing`.
class ScriptedAlbumImages : public mobile::service::media::AlbumImageLoader {
public:
    std::set<int32_t> failing;
    std::vector<std::string> loads;
    void loadAlbumImageAt(const domain::AlbumPtr& album, int32_t index, Callback done) override {
        loads.push_back(std::to_string(album->getRemoteId()) + "@" + std::to_string(index));
        auto image = failing.count(album->getRemoteId()) ? nullptr : std::make_shared<domain::AlbumImage>(index + 1);
        (*done)(album, index, image);
    }
    void cancelAlbumImageLoad(const domain::AlbumPtr&, int32_t, const Callback&) override {}
    void requestAlbumUpdate(int32_t, int32_t) override {}
    void updateAfterAlbumsRefresh() override {}
};

// The update monitor: every check is answered complete at once, within the
// check or (`onNextTurn`, as a backend answering at once) on the loop's next turn.
class CurrentMonitor : public mobile::module::ui::test::IdleUpdatesMonitor {
public:
    explicit CurrentMonitor(platform::EventDispatcher& bus) : bus_(bus) {}
    int checks = 0;
    bool onNextTurn = false;
    void check() override {
        ++checks;
        if (onNextTurn) return platform::FrameLoop::main().post(alive_, [this] { complete(); });
        complete();
    }

private:
    void complete() {
        bus_.dispatchEvent(std::make_shared<mobile::service::stock::sync::SynchronisationEvent>(
            mobile::service::stock::sync::SynchronisationEvent::UPDATES_CHECK_COMPLETE));
    }
    platform::EventDispatcher& bus_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// The cart's loaded items, at once.
class CartItemsNow : public mobile::model::dataSources::IRemoteDataSource {
public:
    explicit CartItemsNow(std::shared_ptr<mobile::model::ShoppingCart> cart) : cart_(std::move(cart)) {}
    std::optional<std::string> loadingLocale() const override { return std::nullopt; }
    bool load(const mobile::ui::LoadCallback& done) override {
        (*done)(mobile::ui::DataList::of<CartItemPtr>(cart_->loadedCartItems()), std::nullopt);
        return false;
    }
    void cancel(const mobile::ui::LoadCallback&) override {}
    void synchronize() override {}

private:
    std::shared_ptr<mobile::model::ShoppingCart> cart_;
};

class Online : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

class TGCartScreens : public EditionScreens {
protected:
    void openEdition(const Device& device, std::map<std::string, std::string> settings = {}) {
        startEdition(device, std::move(settings));
        composeCartFlow();
        standInsForTheChecks();
    }

    // What the cart flow needs of the composition: a connection, the update
    // monitor and data versions current, empty upload queues, the online
    // source and album loader of the test, the cart's items at once, and the
    // stock of the cart.
    void composeCartFlow() {
        if (!injector->hasMapping<mobile::model::ConnectionStatus>())
            injector->mapValue<mobile::model::ConnectionStatus>(std::make_shared<Online>());
        guests = get<mobile::model::GuestAccount>();
        monitor = std::make_shared<CurrentMonitor>(*bus);
        injector->mapValue<mobile::service::stock::sync::UpdatesMonitor>(monitor);
        versions = std::make_shared<mobile::service::stock::StockDataVersions>(*store);
        injector->mapValue(versions);
        injector->mapValue<mobile::service::media::ImageUploadService>(uploads);
        injector->mapValue<mobile::controller::navDef::SourceManager>(sources);
        injector->mapValue<mobile::service::media::AlbumImageLoader>(albumImages);
        injector->mapValue<mobile::model::dataSources::IRemoteDataSource>(std::make_shared<CartItemsNow>(cart),
                                                                         "CartItemsSource");
        stockOfTheCart();
        versionsCurrent();
    }

    // The web checkout counted, and the server's photo check and the guest
    // session answered by the test.
    void standInsForTheChecks() {
        CheckoutStandIn::starts = 0;
        mobile::module::navigation::mapProcess<CheckoutStandIn>(*injector, "TGCheckoutProcess");
        mobile::module::ui::mapStandInScreen(*injector, "CheckoutStandInScreen", {{mobile::module::ui::StandInAnswer::goBack()}});
        // The server's photo check is the test's: each one answers with the
        // photos listed as missing for its source (nothing when `checkSilent`).
        commands->unmapEvent<mobile::module::cart::CheckImagesUploadedExistCommand, mobile::model::events::CheckImagesEvent>(
            mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST);
        hearing.push_back(bus->subscribe(mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST,
                                         [this](platform::Event& e) {
                                             auto& ask = dynamic_cast<mobile::model::events::CheckImagesEvent&>(e);
                                             checks.push_back(ask.source);
                                             if (checkSilent) return;
                                             auto missing = std::exchange(missingOn[ask.source], {});
                                             bus->dispatchEvent(std::make_shared<mobile::model::events::CheckImagesEvent>(
                                                 mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH,
                                                 ask.source, missing));
                                         }));
        hearing.push_back(bus->subscribe(mobile::model::events::GuestEvent::GUEST_SESSION_REQUIRED,
                                         [this](platform::Event& e) {
                                             e.stopImmediatePropagation();
                                             ++guestRequests;
                                         },
                                         1000));
    }

    // Photo books (K: 11, 12) and personalised story books (L: 71).
    void stockOfTheCart() {
        stockWith({{"K", "books_desc", "Photo books"}, {"L", "fairy_desc", "Story books"}}, 1);
        const std::pair<const char*, std::vector<std::pair<int32_t, const char*>>> catalogue[] = {
            {"K", {{11, "Classic photo book"}, {12, "Lay-flat photo book"}}}, {"L", {{71, "Story book"}}}};
        for (const auto& [code, products] : catalogue) {
            auto list = std::make_shared<std::vector<domain::ProductPtr>>();
            auto breaks = std::make_shared<std::vector<domain::ProductPriceBreakPtr>>();
            for (const auto& [id, title] : products) {
                auto product = std::make_shared<domain::Product>(id);
                product->maincatCode = code;
                product->title = title;
                product->flagPopulated();
                list->push_back(product);
                breaks->push_back(std::make_shared<domain::ProductPriceBreak>(24.95, 1, id));
            }
            stock->updateProducts(list, code);
            stock->updatePriceBreaks(breaks, code);
        }
        stock->setProductPaperTypes(std::make_shared<std::vector<domain::PaperTypePtr>>());
        if (!stock->generalSettings()) stock->setGeneralSettings(std::make_shared<domain::GeneralSettings>());
        stock->setComplete();
    }
    // The data versions current, the price breaks of these main categories too.
    void versionsCurrent(const std::vector<std::string>& codes = {"K", "L"}) {
        for (const char* entity : {"Maincat", "PaperType", "GeneralSettings"}) {
            versions->setVersionNumber(entity, 3);
            versions->setLatestVersion(entity, 3);
        }
        for (const auto& code : codes) {
            versions->setVersionNumber("ProductPriceBreak", 3, code);
            versions->setLatestVersion("ProductPriceBreak", 3, code);
        }
    }

    // A saved item of the product at `quantity` (0: saved for later).
    CartItemPtr addItem(int32_t productId, int32_t quantity, const std::string& code = "K") {
        auto entry = stock->getProductsPriceBreaksLksById(productId, code);
        EXPECT_TRUE(entry) << productId;
        auto saved = std::make_shared<domain::SavedCartItem>(1, quantity, "project-" + std::to_string(++made), "<project/>",
                                                             code, "1.0", "1.0", 1796117400000.0, 1796117400000.0);
        auto item = cart->restoreCartItem(saved, entry);
        item->setQuantity(quantity);
        return item;
    }
    // A story book whose one picture field holds a device photo uploaded into
    // the online album `albumRemoteId`.
    CartItemPtr addStoryBook(double albumRemoteId) {
        auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemFairy>(addItem(71, 1, "L"));
        EXPECT_TRUE(item) << "a story book is a personalised item";
        if (!item) return nullptr;
        auto field = std::make_shared<domain::FairyStyleField>(5);
        field->type = domain::FairyStyleField::TYPE_IMAGE;
        auto style = std::make_shared<domain::FairyStyle>(7);
        style->setFields({field});
        item->additionalObj = style;
        auto photo = std::make_shared<domain::AlbumImage>(900 + made);
        photo->id = 40 + made;
        photo->mediaSource = "device";
        photo->albumRemoteId = albumRemoteId;
        item->projectImages.setSource(std::make_shared<std::vector<domain::AlbumImagePtr>>(
            std::vector<domain::AlbumImagePtr>{photo}));
        item->styleValues().setValueForField(*field, std::to_string(photo->id));
        item->commitChanges();
        return item;
    }

    // The cart flow as the nav bar opens it.
    void openCart() {
        manager->setCurrentProcess("CartProcess", false, true);
        settle();
    }
    std::shared_ptr<tg::TGCartProcess> cartFlow() {
        for (const auto& node : manager->stack())
            if (auto flow = std::dynamic_pointer_cast<tg::TGCartProcess>(node->process)) return flow;
        return nullptr;
    }
    std::shared_ptr<tg::TGCartControllerImpl> cartScreen() { return topAs<tg::TGCartControllerImpl>(); }
    std::shared_ptr<tg::TGValidateImagesController> preCheckout() { return topAs<tg::TGValidateImagesController>(); }
    mobile::module::cart::CartContent& content() { return *topAs<tg::TGCartControllerImpl>()->cartContent(); }
    // Taps the top screen's check-out button.
    void checkOut() {
        auto screen = topAs<tg::TGCartControllerImpl>();
        ASSERT_TRUE(screen);
        tap(screen->cartContent()->checkOutButton);
        settle();
    }
    // Check-out, then "Add to cart" in the question.
    void checkOutAndConfirm() {
        checkOut();
        ASSERT_EQ(alerts->said.back(), "ask checkoutProceedWarning");
        answerAlert("Add to cart");
    }
    void guestSessionCreated() {
        guests->setSessionId(std::string("guest-session"));
        bus->dispatchEvent(std::make_shared<mobile::model::events::GuestEvent>("guestSessionCreated"));
    }
    void logInCustomer() { account->setSessionId(std::string("customer-session")); }
    // The lines of the alert service since the last call.
    Lines saidSince() { return std::exchange(alerts->said, {}); }

    std::shared_ptr<CurrentMonitor> monitor;
    std::shared_ptr<mobile::service::stock::StockDataVersions> versions;
    std::shared_ptr<QueuedUploads> uploads = std::make_shared<QueuedUploads>();
    std::shared_ptr<ScriptedSources> sources = std::make_shared<ScriptedSources>();
    std::shared_ptr<ScriptedAlbumImages> albumImages = std::make_shared<ScriptedAlbumImages>();
    std::shared_ptr<mobile::model::GuestAccount> guests;
    std::vector<std::string> checks;
    std::map<std::string, std::vector<int32_t>> missingOn;
    bool checkSilent = false;
    int guestRequests = 0;
    int made = 0;
};

}  // namespace talgrove_test
