// How the media services and the kiosk transfer are made from the
// application's injector: the session models, the stock, the cart, the local
// database, the settings and the backend the design names for them.
#include "mobile/ane/ImageAssistant.h"
#include "mobile/ane/net/FTPClient.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Order.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/transfer/DeviceImageTransferServiceImpl.h"
#include "mobile/service/local/transfer/LocalNetworkConnection.h"
#include "mobile/service/local/transfer/OrderTransferServiceImpl.h"
#include "mobile/service/media/MediaServices.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/media/upload/ImageUploadUrlProvider.h"
#include "mobile/service/media/upload/UploadAnalytics.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/Server.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "mobile/util/AssetResolver.h"
#include "platform/framework/Injector.h"
#include "util/system/Platform.h"

namespace mobile::service::media {

namespace {

bool onIOS(const local::ApplicationProperties& props) { return props.platform() == ::util::system::Platform::IOS; }

}  // namespace

std::shared_ptr<ane::ImageAssistant> imageAssistantOf(platform::Injector& injector) {
    if (auto assistant = injector.tryGet<ane::ImageAssistant>()) return assistant;
    // Made anew on each call and not bound, so two callers without a binding hold separate
    // processors.
    return std::make_shared<ane::ImageAssistant>();
}

namespace {

// Holds no state, so there is no timer to reset and nothing is ever asked of a network.
class AlwaysReachable final : public remote::ConnectionMonitor {
public:
    // Answers before it returns, so a caller must have its own state ready first; the handler is
    // called unchecked and must not be empty.
    void checkConnection(std::function<void(bool)> handler) override { handler(true); }
    void resetTimer() override {}
    bool isHttps() const override { return false; }
};

}  // namespace

std::shared_ptr<remote::ConnectionMonitor> alwaysReachable() { return std::make_shared<AlwaysReachable>(); }

std::shared_ptr<remote::ConnectionMonitor> connectionMonitorOf(platform::Injector& injector) {
    // An empty result from tryGet picks the fallback, so the caller gets a monitor either way.
    if (auto monitor = injector.tryGet<remote::ConnectionMonitor>()) return monitor;
    return alwaysReachable();
}

// Fills the collaborators in a lambda run at once and hands them to the main constructor. The
// closures capture the models as shared pointers, so they keep them alive, and read them only when
// called: a setting or cart order that changes after construction is seen by the next call.
ImageUploadServiceImpl::ImageUploadServiceImpl(platform::Injector& injector)
    : ImageUploadServiceImpl([&injector] {
          Collaborators c;
          auto account = injector.get<model::Account>();
          auto props = injector.get<local::ApplicationProperties>();
          auto stock = injector.get<model::Stock>();
          auto cart = injector.get<model::ShoppingCart>();
          auto settings = injector.get<local::AppSettings>();
          auto store = injector.get<local::LocalPersistence>();
          c.bus = injector.get<platform::EventDispatcher>();
          c.customer = account;
          c.guest = injector.get<model::GuestAccount>();
          c.tempAlbum = [account] { return account->tempAlbum(); };
          // Looks the addresses up in the local store and passes on only the records that are
          // album images. Three records of which one has another type reach `done` as two photos,
          // so the result can't be matched to `urls` by position.
          c.previousUploads = [store](const model::domain::Album& album, const std::vector<std::string>& urls,
                                      std::function<void(Photos)> done) {
              store->retrievePreviouslyUploadedImages(album, urls, [done](local::Records records) {
                  Photos photos;
                  for (auto& record : records)
                      if (auto photo = std::dynamic_pointer_cast<model::domain::AlbumImage>(record)) photos.push_back(photo);
                  done(std::move(photos));
              });
          };
          c.monitor = injector.get<remote::ConnectionMonitor>();
          c.setting = [settings](const std::string& name) { return settings->getSetting(name); };
          // Read through the stock on each call; while there are no general settings the type is
          // empty.
          c.imageStorageType = [stock] {
              auto general = stock->generalSettings();
              return general ? general->imageStorageType : std::string();
          };
          // A cart without an order gives 0.
          c.kioskOrderId = [cart] {
              auto order = cart->order();
              return order ? order->kioskOrderId : 0;
          };
          c.isBYOD = [props] { return props->isBYOD(); };
          c.isIOS = [props] { return onIOS(*props); };
          c.albumImageLoader = injector.get<AlbumImageLoader>();
          c.kioskLink = injector.get<local::transfer::LocalNetworkConnection>();
          // The injector is kept by reference and asked on each call, so it must outlive the
          // service. A processor bound after construction is still found; with none bound, each
          // call makes another.
          c.imageAssistant = [&injector] { return imageAssistantOf(injector); };
          c.makeNativeUploader = [] { return std::make_shared<ane::net::ImageUploader>(); };
          // The connection and server are resolved once, here, and shared by the providers; each
          // call makes a new provider that its caller owns.
          c.makeAddressProvider = [connection = injector.get<remote::Connection>(), server = injector.get<remote::Server>(),
                                   props] {
              return std::make_unique<ImageUploadUrlProvider>(connection, server, props);
          };
          // Stays null when no analytics are bound; mapMediaServices sees to a binding before it
          // maps this service.
          c.analytics = injector.tryGet<UploadAnalytics>();
          return c;
      }()) {}

}  // namespace mobile::service::media

