#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace demo::backend {

// Which ways of working the demo retailer allows: ordering from the phone
// ("mobile"), ordering for a store's kiosk ("in-store") and sending photos
// to a kiosk ("transfers"). Without the option the data's own settings hold.
struct AppModes {
    bool mobile = false;
    bool inStore = false;
    bool transfers = false;

    // "mobile,in-store": any of the three names, comma-separated, each at
    // most once; none for anything else (an empty list, an unknown name).
    static std::optional<AppModes> parse(const std::string& list);
};

// Replaces the retailer's app settings ("getAppSettings") in the stock data.
void applyAppModes(nlohmann::json& stock, const AppModes& modes);

}  // namespace demo::backend
