#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/ImageUpload.h"
#include "platform/core/Signal.h"

namespace mobile::service::local::transfer {

// The transfer screens, while shown.
class DeviceTransferDelegate {
public:
    virtual ~DeviceTransferDelegate() = default;
    // The session opened (none) or could not (the reason, for the log).
    virtual void transferSessionCreated(const std::optional<std::string>& error) = 0;
    virtual void transferStarted(const model::transient::ImageUploadPtr& upload) = 0;
    virtual void connectionFailed() = 0;
    virtual void transferQueueProcessed() = 0;
};

// The BrisolaAir photo transfer's selection destination (subsystem 21) as
// the transfer follows it: the user's picks and unpicks while choosing, and
// its own list, which the transfer clears when its session closes.
class TransferSelectMediaAdapter {
public:
    using Photos = std::vector<model::domain::AlbumImagePtr>;
    virtual ~TransferSelectMediaAdapter() = default;
    platform::Signal<const Photos&>& imagesSelected() { return imagesSelected_.get(); }
    platform::Signal<const Photos&>& imagesDeselected() { return imagesDeselected_.get(); }
    platform::Signal<const Photos&>& allImagesDeselected() { return allImagesDeselected_.get(); }
    virtual void clearSelectedList() = 0;

private:
    platform::LazySignal<const Photos&> imagesSelected_;
    platform::LazySignal<const Photos&> imagesDeselected_;
    platform::LazySignal<const Photos&> allImagesDeselected_;
};

// The wireless photo transfer of the BrisolaAir mode (see
// DeviceImageTransferServiceImpl).
class DeviceImageTransferService {
public:
    using Photos = std::vector<model::domain::AlbumImagePtr>;
    virtual ~DeviceImageTransferService() = default;

    virtual model::transient::ImageUploadPtr currentTransfer() const = 0;
    // The photos not yet transferred (none outside a session); during a pass
    // a transferred photo leaves an empty place until the pass ends.
    virtual const std::optional<Photos>& queue() const = 0;
    virtual int queueIndex() const = 0;
    virtual int queueCompleteCount() const = 0;
    virtual int transfersCount() const = 0;
    virtual void setDelegate(DeviceTransferDelegate* delegate) = 0;
    virtual void createSession(const std::string& kioskCode) = 0;
    virtual void retryConnection() = 0;
    virtual void startProcessingQueue() = 0;
    virtual void cancelQueueProcessing() = 0;
    virtual void closeSession(bool sendDoneFile) = 0;
};

}  // namespace mobile::service::local::transfer
