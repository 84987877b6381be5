#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/Store.h"
#include "platform/core/Event.h"

namespace mobile::model::events {

// The retailer choice of a generic build: "downloadRetailerData" asks for the
// retailers, answered by "retailersInfoDownloaded" (the valid retailers, or
// none when the answer held no list) or "retailerInfoDownloadError";
// "selectedRetailerSaved" tells the start-up that the chosen retailer is
// stored. The retailer data source sends the first and the start-up waits
// for the last, so the event sits with the session models' events.
class RetailerSelectEvent : public platform::Event {
public:
    using Retailers = std::vector<std::shared_ptr<domain::Retailer>>;

    static constexpr const char* DOWNLOAD_RETAILER_DATA = "downloadRetailerData";
    static constexpr const char* RETAILERS_INFO_DOWNLOADED = "retailersInfoDownloaded";
    static constexpr const char* RETAILER_INFO_DOWNLOAD_ERROR = "retailerInfoDownloadError";
    // The retailer flow's choice (one retailer), to be saved; the save failed.
    static constexpr const char* SET_SELECTED_RETAILER = "setSelctedRetailer";
    static constexpr const char* SET_SELECTED_RETAILER_ERROR = "setSelctedRetailerError";
    static constexpr const char* SELECTED_RETAILER_SAVED = "selectedRetailerSaved";

    explicit RetailerSelectEvent(std::string type, std::shared_ptr<const Retailers> retailers = nullptr,
                                 std::string code = "")
        : platform::Event(std::move(type)), retailers(std::move(retailers)), code(std::move(code)) {}

    const std::shared_ptr<const Retailers> retailers;
    const std::string code;

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<RetailerSelectEvent>(*this); }
};

}  // namespace mobile::model::events