namespace mobile::service::local::transfer {

// Built like the upload service: collaborators are resolved at once, changing values sit behind
// closures. The order is both read and replaced through the shared cart, so other users of the
// cart see the replacement.
OrderTransferServiceImpl::OrderTransferServiceImpl(platform::Injector& injector)
    : OrderTransferServiceImpl([&injector] {
          Collaborators c;
          auto props = injector.get<ApplicationProperties>();
          auto cart = injector.get<model::ShoppingCart>();
          auto stock = injector.get<model::Stock>();
          auto translator = injector.get<stock::translator::ObjectTranslator>();
          c.appProperties = props;
          c.link = injector.get<LocalNetworkConnection>();
          c.resolver = injector.get<util::AssetResolver>();
          c.orderCreator = injector.get<OrderCreator>();
          c.paymentChoices = injector.get<PaymentChoices>();
          c.monitor = injector.get<remote::ConnectionMonitor>();
          c.bus = injector.get<platform::EventDispatcher>();
          c.cartOrder = [cart] { return cart->order(); };
          c.setCartOrder = [cart](std::shared_ptr<model::transient::Order> order) { cart->setOrder(std::move(order)); };
          // The stock is handed over at call time, so the conversion works with what it holds
          // then.
          c.toOrderVO = [translator, stock](const model::transient::Order& order) {
              return translator->convertToOrderVO(order, *stock, true);
          };
          // The cast gives null both for no store and for a store of another type; either way the
          // business is empty.
          c.storeBusiness = [props] {
              auto store = std::dynamic_pointer_cast<model::domain::Store>(props->store());
              return store ? store->business : std::string();
          };
          c.storeNetwork = [stock] {
              auto general = stock->generalSettings();
              return general ? general->localNetowrk : std::string();
          };
          return c;
      }()) {}

// Unlike the upload service, this one takes its image processor once, at construction, so a later
// binding doesn't reach it. Processor and monitor both have fallbacks, which lets the service be
// made where neither is bound.
DeviceImageTransferServiceImpl::DeviceImageTransferServiceImpl(platform::Injector& injector)
    : DeviceImageTransferServiceImpl([&injector] {
          Collaborators c;
          auto props = injector.get<ApplicationProperties>();
          auto uploads = injector.get<model::UploadSettings>();
          c.imageAssistant = media::imageAssistantOf(injector);
          c.monitor = media::connectionMonitorOf(injector);
          c.adapter = injector.get<TransferSelectMediaAdapter>();
          c.isIOS = [props] { return props->platform() == ::util::system::Platform::IOS; };
          // Asked anew on each call, so changed upload settings count for the next one.
          c.maximumDimensions = [uploads] { return *uploads->maximumDimensionsForServer(); };
          return c;
      }()) {}

}  // namespace mobile::service::local::transfer
