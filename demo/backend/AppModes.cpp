#include "demo/backend/AppModes.h"

#include <sstream>

namespace demo::backend {

std::optional<AppModes> AppModes::parse(const std::string& list) {
    AppModes modes;
    bool any = false;
    std::istringstream names(list);
    std::string name;
    while (std::getline(names, name, ',')) {
        bool* flag = name == "mobile" ? &modes.mobile : name == "in-store" ? &modes.inStore
                   : name == "transfers" ? &modes.transfers : nullptr;
        if (!flag || *flag) return std::nullopt;
        *flag = true;
        any = true;
    }
    if (!any || (!list.empty() && list.back() == ',')) return std::nullopt;
    return modes;
}

void applyAppModes(nlohmann::json& stock, const AppModes& modes) {
    auto& settings = stock["methods"]["getAppSettings"];
    if (!settings.is_object()) settings = {{"service", "APP_SETTINGS_MOBILE"}};
    settings["data"] = nlohmann::json::array({{{"allow_mobile_mode", modes.mobile ? 1 : 0},
                                                {"allow_byod_mode", modes.inStore ? 1 : 0},
                                                {"allow_device_picture_transfer", modes.transfers ? 1 : 0}}});
}

}  // namespace demo::backend
