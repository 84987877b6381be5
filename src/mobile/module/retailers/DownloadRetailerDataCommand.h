#pragma once

#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/Command.h"
#include "platform/framework/CommandMap.h"

namespace mobile::module::retailers {

// "downloadRetailerData": asks the bound service::remote::GenericService for
// the retailers and answers with RetailerSelectEvent "retailersInfoDownloaded"
// carrying the valid ones (converted one by one; none when the answer holds
// no list), or "retailerInfoDownloadError" when the request fails.
//   commandMap.mapEvent<DownloadRetailerDataCommand, RetailerSelectEvent>(
//       RetailerSelectEvent::DOWNLOAD_RETAILER_DATA);
// The command waits for the service's answer; equal requests under way share
// one call, each command answers its own event.
class DownloadRetailerDataCommand : public platform::Command {
public:
    void execute() override;

private:
    void answered(const platform::Event& event);

    std::vector<platform::Subscription> answers_;
};

void mapRetailerDataCommands(platform::CommandMap& commands);

}  // namespace mobile::module::retailers
