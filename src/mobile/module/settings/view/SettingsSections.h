#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/ui/NavScreenController.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace ui::controls {
class BaseControl;
}
namespace mobile::ui::controls {
class Button;
}
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::settings {

class SettingSwitchView;

// The data-update section's view: the no-updates panel, the title over the
// button (tablet only) and the button asking for every update.
class DataUpdateContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::ViewContainer> noUpdatesPanel;
    std::shared_ptr<::ui::view::TextView> updateTitleView;
    std::shared_ptr<::ui::controls::BaseControl> allUpdatesButton;
};

// The data-update section (title "dataUpdatesScreen" on a phone). With
// stock entities out of date it offers "allAvailableUpdates" (a tap asks
// for them all: "updateAllRequested"); without, it tells that nothing is
// to update and, each time it becomes the active screen, asks the update
// monitor for a check, showing the button when the check finds updates.
// A failed check leaves the section as it was.
class DataUpdateController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(DataUpdateController, NavScreenController)
    explicit DataUpdateController(platform::Injector& injector) : NavScreenController(injector) {}

    std::optional<std::string> titleLocale() const override { return std::string("dataUpdatesScreen"); }
    const std::shared_ptr<DataUpdateContent>& updateContent() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override { tap_.disconnect(); }

private:
    bool hasEntitiesToUpdate();
    void updateScreen();

    std::shared_ptr<DataUpdateContent> content_;
    platform::ScopedConnection tap_;
};

// The upload settings' view: the two switch rows.
class UploadsSettingsContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<SettingSwitchView> useMobileDataSettingView;
    std::shared_ptr<SettingSwitchView> uploadAllowPauseSettingView;
};

// The upload settings (title "uploadsSettingsScreen" on a phone): the
// switches "uploadUseMobileData" and "uploadAllowPause" of the user's
// settings, read leniently when the section is made ("true", "TRUE" and
// "1" are on) and saved when it is disabled, each only when it differs
// from what was read: a switch turned and turned back saves nothing.
class UploadsSettingsController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(UploadsSettingsController, NavScreenController)
    explicit UploadsSettingsController(platform::Injector& injector) : NavScreenController(injector) {}

    std::optional<std::string> titleLocale() const override { return std::string("uploadsSettingsScreen"); }
    const std::shared_ptr<UploadsSettingsContent>& uploadsContent() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;
    void disableController() override;

private:
    std::shared_ptr<UploadsSettingsContent> content_;
    bool useMobileData_ = false;
    bool allowPause_ = false;
};

// The clear-cache section's view (tablets).
class ClearCacheContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> clearTitleView;
    std::shared_ptr<::ui::view::TextView> clearMessageView;
    std::shared_ptr<mobile::ui::controls::Button> clearButton;
};

// The clear-cache section (tablets): its title names the cache's size;
// while a product is being made or edited (the cache locked, read once when
// the view is made) it says so and offers nothing, else it asks whether to
// clear and its button hands "doClearCache" to the settings flow.
class ClearCacheController : public ui::NavScreenController, public controller::navDef::IClearCacheScreen {
public:
    BRISOLA_NAV_CLASS(ClearCacheController, NavScreenController)
    static constexpr const char* DO_CLEAR_CACHE = "doClearCache";
    explicit ClearCacheController(platform::Injector& injector) : NavScreenController(injector) {}

    void updateClearCacheTitle() override;
    const std::shared_ptr<ClearCacheContent>& clearContent() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;

private:
    std::shared_ptr<ClearCacheContent> content_;
    platform::ScopedConnection tap_;
};

// The reset section's view (tablets): the question and its button.
class ResetContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<mobile::ui::controls::Button> resetButton;
};

// The reset section (tablets): its text is the question; its button hands
// "doResetData" to the settings flow, which resets without asking again.
class ResetController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(ResetController, NavScreenController)
    static constexpr const char* DO_RESET_DATA = "doResetData";
    explicit ResetController(platform::Injector& injector) : NavScreenController(injector) {}

    const std::shared_ptr<ResetContent>& resetContent() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;

private:
    std::shared_ptr<ResetContent> content_;
    platform::ScopedConnection tap_;
};

// Registers the sections' views with the inflater's classes (once per run).
void defineSettingsSectionViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::settings
