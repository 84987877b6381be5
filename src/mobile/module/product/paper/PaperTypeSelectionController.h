#pragma once

#include <memory>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/transient/PaperTypeEntries.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/view/GridView.h"
#include "ui/view/LinearContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

// A paper type of the grid: the product row's layout with zero prices
// hidden; its first description is the title, its second the description,
// its flat price the price (never discounted).
class PaperTypeView : public BaseProductView {
public:
    PaperTypeView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : BaseProductView(std::move(layout), std::move(style), true) {}
    model::transient::PaperTypePriceBreakLksPtr paperType;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The layout of the paper-type screen: a heading over `paperTypesList`.
class PaperTypeSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> paperTypesList;
};

// The paper types one product offers, in the entry's order; a tap continues
// the flow with that PaperTypePriceBreakLks. With back navigation disabled
// before the view is built, neither the back button (hidden) nor the back
// key leaves the screen.
class PaperTypeSelectionController : public ui::NavScreenController,
                                     public ::mobile::controller::navDef::IPaperTypeSelectionScreen {
public:
    BRISOLA_NAV_CLASS(PaperTypeSelectionController, NavScreenController)
    explicit PaperTypeSelectionController(platform::Injector& injector);

    void setProductLks(const model::transient::ProductPriceBreaksLksPtr& productLks) override { productLks_ = productLks; }
    void disableBackNavigation() override { backDisabled_ = true; }
    bool isBackNavigationDisabled() const { return backDisabled_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& paperTypesAdapter() const { return adapter_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("paperTypeTitle"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    model::transient::ProductPriceBreaksLksPtr productLks_;
    bool backDisabled_ = false;
    platform::ScopedConnection clicks_;
};

void definePaperTypeViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
