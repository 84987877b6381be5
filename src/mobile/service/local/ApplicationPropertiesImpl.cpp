/*
 * Answers configuration questions from two key-value files, a fixed one and a dynamic one that is
 * written back asynchronously. load reads both and decides which keys are dynamic; get and set
 * then route each key by that list, and the typed readers build on get. Saving, choosing a
 * retailer and removal share one sequence: save starts a write or notes that another is due, and
 * onWritten decides what follows, with removal first, then a further write, then the retailer
 * callback. Mode permissions are held in memory only and arrive through updateModeSettings.
 */
#include "mobile/service/local/ApplicationPropertiesImpl.h"

#include "platform/native/NativeRuntime.h"

#include <charconv>
#include <stdexcept>

#include "common/util/app/AppUtil.h"
#include "common/util/io/FileUtil.h"
#include "mobile/service/local/ApplicationValues.h"
#include "mobile/startup/ApplicationDescriptor.h"
#include "mobile/util/log/DataModeLog.h"
#include "platform/core/Diagnostics.h"
#include "platform/core/Value.h"
#include "platform/display/Capabilities.h"
#include "platform/io/Folders.h"
#include "platform/orm/Record.h"
#include "platform/orm/Table.h"

#ifndef BRISOLA_REVISION
// Stands in when the build defines no revision; it becomes the last part of the version text,
// before the compilation stamp.
#define BRISOLA_REVISION "00000000"
#endif

namespace mobile::service::local {

using common::util::io::FileUtil;

namespace {

constexpr const char* kApplicationPropertiesImplTag = "ApplicationProperties";

bool isTrue(const std::optional<std::string>& v) { return v && *v == "true"; }

// __DATE__ ("Dec 27 2026") and __TIME__ ("16:55:48") as year-mo-dd-hh-mm-ss.
std::string compilationStamp() {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string date = __DATE__, time = __TIME__;
    int month = 1;
    for (int i = 0; i < 12; ++i)
        if (date.compare(0, 3, months[i]) == 0) month = i + 1;
    std::string day = date.substr(4, 2);
    // __DATE__ pads a one-digit day with a space, so "Dec  7 2026" yields " 7" here and "07" in
    // the stamp.
    if (day[0] == ' ') day[0] = '0';
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s-%02d-%s-%s-%s-%s", date.substr(7, 4).c_str(), month, day.c_str(),
                  time.substr(0, 2).c_str(), time.substr(3, 2).c_str(), time.substr(6, 2).c_str());
    return buf;
}

}  // namespace

// --- reading and writing keys ---------------------------------------------------

std::optional<std::string> ApplicationPropertiesImpl::get(const std::string& key) const {
    if (!loaded_) return std::nullopt;
    // The two files do not back each other up: a dynamic key missing from the dynamic file is
    // absent, even if the fixed file has it.
    return dynamicNames_.count(key) ? dynamic_.get(key) : fixed_.get(key);
}

// The fallback covers only a missing key. A value that is present but empty, has trailing
// characters or does not fit 32 bits gives 0, so languageId() is -1 without a value but 0 for
// "12x".
std::int32_t ApplicationPropertiesImpl::integer(const std::string& key, std::int32_t fallback) const {
    auto v = get(key);
    if (!v) return fallback;
    std::int32_t out = 0;
    auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || end != v->data() + v->size()) {
        ::platform::warn(kApplicationPropertiesImplTag, "the value of " + key + " is not a whole number; read as 0");
        return 0;
    }
    return out;
}

// Callers that change several keys pass saveNow as false for all but the last step, so the values
// reach the file in one write.
void ApplicationPropertiesImpl::set(const std::string& key, const std::string& value, bool saveNow) {
    if (!loaded_) return;
    if (!dynamicNames_.count(key)) throw std::logic_error("Attempting to set non dynamic property");
    dynamic_.set(key, value);
    if (saveNow) save();
}

std::filesystem::path ApplicationPropertiesImpl::dynamicFile() const {
    return storageDirectory() / DYNAMIC_PROPERTIES_FILE_NAME;
}

void ApplicationPropertiesImpl::save() {
    // A pending removal blocks new writes, which would otherwise bring the file back.
    if (removeCallback_ || !loaded_) return;
    if (writeRunning_) {
        writePending_ = true;
        return;
    }
    // The text is a snapshot of the entries at this moment. Changes made while it is being written
    // are not in it, which is why writePending_ asks for another full write.
    std::string text;
    for (const auto& [k, v] : dynamic_.entries()) text += k + "=" + v + "\n";
    // Set before the write starts because onWritten clears it; set afterwards, a result delivered
    // within the call would leave it true and hold back later saves.
    writeRunning_ = true;
    ++writesStarted_;
    FileUtil::writeUTFBytes(dynamicFile(), text, true, life_.bound([this](bool ok) { onWritten(ok); }));
}

