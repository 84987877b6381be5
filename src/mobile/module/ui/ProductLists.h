#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterItem.h"
#include "ui/view/AdapterView.h"

// The product catalogue's lists as screens of other modules hold them (the
// home screen's search results and best-seller strip): the catalogue's
// module binds both, a new one per injection.
namespace mobile::module::ui {

// A list of priced products filtered by keywords through its own adapter;
// a tapped row is told as a ProductPriceBreaksLks or, for a style row, a
// ProductAdditionalObjLks.
class IProductListManager {
public:
    using Products = std::shared_ptr<const std::vector<model::transient::ProductPriceBreaksLksPtr>>;
    virtual ~IProductListManager() = default;
    virtual bool isInited() const = 0;
    // Once, with the catalogue's product rows; no list yet is allowed.
    virtual void initWithProductRows(Products products) = 0;
    virtual void updateProducts(Products products) = 0;
    virtual void filterByKeywords(std::vector<std::string> keywords, int scrollPosition = -1) = 0;
    virtual const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter() const = 0;
    virtual platform::Signal<const ::ui::view::AdapterItem&>& productSelected() = 0;
    virtual void disable() = 0;
    virtual void dispose() = 0;
};

// The best-seller strip placed as the header of a grid, with the slide show.
class IBestSellersController {
public:
    virtual ~IBestSellersController() = default;
    virtual void init(const std::shared_ptr<::ui::view::AdapterView>& container, const ::ui::view::ViewPtr& slideShow) = 0;
    // -1 while there is no strip.
    virtual int scrollPosition() const = 0;
    virtual void restoreScrollPostion(int initialPosition) = 0;
    virtual platform::Signal<const ::ui::view::AdapterItem&>& productSelected() = 0;
    virtual void disable() = 0;
    virtual void dispose() = 0;
};

}  // namespace mobile::module::ui
