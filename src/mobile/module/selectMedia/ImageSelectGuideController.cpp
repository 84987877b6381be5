/*
 * Builds the guide view and switches its texts as the selection grows. loadView() looks up the
 * cart's current item once and settles there whether the product is page-based; if it is not, one
 * fixed text is written and update() returns early from then on. For a page-based product update()
 * reads the destination's limits afresh at each call, so whoever changes the selection has to call
 * it. init() has to come before the view is loaded, because without a destination no count text is
 * set.
 */
#include "mobile/module/selectMedia/ImageSelectGuideController.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/module/selectMedia/ISelectMediaDestination.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"

namespace mobile::module::selectMedia {

ImageSelectGuideController::ImageSelectGuideController(platform::Injector& injector)
    : ViewController(injector),
      cart_(injector.tryGet<model::ShoppingCart>()),
      prices_(injector.tryGet<util::GeneralSettingResolver>()) {}

::ui::view::ViewPtr ImageSelectGuideController::loadView() {
    guide_ = inflater->inflate<ImageSelectGuide>();
    if (!guide_) throw std::logic_error("The selection guide's layout ImageSelectGuide cannot be inflated");
    item_ = cart_ ? cart_->currentCartItem() : nullptr;
    // paged_ points into the object that item_ owns, so item_ stays a member for as long as paged_
    // is used. Without a cart or a current item the cast yields null and the fixed-count branch
    // below is taken.
    paged_ = dynamic_cast<model::transient::ICartItemPageBased*>(item_.get());
    if (!paged_) {
        for (const auto& text : {guide_->pageTotalText, guide_->priceTotalText})
            if (text) text->setVisible(false);
        if (guide_->pricePageInfoPanel) guide_->pricePageInfoPanel->setVisible(false);
        if (guide_->pictureCountInfoText && destination_)
            guide_->pictureCountInfoText->setLocale(
                "selectImageFixedPage", {destination_->minImagesRequired(), destination_->description()});
        return guide_;
    }
    update();
    return guide_;
}

void ImageSelectGuideController::update() {
    if (!guide_ || !paged_ || !destination_) return;
    const bool enough = destination_->isEnoughImages();
    for (const auto& text : {guide_->pageTotalText, guide_->priceTotalText})
        if (text) text->setVisible(enough);
    if (guide_->pricePageInfoPanel) guide_->pricePageInfoPanel->setVisible(enough);
    const int pages = paged_->minPagesRequired();
    const int minimum = destination_->minImagesRequired();
    const int maximum = destination_->maxImagesRequired();
    // A book whose minimum page count equals its most photos takes one photo a page.
    const bool fixed = pages == maximum;
    auto& count = guide_->pictureCountInfoText;
    if (enough) {
        if (guide_->pageTotalText) guide_->pageTotalText->setLocale("bookPages", {pages});
        if (guide_->priceTotalText) {
            const double amount = paged_->getPriceByPage(pages);
            // Without an injected resolver the price is still shown, formatted by a
            // default-constructed one.
            const std::string price =
                prices_ ? prices_->getDisplayPrice(amount) : util::GeneralSettingResolver().getDisplayPrice(amount);
            guide_->priceTotalText->setLocale("bookTotal", {price}, std::nullopt, true);
        }
        if (count) {
            // With 24 pages and a maximum of 24 the text names only the minimum; with 24 pages and
            // a maximum of 72 it names both ends of the range.
            if (fixed) count->setLocale("selectImageFixedPageShort", {minimum});
            else count->setLocale("selectImageMinMaxPageShort", {minimum, maximum});
        }
    } else if (count) {
        if (fixed) count->setLocale("selectImageFixedPage", {minimum, destination_->description()});
        else count->setLocale("selectImageMinMaxPage", {minimum, maximum, destination_->description()});
    }
}

}  // namespace mobile::module::selectMedia
