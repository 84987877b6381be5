/*
 * Fetches the retailers from the service and turns the answer into one event for the application.
 * The command subscribes to both possible answers, detains itself and sends the request;
 * answered() then drops the subscriptions, converts the list or reports the error, and releases
 * the command.
 */
#include "mobile/module/retailers/DownloadRetailerDataCommand.h"

#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

using service::events::GenericServiceEvent;

namespace {

// The valid retailers of the answer's list; none when it holds no list.
std::shared_ptr<const model::events::RetailerSelectEvent::Retailers> retailersOf(const platform::Value& result) {
    // Null means that the answer held no list. An array without a single valid retailer gives an
    // empty list instead, so receivers have to allow for both.
    if (!result.isArray()) return nullptr;
    service::stock::converters::ObjectToRetailer toRetailer;
    model::events::RetailerSelectEvent::Retailers retailers;
    for (const auto& entry : result.asArray()) {
        auto retailer = std::dynamic_pointer_cast<model::domain::Retailer>(toRetailer.convert(entry));
        // Entries that do not convert to a retailer, or convert to an invalid one, are left out
        // without failing the rest: three entries with one invalid give two retailers.
        if (retailer && retailer->isValid()) retailers.push_back(std::move(retailer));
    }
    return std::make_shared<const model::events::RetailerSelectEvent::Retailers>(std::move(retailers));
}

}  // namespace

void mapRetailerDataCommands(platform::CommandMap& commands) {
    commands.mapEvent<DownloadRetailerDataCommand, model::events::RetailerSelectEvent>(model::events::RetailerSelectEvent::DOWNLOAD_RETAILER_DATA);
}

void DownloadRetailerDataCommand::execute() {
    auto& bus = eventDispatcher();
    auto onAnswer = [this](platform::Event& e) { answered(e); };
    // Subscribing and detaining come before the request, so an answer given during getRetailers()
    // is not missed.
    answers_.push_back(bus.subscribe(GenericServiceEvent::GET_RETAILERS_RESPONSE, onAnswer));
    answers_.push_back(bus.subscribe(GenericServiceEvent::GET_RETAILERS_FAILURE, onAnswer));
    detain();
    injector().get<service::remote::GenericService>()->getRetailers();
}

void DownloadRetailerDataCommand::answered(const platform::Event& event) {
    answers_.clear();
    const auto* answer = dynamic_cast<const GenericServiceEvent*>(&event);
    // A response event can still be a failure: it counts as one when it carries no response or a
    // response with a fault. The null tests stand first because the last one dereferences both
    // pointers.
    const bool failed = event.type() == GenericServiceEvent::GET_RETAILERS_FAILURE || !answer || !answer->response ||
                        answer->response->fault();
    if (failed)
        dispatch<model::events::RetailerSelectEvent>(model::events::RetailerSelectEvent::RETAILER_INFO_DOWNLOAD_ERROR);
    else
        dispatch<model::events::RetailerSelectEvent>(model::events::RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED,
                                      retailersOf(answer->response->result()));
    release();
}

}  // namespace mobile::module::retailers
