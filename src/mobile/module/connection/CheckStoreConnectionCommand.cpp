/*
 * Runs the store connection check as a chain of prompts and callbacks. execute() asks to join the
 * network, connect() calls the transfer service, and the result leads either to finish() or to a
 * further question whose answer connects again or finishes. Between these steps error_ carries the
 * latest failure into the retry question, waitingForStores_ decides whether store list events
 * matter, and finished_ lets only the first ending through.
 */
#include "mobile/module/connection/CheckStoreConnectionCommand.h"

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::connection {

using controller::navDef::events::BYODDataEvent;
using controller::navDef::events::LocalConnectionEvent;
using ui::dialogues::PromptOption;
using ui::dialogues::PromptOptionPtr;

namespace {
constexpr const char* TITLE = "cartScreen";

}  // namespace

void DoConnectionMappingCommand::execute() {
    commandMap().mapEvent<CheckStoreConnectionCommand, LocalConnectionEvent>(LocalConnectionEvent::CHECK_STORE_CONNECTION);
}

// The transfer service is the one optional dependency: tryGet may leave it null, and connect(),
// notConnected() and askToChangeStore() test for that.
CheckStoreConnectionCommand::CheckStoreConnectionCommand(platform::Injector& injector)
    : alerts_(injector.get<ui::dialogues::CommunicationProxy>()),
      transfers_(injector.tryGet<controller::navDef::OrderTransferService>()),
      stock_(injector.get<model::Stock>()),
      properties_(injector.get<service::local::ApplicationProperties>()) {}

void CheckStoreConnectionCommand::execute() {
    if (!properties_->isBYOD()) {
        dispatch<LocalConnectionEvent>(LocalConnectionEvent::CONNECTION_CHECK_COMPLETE);
        return;
    }
    // The prompts and the connection answer after execute() has returned, so the command has to be
    // kept until finish() calls release(). The branch above answers at once and needs neither.
    detain();
    auto& bus = eventDispatcher();
    // Store list events can also stem from requests made elsewhere, so both handlers act only
    // while waitForStores() has the flag raised.
    storesUpdated_ = bus.subscribe(model::events::StockEvent::STOCK_STORES_UPDATED, [this](platform::Event&) {
        if (waitingForStores_) storesArrived();
    });
    storesFailed_ = bus.subscribe(service::events::UpdateServiceFailureEvent::GET_STORES_FAILURE, [this](platform::Event&) {
        if (!waitingForStores_) return;
        // Lowered before asking, so a second event cannot open another prompt. error_ still holds
        // the connection's failure, and that is what the retry question shows, not the failed list
        // request.
        waitingForStores_ = false;
        askToRetry();
    });
    askToJoin();
}

void CheckStoreConnectionCommand::askToJoin() {
    auto settings = stock_->generalSettings();
    const std::string network = settings ? settings->localNetowrk : std::string();
    auto go = PromptOption::make("genericContinue");
    auto cancel = PromptOption::make("genericCancel");
    alerts_->ask(
        "networkValidationMessage", TITLE,
        life_.bound([this, go](const PromptOptionPtr& option) {
            // Options are compared by identity with the captured object, so an answer other than
            // this very option ends the check as failed.
            if (option == go) connect();
            else finish(false);
        }),
        {cancel, go}, {::ui::localization::LocaleParam(network)});
}

void CheckStoreConnectionCommand::connect() {
    alerts_->wait("verifyingStoreNetwork");
    // Without a service this counts as a failure without an error: the group reads as 0 and the
    // user gets the retry question with its default text.
    if (!transfers_) {
        notConnected(std::nullopt);
        return;
    }
    transfers_->connect([this](bool success, const std::optional<controller::navDef::LocalizedError>& error) {
        if (finished_) return;
        if (success) connected();
        else notConnected(error);
    });
}

void CheckStoreConnectionCommand::connected() {
    alerts_->clearWait();
    // The kiosk's settings stay known for the transfer, which connects again.
    transfers_->resetConnection();
    finish(true);
}

void CheckStoreConnectionCommand::notConnected(const std::optional<controller::navDef::LocalizedError>& error) {
    // Overwritten on each failure, also with nothing, so a retry never shows the error of an
    // earlier attempt.
    error_ = error;
    const int32_t answering = transfers_ ? transfers_->userGroupId() : 0;
    // A group of 0 or less means no kiosk can be matched to a store. With group 7, say, an empty
    // store list is requested first, while a filled one leads straight to the store question.
    if (answering <= 0) {
        askToRetry();
        return;
    }
    if (!stock_->stores() || stock_->stores()->empty()) {
        waitForStores();
        return;
    }
    askToChangeStore();
}

void CheckStoreConnectionCommand::waitForStores() {
    // Raised before the dispatch, because a reply arriving during it would otherwise be ignored
    // and the check would stay waiting.
    waitingForStores_ = true;
    dispatch<service::stock::UpdateServiceRequestEvent>(service::stock::UpdateServiceRequestEvent::GET_BYOD_STORES_REQUESTED);
}

void CheckStoreConnectionCommand::storesArrived() {
    waitingForStores_ = false;
    askToChangeStore();
}

void CheckStoreConnectionCommand::askToRetry() {
    auto retry = PromptOption::make("genericRetry");
    auto cancel = PromptOption::make("genericCancel");
    const std::string key = error_ ? error_->key : std::string("problemConnectingBYOD");
    ::ui::localization::LocaleParams params;
    if (error_) params = error_->params;
    alerts_->ask(
        key, TITLE,
        life_.bound([this, retry](const PromptOptionPtr& option) {
            if (option == retry) connect();
            else finish(false);
        }),
        {cancel, retry}, params);
}

void CheckStoreConnectionCommand::askToChangeStore() {
    const int32_t answering = transfers_ ? transfers_->userGroupId() : 0;
    std::shared_ptr<model::domain::Store> found;
    // The loop runs to the end, so the last match wins: with groups 4, 7, 7 and an answering group
    // of 7 the third store is taken. Null entries are skipped.
    if (auto stores = stock_->stores())
        for (const auto& store : *stores)
            if (store && store->userGroupRemoteId == answering) found = store;
    if (!found) {
        askToRetry();
        return;
    }
    auto yes = PromptOption::make("genericYes");
    auto no = PromptOption::make("genericNo");
    // The prompt holds its own reference to the found store, so the answer still names it if the
    // stock's list is replaced meanwhile.
    alerts_->ask(
        "networkValidationMissmatch", TITLE,
        life_.bound([this, yes, found](const PromptOptionPtr& option) { finish(false, option == yes ? found : nullptr); }), {no, yes});
}

void CheckStoreConnectionCommand::finish(bool success, std::shared_ptr<model::domain::Store> changeTo) {
    if (finished_) return;
    finished_ = true;
    // Cancelled before the answer goes out, so a store update set off by its listeners no longer
    // reaches this command.
    storesUpdated_.cancel();
    storesFailed_.cancel();
    release();
    dispatch<LocalConnectionEvent>(success ? LocalConnectionEvent::CONNECTION_CHECK_COMPLETE
                                           : LocalConnectionEvent::CONNECTION_CHECK_FAILED);
    if (changeTo) dispatch<BYODDataEvent>(BYODDataEvent::STORE_CHANGE_REQUESTED, changeTo);
}

}  // namespace mobile::module::connection
