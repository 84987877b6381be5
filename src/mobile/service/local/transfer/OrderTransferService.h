#pragma once

#include <functional>
#include <memory>

#include "mobile/controller/localisation/LocalizableAsset.h"

namespace mobile::service::local::transfer {

// A kiosk service's outcome: success, or the error to show (a locale key
// with its parameters); the texts of the lower layers go to the log only.
using TransferError = std::shared_ptr<const controller::localisation::LocalizableAsset>;
using TransferCallback = std::function<void(bool success, TransferError error)>;

// The BYOD kiosk order transfer (see OrderTransferServiceImpl): connect to
// the store's kiosk, number the order there, write its file after the
// photos, and the closing file after payment.
class OrderTransferService {
public:
    virtual ~OrderTransferService() = default;

    // The user group the last decrypted kiosk reply named; 0 from the start
    // of each connect until such a reply.
    virtual int32_t userGroupId() const = 0;
    virtual bool isOrderTransferred() const = 0;
    virtual void connect(TransferCallback onConnected) = 0;
    // Throws std::logic_error "Service not connected. Call connect() first".
    virtual void createSession(TransferCallback onSession) = 0;
    virtual void transferOrder(TransferCallback onComplete) = 0;
    // Rebuilds the order and its file text now; the error, or none.
    virtual TransferError invalidateOrderTransfer() = 0;
    virtual void resetConnection() = 0;
    // Throws std::logic_error "Order is not transferred. Cannot be finalised".
    virtual void finaliseTransfer(TransferCallback onComplete) = 0;
    virtual void disconnect() = 0;
};

}  // namespace mobile::service::local::transfer
