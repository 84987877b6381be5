#pragma once

#include "mobile/service/events/ServiceResponseEvent.h"

namespace mobile::service::events {

// The best sellers' answer; success and failure share the one type, so
// listeners look at isErrorResponse().
class StockServiceEvent : public ServiceResponseEvent {
public:
    static constexpr const char* BEST_SELLERS_RESPONSE = "bestSellersResponse";
    using ServiceResponseEvent::ServiceResponseEvent;
};

}  // namespace mobile::service::events
