/*
 * Asks the backend for the retailers and turns its answer, or its failure, into a
 * RetailerSelectEvent. The commands share no state: the one that asks reads no result itself, and
 * the outcome arrives later as an event that starts one of the other two.
 */
#include "mobile/module/retailers/RetailerListCommands.h"

#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

using model::events::RetailerSelectEvent;
using service::events::GenericServiceEvent;

namespace {

// The valid retailers of a list; none when the result is no list.
std::shared_ptr<const RetailerSelectEvent::Retailers> validRetailersOf(const platform::Value& result) {
    if (!result.isArray()) return nullptr;
    service::stock::converters::ObjectToRetailer toRetailer;
    RetailerSelectEvent::Retailers retailers;
    for (const auto& entry : result.asArray()) {
        // An entry that does not convert to a Retailer, or converts to an invalid one, is left out
        // and the loop goes on, so one bad entry does not cost the whole list.
        auto retailer = std::dynamic_pointer_cast<model::domain::Retailer>(toRetailer.convert(entry));
        if (retailer && retailer->isValid()) retailers.push_back(std::move(retailer));
    }
    return std::make_shared<const RetailerSelectEvent::Retailers>(std::move(retailers));
}

}  // namespace

void GetRetailersCommand::execute() { injector().get<service::remote::GenericService>()->getRetailers(); }

void SetRetailersCommand::execute() {
    const auto& response = eventAs<GenericServiceEvent>().response;
    // A missing response, an unsuccessful one and a result that is no list all give null, while a
    // list of three invalid entries gives an empty list.
    auto retailers = response && response->isSuccess() ? validRetailersOf(response->result()) : nullptr;
    dispatch<RetailerSelectEvent>(RetailerSelectEvent::RETAILERS_INFO_DOWNLOADED, retailers);
}

void SetRetailersErrorCommand::execute() {
    dispatch<RetailerSelectEvent>(RetailerSelectEvent::RETAILER_INFO_DOWNLOAD_ERROR);
}

}  // namespace mobile::module::retailers