void ApplicationPropertiesImpl::onWritten(bool ok) {
    writeRunning_ = false;
    // remove() was called while this write ran and left the deletion to this point, so the write's
    // own result no longer matters.
    if (removeCallback_) {
        FileUtil::deleteFile(dynamicFile(), true, life_.bound([this](bool deleted) { finishRemoval(deleted); }));
        return;
    }
    // The retailer callback has to wait for the further write: the one just finished may have
    // started before setRetailer changed the values, so its result says nothing about them.
    if (writePending_) {
        writePending_ = false;
        save();
        return;
    }
    if (retailerCallback_) {
        // The member is emptied before the call, so the callback can itself start another
        // setRetailer without its new callback being wiped.
        auto cb = std::move(retailerCallback_);
        retailerCallback_ = nullptr;
        // Restored before the callback runs, so that the callback already sees the earlier user
        // group and language.
        if (!ok) restoreRetailerBefore();
        cb(ok);
    }
}

// --- loading and removal ---------------------------------------------------------

void ApplicationPropertiesImpl::load() {
    // Must come first: get() returns nothing while this is false, and isGenericVersion() below
    // reads through it.
    loaded_ = true;
    dynamic_ = ::platform::Properties();
    fixed_ = ::platform::Properties();
    if (std::filesystem::exists(dynamicFile())) dynamic_ = ::platform::Properties::load(dynamicFile());
    fixed_ = ::platform::Properties::load(FileUtil::applicationDirectory() / "config" / PROPERTIES_FILE_NAME);
    dynamicNames_ = {"app_mode", "app_mode_change_flags", "language_id", "analytics_enabled"};
    // Needs fixed_ and the base list in place, as the answer comes from the fixed file. In other
    // builds user_group_id stays fixed: it is read from the fixed file and setting it throws.
    if (isGenericVersion()) dynamicNames_.insert("user_group_id");
    warnAboutDynamicFile();
}

// Unknown keys and modes are kept as they are (the file is written back
// whole); they only have no meaning.
void ApplicationPropertiesImpl::warnAboutDynamicFile() const {
    // user_group_id is exempt because it is a known key even where this build does not treat it as
    // dynamic.
    for (const auto& [key, value] : dynamic_.entries())
        if (!dynamicNames_.count(key) && key != "user_group_id")
            ::platform::warn(kApplicationPropertiesImplTag, "the dynamic properties hold an unknown key: " + key);
    auto m = dynamic_.get("app_mode");
    if (m && *m != ApplicationValues::MODE_STANDARD && *m != ApplicationValues::MODE_BYOD_KIOSK)
        ::platform::warn(kApplicationPropertiesImplTag, "the dynamic properties hold an unknown app mode");
}

// The callback is required because removeCallback_ also marks a removal in progress. Reads fall
// back to their defaults at once, before the file is gone, and a waiting setRetailer callback is
// dropped without being called.
void ApplicationPropertiesImpl::remove(Done onComplete) {
    if (!onComplete) throw std::logic_error("onComplete callback cannot be null");
    loaded_ = false;
    dynamic_.clear();
    fixed_.clear();
    removeCallback_ = std::move(onComplete);
    writePending_ = false;
    retailerCallback_ = nullptr;
    // With a write under way the deletion is left to onWritten; deleting now could let that write
    // create the file again.
    if (!writeRunning_) FileUtil::deleteFile(dynamicFile(), true, life_.bound([this](bool ok) { finishRemoval(ok); }));
}

void ApplicationPropertiesImpl::finishRemoval(bool ok) {
    auto cb = std::move(removeCallback_);
    // Cleared before the callback runs, which ends the block on save() and lets the callback load
    // or remove again.
    removeCallback_ = nullptr;
    store_.reset();
    cb(ok);
}

// --- retailer, skin and versions ------------------------------------------------

std::string ApplicationPropertiesImpl::name() const {
    if (!name_) name_ = common::util::app::AppUtil::getAppName();
    return *name_;
}

std::int32_t ApplicationPropertiesImpl::languageId() const { return integer("language_id", -1); }

