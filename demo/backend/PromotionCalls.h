#pragma once

#include <nlohmann/json.hpp>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The promotion checks, answered from the promotions of the stock data:
//   getManualPromotions(session, userGroup, codes)   the code promotions of those codes
//   getGuestManualPromotions(userGroup, codes)       the same without a session
//   getPromotionsList(session or null, userGroup, ids)  the promotions of those ids
// Codes match exactly; automatic promotions never answer a code. Each answer
// is the list of matching rows in data order (empty when none matches). A
// code or id list of the wrong kind gets the fault "AMFPHP_RUNTIME_ERROR".
// Limited promotions are not yet counted down by orders.
void addPromotionCalls(AmfGateway& gateway, const RetailerConfig& config, const nlohmann::json& stock);

}  // namespace demo::backend
