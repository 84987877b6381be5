#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mobile/module/analytics/events/MPTrackableEvent.h"

namespace mobile::model::transient {
class CartItem;
class DesignTemplate;
class DesignTemplateCategory;
class GroupLevelNode;
class JobDetailExtraPage;
class PaperTypePriceBreakLks;
}
namespace mobile::model::domain {
class IAdditionalObj;
class PageLayout;
}
namespace project_designer::views::containers {
class TemplateVO;
}

namespace mobile::module::analytics::events {

// The events of one cart item, from its product's choice through its design
// into the cart. Every one carries the item properties: "maincat" (the main
// category's code), "maincatName" (its description), "productId" (the first
// product's backend id) and "productDescription" (its title and description
// joined by " - ", empty parts left out). Money amounts are rounded to the
// currency's decimal places.
class MPCartItemEvent : public MPTrackableEvent {
public:
    MPCartItemEvent(std::string eventName, platform::Value props);

protected:
    static platform::Value getCartItemProperties(const model::transient::CartItem& cartItem);
};

// The cart's events: the item properties with "quantity" (0 for a disabled
// item or one of quantity 0, else the item's total quantity), "price" (the
// sum of its lines' totals less their promotion discounts) and
// "promoDiscount" (the sum of those discounts, 0 unless above 0.0001); all
// three 0 in the first case.
class MPCartEvent : public MPCartItemEvent {
public:
    using MPCartItemEvent::MPCartItemEvent;

protected:
    static platform::Value getCartItemProperties(const model::transient::CartItem& cartItem);
};

// "ADDED_TO_CART": "workflowMode" "from saved for later" when moved from that
// list, else "product selection" for a new item, else "from cart".
class MPAddedToCart : public MPCartEvent {
public:
    static constexpr const char* NAME = "ADDED_TO_CART";
    MPAddedToCart(const model::transient::CartItem& cartItem, bool wasMoved, bool wasNewItem);
};

// "REMOVED_FROM_CART": "workflowMode" "from cart" for an item of quantity
// above 0, else "from saved for later".
class MPRemovedFromCart : public MPCartEvent {
public:
    static constexpr const char* NAME = "REMOVED_FROM_CART";
    explicit MPRemovedFromCart(const model::transient::CartItem& cartItem);
};

// "SAVED_FOR_LATER": sent before the quantity goes to 0, so it carries the
// item's last quantity and prices.
class MPSavedForLater : public MPCartEvent {
public:
    static constexpr const char* NAME = "SAVED_FOR_LATER";
    explicit MPSavedForLater(const model::transient::CartItem& cartItem);
};

// The design categories passed through, top category first.
using DesignCategoryPath = std::vector<std::shared_ptr<const model::transient::DesignTemplateCategory>>;

// The design events: the item properties with, when there is a design,
// "designName", "designId" and "designSupplier"; with a non-empty category
// path "categoryPath" (names) and "categoryPathIds" (ids), top first; and
// always "workflowMode": "product design" from the design screen, else
// "product selection".
class MPDesignTemplateEvent : public MPCartItemEvent {
public:
    using MPCartItemEvent::MPCartItemEvent;

protected:
    static platform::Value getDesignProperties(const model::transient::CartItem& cartItem,
                                               const model::transient::DesignTemplate* design,
                                               const DesignCategoryPath& categoryPath, bool isInDesignScreen);
};

class MPDesignSelected : public MPDesignTemplateEvent {
public:
    static constexpr const char* NAME = "DESIGN_SELECTED";
    MPDesignSelected(const model::transient::CartItem& cartItem, const model::transient::DesignTemplate& design,
                     const DesignCategoryPath& categoryPath, bool isInDesignScreen);
};

// (The misspelt class name is the one the senders use.)
class MPDesignSelectionSkpped : public MPDesignTemplateEvent {
public:
    static constexpr const char* NAME = "DESIGN_SELECTION_SKIPPED";
    MPDesignSelectionSkpped(const model::transient::CartItem& cartItem, const DesignCategoryPath& categoryPath,
                            bool isInDesignScreen);
};

// "error": "No holders", "Parse error" or the download's error text.
class MPDesignFailedToLoad : public MPDesignTemplateEvent {
public:
    static constexpr const char* NAME = "DESIGN_FAILED_TO_LOAD";
    static constexpr const char* NO_HOLDERS = "No holders";
    static constexpr const char* PARSE_ERROR = "Parse error";
    MPDesignFailedToLoad(const model::transient::CartItem& cartItem, const model::transient::DesignTemplate& design,
                         const DesignCategoryPath& categoryPath, bool isInDesignScreen, const std::string& error);
};

// "PRODUCT_SELECTED": "price", the first product's sale price for one item;
// "promoDiscount", its list price less that price (0 unless above 0.0001);
// with a node of a group level, "groupLevelPath" and "groupLevelIds" from
// the top level down to the node.
class MPProductSelected : public MPCartItemEvent {
public:
    static constexpr const char* NAME = "PRODUCT_SELECTED";
    MPProductSelected(const model::transient::CartItem& cartItem, const model::transient::GroupLevelNode* groupLevelNode);
};

// "ADD_ON_OPTION_SELECTED": by the kind of add-on (extra pages, paper type,
// cover) "addOnOption", "addOnOptionId", "addOnDescription",
// "addOnOptionPrice" (not for a cover) and "addOnOptionQty"; another object
// adds nothing.
class MPAddOnOptionSelected : public MPCartItemEvent {
public:
    static constexpr const char* NAME = "ADD_ON_OPTION_SELECTED";
    MPAddOnOptionSelected(const model::transient::CartItem& cartItem, const model::transient::JobDetailExtraPage& pages);
    MPAddOnOptionSelected(const model::transient::CartItem& cartItem,
                          const model::transient::PaperTypePriceBreakLks& paperType);
    // A book cover (model::domain::Cover); any other option adds nothing.
    MPAddOnOptionSelected(const model::transient::CartItem& cartItem, const model::domain::IAdditionalObj* option);
};

// "BACKGROUND_SELECTED": "background", the colour as "0x" and six lower-case
// hexadecimal digits.
class MPBackgroundSelected : public MPCartItemEvent {
public:
    static constexpr const char* NAME = "BACKGROUND_SELECTED";
    MPBackgroundSelected(const model::transient::CartItem& cartItem, uint32_t background);
};

// "PHOTO_LAYOUT_SELECTED": "holderCount" and "photoLayoutId" of the layout.
class MPPhotoLayoutSelected : public MPCartItemEvent {
public:
    static constexpr const char* NAME = "PHOTO_LAYOUT_SELECTED";
    MPPhotoLayoutSelected(const model::transient::CartItem& cartItem, const model::domain::PageLayout& pageLayout);
};

// "PRODUCT_PERSONALISATION_STARTED": "workflowMode" "product selection" for an
// item not saved yet, else "from cart"; with a design its name, id and
// supplier.
class MPProductEditingStarted : public MPCartItemEvent {
public:
    static constexpr const char* NAME = "PRODUCT_PERSONALISATION_STARTED";
    MPProductEditingStarted(const model::transient::CartItem& cartItem,
                            const project_designer::views::containers::TemplateVO* design);
};

// "DESIGN_SELECTION_STARTED": "workflowMode" as the design events give it.
class MPDesignSelectionStarted : public MPCartItemEvent {
public:
    static constexpr const char* NAME = "DESIGN_SELECTION_STARTED";
    MPDesignSelectionStarted(const model::transient::CartItem& cartItem, bool isInDesignScreen);
};

}  // namespace mobile::module::analytics::events
