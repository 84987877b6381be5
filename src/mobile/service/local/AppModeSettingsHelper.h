#pragma once

#include <cstdint>
#include <memory>

namespace mobile::service::local {

class ApplicationProperties;
class MutablePropertyStore;

// The retailer's app-mode permissions with the data version they came
// under, kept in the property store (entity "AppModeSettings") and pushed
// into the application properties, where everything else reads them.
// A stored permission is true only for "true", "TRUE" or "1"; a stored
// version that is empty, "null" or "NULL" reads as 0, one that does not parse
// as 0 with a logged warning.
class AppModeSettingsHelper {
public:
    static constexpr const char* ENTITY = "AppModeSettings";

    AppModeSettingsHelper(std::shared_ptr<MutablePropertyStore> store, std::shared_ptr<ApplicationProperties> properties);

    std::int32_t version() const { return version_; }
    bool hasSettings() const { return hasSettings_; }
    void load();
    void update(bool allowMobileMode, bool allowByodMode, bool allowTransfers, std::int32_t version);
    void resetVersion();

private:
    bool permission(const char* attribute) const;

    std::shared_ptr<MutablePropertyStore> store_;
    std::shared_ptr<ApplicationProperties> properties_;
    std::int32_t version_ = -1;
    bool hasSettings_ = false;
};

}  // namespace mobile::service::local