// A user group of 0 means that none is chosen, and an unreadable number counts the same. Before
// load() the answer is false, because isGenericVersion() is false then.
bool ApplicationPropertiesImpl::doesAppNeedRetailer() const {
    return isGenericVersion() && headOfficeUserGroupId() == 0;
}

bool ApplicationPropertiesImpl::isGenericVersion() const {
    // Comparing optionals makes a missing key simply unequal, with no separate check.
    return get("retailer_choice_method") == std::optional<std::string>(ApplicationValues::TYPE_CODE_DRIVEN);
}

std::optional<std::string> ApplicationPropertiesImpl::retailerName() const {
    auto n = get("retailer_name");
    if (n && *n == "generic") return std::string(ApplicationValues::DEFAULT_SKIN);
    return n;
}

std::string ApplicationPropertiesImpl::skinName() const { return retailerName().value_or(""); }

bool ApplicationPropertiesImpl::useDefaultSkin() const { return skinName() == ApplicationValues::DEFAULT_SKIN; }

const ::util::system::Platform& ApplicationPropertiesImpl::platform() const {
    // A phone's native side (an emulated device on a desktop) names the
    // platform the application runs on; a desktop is the build's own.
    auto runtime = platform::NativeRuntime::installed();
    if (runtime && runtime->isPhone()) return ::util::system::Platform::fromVersion(runtime->osVersion());
    return ::util::system::Platform::current();
}

std::string ApplicationPropertiesImpl::platformForServer() {
    // Computed once and kept; changeMode resets it because the name depends on isBYOD().
    if (!platformForServer_) {
        bool ios = platform() == ::util::system::Platform::IOS;
        if (isBYOD()) platformForServer_ = ios ? ApplicationValues::PLATFORM_BYOD_IOS : ApplicationValues::PLATFORM_BYOD_ANDROID;
        else platformForServer_ = ios ? ApplicationValues::PLATFORM_MOBILE_IOS : ApplicationValues::PLATFORM_MOBILE_ANDROID;
    }
    return *platformForServer_;
}

const common::data::SoftwareVersion& ApplicationPropertiesImpl::softwareVersion() const {
    // The parsed version is kept in version_, so the returned reference stays valid after the
    // call. When neither source parses, the version is 0.0.0.
    if (!version_) {
        // A folder without a descriptor runs the build's own version.
        auto parsed = common::data::SoftwareVersion::parse(common::util::app::AppUtil::getAppVersion());
        if (!parsed) parsed = common::data::SoftwareVersion::parse(mobile::startup::ApplicationDescriptor::version());
        version_ = parsed ? *parsed : common::data::SoftwareVersion("0.0.0");
    }
    return *version_;
}

std::string ApplicationPropertiesImpl::getSoftwareVersionInclCompilationDate() const {
    return "Ver. " + softwareVersion().toString() + "." + BRISOLA_REVISION + " (" + compilationStamp() + ")";
}

std::optional<std::string> ApplicationPropertiesImpl::upgradeUri() const {
    return get(platform() == ::util::system::Platform::IOS ? "upgrade_uri_ios" : "upgrade_uri_android");
}

std::int32_t ApplicationPropertiesImpl::headOfficeUserGroupId() const { return integer("user_group_id", 0); }

std::int32_t ApplicationPropertiesImpl::userGroupId() const {
    // An assigned store's group takes precedence; without a store, or without that column in its
    // table, the configured group applies.
    if (store_) {
        if (const auto* c = store_->tableInfo().find("userGroupRemoteId")) return c->read(*store_).toInt();
    }
    return headOfficeUserGroupId();
}

bool ApplicationPropertiesImpl::analyticsEnabled() const {
    auto v = get("analytics_enabled");
    // A stored choice wins whatever it says: "false" here beats a default of "true". The fixed
    // default counts only while no choice is stored.
    if (v) return *v == "true";
    return isTrue(get("analytics_default_enabled"));
}

void ApplicationPropertiesImpl::setAnalyticsEnabled(bool enabled) {
    set("analytics_enabled", enabled ? "true" : "false");
}

void ApplicationPropertiesImpl::changeLanguage(std::int32_t languageId) {
    set("language_id", std::to_string(languageId));
}

