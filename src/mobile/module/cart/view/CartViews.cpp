/*
 * Fills the cart's rows, its item menu and the order-line rows from model objects, and registers
 * these views so that their child fields can be set by property name. A row's update() takes the
 * item, hands it to the buttons, then draws title, date and picture; refresh() redraws what
 * depends on the item's state, and drawPrice() also runs alone when the item's cost changes. The
 * tablet row builds on the phone row and adds its own links in giveItemToButtons() and
 * refreshLinks(). Child views are checked for null before use, so a layout may leave some out.
 */
#include "mobile/module/cart/view/CartViews.h"

#include <cmath>

#include "mobile/ane/DeviceInfo.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::cart {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using model::transient::CartItem;

namespace {

// Main category codes that change how a row is drawn: the first gives a fixed quantity and the
// category's title, the second a picture taken from the item's additional object.
constexpr const char* DIGITAL_PRINT = "D";
constexpr const char* PERSONALISED = "L";
constexpr const char* DISCOUNTED = "discounted";

void showIf(const ::ui::view::ViewPtr& view, bool shown) {
    if (view) view->setVisible(shown);
}

// An item without a main category code compares as an empty string and so counts as an ordinary
// item.
bool isDigitalPrint(const CartItem& item) { return item.maincatCode().value_or("") == DIGITAL_PRINT; }

// Without a resolver the price is formatted by a default-constructed one, so callers may pass
// null.
std::string displayPrice(const util::GeneralSettingResolver* resolver, double price) {
    return (resolver ? *resolver : util::GeneralSettingResolver()).getDisplayPrice(price);
}

}  // namespace


// A digital print is titled by its main category, or by its first product when the category is
// missing. With no product either, the text is emptied so that a view filled before does not keep
// the former item's title.
void showItemTitle(::ui::view::TextView& view, const CartItem& item) {
    const auto& maincat = item.getMaincat();
    if (isDigitalPrint(item) && maincat) {
        view.setLocalizable(::ui::localization::LocaleParam(maincat));
        return;
    }
    auto first = item.getFirstProduct();
    if (first) view.setLocale(first->getBrisolaIdTitle(), {}, first->getTitle());
    else view.setText("");
}

// --- the rows ---------------------------------------------------------------------

void CartItemViewPhone::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    // Dropped before the item changes: if the new item is null, no later connection replaces this
    // one, and the former item's cost signal would still reach the row.
    costChanged_ = platform::ScopedConnection();
    cartItem = item.as<CartItem>();
    if (cartItem)
        costChanged_ = cartItem->getCostChanged().connect([this](CartItem*) {
            // A disabled item's price is hidden by refresh(), so a cost change need not redraw it.
            if (cartItem && !cartItem->disabled) drawPrice();
        });
    // Comes before the null check, so that a null item also clears the buttons' data and they
    // cannot act on the former item.
    giveItemToButtons();
    if (!cartItem) return;
    if (titleView) showItemTitle(*titleView, *cartItem);
    if (dateView)
        dateView->setLocale("creationDate", {mobile::ane::DateFormatter::format(cartItem->creationDate(), true)});
    showImage(cachedContent);
    refresh();
}

void CartItemViewPhone::giveItemToButtons() {
    if (quantityStepper) quantityStepper->data = cartItem;
    if (menuButton) menuButton->data = cartItem;
}

// Uses the cached picture if there is one, else asks the image master for a source. Needs a
// non-null cartItem, which update() has checked.
void CartItemViewPhone::showImage(const ::util::memory::ICacheEntryPtr& cachedContent) {
    if (!imageView) return;
    // The cast gives null both for missing content and for content of another kind; either way the
    // picture is loaded afresh.
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    const model::domain::IDomainObjectWithImageInfo* picture = nullptr;
    // A personalised item without an additional object falls through to its first product's
    // picture.
    if (cartItem->maincatCode().value_or("") == PERSONALISED && cartItem->additionalObj)
        picture = cartItem->additionalObj.get();
    else if (auto first = cartItem->getFirstProduct())
        picture = first->getContentLoading();
    auto source = master && picture ? master->getSource(*picture) : nullptr;
    if (source) imageView->loadSource(source, true);
    else imageView->setImage(nullptr);
}

