#pragma once

#include <memory>
#include <vector>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/Signal.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui {
class ImageMaster;
}
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::service::cameraRoll {
class CameraRollService;
}

namespace mobile::module::payment {

// The confirmation's content (layout "ConfirmationScreen").
class ConfirmationScreen : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::ImageView> logo;
    std::shared_ptr<::ui::view::TextView> orderLabel;
    std::shared_ptr<::ui::view::TextView> barcode;
    std::shared_ptr<::ui::view::TextView> infoView;
    mobile::ui::controls::ButtonPtr continueShoppingButton;
    mobile::ui::controls::ButtonPtr captureButton;
};

// The last screen of an order: thanks, the order number ("yourOrderNumberIs";
// online the backend's order id, in the in-store mode the kiosk order
// number, then also as a Code 128 barcode), a note on paying at the store or
// not, and a button that saves the screen, without its two buttons, to the
// photo library (shown only where pictures can be saved; only a failed save
// is reported). Continue goes on with the flow (home).
class ConfirmationScreenController : public ui::NavScreenController, public controller::navDef::IConfirmationScreen {
public:
    BRISOLA_NAV_CLASS(ConfirmationScreenController, NavScreenController)
    explicit ConfirmationScreenController(platform::Injector& injector);

    void init(const model::transient::OrderPtr& order) override { order_ = order; }
    const std::shared_ptr<ConfirmationScreen>& content() const { return content_; }
    // The picture of the screen as the capture saves it.
    platform::BitmapDataPtr capture() const;

protected:
    // The header names the step the customer has reached, as every screen's does.
    std::optional<std::string> titleLocale() const override { return std::string("orderComplete"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;

private:
    void onCapture();

    model::transient::OrderPtr order_;
    std::shared_ptr<mobile::ui::ImageMaster> imageMaster_;
    std::shared_ptr<service::cameraRoll::CameraRollService> cameraRoll_;
    std::shared_ptr<ConfirmationScreen> content_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::ScopedConnection saved_;
};

void defineConfirmationViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::payment
