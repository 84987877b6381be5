#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/selectAppMode/AppModeViews.h"
#include "mobile/module/ui/NavScreenController.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::module::selectAppMode {

// The choice between mobile ordering ("mode_standard", "printAnywhere") and
// in-store ordering ("mode_byod_kiosk", "printStore"), with the photo
// transfer to a kiosk where the retailer allows it; the only screen of
// AppModeSelectionProcess, which gets continueWithData(mode).
//
// - Choosing the other mode while the cart holds items (completed or saved
//   for later: the change deletes every saved cart row) first asks
//   "removeAllCartConfirmation" (Cancel, Yes); the current mode never asks.
// - When the stock of this run came from the local database, the screen
//   checks whether the retailer's mode settings are out of date (at once and
//   after each update check while it is active) and, if so, has the
//   synchroniser update them under the wait panel "validatingAppMode". The
//   outcome of an update it started clears the panel and, when both modes
//   are no longer allowed, makes InitialProcess current.
class AppModeSelectionController : public module::ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(AppModeSelectionController, NavScreenController)
    explicit AppModeSelectionController(platform::Injector& injector) : NavScreenController(injector) {}

    bool isCheckingModeSettings() const { return checking_; }

protected:
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void connect(const mobile::ui::controls::ButtonPtr& button, std::function<void()> action);
    void checkModeSettings();
    void modeSettingsUpdated();
    void choose(const std::string& mode);
    bool cartHoldsItems() const;

    std::shared_ptr<AppModeSelectionScreen> frame_;
    std::shared_ptr<AppModeSelection> content_;
    bool checking_ = false;
    std::vector<platform::ScopedConnection> clicks_;
    platform::Subscription headerLogo_;
};

}  // namespace mobile::module::selectAppMode
