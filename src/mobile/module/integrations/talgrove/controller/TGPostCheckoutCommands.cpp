/*
 * Ends the logout with a request event of its own, and supplies the command that passes an empty
 * record on so that a new blank customer is set up.
 */
#include "mobile/module/integrations/talgrove/controller/TGPostCheckoutCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"

namespace mobile::module::integrations::talgrove {

void TGPostCheckout::createEmptyCustomer() {
    dispatch<TGPostCheckoutActionEvent>(TGPostCheckoutActionEvent::TG_EMPTY_CUSTOMER_CREATION_REQUIRED);
}

void TGCreateEmptyCustomer::execute() {
    common::util::logging::Log::d("Executing", TAG);
    detain();
    handleDummyCustomer({});
}

}  // namespace mobile::module::integrations::talgrove
