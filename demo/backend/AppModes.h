#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/DataVersions.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// Which ways of working the demo retailer allows: ordering from the phone
// ("mobile"), ordering for a store's kiosk ("in-store") and sending photos
// to a kiosk ("transfers"). Without the option the data's own settings hold.
struct AppModes {
    bool mobile = false;
    bool inStore = false;
    bool transfers = false;

    // "mobile,in-store": any of the three names, comma-separated, each at
    // most once; none for anything else (an empty list, an unknown name).
    static std::optional<AppModes> parse(const std::string& list);
};

// How far apart the versions of the app settings are that applyAppModes
// gives each set of modes, so the admin call's raises stay within a set's.
inline constexpr long long kModesVersionStep = 1000;

// Replaces the retailer's app settings ("getAppSettings") in the stock data;
// modes other than the data's get a version of their own for
// "APP_SETTINGS_MOBILE" (the data's plus a step per set of modes).
void applyAppModes(nlohmann::json& stock, const AppModes& modes);
// The app settings the stock data holds (none allowed without them).
AppModes appModesOf(const nlohmann::json& stock);

// The ways of working as served now: the admin call "/admin/app-modes/LIST"
// changes them while the backend runs (and raises "APP_SETTINGS_MOBILE", so
// that the next update check reports them). Read and written from the
// server's threads.
class LiveAppModes {
public:
    explicit LiveAppModes(AppModes modes) : modes_(modes) {}
    AppModes get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return modes_;
    }
    void set(const AppModes& modes) {
        std::lock_guard<std::mutex> lock(mutex_);
        modes_ = modes;
    }

private:
    mutable std::mutex mutex_;
    AppModes modes_;
};

// Serves "getAppSettings" from the live settings with the data version of
// "APP_SETTINGS_MOBILE", for the retailer's user group.
void addAppSettingsMethod(AmfGateway& gateway, const RetailerConfig& config, DataVersions& versions,
                          std::shared_ptr<LiveAppModes> modes);

// Gives the general settings ("getStoreInfo") a guest data-capture form
// (first name, last name and e-mail, mandatory), so that the in-store login
// offers the guest road.
void applyGuestDataCapture(nlohmann::json& stock);

// Lets the general settings ("getStoreInfo") offer the log-in with Facebook
// ("login_by_facebook"), so that the login shows its Facebook button.
void applyFacebookLogin(nlohmann::json& stock);

}  // namespace demo::backend