void ApplicationPropertiesImpl::setRetailer(std::int32_t userGroupRemoteId, std::int32_t languageId, Done onComplete) {
    // Before load() the failure is reported within the call itself; otherwise the callback waits
    // for a write to finish.
    if (!loaded_) {
        if (onComplete) onComplete(false);
        return;
    }
    // Kept so that a failed write leaves the run without a retailer, as before.
    retailerBefore_ = {dynamic_.get("user_group_id"), dynamic_.get("language_id")};
    set("user_group_id", std::to_string(userGroupRemoteId), false);
    set("language_id", std::to_string(languageId), false);
    retailerCallback_ = std::move(onComplete);
    // If a write is already running this only marks another as due, and the callback then gets the
    // result of the later write.
    save();
}

// A key that had no value is removed, not stored as empty: an empty language_id would read as 0
// instead of -1. Only the values in memory change; no save is started.
void ApplicationPropertiesImpl::restoreRetailerBefore() {
    const std::pair<const char*, const std::optional<std::string>&> values[] = {
        {"user_group_id", retailerBefore_.first}, {"language_id", retailerBefore_.second}};
    for (const auto& [key, value] : values) {
        if (value) dynamic_.set(key, *value);
        else dynamic_.remove(key);
    }
}

// --- modes ---------------------------------------------------------------------

std::string ApplicationPropertiesImpl::mode() const {
    return get("app_mode").value_or(ApplicationValues::MODE_STANDARD);
}

bool ApplicationPropertiesImpl::isBYOD() const { return mode() == ApplicationValues::MODE_BYOD_KIOSK; }
bool ApplicationPropertiesImpl::isOnline() const { return mode() == ApplicationValues::MODE_STANDARD; }

bool ApplicationPropertiesImpl::wasModeChanged() const { return (integer("app_mode_change_flags", 0) & 1) != 0; }
// Bit 1 says the mode was changed and bit 2 that the user did it. Both are needed here, so 3 gives
// true and 1 gives false.
bool ApplicationPropertiesImpl::wasModeChangedByUser() const {
    return (integer("app_mode_change_flags", 0) & 3) == 3;
}

void ApplicationPropertiesImpl::clearModeChangedFlags() {
    if (wasModeChanged()) set("app_mode_change_flags", "0");
}

// The new mode and its flags go out in one write. From the standard mode, a user's switch to the
// kiosk mode stores flags "3"; switching back before they are cleared stores "0".
void ApplicationPropertiesImpl::changeMode(const std::string& newMode, bool isUserChanged) {
    if (mode() == newMode) return;
    set("app_mode", newMode, false);
    // A change on top of an uncleared one counts as going back, so the module mapping is valid
    // again and no change remains to be reported.
    if (wasModeChanged()) {
        moduleMappingInvalid_ = false;
        set("app_mode_change_flags", "0");
    } else {
        moduleMappingInvalid_ = true;
        set("app_mode_change_flags", isUserChanged ? "3" : "1");
    }
    platformForServer_.reset();
}

bool ApplicationPropertiesImpl::brisolaAirUnder(bool allowMobile, bool allowByod, bool allowTransfers) const {
    if (get("retailer_name") == std::optional<std::string>("prewick_photo_lab")) return true;
    // Transfers must be the sole permission: (false, false, true) gives true, (true, false, true)
    // gives false.
    return allowTransfers && !allowByod && !allowMobile;
}

bool ApplicationPropertiesImpl::isBrisolaAir() const {
    return brisolaAirUnder(allowMobile_, allowByod_, allowTransfers_);
}

void ApplicationPropertiesImpl::updateModeSettings(bool allowMobile, bool allowByod, bool allowTransfers) {
    // Has to run before the fields below are overwritten, as it records the state under the old
    // permissions. It is skipped while those allowed nothing, so the first real settings do not
    // count as a change from an earlier state.
    if (permissionsHeld_) wasBrisolaAir_ = isBrisolaAir();
    allowMobile_ = allowMobile;
    allowByod_ = allowByod;
    allowTransfers_ = allowTransfers;
    permissionsHeld_ = allowMobile || allowByod || allowTransfers;
}

// --- runtime -------------------------------------------------------------------

bool ApplicationPropertiesImpl::isDebugger() const { return ::platform::Capabilities::isDebugger(); }

std::filesystem::path ApplicationPropertiesImpl::storageDirectory() const {
    return storageFolder_ ? *storageFolder_ : ::platform::Folders::storage();
}

// Has to precede load() for the dynamic file to be read from this folder, since dynamicFile() asks
// storageDirectory() on each use.
void ApplicationPropertiesImpl::enableDataMode(const std::filesystem::path& folder) {
    dataMode_ = true;
    storageFolder_ = folder;
    mobile::util::log::DataModeLog::init(folder);
}

}  // namespace mobile::service::local
