/*
 * Sends a typed retailer code to the service and translates the answer into events for the code
 * screen. The request command ends without waiting; the service's response or failure event starts
 * one of the other two commands. Between them they tell a valid retailer, a rejected code and a
 * check that could not be completed apart.
 */
#include "mobile/module/retailers/RetailerCodeCommands.h"

#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/GenericService.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/stock/converters/AccountObjectConverters.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

using model::events::RetailerSelectEvent;
using service::events::GenericServiceEvent;
using service::remote::ResponseError;

void ValidateRetailerCodeCommand::execute() {
    injector().get<service::remote::GenericService>()->validateCode(eventAs<RetailerSelectEvent>().code);
}

void ValidateCodeResultCommand::execute() {
    const auto& response = eventAs<GenericServiceEvent>().response;
    std::shared_ptr<model::domain::Retailer> retailer;
    // A response that is no success, holds no object or gives an invalid retailer is reported as a
    // failed check, not as a wrong code.
    if (response && response->isSuccess() && response->result().isObject())
        retailer = std::dynamic_pointer_cast<model::domain::Retailer>(
            service::stock::converters::ObjectToRetailer().convert(response->result()));
    if (retailer && retailer->isValid())
        dispatch<RetailerSelectEvent>(RetailerSelectEvent::RETAILER_CODE_VALIDATED, RetailerSelectEvent::one(retailer));
    else
        dispatch<RetailerSelectEvent>(RetailerSelectEvent::RETAILER_CODE_VALIDATION_ERROR);
}

void ValidateCodeErrorCommand::execute() {
    const auto& response = eventAs<GenericServiceEvent>().response;
    // A missing response or fault counts as an unknown error, so the user is not told that the
    // code is wrong without a reason from the service.
    const auto error = response && response->fault() ? response->fault()->error() : ResponseError::UNKNOWN_ERROR();
    // Connection and unknown errors say nothing about the code itself; any other error is taken as
    // its rejection.
    const bool unchecked = error == ResponseError::CONNECTION_ERROR() || error == ResponseError::UNKNOWN_ERROR();
    dispatch<RetailerSelectEvent>(unchecked ? RetailerSelectEvent::RETAILER_CODE_VALIDATION_ERROR
                                            : RetailerSelectEvent::RETAILER_CODE_VALIDATION_INVALID_CODE);
}

}  // namespace mobile::module::retailers
