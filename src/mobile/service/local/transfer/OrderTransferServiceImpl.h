#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/service/local/transfer/LocalFTPLocator.h"
#include "mobile/service/local/transfer/LocalNetworkConnection.h"
#include "mobile/service/local/transfer/OrderTransferCollaborators.h"
#include "mobile/service/local/transfer/OrderTransferService.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"

namespace platform {
class Injector;
}
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::util {
class AssetResolver;
}

namespace mobile::service::local::transfer {

// The BYOD kiosk order transfer. On a phone, connect() finds the store's
// kiosk ("GETSTOREINFO=<key>" / "STOREINFO=<K>|<cipher>", an XML settings
// text whose user group must be the application's) and connects the link
// over FTP; elsewhere it connects the link to the imitated kiosk at once.
// createSession() asks the kiosk ("getJobNumbers", 5000 ms) for the order's
// id, number and job numbers, sets the transfer key (made from the order
// number and id, none in a debugger build) and numbers the cart's order;
// ids that are no whole numbers above 0 fail it. transferOrder() writes
// "<id>/<id>.json" ([customer, order, platform name, version]) after the
// photos went, finaliseTransfer() "<id>/done.txt" after payment.
//
// Errors: "problemConnectingBYOD" (store business, store network),
// "problemSetOrder", "problemCreatingOrderTryLater" (the validation id),
// "problemTransferOrderData" (the order text is kept for a retry),
// "problemFinalisingOrder". Callbacks are forgotten before they are called;
// nothing is retried or reset here.
class OrderTransferServiceImpl final : public OrderTransferService,
                                       private LocalTransferDelegate,
                                       private LocalFTPLocatorDelegate {
public:
    static constexpr int JOB_NUMBERS_WAIT_MS = 5000;
    static constexpr const char* TAG = "OrderTransferService";

    struct Collaborators {
        std::shared_ptr<ApplicationProperties> appProperties;
        std::shared_ptr<LocalNetworkConnection> link;
        std::shared_ptr<util::AssetResolver> resolver;
        std::shared_ptr<OrderCreator> orderCreator;
        std::shared_ptr<PaymentChoices> paymentChoices;
        std::shared_ptr<remote::ConnectionMonitor> monitor;
        std::shared_ptr<platform::EventDispatcher> bus;
        std::function<std::shared_ptr<model::transient::Order>()> cartOrder;
        std::function<void(std::shared_ptr<model::transient::Order>)> setCartOrder;
        // The order transfer object of an order (throws its validation error).
        std::function<platform::Value(const model::transient::Order&)> toOrderVO;
        std::function<std::string()> storeBusiness;
        std::function<std::string()> storeNetwork;
    };

    explicit OrderTransferServiceImpl(Collaborators collaborators);
    explicit OrderTransferServiceImpl(platform::Injector& injector);
    ~OrderTransferServiceImpl() override;

    int32_t userGroupId() const override { return userGroupId_; }
    bool isOrderTransferred() const override { return transferred_; }
    void connect(TransferCallback onConnected) override;
    void createSession(TransferCallback onSession) override;
    void transferOrder(TransferCallback onComplete) override;
    TransferError invalidateOrderTransfer() override;
    void resetConnection() override;
    void finaliseTransfer(TransferCallback onComplete) override;
    void disconnect() override;

    // The settings of a decrypted BYOD reply (none unless usable), and the
    // user group it named (none when it named none).
    static std::optional<LocalFTPSettings> readSettings(const std::string& text, int32_t userGroupId,
                                                        std::optional<int32_t>* namedGroup);

private:
    void report(bool success, TransferError error);
    TransferError failure(const std::string& key, ::ui::localization::LocaleParams params = {}) const;
    void sessionAnswered(const XmlDocumentPtr& reply);
    bool number(model::transient::Order& order) const;
    std::string kioskOrderId() const;

    std::string locatorRequestedBroadcastMessage(const std::string& publicKey) override;
    std::optional<std::string> locatorReceivedBroadcastResponse(const std::string& response) override;
    std::optional<LocalFTPSettings> locatorRequestedSettings(const std::string& decryptedResponse) override;
    void locatorFailedToConnectToFTPServer(const std::string& error) override;
    void locatorFoundFTPServer(std::shared_ptr<ane::net::FTPClient> ftpClient, LocalFTPSettings ftpSettings,
                               const std::string& privateKey) override;
    void locatorSearchFailed(const std::string& error) override;
    void transferComplete(bool success, const std::optional<std::string>& errorDetails) override;
    void transferProgressReceived(int64_t, int64_t) override {}

    Collaborators c_;
    std::optional<std::vector<std::string>> jobNumbers_;
    std::optional<std::string> orderData_;
    TransferCallback callback_;
    bool connected_ = false;
    std::shared_ptr<LocalFTPLocator> locator_;
    int32_t userGroupId_ = 0;
    bool transferred_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::service::local::transfer
