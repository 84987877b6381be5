/*
 * Supplies the retailer list's data and keeps it fresh. Outside a debugging runtime, data arriving
 * through the wrapped source arms a wait for the next APP_ACTIVATE, and that activation reloads
 * the list.
 */
#include "mobile/module/retailers/RetailerListController.h"

#include "mobile/controller/startup/events/AppEvent.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

mobile::ui::IDataSourcePtr RetailerListController::getStoresSource() {
    auto retailers = injector().get<model::dataSources::RetailersSource>();
    retailers->synchronize();
    std::weak_ptr<void> alive = weak_from_this();
    return std::make_shared<model::dataSources::DataSourceWrapper>(
        retailers, [this, alive](const mobile::ui::DataList& data) {
            // The data passes through unchanged either way; only the wait is skipped. The expiry
            // test comes first because the wrapper can outlive the controller whose members the
            // rest of the lambda uses.
            if (alive.expired() || (appProperties && appProperties->isDebugger())) return data;
            nextActivation_ = bus_->subscribe(controller::startup::events::AppEvent::APP_ACTIVATE,
                                              [this](platform::Event&) {
                                                  // The subscription is dropped before the reload:
                                                  // dropped afterwards, it could take with it a new
                                                  // wait that the reload had already set up.
                                                  nextActivation_ = {};
                                                  refreshStoresList();
                                              },
                                              0, alive);
            return data;
        });
}

void RetailerListController::setupCustomContent() {
    if (navScreen() && navScreen()->navBar) navScreen()->navBar->setVisible(false);
}

}  // namespace mobile::module::retailers
