#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/product/list/ProductListManager.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/module/ui/ProductLists.h"
#include "mobile/ui/IDataSource.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterView.h"
#include "ui/view/LinearContainer.h"

namespace platform {
class Injector;
}
namespace mobile::model::dataSources {
class BestSellersSource;
}
namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

// A product of the best-seller strip: the product row on a smaller layout.
class BestSellerView : public ProductView {
public:
    using ProductView::ProductView;
};

// The strip's layout: `productsList`, and on tablets `slideShowContainer`.
// Each strip has a layout of its own, a copy of the inflated one (which every
// strip made from it shares): a strip that holds the slide show grows by the
// show's height, and the next strip starts from the layout's height again.
class BestSellersContent : public ::ui::view::LinearContainer {
public:
    BestSellersContent(const ::ui::layout::LinearLayoutPtr& layout, ::ui::style::StylePtr style)
        : LinearContainer(layout ? std::static_pointer_cast<::ui::layout::LinearLayout>(layout->clone()) : nullptr,
                          std::move(style)) {}
    std::shared_ptr<::ui::view::AdapterView> productsList;
    std::shared_ptr<::ui::view::ViewContainer> slideShowContainer;
};

// The home's best-seller strip, the header of its category grid: built on
// the first non-empty list of best sellers (the slide show, when given,
// stays the header until then, or moves into the strip where its layout
// has a place), updated in place by later lists, its scroll position
// restored at its first render; while one of the strip and the grid
// scrolls, the other does not.
class BestSellersController : public ui::IBestSellersController {
public:
    explicit BestSellersController(platform::Injector& injector);
    ~BestSellersController() override;

    void init(const std::shared_ptr<::ui::view::AdapterView>& container, const ::ui::view::ViewPtr& slideShow) override;
    // The strip's scroll position; -1 while there is no strip.
    int scrollPosition() const override;
    // Kept for the strip's first display; ignored once it is displayed.
    void restoreScrollPostion(int initialPosition) override;
    platform::Signal<const ::ui::view::AdapterItem&>& productSelected() override { return productsManager_->productSelected(); }
    void disable() override;
    void dispose() override;

    const std::shared_ptr<BestSellersContent>& strip() const { return strip_; }
    const std::shared_ptr<ProductListManager>& productsManager() const { return productsManager_; }

private:
    void update(const std::shared_ptr<const std::vector<model::transient::ProductPriceBreaksLksPtr>>& products);
    void stripRendered();
    void listenToContainer();
    static void arbitrate(::ui::view::AdapterView* moving, ::ui::view::AdapterView* other);

    std::shared_ptr<ProductListManager> productsManager_;
    std::shared_ptr<model::dataSources::BestSellersSource> bestSellers_;
    std::shared_ptr<mobile::ui::view::ViewInflater> inflater_;
    std::shared_ptr<BestSellersContent> strip_;
    std::weak_ptr<::ui::view::AdapterView> container_;
    ::ui::view::ViewPtr slideShow_;
    int initialScroll_ = 0;
    bool displayed_ = false;
    mobile::ui::LoadCallback loaded_;
    platform::ScopedConnection partialUpdates_;
    std::vector<platform::ScopedConnection> connections_;
};

void defineBestSellerViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
