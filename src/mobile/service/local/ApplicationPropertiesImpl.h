/*
 * Serves the application's settings from two sources: texts looked up by key through get(), and
 * run-time state held in members. Getters such as serverDomain() and supplierIds() do a fresh
 * lookup on each call, while the mode permissions, the data mode flag and the extended store come
 * straight from their fields. load() and the changing methods work on the same object, so a
 * getter's answer can differ between two calls. Operations that finish later take a Done callback,
 * and members of that type hold it meanwhile.
 */
#pragma once

#include <optional>
#include <set>
#include <utility>

#include "mobile/service/local/ApplicationProperties.h"
#include "platform/core/Lifetime.h"
#include "platform/io/Properties.h"

namespace mobile::service::local {

// The application properties over the two properties files (see the
// interface). Numbers that do not parse read as 0, with a logged warning.
class ApplicationPropertiesImpl : public ApplicationProperties {
public:
    static constexpr const char* PROPERTIES_FILE_NAME = "brisola_mobile.properties";
    static constexpr const char* DYNAMIC_PROPERTIES_FILE_NAME = "brisola_mobile_dynamic.properties";

    ApplicationPropertiesImpl() = default;

    std::string name() const override;
    std::int32_t languageId() const override;
    // Shares ownership of the record and may be null, as after clearExtendedProperties(), so
    // callers must test the pointer.
    std::shared_ptr<::platform::orm::Record> store() const override { return store_; }
    bool doesAppNeedRetailer() const override;

    std::string mode() const override;
    void changeMode(const std::string& mode, bool isUserChanged) override;
    bool isModuleMappingInvalid() const override { return moduleMappingInvalid_; }
    bool wasModeChanged() const override;
    bool wasModeChangedByUser() const override;
    void clearModeChangedFlags() override;

    bool isGenericVersion() const override;
    bool isBYOD() const override;
    bool isOnline() const override;
    bool isBrisolaAir() const override;
    bool wasBrisolaAir() const override { return wasBrisolaAir_; }

    const ::util::system::Platform& platform() const override;
    std::string platformForServer() override;
    std::optional<std::string> retailerName() const override;
    std::string skinName() const override;
    bool useDefaultSkin() const override;
    // The optional keeps a value that is absent apart from one that is present but empty, so test
    // it before use.
    std::optional<std::string> serverDomain() const override { return get("server_domain"); }
    std::optional<std::string> retailerAPIDomain() const override { return get("retailer_api_domain"); }
    std::optional<std::string> debugLogRecipients() const override { return get("debugLogRecipients"); }
    std::optional<std::string> retailerWebDomain() const override { return get("retailer_web_domain"); }
    const common::data::SoftwareVersion& softwareVersion() const override;
    std::string getSoftwareVersionInclCompilationDate() const override;
    std::optional<std::string> upgradeUri() const override;
    std::optional<std::string> supplierIds() const override { return get("supplier_ids"); }
    std::int32_t headOfficeUserGroupId() const override;
    std::int32_t userGroupId() const override;
    bool analyticsEnabled() const override;
    void setAnalyticsEnabled(bool enabled) override;

    void load() override;
    void changeLanguage(std::int32_t languageId) override;
    using ApplicationProperties::setRetailer;
    // The using-declaration above keeps the base class's other setRetailer overloads visible.
    // Without it this override would hide them from callers that hold the concrete type.
    void setRetailer(std::int32_t userGroupRemoteId, std::int32_t languageId, Done onComplete) override;
    void remove(Done onComplete) override;

    bool isDebugger() const override;
    bool isDataMode() const override { return dataMode_; }
    std::filesystem::path storageDirectory() const override;
    void enableDataMode(const std::filesystem::path& folder) override;
    bool forceHideBackground() const override { return forceHideBackground_; }
    void setForceHideBackground(bool hide) override { forceHideBackground_ = hide; }
    void assignExtendedProperties(std::shared_ptr<::platform::orm::Record> store) override { store_ = std::move(store); }
    // Drops this object's reference only: a caller that kept the pointer from store() still owns a
    // living record.
    void clearExtendedProperties() override { store_.reset(); }

    bool allowMobileMode() const override { return allowMobile_; }
    bool allowByodMode() const override { return allowByod_; }
    bool allowDeviceTransfers() const override { return allowTransfers_; }
    void updateModeSettings(bool allowMobile, bool allowByod, bool allowTransfers) override;
    // A choice exists only when both modes are permitted: mobile true with byod false gives false.
    // The transfer permission plays no part.
    bool isModeSelectionAllowed() const override { return allowMobile_ && allowByod_; }

    // Not part of the interface, so callers need this concrete type to ask for it.
    std::optional<std::string> retailerChoiceMethod() const { return get("retailer_choice_method"); }
    // How long a data-build run may stand still, in seconds, as the file says it.
    std::optional<std::string> dataBuildStallSeconds() const { return get("data_build_stall_seconds"); }
    // Writes done so far (tests).
    int writesStarted() const { return writesStarted_; }

private:
    std::optional<std::string> get(const std::string& key) const;
    std::int32_t integer(const std::string& key, std::int32_t fallback) const;
    void set(const std::string& key, const std::string& value, bool saveNow = true);
    void save();
    void onWritten(bool ok);
    void restoreRetailerBefore();
    void finishRemoval(bool deleted);
    void warnAboutDynamicFile() const;
    std::filesystem::path dynamicFile() const;
    // Takes the three permissions as arguments instead of reading the members, so it can be asked
    // about a combination that is not stored in them.
    bool brisolaAirUnder(bool allowMobile, bool allowByod, bool allowTransfers) const;

    bool loaded_ = false;
    ::platform::Properties dynamic_;
    ::platform::Properties fixed_;
    std::set<std::string> dynamicNames_;
    std::shared_ptr<::platform::orm::Record> store_;
    std::optional<std::string> platformForServer_;
    // Mutable, as is the version below, so that the const getters can fill them in.
    mutable std::optional<std::string> name_;
    mutable std::optional<common::data::SoftwareVersion> version_;
    // All three start false, so isModeSelectionAllowed() answers false on a fresh object.
    bool allowMobile_ = false, allowByod_ = false, allowTransfers_ = false;
    bool permissionsHeld_ = false;
    bool wasBrisolaAir_ = false;
    bool moduleMappingInvalid_ = false;
    bool forceHideBackground_ = false;
    bool dataMode_ = false;
    // An unset optional means that no folder is held, which differs from holding an empty path.
    std::optional<std::filesystem::path> storageFolder_;
    bool writeRunning_ = false;
    bool writePending_ = false;
    int writesStarted_ = 0;
    Done retailerCallback_;
    std::pair<std::optional<std::string>, std::optional<std::string>> retailerBefore_;
    Done removeCallback_;
    // Declared last and therefore destroyed first, while the members that the answers would touch
    // still exist. Keep it at the end when adding fields.
    platform::Lifetime life_;  // the file writes and deletes answer only while the properties live
};

}  // namespace mobile::service::local
