#pragma once

#include <memory>
#include <string>

#include "mobile/model/events/RetailerSelectEvent.h"
#include "platform/core/Lifetime.h"
#include "platform/framework/Command.h"

namespace mobile::module::retailers {

// Storing the retailer the user confirmed, in two detained steps, each
// ending in exactly one event with the same retailers:
// - DownloadRetailerStyleCommand ("setSelctedRetailer",
//   "getSelectedRetailerStyle") shows the wait panel
//   "genericPleaseWaitDownloadingRetailer" ("genericDownloading") and has
//   the style downloader fetch the first retailer's skins (cached as the
//   retailer style on "stylesDownloadComplete"); the wait panel goes, then
//   "retailerStyleSaved" or "setSelctedRetailerError".
// - SetSelectedRetailerCommand ("retailerStyleSaved") writes the retailer's
//   user group and language into the dynamic properties, one write; then
//   "selectedRetailerSaved" (the start-up restarts bound to it) or
//   "setSelctedRetailerError" (the properties put both values back).
// An event without a retailer ends at once in "setSelctedRetailerError".
class RetailerChoiceStep : public platform::Command {
protected:
    // The event's retailer, its list kept for the outcome; without one the
    // step has ended in the error.
    std::shared_ptr<model::domain::Retailer> chosenRetailer();
    // The one outcome of a detained step, which then lets go.
    void conclude(bool succeeded, const std::string& success);

    // The download's and the write's answers reach only a live step.
    platform::Lifetime life_;

private:
    std::shared_ptr<const model::events::RetailerSelectEvent::Retailers> retailers_;
};

class DownloadRetailerStyleCommand : public RetailerChoiceStep {
public:
    void execute() override;
};

class SetSelectedRetailerCommand : public RetailerChoiceStep {
public:
    void execute() override;
};

}  // namespace mobile::module::retailers
