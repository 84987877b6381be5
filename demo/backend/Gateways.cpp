/*
 * Writes the payment gateways' flags and addresses into the stock settings, driven by one table.
 * parseGateways turns a comma-separated list into names checked against that table; applyGateways
 * then runs enable on the settings, which builds the addresses from configuredGatewayPath.
 */
#include "demo/backend/Gateways.h"

#include <algorithm>
#include <sstream>

namespace demo::backend {

namespace {

// A gateway's fields in the general settings: its flag, and for a configured
// one its address and paths (fields of the retailer's settings record).
struct GatewayFields {
    const char* name;
    const char* enabled;
    const char* url;  // nullptr: the REST route
    const char* returnPath;
    const char* cancelPath;
    const char* errorPath;
};

// For a null field enable takes no setting name from the row. The names double as the words
// parseGateways accepts and as the last part of a gateway's path.
const GatewayFields kFields[] = {
    {"paypal", "paypal_enabled", nullptr, "paypal_return_path", "paypal_cancel_path", nullptr},
    {"quickpay", "quickpay_enabled", "quickpay_url", "quickpay_return_path", "quickpay_cancel_path",
     "quickpay_error_path"},
    {"quickpay10", "quickpay_v10_enabled", "quickpay_v10_url", "quickpay_v10_return_path", "quickpay_v10_cancel_path",
     nullptr},
    {"vcs", "vcs_enabled", "vcs_url", "vcs_return_path", "vcs_cancel_path", "vcs_error_path"},
    {"dibs", "dibs_enabled", "dibs_url", "dibs_return_path", "dibs_cancel_path", nullptr},
    {"windcave", "windcave_enabled", "windcave_url", "windcave_return_path", "windcave_cancel_path",
     "windcave_error_path"},
    {"payu", "pay_u_enabled", nullptr, nullptr, nullptr, nullptr},
    {"adyen", "adyen_enabled", nullptr, nullptr, nullptr, nullptr},
};

void enable(nlohmann::json& settings, const std::vector<std::string>& gateways) {
    // Goes through the whole table, not the chosen names, so a gateway left out gets an explicit 0
    // over whatever the stock held. Its addresses are written all the same.
    for (const GatewayFields& f : kFields) {
        const bool on = std::find(gateways.begin(), gateways.end(), f.name) != gateways.end();
        settings[f.enabled] = on ? 1 : 0;
        const std::string path = configuredGatewayPath(f.name);
        if (std::string(f.name) == "paypal") {
            // PayPal's mobile page and its relay are this backend's too.
            settings["paypal_live_url"] = "{origin}" + path;
            settings["paypal_test_url"] = "{origin}" + path;
            settings["paypal_notify_path"] = path + "/notify";
            settings["paypal_config_email_account"] = "shop@demo.invalid";
        } else if (f.url) {
            // The mark stays in the text. For quickpay this gives
            // "{origin}/demo/gateway/quickpay", while the paths below carry no origin:
            // "/demo/gateway/quickpay/return".
            settings[f.url] = "{origin}" + path;
        }
        if (f.returnPath) settings[f.returnPath] = path + "/return";
        if (f.cancelPath) settings[f.cancelPath] = path + "/cancelled";
        if (f.errorPath) settings[f.errorPath] = path + "/error";
    }
}

}  // namespace

const std::vector<std::string>& gatewayNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const GatewayFields& f : kFields) all.emplace_back(f.name);
        return all;
    }();
    return names;
}

// One unknown name refuses the whole list, and so does an empty name between commas or a space
// beside a name. "none" alone and an empty text give an empty list. Repeats are dropped:
// "vcs,dibs,vcs" becomes vcs, dibs.
std::optional<std::vector<std::string>> parseGateways(const std::string& list) {
    std::vector<std::string> names;
    if (list == "none") return names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        if (std::find(gatewayNames().begin(), gatewayNames().end(), name) == gatewayNames().end()) return std::nullopt;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

void applyGateways(nlohmann::json& stock, const std::vector<std::string>& gateways) {
    // The [] operator adds missing keys as null, and null matches neither branch, so stock without
    // these settings enables nothing.
    auto& info = stock["methods"]["getStoreInfo"]["data"];
    if (info.is_array())
        for (auto& settings : info) enable(settings, gateways);
    else if (info.is_object())
        enable(info, gateways);
}

std::string configuredGatewayPath(const std::string& gateway) { return "/demo/gateway/" + gateway; }

}  // namespace demo::backend
