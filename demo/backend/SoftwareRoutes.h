#pragma once

#include "demo/backend/RestRouter.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The software resolution, "/{userGroupId}/{platformName}/app_update/{appVersion}":
// every application version of a known platform resolves to the retailer's
// core version, on the same host (an empty `domain`).
void addSoftwareRoutes(RestRouter& router, const RetailerConfig& config);

}  // namespace demo::backend
