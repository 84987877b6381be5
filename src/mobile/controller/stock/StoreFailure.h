#pragma once

#include <memory>

#include "mobile/service/events/UpdateServiceEvents.h"

namespace mobile::controller::stock {

// The entity's failure event for records the local database refused, so
// whoever waits for the entity ends as for a failed download.
inline std::shared_ptr<service::events::UpdateServiceFailureEvent> storeFailure(const char* failureType) {
    return std::make_shared<service::events::UpdateServiceFailureEvent>(
        failureType, std::make_shared<service::remote::ResponseFault>(service::remote::ResponseError::UNKNOWN_ERROR(),
                                                                      "Storing failed"));
}

}  // namespace mobile::controller::stock
