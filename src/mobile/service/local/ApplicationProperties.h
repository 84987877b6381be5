#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/data/SoftwareVersion.h"
#include "mobile/model/domain/Store.h"
#include "util/system/Platform.h"

namespace platform::orm {
class Record;
}

namespace mobile::service::local {

// How this build is configured and in which state it runs: retailer, skin,
// ordering mode and the retailer's mode permissions, the BrisolaAir transfer
// mode, the names the backend expects, user groups, domains and consent.
//
// Values come from the fixed "config/brisola_mobile.properties" of the
// application folder, the dynamic "brisola_mobile_dynamic.properties" of the
// storage folder (written whenever one of its values changes) and state held
// in memory only. Until load() every read gives its default and every write
// is ignored. Writing a key that is not dynamic throws std::logic_error
// "Attempting to set non dynamic property". Saves run asynchronously, one at
// a time; saves asked for during a write collapse into one further write.
class ApplicationProperties {
public:
    using Done = std::function<void(bool success)>;
    virtual ~ApplicationProperties() = default;

    virtual std::string name() const = 0;
    virtual std::int32_t languageId() const = 0;
    // The store assigned for the BYOD mode (a `Store` record), or null.
    virtual std::shared_ptr<::platform::orm::Record> store() const = 0;
    virtual bool doesAppNeedRetailer() const = 0;

    virtual std::string mode() const = 0;
    virtual void changeMode(const std::string& mode, bool isUserChanged) = 0;
    virtual bool isModuleMappingInvalid() const = 0;
    virtual bool wasModeChanged() const = 0;
    virtual bool wasModeChangedByUser() const = 0;
    virtual void clearModeChangedFlags() = 0;

    virtual bool isGenericVersion() const = 0;
    virtual bool isBYOD() const = 0;
    virtual bool isOnline() const = 0;
    virtual bool isBrisolaAir() const = 0;
    virtual bool wasBrisolaAir() const = 0;

    // The running platform.
    virtual const ::util::system::Platform& platform() const = 0;
    virtual std::string platformForServer() = 0;
    virtual std::optional<std::string> retailerName() const = 0;
    // The skin: the retailer name, "generic" giving the default skin ("" when none).
    virtual std::string skinName() const = 0;
    virtual bool useDefaultSkin() const = 0;
    virtual std::optional<std::string> serverDomain() const = 0;
    virtual std::optional<std::string> retailerAPIDomain() const = 0;
    virtual std::optional<std::string> retailerWebDomain() const = 0;
    virtual const common::data::SoftwareVersion& softwareVersion() const = 0;
    virtual std::string getSoftwareVersionInclCompilationDate() const = 0;
    virtual std::optional<std::string> upgradeUri() const = 0;
    virtual std::optional<std::string> supplierIds() const = 0;
    virtual std::int32_t headOfficeUserGroupId() const = 0;
    virtual std::int32_t userGroupId() const = 0;
    // The e-mail recipients of the debug overlay's log mail (comma-separated),
    // a setting of the build's configuration without a default.
    virtual std::optional<std::string> debugLogRecipients() const { return std::nullopt; }
    virtual bool analyticsEnabled() const = 0;
    virtual void setAnalyticsEnabled(bool enabled) = 0;

    virtual void load() = 0;
    virtual void changeLanguage(std::int32_t languageId) = 0;
    // Writes the chosen retailer's user group and language, saves once and
    // reports the save's outcome; a failed save puts both values back as
    // they were, so the run stays without that retailer.
    virtual void setRetailer(std::int32_t userGroupRemoteId, std::int32_t languageId, Done onComplete) = 0;
    void setRetailer(const model::domain::Retailer& retailer, Done onComplete) {
        setRetailer(retailer.userGroupRemoteId, retailer.languageId, std::move(onComplete));
    }
    // Forgets both files' values and deletes the dynamic file.
    virtual void remove(Done onComplete) = 0;

    virtual bool isDebugger() const = 0;
    virtual bool isDataMode() const = 0;
    // The folder of the local database, the dynamic properties and the other
    // stored files; in a data-build run the folder named on the command line.
    virtual std::filesystem::path storageDirectory() const = 0;
    virtual void enableDataMode(const std::filesystem::path& folder) = 0;
    virtual bool forceHideBackground() const = 0;
    virtual void setForceHideBackground(bool hide) = 0;
    // `store` is a `Store` record; its "userGroupRemoteId" column becomes userGroupId().
    virtual void assignExtendedProperties(std::shared_ptr<::platform::orm::Record> store) = 0;
    virtual void clearExtendedProperties() = 0;

    virtual bool allowMobileMode() const = 0;
    virtual bool allowByodMode() const = 0;
    virtual bool allowDeviceTransfers() const = 0;
    virtual void updateModeSettings(bool allowMobile, bool allowByod, bool allowTransfers) = 0;
    virtual bool isModeSelectionAllowed() const = 0;

    // The retailer's settings allow some way of working at all.
    bool allowsAnyMode() const { return allowMobileMode() || allowByodMode() || allowDeviceTransfers(); }
    // They allow the current mode: in-store ordering for "mode_byod_kiosk",
    // else mobile ordering or the transfer-only state.
    bool isCurrentModeAllowed() const { return isBYOD() ? allowByodMode() : (allowMobileMode() || isBrisolaAir()); }
};

}  // namespace mobile::service::local
