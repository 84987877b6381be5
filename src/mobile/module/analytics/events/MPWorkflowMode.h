#pragma once

#include <string>

namespace mobile::module::analytics::events {

// The values of the property "workflowMode" (the misspelt constant is the
// one the senders name).
struct MPWorkflowMode {
    static constexpr const char* PRODUCT_DESING = "product design";
    static constexpr const char* PRODUCT_SELECTION = "product selection";
    static constexpr const char* FROM_CART = "from cart";
    static constexpr const char* FROM_SAVED_FOR_LATER = "from saved for later";
    static constexpr const char* FIRST_TIME = "first time selection";
    static constexpr const char* PRE_POPULATED = "pre-populated";
    static constexpr const char* FROM_CHECKOUT = "updated from checkout";

    // The workflow of the photo events by the destination's selection mode
    // (ImageSelectionMode): choosing many photos is product selection,
    // choosing one or adding some is product design.
    static const char* forSelectionMode(int selectionMode);
};

// A photo source as the events name it: the account's online albums
// ("online", shared by the event albums) are "brisola"; every other id
// ("device", "facebook", "instagram", "dropbox") stays as it is.
std::string photoSourceName(const std::string& sourceId);

}  // namespace mobile::module::analytics::events
