#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/ui/MultiSectionController.h"
#include "mobile/module/ui/ScreenContentViews.h"
#include "platform/core/Signal.h"

namespace common::data {
class SoftwareVersion;
}
namespace util::system {
class Platform;
}
namespace ui::view {
class TextView;
}
namespace mobile::ui::controls {
class Button;
}
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::module::ui {
class OptionView;
}

namespace mobile::module::settings {

// The settings screen's view: the section menu (and, on tablets, the
// section container) with the version line, the clear-cache entry and the
// close button; a layout may lack any of the three.
class SettingsContent : public ui::MultiSectionContent {
public:
    using MultiSectionContent::MultiSectionContent;
    std::shared_ptr<::ui::view::TextView> versionView;
    std::shared_ptr<ui::OptionView> clearCache;
    std::shared_ptr<mobile::ui::controls::Button> closeButton;
};

// The settings screen (title "menuSettings"): a menu of eight sections, the
// social accounts' hidden while none is active. On a phone the menu fills
// the screen above the version line ("v. 7.9.1 (Android)"); on a tablet it
// is a dialogue bringing its own title and close button, the chosen section
// beside the menu. The menu's choices go to the settings flow; the
// clear-cache entry names the cache's size, refreshed by the flow after
// clearing.
class SettingsController : public ui::MultiSectionController, public controller::navDef::ISettingsScreen {
public:
    BRISOLA_NAV_CLASS(SettingsController, MultiSectionController)
    static constexpr const char* APPLICATION_UPDATE = "appUpdates";
    static constexpr const char* DATA_UPDATE = "dataUpdates";
    static constexpr const char* IMAGE_UPLOADS = "uploads";
    static constexpr const char* ONLINE_ACCOUNTS = "socialAccounts";
    static constexpr const char* CLEAR_CACHE = "clearCache";
    static constexpr const char* RESET = "reset";
    static constexpr const char* TERMS_CONDITIONS = "termsConditions";
    static constexpr const char* PRIVACY_POLICY = "privacyPolicy";

    explicit SettingsController(platform::Injector& injector);

    std::optional<std::string> titleLocale() const override { return std::string("menuSettings"); }
    std::optional<std::string> alertTitleLocale() const override { return std::nullopt; }
    std::optional<std::string> alertCloseLocale() const override { return std::nullopt; }
    void updateClearCacheLabel() override;

    // "v. " + the version + " (" + the platform's name + ")".
    static std::string versionText(const common::data::SoftwareVersion& version, const ::util::system::Platform& platform);

protected:
    std::shared_ptr<ui::MultiSectionContent> createMultiSectionContent() override;

private:
    void hideSocialAccountsWhenNoneIsActive();

    std::weak_ptr<SettingsContent> content_;
    platform::ScopedConnection close_;
};

// Registers the settings views with the inflater's class registry.
void defineSettingsViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::settings
