/*
 * Fills the rows of priced lists and registers the product module's view classes. Binding an item
 * stores its price-breaks entry, tells the listeners, and then chooses between a style's row, a
 * plain product and a personalised product. A personalised product that is not populated yet
 * leaves the row empty with needsRefresh_ set; refresh() or updateAfterProductPopulated() draws it
 * later. These paths end in showEntry() or showEmpty(), which also keep showsPicture_ in step with
 * the picture, the flag that decides what the list may cache.
 */
#include "mobile/module/product/view/ProductView.h"

#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/product/additional/AdditionalObjSelectionController.h"
#include "mobile/module/product/design/DesignSelectionController.h"
#include "mobile/module/product/view/fairy/FairyStyleController.h"
#include "mobile/module/product/bestsellers/BestSellersController.h"
#include "mobile/module/product/paper/PaperTypeSelectionController.h"
#include "mobile/module/product/prices/PricesTableController.h"
#include "mobile/module/product/prices/ProductPriceBreakAdapter.h"
#include "mobile/module/product/prints/PrintsSelectionController.h"
#include "mobile/module/product/quantity/PriceBreaksQuantityController.h"
#include "mobile/module/product/selection/ProductSelectionController.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "ui/display/CachedImage.h"
#include "ui/view/ImageSource.h"

namespace mobile::module::product {

using model::transient::ProductAdditionalObjLks;
using model::transient::ProductPriceBreaksLks;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

namespace {
constexpr const char* DISCOUNTED = "discounted";
constexpr const char* PERSONALISED = "L";

// A plain text, in place of the key a recycled row's view may follow.
void showPlain(::ui::view::TextView& view, const std::string& text) {
    view.setLocalizable({});
    view.setText(text);
}
}  // namespace

// Child views may be null here as in showEntry(), so a layout can leave some out. Price state and
// sale price are reset too, or a recycled row would keep the discount look of its last item.
void BaseProductView::showEmpty() {
    showsPicture_ = false;
    for (const auto& view : {titleView, descriptionView, priceView, salePriceView})
        if (view) showPlain(*view, "");
    if (priceView) priceView->setState("");
    if (salePriceView) salePriceView->setVisible(false);
    if (imageView) imageView->load("");
}

void BaseProductView::showEntry(const std::shared_ptr<model::transient::IProductPriceBreakLksWithContent>& entry,
                                const model::domain::IAdditionalObj* additionalObj,
                                const model::domain::IDomainObjectWithImageInfo* pictureOf,
                                const ::util::memory::ICacheEntryPtr& cached, double cropRatio) {
    if (!entry) return showEmpty();
    auto texts = ::ui::view::TextView::localeResolver();
    // A named local, because `settings` may refer to it until the end of the method.
    const util::GeneralSettingResolver fallback;
    const util::GeneralSettingResolver& settings = generalSettingResolver ? *generalSettingResolver : fallback;
    // The texts are given by their keys, so that a row on the screen when
    // the customer chooses another language reads it too.
    if (titleView) {
        if (additionalObj) titleView->setLocale(additionalObj->getBrisolaIdTitle(), {}, additionalObj->getTitle());
        else titleView->setLocale(entry->getBrisolaIdTitle(), {}, entry->getTitle());
    }
    if (descriptionView) {
        if (additionalObj) showPlain(*descriptionView, "");
        else descriptionView->setLocale(entry->getBrisolaIdDescription(), {}, entry->getDescription());
    }
    // One quantity serves both the discount test and the sale price shown: the largest possible
    // when the lowest price is wanted, otherwise a single item.
    const int32_t qty = settings.showLowestPrice ? INT32_MAX : 1;
    // Without a locale resolver, or when priceLine() gives nothing, the row counts as not
    // discounted, so the sale price is hidden along with the price.
    const auto line = texts ? priceLine(*entry, hideZeroPrice_, settings) : std::nullopt;
    const bool discounted = line && entry->getPricePerItem(qty) != entry->getSalePricePerItem(qty);
    if (priceView) {
        if (line) priceView->setLocale(line->key, {::ui::localization::LocaleParam(line->price)});
        else showPlain(*priceView, " ");
        priceView->setState(discounted ? DISCOUNTED : "");
    }
    if (salePriceView) {
        salePriceView->setVisible(discounted);
        salePriceView->setText(discounted ? settings.getDisplayPrice(entry->getSalePricePerItem(qty)) : "");
    }
    showsPicture_ = true;
    if (!imageView) return;
    // A cached picture wins over `pictureOf` and is shown as it is, without the crop below. Cached
    // content of another type fails the cast, and the picture is loaded as usual.
    if (auto image = std::dynamic_pointer_cast<::ui::display::CachedImage>(cached)) return imageView->setImage(image);
    // The explicit picture goes first, then the style's, and the entry's own comes last.
    const model::domain::IDomainObjectWithImageInfo* picture =
        pictureOf ? pictureOf : additionalObj ? additionalObj : entry->getContentLoading();
    auto source = master && picture ? master->getSource(*picture) : nullptr;
    if (!source) {
        // A recycled row must not keep the picture of the item it showed before.
        showsPicture_ = false;
        return imageView->load("");
    }
    // Every request gets a source of its own; the shared error source is never cropped.
    if (cropRatio > 0 && source != ::ui::view::ImageSource::ErrorSource()) source->setCropRatio(cropRatio);
    imageView->loadSource(source, true);
}

::util::memory::ICacheEntryPtr BaseProductView::getContentForCaching() {
    // An emptied row, or one whose picture had no source, gives null, so no blank picture is kept
    // for the item.
    return showsPicture_ && imageView ? imageView->getCachedImage() : nullptr;
}

namespace {
// Prints show their picture in the print's own proportions.
double cropRatioOf(const model::domain::Product& product) {
    // 0 tells showEntry() not to crop, and is also the answer when a side is missing, which avoids
    // dividing by zero. A print 40 wide and 20 high gives 2.
    return product.maincatCode == "D" && product.width > 0 && product.height > 0 ? product.width / product.height : 0;
}
}  // namespace

void ProductView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    needsRefresh_ = false;
    productAdditionalObjLks = item.as<ProductAdditionalObjLks>();
    // A styled item carries its price breaks inside; otherwise the item itself is tried. If
    // neither type fits, the entry stays null and the row ends up empty.
    productPriceBreaksLks = productAdditionalObjLks
                                ? std::dynamic_pointer_cast<ProductPriceBreaksLks>(productAdditionalObjLks->productPriceBreaksLks)
                                : item.as<ProductPriceBreaksLks>();
    // Sent after both fields are set, so listeners can read the new item, and before the
    // isPopulated() check below, so a product populated during the signal is drawn at once.
    productChanged_.emit(*this);
    if (productAdditionalObjLks)
        return showEntry(productPriceBreaksLks, productAdditionalObjLks->additionalObj.get(), nullptr, cachedContent);
    const auto product = productPriceBreaksLks ? productPriceBreaksLks->getProduct() : nullptr;
    if (!product) return showEntry(productPriceBreaksLks, nullptr, nullptr, cachedContent);
    if (product->maincatCode != PERSONALISED)
        return showEntry(productPriceBreaksLks, nullptr, nullptr, cachedContent, cropRatioOf(*product));
    if (!product->isPopulated()) {
        needsRefresh_ = true;
        return showEmpty();
    }
    drawPersonalised(cachedContent);
}

