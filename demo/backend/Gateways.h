#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace demo::backend {

// The payment gateways the demo retailer may enable, by their demo names:
// "paypal", "vcs", "quickpay", "quickpay10", "dibs", "windcave" (pages at a
// configured address of this backend, /demo/gateway/{name}, with return,
// cancel and error paths) and "payu", "adyen" (the backend's REST payment
// route).
const std::vector<std::string>& gatewayNames();

// The names of a comma-separated list ("none" for none), each once; none
// when a name is unknown.
std::optional<std::vector<std::string>> parseGateways(const std::string& list);

// Sets the general settings of the stock data (the one record, or each
// store's) to enable exactly these gateways, each at its demo address.
void applyGateways(nlohmann::json& stock, const std::vector<std::string>& gateways);

// The address and paths of a configured gateway's page ("/demo/gateway/vcs").
std::string configuredGatewayPath(const std::string& gateway);

}  // namespace demo::backend
