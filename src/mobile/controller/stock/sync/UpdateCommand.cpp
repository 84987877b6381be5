/*
 * Answers an update request; the wait panel goes up before the synchroniser starts, so a notice
 * sent during updateEntities() finds a panel to clear.
 */
#include "mobile/controller/stock/sync/UpdateCommand.h"

#include "mobile/controller/stock/sync/OptionalServices.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "platform/framework/Injector.h"

namespace mobile::controller::stock::sync {

void UpdateCommand::execute() {
    showWaitPanel(injector(), "pleaseWaitWhileYourUpdatesAreDownloaded", "updating");
    injector().get<service::stock::sync::StockSynchroniser>()->updateEntities();
}

}  // namespace mobile::controller::stock::sync
