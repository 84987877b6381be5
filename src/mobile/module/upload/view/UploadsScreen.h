#pragma once

#include <memory>
#include <vector>

#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/OptionViews.h"
#include "platform/core/Signal.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::upload {

// The names of the uploads menu's three actions, handed to the uploads flow.
struct UploadsControllerAction {
    static constexpr const char* UPLOAD_TO_ACCOUNT = "uploadToAccount";
    static constexpr const char* ONLINE_UPLOADS = "onlineUploads";
    static constexpr const char* ORDER_UPLOADS = "orderUploads";
};

// The screen a flow pushes as "UploadsController" (an edition may put
// another menu in its place).
class UploadsController {
public:
    virtual ~UploadsController() = default;
};

// The uploads menu's layout: one row per action, each carrying its action
// name as its data.
class UploadsContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<ui::OptionView> uploadButton;
    std::shared_ptr<ui::OptionView> onlineUploadsButton;
    std::shared_ptr<ui::OptionView> orderUploadsButton;
};

// The uploads menu ("uploadScreen"): upload photos into an online album,
// the uploads into the account, the uploads of the order. A tapped row asks
// the flow to continue with its action's name.
class UploadsControllerImpl : public ui::NavScreenController, public UploadsController {
public:
    BRISOLA_NAV_CLASS(UploadsController, NavScreenController)
    static constexpr const char* UPLOAD_TO_ACCOUNT = UploadsControllerAction::UPLOAD_TO_ACCOUNT;
    static constexpr const char* ONLINE_UPLOADS = UploadsControllerAction::ONLINE_UPLOADS;
    static constexpr const char* ORDER_UPLOADS = UploadsControllerAction::ORDER_UPLOADS;

    using NavScreenController::NavScreenController;
    const std::shared_ptr<UploadsContent>& content() const { return content_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("uploadScreen"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override { clicks_.clear(); }

private:
    std::shared_ptr<UploadsContent> content_;
    std::vector<platform::ScopedConnection> clicks_;
};

void defineUploadsViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::upload
