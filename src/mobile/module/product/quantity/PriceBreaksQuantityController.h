#pragma once

#include <memory>

#include "mobile/module/product/prices/PricesTableController.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/NumStepper.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

// The quantity screen's layout.
class PriceBreaksQuantity : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> quantityHeading;
    std::shared_ptr<mobile::ui::controls::NumStepper> quantityStepper;
    std::shared_ptr<::ui::view::TextView> quantityTotal;
    std::shared_ptr<::ui::view::ViewContainer> tableContainer;
    mobile::ui::controls::ButtonPtr continueButton;
};

// How many of a new product to order, beside its price table: the stepper
// (at least 1) sets the current cart item's initial quantity at each step;
// for prints it shows the total of prints (photos x quantity). Continue
// goes on with no data.
class PriceBreaksQuantityController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(PriceBreaksQuantityController, NavScreenController)
    explicit PriceBreaksQuantityController(platform::Injector& injector);

    const std::shared_ptr<PriceBreaksQuantity>& content() const { return content_; }
    const std::shared_ptr<PricesTableController>& pricesTable() const { return table_; }

protected:
    // "quantityPriceBreakScreenTitle" naming the item's first product.
    std::optional<std::string> title() const override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;

private:
    void showTotal();
    std::shared_ptr<PriceBreaksQuantity> content_;
    std::shared_ptr<PricesTableController> table_;
    std::vector<platform::ScopedConnection> enabled_;
};

void defineQuantityViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
