#pragma once

#include <filesystem>

#include "demo/backend/AmfGateway.h"

namespace demo::backend {

// The order calls, which keep what arrives as files in `folder` so that a
// test can read it:
//   setOrder(session, order)                                -> {order_id, session_id}
//   reCreateOrder(previousOrderId, kioskOrderNo, session, order) -> the same
//   processPayAtStoreOrder(session, orderId), processZeroOrder(session, orderId) -> true
// An order is written whole to "{order_id}.json" ({"method", "session",
// "order", and "previousOrderId" for a re-created one}); a payment to
// "{order_id}.payment.json" ({"method", "session"}). Order ids go on from
// the highest already in the folder, so a restart never reuses one. A guest
// (empty session) gets the session "guest-{order_id}". Payments of an order
// that never arrived get the fault "UNKNOWN_ORDER"; an order that is not an
// object, or a session that is not a text, "AMFPHP_RUNTIME_ERROR". Sessions
// are not checked against accounts yet.
void addOrderCalls(AmfGateway& gateway, const std::filesystem::path& folder);

}  // namespace demo::backend
