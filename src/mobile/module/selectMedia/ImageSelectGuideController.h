#pragma once

#include <memory>

#include "mobile/module/selectMedia/ImageSelectionViews.h"
#include "mobile/ui/controller/ViewController.h"

namespace mobile::model {
class ShoppingCart;
}
namespace mobile::model::transient {
class CartItem;
class ICartItemPageBased;
}
namespace mobile::util {
class GeneralSettingResolver;
}

namespace mobile::module::selectMedia {

class ISelectMediaDestination;

// The selection guide (layout "ImageSelectGuide"): how many photos the
// product takes. A product of a fixed count says so once
// ("selectImageFixedPage"); a page-based one (the photo book) says how many
// photos are still wanted and, once there are enough, its pages and the
// price at the minimum page count; update() follows the selection.
class ImageSelectGuideController : public mobile::ui::controller::ViewController {
public:
    explicit ImageSelectGuideController(platform::Injector& injector);

    void init(std::shared_ptr<ISelectMediaDestination> destination) { destination_ = std::move(destination); }
    void update();
    const std::shared_ptr<ImageSelectGuide>& guide() const { return guide_; }

protected:
    ::ui::view::ViewPtr loadView() override;

private:
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<util::GeneralSettingResolver> prices_;
    std::shared_ptr<ISelectMediaDestination> destination_;
    std::shared_ptr<model::transient::CartItem> item_;
    model::transient::ICartItemPageBased* paged_ = nullptr;
    std::shared_ptr<ImageSelectGuide> guide_;
};

}  // namespace mobile::module::selectMedia