// Sets visibility in both directions, since the same row may go from disabled to enabled and back.
void CartItemViewPhone::refresh() {
    if (!cartItem) return;
    const bool disabled = cartItem->disabled;
    // The explicit conversions give the list one element type, as the two fields may be pointers
    // to different view classes.
    for (const ::ui::view::ViewPtr& view : {::ui::view::ViewPtr(priceView), ::ui::view::ViewPtr(dateView)})
        showIf(view, !disabled);
    showIf(disabledMessageView, disabled);
    if (disabled) {
        showIf(quantityView, false);
        showIf(reviewMessageView, false);
        showIf(quantityStepper, false);
        refreshLinks(false);
        return;
    }
    // A digital print shows its total as plain text, others in the stepper. A total of 3 is drawn
    // as "3", or passed as the parameter of the "quantityDisplay" text when useQtyLocale_ is set.
    const bool fixed = isDigitalPrint(*cartItem);
    showIf(quantityView, fixed);
    showIf(quantityStepper, !fixed);
    if (fixed && quantityView) {
        const int32_t total = cartItem->totalQuantity();
        if (useQtyLocale_) quantityView->setLocale("quantityDisplay", {total});
        else quantityView->setText(std::to_string(total));
    }
    if (!fixed && quantityStepper) quantityStepper->setQuantity(cartItem->totalQuantity(), false);
    drawPrice();
    showIf(reviewMessageView, cartItem->needUserReview);
    refreshLinks(true);
}

void CartItemViewPhone::drawPrice() {
    if (!priceView || !cartItem) return;
    // An item saved for later has quantity 0 and is not marked as discounted, even if it uses a
    // promotion.
    priceView->setState(cartItem->getQuantity() > 0 && cartItem->isPromoUsed() ? DISCOUNTED : "");
    priceView->setText(displayPrice(generalSettingResolver.get(), cartItem->getCost()));
}

::util::memory::ICacheEntryPtr CartItemViewPhone::getContentForCaching() {
    return imageView ? imageView->getCachedImage() : nullptr;
}

void CartItemViewPhone::onDispose() {
    // The connected handler captures this row, so the connection goes first, before the item and
    // the base class are released.
    costChanged_ = platform::ScopedConnection();
    cartItem = nullptr;
    UIItemView::onDispose();
}

void CartItemViewTablet::giveItemToButtons() {
    CartItemViewPhone::giveItemToButtons();
    for (const auto& button : {saveForLaterButton, addOnsButton, editButton, removeButton})
        if (button) button->data = cartItem;
}

// Reads cartItem unchecked, so it relies on refresh() having returned early for null. On a
// disabled item the edit button stays visible but inactive, while the add-ons link disappears; the
// label still follows the quantity, and the remove button is left alone.
void CartItemViewTablet::refreshLinks(bool enabled) {
    showIf(addOnsButton, enabled && cartItem->hasAddOn());
    if (editButton) editButton->setDisabled(!enabled);
    if (saveForLaterButton) saveForLaterButton->setLabel(cartItem->getQuantity() == 0 ? "moveToCart" : "saveForLater");
}

// A disabled item loses edit and add-ons but can still be moved or removed. Just one of the two
// move buttons shows: quantity 2 gives save for later, quantity 0 or a null item gives move to
// cart.
void CartItemMenu::setCartItem(const model::transient::CartItemPtr& item) {
    const bool enabled = item && !item->disabled;
    showIf(editButton, enabled);
    showIf(addOnsButton, enabled && item->hasAddOn());
    const bool inCart = item && item->getQuantity() > 0;
    showIf(moveToCartButton, !inCart);
    showIf(saveForLaterButton, inCart);
    for (const auto& button : {editButton, addOnsButton, moveToCartButton, saveForLaterButton, removeButton})
        if (button) button->data = item;
}

