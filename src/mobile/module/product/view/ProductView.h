#pragma once

#include <memory>

#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/model/domain/IAdditionalObj.h"
#include "platform/core/Signal.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::model::transient {
class IProductPriceBreakLksWithContent;
class ProductPriceBreaksLks;
class ProductAdditionalObjLks;
}  // namespace mobile::model::transient
namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

// A priced item of a list (products, paper types): picture, title,
// description, price line and sale price (layout "BaseProductView"). With
// `hideZeroPrice` an item priced below 0.0001 shows no price at all; a
// discounted item strikes its price through (state "discounted") beside
// the sale price.
class BaseProductView : public module::ui::UIItemView {
public:
    BaseProductView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style, bool hideZeroPrice)
        : UIItemView(std::move(layout), std::move(style), true), hideZeroPrice_(hideZeroPrice) {}

    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> priceView;
    std::shared_ptr<::ui::view::TextView> salePriceView;
    std::shared_ptr<::ui::view::ImageView> imageView;

protected:
    // Shows the entry's texts, price line and picture; with an additional
    // object (a style or cover) its title and picture instead and no
    // description. No entry empties the row. `pictureOf` replaces the
    // entry's own picture object when given; a picture the list kept for
    // the item (`cached`) is shown instead of loading it again, and a
    // `cropRatio` above 0 crops a loaded picture to that width / height.
    void showEntry(const std::shared_ptr<model::transient::IProductPriceBreakLksWithContent>& entry,
                   const model::domain::IAdditionalObj* additionalObj = nullptr,
                   const model::domain::IDomainObjectWithImageInfo* pictureOf = nullptr,
                   const ::util::memory::ICacheEntryPtr& cached = nullptr, double cropRatio = 0);
    void showEmpty();

public:
    // The picture shown, kept by the list for the item it was drawn for.
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

protected:
    // True while the row shows a picture of its item (not an empty row).
    bool showsPicture_ = false;

private:
    bool hideZeroPrice_;
};

// The product row of every product list: a priced product, or a
// personalised product with one of its styles (the style's title and
// picture). Before it draws a newly bound item it tells `productChanged`,
// so its list can apply promotions and have the product populated first.
class ProductView : public BaseProductView {
public:
    ProductView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : BaseProductView(std::move(layout), std::move(style), false) {}

    std::shared_ptr<model::transient::ProductPriceBreaksLks> productPriceBreaksLks;
    std::shared_ptr<model::transient::ProductAdditionalObjLks> productAdditionalObjLks;

    platform::Signal<ProductView&>& productChanged() { return productChanged_; }
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    // Draws a personalised row again once its product has been populated.
    void updateAfterProductPopulated(const ::util::memory::ICacheEntryPtr& cachedContent);
    void refresh() override;
    bool needsRefresh() const { return needsRefresh_; }

private:
    void drawPersonalised(const ::util::memory::ICacheEntryPtr& cached);
    bool needsRefresh_ = false;
    platform::Signal<ProductView&> productChanged_;
};

void defineProductViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
