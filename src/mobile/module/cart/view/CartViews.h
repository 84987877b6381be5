#pragma once

#include <memory>

#include "mobile/model/transient/CartItem.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/NumStepper.h"
#include "mobile/ui/controls/TabMenu.h"
#include "mobile/ui/view/ViewClass.h"
#include "platform/core/Signal.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::cart {

// The cart screen's layout (phone and tablet variants): the two tabs, the
// review note, the empty message over the list, the total and the two
// buttons. The tab menu's selection is the data of the shown tab.
class CartContent : public ::ui::view::LinearContainer {
public:
    static constexpr const char* TAB_CART = "cart";
    static constexpr const char* TAB_SAVED_FOR_LATER = "savedForLater";

    using LinearContainer::LinearContainer;

    std::shared_ptr<mobile::ui::controls::TabMenu> tabMenu;
    mobile::ui::controls::ButtonPtr cartTabButton;
    mobile::ui::controls::ButtonPtr savedForLaterTabButton;
    ::ui::view::ViewPtr reviewMessagePanel;
    std::shared_ptr<::ui::view::TextView> emptyCartMessageView;
    std::shared_ptr<::ui::view::ListView> cartItemsList;
    ::ui::view::ViewPtr totalPanel;
    std::shared_ptr<::ui::view::TextView> totalView;
    mobile::ui::controls::ButtonPtr continueShoppingButton;
    mobile::ui::controls::ButtonPtr checkOutButton;
};

// The title a cart item is shown with: a digital-print item's main
// category when it is known, else its first priced product, localised.
void showItemTitle(::ui::view::TextView& view, const model::transient::CartItem& item);

// A row of the cart list on phones (not pressable): thumbnail, title, date,
// price (state "discounted" while a promotion applies), the quantity as a
// stepper or a fixed number, and the notes "product unavailable" and
// "needs review". The row only shows its item: its stepper and buttons
// carry the item as their data and the cart screen connects them.
class CartItemViewPhone : public ui::UIItemView {
public:
    CartItemViewPhone(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style, bool useQtyLocale = true)
        : UIItemView(std::move(layout), std::move(style), false), useQtyLocale_(useQtyLocale) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> priceView;
    std::shared_ptr<::ui::view::TextView> quantityView;
    std::shared_ptr<::ui::view::TextView> dateView;
    mobile::ui::controls::ButtonPtr menuButton;
    std::shared_ptr<mobile::ui::controls::NumStepper> quantityStepper;
    std::shared_ptr<::ui::view::TextView> disabledMessageView;
    std::shared_ptr<::ui::view::TextView> reviewMessageView;
    model::transient::CartItemPtr cartItem;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    void refresh() override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

protected:
    // The item's buttons take it as their data (the tablet row has four more).
    virtual void giveItemToButtons();
    // What only the tablet row shows; the phone row has none of it.
    virtual void refreshLinks(bool /*enabled*/) {}
    void onDispose() override;

private:
    void showImage(const ::util::memory::ICacheEntryPtr& cachedContent);
    void drawPrice();

    bool useQtyLocale_;
    platform::ScopedConnection costChanged_;
};

// The tablet row: the phone row without its menu button, with the item's
// actions in the row (save for later / move to cart, add-ons, edit, remove)
// and the quantity of a digital-print item as a bare number.
class CartItemViewTablet : public CartItemViewPhone {
public:
    CartItemViewTablet(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : CartItemViewPhone(std::move(layout), std::move(style), false) {}

    mobile::ui::controls::ButtonPtr saveForLaterButton;
    mobile::ui::controls::ButtonPtr addOnsButton;
    mobile::ui::controls::ButtonPtr editButton;
    mobile::ui::controls::ButtonPtr removeButton;

protected:
    void giveItemToButtons() override;
    void refreshLinks(bool enabled) override;
};

// The phone row's pop-up menu content: edit, add-ons, move to cart, save
// for later and remove, each carrying the item it was prepared for.
class CartItemMenu : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;

    mobile::ui::controls::ButtonPtr editButton;
    mobile::ui::controls::ButtonPtr addOnsButton;
    mobile::ui::controls::ButtonPtr moveToCartButton;
    mobile::ui::controls::ButtonPtr saveForLaterButton;
    mobile::ui::controls::ButtonPtr removeButton;

    // A disabled item offers no edit and no add-ons; "moveToCart" shows for
    // an item saved for later, "saveForLater" for one in the cart.
    void setCartItem(const model::transient::CartItemPtr& item);
};

// A row of an item's order lines: the line's description, quantity and total.
class ItemDetailView : public ui::UIItemView {
public:
    ItemDetailView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}

    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> quantityView;
    std::shared_ptr<::ui::view::TextView> priceView;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

void defineCartViews(mobile::ui::view::ClassRegistry& registry);

// The factory of a row class of this module (the layout file's layout).
template <class V>
mobile::ui::view::ViewClass::Factory rowFactory() {
    return [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
        return std::make_shared<V>(layout, style);
    };
}

}  // namespace mobile::module::cart