// Does not check that the product is populated; the caller vouches for that. Clearing the flag
// keeps a later refresh() from drawing the row a second time.
void ProductView::updateAfterProductPopulated(const ::util::memory::ICacheEntryPtr& cachedContent) {
    needsRefresh_ = false;
    drawPersonalised(cachedContent);
}

// Works just for a row left waiting by update(). While the product is still unpopulated the flag
// stays set, so a later call can try again.
void ProductView::refresh() {
    if (!needsRefresh_ || !productPriceBreaksLks || !productPriceBreaksLks->getProduct() ||
        !productPriceBreaksLks->getProduct()->isPopulated())
        return;
    needsRefresh_ = false;
    drawPersonalised(nullptr);
}

// A single style lends the row its title and picture, and the description is left blank. With
// several styles, the product keeps its own texts.
void ProductView::drawPersonalised(const ::util::memory::ICacheEntryPtr& cached) {
    if (!productPriceBreaksLks || !productPriceBreaksLks->getProduct()) return showEmpty();
    const auto& styles = productPriceBreaksLks->getProduct()->getAdditionalObjs();
    if (styles && styles->size() == 1) return showEntry(productPriceBreaksLks, styles->front().get(), nullptr, cached);
    // Its own texts, with the first style's picture (none without styles).
    const model::domain::IAdditionalObj* first = styles && !styles->empty() ? styles->front().get() : nullptr;
    showEntry(productPriceBreaksLks, nullptr, first, first ? cached : nullptr);
    // Given no picture object, showEntry() falls back to the entry's own picture, so a product
    // without styles has to have it removed afterwards. The flag goes down with it so that the
    // picture is not cached.
    if (!first && imageView) {
        showsPicture_ = false;
        imageView->load("");
    }
}

// The static flag lets the first call through and makes later ones do nothing, even for a
// different registry. BaseProductView has to be defined before ProductView, whose definition takes
// its address.
void defineProductViews(ClassRegistry& registry) {
    static bool defined = false;
    if (defined) return;
    defined = true;
    const auto& row = registry.of<module::ui::UIItemView>();
    auto& base = registry.define<BaseProductView>("BaseProductView", &row, LayoutKind::Plain, {});
    base.property("titleView", mobile::ui::view::childProperty(&BaseProductView::titleView))
        .property("descriptionView", mobile::ui::view::childProperty(&BaseProductView::descriptionView))
        .property("priceView", mobile::ui::view::childProperty(&BaseProductView::priceView))
        .property("salePriceView", mobile::ui::view::childProperty(&BaseProductView::salePriceView))
        .property("imageView", mobile::ui::view::childProperty(&BaseProductView::imageView));
    registry.define<ProductView>("ProductView", &base, LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<ProductView>(l, s);
                                 });
    defineBestSellerViews(registry);
    definePaperTypeViews(registry);
    definePriceViews(registry);
    defineQuantityViews(registry);
    defineSelectionViews(registry);
    defineAdditionalObjViews(registry);
    defineDesignSelectionViews(registry);
    defineFairyViews(registry);
    definePrintsViews(registry);
}

}  // namespace mobile::module::product
