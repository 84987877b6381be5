#include "demo/backend/SoftwareRoutes.h"

#include "demo/backend/AmfGateway.h"
#include "demo/backend/RemoteFault.h"

namespace demo::backend {

void addSoftwareRoutes(RestRouter& router, const RetailerConfig& config) {
    router.add("GET", "/{userGroupId}/{platformName}/app_update/{appVersion}", [config](const RestCall& call) {
        // "0": a generic build that has not chosen its retailer yet; an
        // in-store customer asks with the chosen store's user group.
        bool known = call.values[0] == std::to_string(config.userGroupId) || call.values[0] == "0";
        for (long long store : config.storeUserGroups) known = known || call.values[0] == std::to_string(store);
        if (!known) {
            throw RemoteFault("UNKNOWN_USER_GROUP", "No retailer has this user group", 404);
        }
        if (!isKnownPlatform(call.values[1])) throw RemoteFault("UNKNOWN_PLATFORM", "Unknown platform", 400);
        return nlohmann::json{{"latestMobileVersion", config.latestMobileVersion},
                              {"coreVersion", config.coreVersion},
                              {"domain", ""}};
    });
}

}  // namespace demo::backend
