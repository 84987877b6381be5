/*
 * Maps the media services in the injector and adapts three of them for callers that know other
 * interfaces. Each adapter takes its service from the injector when made, shares ownership of it
 * and forwards calls, so the state stays in the service. The order-transfer adapter also
 * translates errors, both those returned directly and those that arrive through completions.
 */
#include "mobile/service/media/MediaServices.h"

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/service/cameraRoll/AlbumImageSaver.h"
#include "mobile/service/cameraRoll/CameraRollService.h"
#include "mobile/service/local/transfer/DeviceImageTransferServiceImpl.h"
#include "mobile/service/local/transfer/LocalNetworkConnectionImpl.h"
#include "mobile/service/local/transfer/OrderTransferServiceImpl.h"
#include "mobile/service/media/ImageMasterImpl.h"
#include "mobile/service/media/album/AlbumImageLoaderImpl.h"
#include "mobile/service/media/upload/ImageUploadServiceImpl.h"
#include "mobile/service/media/upload/UploadAnalytics.h"
#include "platform/framework/Injector.h"

namespace mobile::service::media {

namespace {

// The list rows' icons: the media provider's embedded images.
class ProviderEmbeddedImages final : public module::ui::EmbeddedImages {
public:
    explicit ProviderEmbeddedImages(platform::Injector& injector) : master_(injector.get<ui::ImageMaster>()) {}
    std::shared_ptr<platform::DisplayObject> getEmbeddedImage(std::string_view name) const override {
        return master_->getEmbeddedImage(std::string(name));
    }

private:
    std::shared_ptr<ui::ImageMaster> master_;
};

// The photo transfer as navigation's flows see it.
class FlowPhotoTransfer final : public controller::navDef::DeviceImageTransferService {
public:
    explicit FlowPhotoTransfer(platform::Injector& injector)
        : transfer_(injector.get<local::transfer::DeviceImageTransferService>()) {}
    std::size_t queueSize() const override {
        const auto& queue = transfer_->queue();
        // A null queue counts as an empty one.
        return queue ? queue->size() : 0;
    }
    int transfersCount() const override { return transfer_->transfersCount(); }
    void closeSession(bool sendDoneFile) override { transfer_->closeSession(sendDoneFile); }

private:
    std::shared_ptr<local::transfer::DeviceImageTransferService> transfer_;
};

// The kiosk order transfer as the ordering flows see it: its errors as
// locale keys with their parameters.
class FlowOrderTransfer final : public controller::navDef::OrderTransferService {
public:
    explicit FlowOrderTransfer(platform::Injector& injector)
        : transfer_(injector.get<local::transfer::OrderTransferService>()) {}
    bool isOrderTransferred() const override { return transfer_->isOrderTransferred(); }
    void transferOrder(Completion onComplete) override {
        // A wrapper goes to the service even when `onComplete` is empty, so the transfer runs all
        // the same and the check waits until the end. It holds a copy of the completion and not
        // `this`, as localized() is static, so a late answer doesn't need the adapter alive.
        transfer_->transferOrder([onComplete](bool success, const local::transfer::TransferError& error) {
            if (onComplete) onComplete(success, localized(error));
        });
    }
    std::optional<controller::navDef::LocalizedError> invalidateOrderTransfer() override {
        return localized(transfer_->invalidateOrderTransfer());
    }
    void resetConnection() override { transfer_->resetConnection(); }
    void disconnect() override { transfer_->disconnect(); }
    void connect(Completion onComplete) override {
        // Wrapped as in transferOrder, for the same reasons.
        transfer_->connect([onComplete](bool success, const local::transfer::TransferError& error) {
            if (onComplete) onComplete(success, localized(error));
        });
    }
    int32_t userGroupId() const override { return transfer_->userGroupId(); }

private:
    static std::optional<controller::navDef::LocalizedError> localized(const local::transfer::TransferError& error) {
        // A null error becomes an empty optional, so callers don't meet the transfer's own error
        // type.
        if (!error) return std::nullopt;
        // An error without a locale key still gives a value, with an empty key: the optional says
        // that there was an error, the key only which text belongs to it.
        return controller::navDef::LocalizedError{error->getLocale().value_or(""), error->getLocaleParams()};
    }
    std::shared_ptr<local::transfer::OrderTransferService> transfer_;
};

}  // namespace

void mapMediaServices(platform::Injector& injector) {
    using namespace local::transfer;
    // Each interface gets one shared instance, so the flows' adapters below and direct users of a
    // transfer work on the same object.
    injector.mapSingletonOf<ui::ImageMaster, ImageMasterImpl>();
    injector.mapSingletonOf<AlbumImageLoader, AlbumImageLoaderImpl>();
    injector.mapSingletonOf<LocalNetworkConnection, LocalNetworkConnectionImpl>();
    // A mapping made before this call is kept, so a composition that wants its own analytics must
    // bind them first.
    if (!injector.hasMapping<UploadAnalytics>()) injector.mapSingletonOf<UploadAnalytics, CatalogueUploadAnalytics>();
    injector.mapSingletonOf<ImageUploadService, ImageUploadServiceImpl>();
    injector.mapSingletonOf<OrderTransferService, OrderTransferServiceImpl>();
    injector.mapSingletonOf<DeviceImageTransferService, DeviceImageTransferServiceImpl>();
    injector.mapSingletonOf<module::ui::EmbeddedImages, ProviderEmbeddedImages>();
    // The adapters' constructors ask for the transfer services, which need their mappings by the
    // time an adapter is made.
    injector.mapSingletonOf<controller::navDef::DeviceImageTransferService, FlowPhotoTransfer>();
    injector.mapSingletonOf<controller::navDef::OrderTransferService, FlowOrderTransfer>();
    injector.mapClass<cameraRoll::CameraRollService>();
    injector.mapClass<cameraRoll::AlbumImageSaver>();
}

}  // namespace mobile::service::media