void ItemDetailView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    auto line = item.as<model::transient::JobDetail>();
    if (!line) return;
    if (descriptionView) descriptionView->setLocale(line->descriptionOneBrisolaId(), {}, line->descriptionOne());
    if (quantityView) quantityView->setLocale("quantityDisplay", {line->getQuantity()});
    // The line's total less its promotion discount (unset reals are NaN).
    auto known = [](double value) { return std::isnan(value) ? 0.0 : value; };
    // Each amount is cleared of NaN separately, because one NaN would spoil the whole difference:
    // a total of 12.50 with an unset discount gives 12.50, with a discount of 2.50 it gives 10.00.
    if (priceView)
        priceView->setText(displayPrice(generalSettingResolver.get(),
                                        known(line->getIntTotalPrice()) - known(line->getPromoDiscount())));
}

// --- registration ---------------------------------------------------------------------

void defineCartViews(ClassRegistry& registry) {
    // Each property ties a name to the field that receives the child view; a field without an
    // entry here is not reachable by name.
    registry.define<CartContent>("CartContent", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                 mobile::ui::view::linearViewFactory<CartContent>())
        .property("tabMenu", childProperty(&CartContent::tabMenu))
        .property("cartTabButton", childProperty(&CartContent::cartTabButton))
        .property("savedForLaterTabButton", childProperty(&CartContent::savedForLaterTabButton))
        .property("reviewMessagePanel", childProperty(&CartContent::reviewMessagePanel))
        .property("emptyCartMessageView", childProperty(&CartContent::emptyCartMessageView))
        .property("cartItemsList", childProperty(&CartContent::cartItemsList))
        .property("totalPanel", childProperty(&CartContent::totalPanel))
        .property("totalView", childProperty(&CartContent::totalView))
        .property("continueShoppingButton", childProperty(&CartContent::continueShoppingButton))
        .property("checkOutButton", childProperty(&CartContent::checkOutButton));
    registry.define<CartItemViewPhone>("CartItemViewPhone", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                       rowFactory<CartItemViewPhone>())
        .property("imageView", childProperty(&CartItemViewPhone::imageView))
        .property("titleView", childProperty(&CartItemViewPhone::titleView))
        .property("priceView", childProperty(&CartItemViewPhone::priceView))
        .property("quantityView", childProperty(&CartItemViewPhone::quantityView))
        .property("dateView", childProperty(&CartItemViewPhone::dateView))
        .property("menuButton", childProperty(&CartItemViewPhone::menuButton))
        .property("quantityStepper", childProperty(&CartItemViewPhone::quantityStepper))
        .property("disabledMessageView", childProperty(&CartItemViewPhone::disabledMessageView))
        .property("reviewMessageView", childProperty(&CartItemViewPhone::reviewMessageView));
    // Takes the phone row's definition as its parent, so it follows that definition and lists just
    // the four links it adds.
    registry.define<CartItemViewTablet>("CartItemViewTablet", &registry.of<CartItemViewPhone>(), LayoutKind::Plain,
                                        rowFactory<CartItemViewTablet>())
        .property("saveForLaterButton", childProperty(&CartItemViewTablet::saveForLaterButton))
        .property("addOnsButton", childProperty(&CartItemViewTablet::addOnsButton))
        .property("editButton", childProperty(&CartItemViewTablet::editButton))
        .property("removeButton", childProperty(&CartItemViewTablet::removeButton));
    registry.define<CartItemMenu>("CartItemMenu", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                  mobile::ui::view::linearViewFactory<CartItemMenu>())
        .property("editButton", childProperty(&CartItemMenu::editButton))
        .property("addOnsButton", childProperty(&CartItemMenu::addOnsButton))
        .property("moveToCartButton", childProperty(&CartItemMenu::moveToCartButton))
        .property("saveForLaterButton", childProperty(&CartItemMenu::saveForLaterButton))
        .property("removeButton", childProperty(&CartItemMenu::removeButton));
    registry.define<ItemDetailView>("ItemDetailView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                    rowFactory<ItemDetailView>())
        .property("descriptionView", childProperty(&ItemDetailView::descriptionView))
        .property("quantityView", childProperty(&ItemDetailView::quantityView))
        .property("priceView", childProperty(&ItemDetailView::priceView));
}

}  // namespace mobile::module::cart
