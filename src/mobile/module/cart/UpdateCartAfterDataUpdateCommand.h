#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::cart {

// On each stock change the cart's items rest on ("stockGeneralSettingsUpdated",
// "stockMaincatsUpdated", "stockProductsUpdated", "stockPaperTypesUpdated",
// "stockProductsPricesUpdated", "stockUpdateFinished"): re-links the items'
// entries to the new products or price breaks, or applies the tiered-pricing
// setting, then asks for the re-validation ("validateLoadedCartItemsRequest").
// Nothing happens with an empty cart or before the stock is complete.
class UpdateCartAfterDataUpdateCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::cart
