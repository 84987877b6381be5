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

namespace mobile::module::product {

using model::transient::ProductAdditionalObjLks;
using model::transient::ProductPriceBreaksLks;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

namespace {
constexpr const char* DISCOUNTED = "discounted";
constexpr const char* PERSONALISED = "L";
}  // namespace

void BaseProductView::showEmpty() {
    for (const auto& view : {titleView, descriptionView, priceView, salePriceView})
        if (view) view->setText("");
    if (priceView) priceView->setState("");
    if (salePriceView) salePriceView->setVisible(false);
    if (imageView) imageView->load("");
}

void BaseProductView::showEntry(const std::shared_ptr<model::transient::IProductPriceBreakLksWithContent>& entry,
                                const model::domain::IAdditionalObj* additionalObj,
                                const model::domain::IDomainObjectWithImageInfo* pictureOf) {
    if (!entry) return showEmpty();
    auto texts = ::ui::view::TextView::localeResolver();
    const util::GeneralSettingResolver fallback;
    const util::GeneralSettingResolver& settings = generalSettingResolver ? *generalSettingResolver : fallback;
    auto localized = [&](const std::string& key, const std::string& text) {
        return texts ? texts->getLocalizedText(key, {}, text).value_or(text) : text;
    };
    if (titleView)
        titleView->setText(additionalObj ? localized(additionalObj->getBrisolaIdTitle(), additionalObj->getTitle())
                                         : localized(entry->getBrisolaIdTitle(), entry->getTitle()));
    if (descriptionView)
        descriptionView->setText(additionalObj ? "" : localized(entry->getBrisolaIdDescription(), entry->getDescription()));
    const int32_t qty = settings.showLowestPrice ? INT32_MAX : 1;
    const std::string line = texts ? priceLineText(*entry, hideZeroPrice_, settings, *texts) : "";
    const bool discounted = !line.empty() && entry->getPricePerItem(qty) != entry->getSalePricePerItem(qty);
    if (priceView) {
        priceView->setText(line.empty() ? " " : line);
        priceView->setState(discounted ? DISCOUNTED : "");
    }
    if (salePriceView) {
        salePriceView->setVisible(discounted);
        salePriceView->setText(discounted ? settings.getDisplayPrice(entry->getSalePricePerItem(qty)) : "");
    }
    const model::domain::IDomainObjectWithImageInfo* picture =
        pictureOf ? pictureOf : additionalObj ? additionalObj : entry->getContentLoading();
    if (imageView && master && picture)
        if (auto source = master->getSource(*picture)) imageView->loadSource(source, true);
}

void ProductView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    needsRefresh_ = false;
    productAdditionalObjLks = item.as<ProductAdditionalObjLks>();
    productPriceBreaksLks = productAdditionalObjLks
                                ? std::dynamic_pointer_cast<ProductPriceBreaksLks>(productAdditionalObjLks->productPriceBreaksLks)
                                : item.as<ProductPriceBreaksLks>();
    productChanged_.emit(*this);
    if (productAdditionalObjLks) return showEntry(productPriceBreaksLks, productAdditionalObjLks->additionalObj.get());
    const auto product = productPriceBreaksLks ? productPriceBreaksLks->getProduct() : nullptr;
    if (!product || product->maincatCode != PERSONALISED) return showEntry(productPriceBreaksLks);
    if (!product->isPopulated()) {
        needsRefresh_ = true;
        return showEmpty();
    }
    drawPersonalised();
}

void ProductView::updateAfterProductPopulated(const ::util::memory::ICacheEntryPtr&) {
    needsRefresh_ = false;
    drawPersonalised();
}

void ProductView::refresh() {
    if (!needsRefresh_ || !productPriceBreaksLks || !productPriceBreaksLks->getProduct() ||
        !productPriceBreaksLks->getProduct()->isPopulated())
        return;
    needsRefresh_ = false;
    drawPersonalised();
}

void ProductView::drawPersonalised() {
    if (!productPriceBreaksLks || !productPriceBreaksLks->getProduct()) return showEmpty();
    const auto& styles = productPriceBreaksLks->getProduct()->getAdditionalObjs();
    if (styles && styles->size() == 1) return showEntry(productPriceBreaksLks, styles->front().get());
    // Its own texts, with the first style's picture (none without styles).
    const model::domain::IAdditionalObj* first = styles && !styles->empty() ? styles->front().get() : nullptr;
    showEntry(productPriceBreaksLks, nullptr, first);
    if (!first && imageView) imageView->load("");
}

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
