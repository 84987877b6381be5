/*
 * Carries out the two steps that store a chosen retailer: downloading its style, then saving it in
 * the application properties. Both steps take the retailer from the event, detain themselves,
 * start an asynchronous call and end in conclude(), which passes the same list on. The first
 * step's success event is the one mapped to start the second.
 */
#include "mobile/module/retailers/RetailerChoiceCommands.h"

#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/StyleDownloader.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::module::retailers {

using model::events::RetailerSelectEvent;

std::shared_ptr<model::domain::Retailer> RetailerChoiceStep::chosenRetailer() {
    auto& event = eventAs<RetailerSelectEvent>();
    // The list is kept before the retailer is tested, so the error event carries it too. A null
    // result means the error has been sent, and the caller must return without detaining.
    retailers_ = event.retailers;
    auto retailer = event.retailer();
    if (!retailer) dispatch<RetailerSelectEvent>(RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR, retailers_);
    return retailer;
}

void RetailerChoiceStep::conclude(bool succeeded, const std::string& success) {
    dispatch<RetailerSelectEvent>(succeeded ? success : RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR, retailers_);
    release();
}

void DownloadRetailerStyleCommand::execute() {
    auto retailer = chosenRetailer();
    if (!retailer) return;
    auto alerts = injector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    if (alerts) alerts->wait("genericPleaseWaitDownloadingRetailer", std::string("genericDownloading"));
    // Detaining comes before the call, since conclude() releases the command and the callback may
    // run at once.
    detain();
    injector().get<service::remote::StyleDownloader>()->downloadStyle(retailer->userGroupRemoteId, life_.bound([this, alerts](bool saved) {
        // The wait panel is cleared before the outcome is sent, so it cannot remove a panel that a
        // listener puts up in response.
        if (alerts) alerts->clearWait();
        conclude(saved, RetailerSelectEvent::RETAILER_STYLE_SAVED);
    }));
}

void SetSelectedRetailerCommand::execute() {
    auto retailer = chosenRetailer();
    if (!retailer) return;
    detain();
    injector().get<service::local::ApplicationProperties>()->setRetailer(
        *retailer, life_.bound([this](bool saved) { conclude(saved, RetailerSelectEvent::SELECTED_RETAILER_SAVED); }));
}

}  // namespace mobile::module::retailers
