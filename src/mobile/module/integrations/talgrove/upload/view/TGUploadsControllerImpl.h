#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/upload/view/UploadsScreen.h"
#include "platform/core/Signal.h"
#include "ui/controls/BaseControl.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::integrations::talgrove {

// The edition's uploads menu (layout "TGUploadsContent"): two plain
// controls whose data is their action, rows on phones and round item
// buttons on tablets. The standard menu's third entry, the status of the
// order's uploads, is left out.
class TGUploadsContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    // "uploadToAccount": photos into an album of the account.
    std::shared_ptr<::ui::controls::BaseControl> uploadButton;
    // "onlineUploads": the status of the uploads into the account.
    std::shared_ptr<::ui::controls::BaseControl> onlineUploadsButton;
};

// The edition's uploads menu under the UploadsController key, a full
// screen titled "uploadScreen": while it is enabled, a tap on either entry
// hands the entry's action to the uploads flow, which asks a customer who
// is not logged in to log in first (the edition's login flow), loads the
// account's albums under "loadingAlbums" and opens the choice of the
// destination album or the status of the online uploads.
class TGUploadsControllerImpl : public ui::NavScreenController, public upload::UploadsController {
public:
    BRISOLA_NAV_CLASS(TGUploadsControllerImpl, NavScreenController)
    using NavScreenController::NavScreenController;

    const std::shared_ptr<TGUploadsContent>& content() const { return content_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("uploadScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override { clicks_.clear(); }

private:
    void chosen(::ui::controls::BaseControl* entry);

    std::shared_ptr<TGUploadsContent> content_;
    std::vector<platform::ScopedConnection> clicks_;
};

// Registers the edition's uploads menu with the inflater's classes.
void defineTGUploadsViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::integrations::talgrove
