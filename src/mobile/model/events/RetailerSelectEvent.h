#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/Store.h"
#include "platform/core/Event.h"

namespace mobile::model::events {

// The retailer choice of a generic build, as one event class with
// `retailers` (one element where a single retailer travels) and the typed
// `code`. The retailer data source asks for the list ("downloadRetailerData",
// answered by "retailersInfoDownloaded" with the valid retailers, or none
// when the answer held no list, or "retailerInfoDownloadError"); the code
// screen asks for a code check ("validateRetailer", answered by
// "retailerCodeValidated", "retailerCodeValidationError" or
// "retailerCodeValidationInvalidCode"); the retailer flow's confirmed choice
// ("setSelctedRetailer") is saved through "retailerStyleSaved" to
// "selectedRetailerSaved", which the start-up waits for, or ends in
// "setSelctedRetailerError". The data source and the start-up lie below the
// retailer module, so the event sits with the session models' events.
class RetailerSelectEvent : public platform::Event {
public:
    using Retailers = std::vector<std::shared_ptr<domain::Retailer>>;

    static constexpr const char* DOWNLOAD_RETAILER_DATA = "downloadRetailerData";
    static constexpr const char* RETAILERS_INFO_DOWNLOADED = "retailersInfoDownloaded";
    static constexpr const char* RETAILER_INFO_DOWNLOAD_ERROR = "retailerInfoDownloadError";
    static constexpr const char* VALIDATE_RETAILER = "validateRetailer";
    static constexpr const char* RETAILER_CODE_VALIDATED = "retailerCodeValidated";
    static constexpr const char* RETAILER_CODE_VALIDATION_ERROR = "retailerCodeValidationError";
    static constexpr const char* RETAILER_CODE_VALIDATION_INVALID_CODE = "retailerCodeValidationInvalidCode";
    static constexpr const char* SET_SELECTED_RETAILER = "setSelctedRetailer";
    static constexpr const char* GET_SELECTED_RETAILER_STYLE = "getSelectedRetailerStyle";
    static constexpr const char* RETAILER_STYLE_SAVED = "retailerStyleSaved";
    static constexpr const char* SET_SELECTED_RETAILER_ERROR = "setSelctedRetailerError";
    static constexpr const char* SELECTED_RETAILER_SAVED = "selectedRetailerSaved";

    explicit RetailerSelectEvent(std::string type, std::shared_ptr<const Retailers> retailers = nullptr,
                                 std::string code = "")
        : platform::Event(std::move(type)), retailers(std::move(retailers)), code(std::move(code)) {}

    const std::shared_ptr<const Retailers> retailers;
    const std::string code;

    // The first retailer, or none.
    std::shared_ptr<domain::Retailer> retailer() const {
        return retailers && !retailers->empty() ? retailers->front() : nullptr;
    }
    static std::shared_ptr<const Retailers> one(std::shared_ptr<domain::Retailer> retailer) {
        return std::make_shared<const Retailers>(Retailers{std::move(retailer)});
    }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<RetailerSelectEvent>(*this); }
};

}  // namespace mobile::model::events
