/*
 * Reads the allowed ways of working from a text, writes them into the stock JSON and serves them
 * as the getAppSettings answer. The apply functions edit the stock data in place, so whatever
 * copies from it has to come after them. The getAppSettings handler does not look at that JSON: it
 * asks LiveAppModes and DataVersions on each call, which lets a change show while the backend
 * runs.
 */
#include "demo/backend/AppModes.h"

#include <sstream>

#include "demo/backend/StockRows.h"

namespace demo::backend {

std::optional<AppModes> AppModes::parse(const std::string& list) {
    AppModes modes;
    bool any = false;
    std::istringstream names(list);
    std::string name;
    while (std::getline(names, name, ',')) {
        bool* flag = name == "mobile" ? &modes.mobile : name == "in-store" ? &modes.inStore
                   : name == "transfers" ? &modes.transfers : nullptr;
        // An unknown or empty name has no flag, and a repeated one finds its flag already set, so
        // "mobile,,transfers" and "mobile,mobile" are both refused.
        if (!flag || *flag) return std::nullopt;
        *flag = true;
        any = true;
    }
    // getline gives no empty last name after a closing comma, so "mobile," has to be caught by its
    // last character.
    if (!any || (!list.empty() && list.back() == ',')) return std::nullopt;
    return modes;
}

void applyAppModes(nlohmann::json& stock, const AppModes& modes) {
    // Has to be read before the settings are overwritten below, or the comparison would find no
    // difference.
    const AppModes own = appModesOf(stock);
    if (modes.mobile != own.mobile || modes.inStore != own.inStore || modes.transfers != own.transfers) {
        // Another set of modes than the data's is another version of the
        // settings, the same one each time for the same set: an installation
        // that kept the data's settings (or a seed made from them) at this
        // address downloads these.
        auto& version = stock["versions"]["APP_SETTINGS_MOBILE"];
        // A missing or non-integer version counts as 0. Mobile with transfers gives 1 + 1 + 4 = 6,
        // so base 5 becomes 6005. The leading 1 moves even the set with no modes off the base, and
        // the weights 1, 2 and 4 keep all sets apart.
        const long long base = version.is_number_integer() ? version.get<long long>() : 0;
        version = base + kModesVersionStep * (1 + (modes.mobile ? 1 : 0) + (modes.inStore ? 2 : 0) +
                                              (modes.transfers ? 4 : 0));
    }
    auto& settings = stock["methods"]["getAppSettings"];
    // An existing object keeps its other keys; only its data is replaced.
    if (!settings.is_object()) settings = {{"service", "APP_SETTINGS_MOBILE"}};
    settings["data"] = nlohmann::json::array({{{"allow_mobile_mode", modes.mobile ? 1 : 0},
                                                {"allow_byod_mode", modes.inStore ? 1 : 0},
                                                {"allow_device_picture_transfer", modes.transfers ? 1 : 0}}});
}

void applyGuestDataCapture(nlohmann::json& stock) {
    // The data may be a list of settings or a single object. If it is absent, operator[] makes it
    // null, neither branch below applies and no form is added.
    auto& info = stock["methods"]["getStoreInfo"]["data"];
    auto form = nlohmann::json::array();
    for (const char* field : {"FIRST_NAME", "LAST_NAME", "EMAIL"})
        form.push_back({{"field_name", field}, {"is_mandatory", 1}});
    if (info.is_array())
        for (auto& settings : info) settings["guest_data_capture"] = form;
    else if (info.is_object())
        info["guest_data_capture"] = form;
}

void applyFacebookLogin(nlohmann::json& stock) {
    auto& info = stock["methods"]["getStoreInfo"]["data"];
    if (info.is_array())
        for (auto& settings : info) settings["login_by_facebook"] = 1;
    else if (info.is_object())
        info["login_by_facebook"] = 1;
}

AppModes appModesOf(const nlohmann::json& stock) {
    AppModes modes;
    // value() supplies a default at each level, since operator[] on a const object must not be
    // given a missing key.
    const nlohmann::json data = stock.value("methods", nlohmann::json::object())
                                    .value("getAppSettings", nlohmann::json::object())
                                    .value("data", nlohmann::json::array());
    // Only the first row counts, and a key missing from it reads as not allowed.
    if (!data.is_array() || data.empty() || !data[0].is_object()) return modes;
    auto flag = [&](const char* key) { return data[0].value(key, 0) != 0; };
    modes.mobile = flag("allow_mobile_mode");
    modes.inStore = flag("allow_byod_mode");
    modes.transfers = flag("allow_device_picture_transfer");
    return modes;
}

void addAppSettingsMethod(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                          std::shared_ptr<LiveAppModes> modes) {
    RemoteMethod method;
    method.ownArguments = 1;
    // config is copied and modes is shared, but versions is held by reference and must outlive the
    // gateway's use of this handler.
    method.handler = [config, &versions, modes](const platform::Value::Array& own) {
        checkUserGroup(own[0], config);
        // One copy taken under the lock, so the three flags belong to the same set even if the
        // modes change meanwhile.
        const AppModes now = modes->get();
        platform::Value row = platform::Value::object({{"allow_mobile_mode", now.mobile ? 1 : 0},
                                                       {"allow_byod_mode", now.inStore ? 1 : 0},
                                                       {"allow_device_picture_transfer", now.transfers ? 1 : 0}});
        return platform::Value::object(
            {{"data", platform::Value::array({row})},
             {"version", platform::Value::object({{"version", versions.get("APP_SETTINGS_MOBILE")}})}});
    };
    gateway.add("getAppSettings", std::move(method));
}

}  // namespace demo::backend
