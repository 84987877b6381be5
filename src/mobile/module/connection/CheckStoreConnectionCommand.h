#pragma once

#include <memory>
#include <optional>

#include "mobile/controller/navDef/OrderingServices.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::model {
class Stock;
}
namespace mobile::service::local {
class ApplicationProperties;
}
namespace mobile::ui::dialogues {
class CommunicationProxy;
}

namespace mobile::module::connection {

// A sub-module: maps "checkStoreConnection" (LocalConnectionEvent) to
// CheckStoreConnectionCommand, persistent (a new command for every request).
class DoConnectionMappingCommand : public platform::Command {
public:
    void execute() override;
};

// Makes sure, before an in-store checkout, that the device is on the store's
// network and reaches the store's kiosk. Answers each request exactly once:
// "connectionCheckComplete" (at once outside "mode_byod_kiosk", or once the
// kiosk was reached, its live link closed again) or "connectionCheckFailed"
// (cancelled, or the user chose to change to the store whose kiosk
// answered; "storeChangeRequested" with that store then follows the
// answer). Its questions, titled "cartScreen", close only through their
// options:
//   "networkValidationMessage" (the store network's name): Cancel | Continue
//   the kiosk's error (as a rule "problemConnectingBYOD"):  Cancel | Retry
//   "networkValidationMissmatch":                           No | Yes
// A kiosk of another user group asks about the store change when the
// retailer's store list holds a store of that group (the list is loaded
// first when the stock has none; failing that, the retry question).
class CheckStoreConnectionCommand : public platform::Command {
public:
    static constexpr const char* TAG = "CheckStoreConnectionCommand";
    explicit CheckStoreConnectionCommand(platform::Injector& injector);
    void execute() override;

private:
    void askToJoin();
    void connect();
    void connected();
    void notConnected(const std::optional<controller::navDef::LocalizedError>& error);
    void waitForStores();
    void storesArrived();
    void askToRetry();
    void askToChangeStore();
    void finish(bool success, std::shared_ptr<model::domain::Store> changeTo = nullptr);

    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<controller::navDef::OrderTransferService> transfers_;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<service::local::ApplicationProperties> properties_;
    std::optional<controller::navDef::LocalizedError> error_;
    bool waitingForStores_ = false;
    bool finished_ = false;
    platform::Subscription storesUpdated_;
    platform::Subscription storesFailed_;
    platform::Lifetime life_;  // the prompts' answers reach only a live command
};

}  // namespace mobile::module::connection
