/*
 * Describes cart items, designs and product options as event properties when the customer selects,
 * edits, adds or removes them. Constructors first collect the product's properties from the cart
 * item and then add what is particular to the event, either through withProps or afterwards
 * through mutableProps. MPCartEvent extends the common product properties with quantity and money,
 * while MPDesignTemplateEvent adds the design and its category path. The values are read during
 * construction, so an event shows the cart item as it was at that moment.
 */
#include "mobile/module/analytics/events/MPCartEvents.h"

#include <cstdio>

#include "common/util/string/StringUtil.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/PaperTypeEntries.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/analytics/events/MPWorkflowMode.h"
#include "project_designer/views/containers/TemplateVO.h"

namespace mobile::module::analytics::events {

using common::util::string::StringUtil;
using model::transient::CartItem;
using model::transient::ProductPriceBreaksLks;
using platform::Value;

namespace {
// Discounts up to this limit count as none, which keeps the tiny remainders of floating-point
// subtraction out of the reports.
constexpr double NO_DISCOUNT = 0.0001;

double rounded(double amount) { return ProductPriceBreaksLks::cleanPrice(amount); }
// Negative amounts also become 0.0, so a sale price above the list price never shows as a negative
// discount.
double roundedDiscount(double amount) { return amount > NO_DISCOUNT ? rounded(amount) : 0.0; }

const char* designWorkflow(bool isInDesignScreen) {
    return isInDesignScreen ? MPWorkflowMode::PRODUCT_DESING : MPWorkflowMode::PRODUCT_SELECTION;
}

// Takes the properties by value and returns them extended, which lets constructors add entries
// inside their initialiser lists.
Value withProps(Value props, std::initializer_list<Value::Entry> more) {
    for (const auto& [key, value] : more) props.set(key, value);
    return props;
}
}  // namespace

MPCartItemEvent::MPCartItemEvent(std::string eventName, Value props)
    : MPTrackableEvent(std::move(eventName), std::move(props)) {}

// The properties common to the cart item events. The keys are set even when the data is absent:
// without a first product the id is 0 and the description empty.
Value MPCartItemEvent::getCartItemProperties(const CartItem& cartItem) {
    auto props = Value::object();
    const auto& maincat = cartItem.getMaincat();
    // Without a loaded maincat the item's own code is still reported, though its name stays empty.
    props.set("maincat", maincat ? maincat->code : cartItem.maincatCode().value_or(""));
    props.set("maincatName", maincat ? maincat->description : std::string());
    auto product = cartItem.getFirstProduct();
    props.set("productId", product ? product->getRemoteId() : 0);
    props.set("productDescription",
              product ? StringUtil::joinText(" - ", product->getTitle(), product->getDescription()) : std::string());
    return props;
}

// Adds quantity and money to the base class's properties of the same function name. Callers get
// this version or the shorter one depending on the class they derive from.
Value MPCartEvent::getCartItemProperties(const CartItem& cartItem) {
    auto props = MPCartItemEvent::getCartItemProperties(cartItem);
    // A disabled item or one with quantity 0 reports zeros, whatever its job lines would add up
    // to.
    if (cartItem.disabled || cartItem.getQuantity() == 0) {
        return withProps(std::move(props), {{"quantity", 0}, {"price", 0.0}, {"promoDiscount", 0.0}});
    }
    // Sums are built unrounded and rounded once at the end. Lines of 10.00 with 1.50 off and 5.00
    // with nothing off give a price of 13.50 and a promoDiscount of 1.50.
    double net = 0;
    double discount = 0;
    for (const auto& line : cartItem.getJobDetails()) {
        net += line->getIntTotalPrice() - line->getPromoDiscount();
        discount += line->getPromoDiscount();
    }
    return withProps(std::move(props), {{"quantity", cartItem.totalQuantity()},
                                        {"price", rounded(net)},
                                        {"promoDiscount", roundedDiscount(discount)}});
}

// A move takes precedence over wasNewItem: with both true the mode is FROM_SAVED_FOR_LATER. With
// both false the item was already in the cart, giving FROM_CART.
MPAddedToCart::MPAddedToCart(const CartItem& cartItem, bool wasMoved, bool wasNewItem)
    : MPCartEvent(NAME, withProps(getCartItemProperties(cartItem),
                                  {{"workflowMode", wasMoved     ? MPWorkflowMode::FROM_SAVED_FOR_LATER
                                                    : wasNewItem ? MPWorkflowMode::PRODUCT_SELECTION
                                                                 : MPWorkflowMode::FROM_CART}})) {}

// The quantity tells where the item was: 0 stands for saved for later. The event therefore has to
// be built before the removal changes the quantity.
MPRemovedFromCart::MPRemovedFromCart(const CartItem& cartItem)
    : MPCartEvent(NAME, withProps(getCartItemProperties(cartItem),
                                  {{"workflowMode", cartItem.getQuantity() > 0 ? MPWorkflowMode::FROM_CART
                                                                                : MPWorkflowMode::FROM_SAVED_FOR_LATER}})) {}

// If the quantity has already been set to 0 when this is built, quantity, price and discount are
// reported as zeros.
MPSavedForLater::MPSavedForLater(const CartItem& cartItem) : MPCartEvent(NAME, getCartItemProperties(cartItem)) {}

// Shared by the events for a chosen, skipped or failed design. A null design leaves the three
// design keys out altogether, rather than sending them empty.
Value MPDesignTemplateEvent::getDesignProperties(const CartItem& cartItem, const model::transient::DesignTemplate* design,
                                                 const DesignCategoryPath& categoryPath, bool isInDesignScreen) {
    auto props = getCartItemProperties(cartItem);
    if (design) {
        props.set("designName", design->name);
        props.set("designId", design->templateId);
        props.set("designSupplier", design->supplierId);
    }
    if (!categoryPath.empty()) {
        auto names = Value::array();
        auto ids = Value::array();
        for (const auto& category : categoryPath) {
            // A null category is skipped in both lists at once, so a name and its id keep the same
            // position.
            if (!category) continue;
            names.push(category->name);
            ids.push(category->categoryId);
        }
        props.set("categoryPath", std::move(names));
        props.set("categoryPathIds", std::move(ids));
    }
    props.set("workflowMode", designWorkflow(isInDesignScreen));
    return props;
}

MPDesignSelected::MPDesignSelected(const CartItem& cartItem, const model::transient::DesignTemplate& design,
                                   const DesignCategoryPath& categoryPath, bool isInDesignScreen)
    : MPDesignTemplateEvent(NAME, getDesignProperties(cartItem, &design, categoryPath, isInDesignScreen)) {}

// Passes no design, so the event tells only the product, the category path and the workflow.
MPDesignSelectionSkpped::MPDesignSelectionSkpped(const CartItem& cartItem, const DesignCategoryPath& categoryPath,
                                                 bool isInDesignScreen)
    : MPDesignTemplateEvent(NAME, getDesignProperties(cartItem, nullptr, categoryPath, isInDesignScreen)) {}

MPDesignFailedToLoad::MPDesignFailedToLoad(const CartItem& cartItem, const model::transient::DesignTemplate& design,
                                           const DesignCategoryPath& categoryPath, bool isInDesignScreen,
                                           const std::string& error)
    : MPDesignTemplateEvent(NAME, withProps(getDesignProperties(cartItem, &design, categoryPath, isInDesignScreen),
                                            {{"error", error}})) {}

// Reports the price of a single item from the product itself, not the totals of the cart item's
// lines. The group level path is added only when the given node yields one.
MPProductSelected::MPProductSelected(const CartItem& cartItem, const model::transient::GroupLevelNode* groupLevelNode)
    : MPCartItemEvent(NAME, getCartItemProperties(cartItem)) {
    auto& props = mutableProps();
    auto product = cartItem.getFirstProduct();
    const double sale = product ? product->getSalePricePerItem(1) : 0.0;
    const double list = product ? product->getPricePerItem(1) : 0.0;
    props.set("price", rounded(sale));
    // With a list price of 12.00 and a sale price of 10.00, price is 10.00 and promoDiscount 2.00.
    // Without a product both are 0.
    props.set("promoDiscount", roundedDiscount(list - sale));
    std::vector<Value> names;
    std::vector<Value> ids;
    // Walks from the chosen node up to the root and inserts at the front, so the path reads from
    // the top down: "Mugs" below "Gifts" gives "Gifts", "Mugs". The walk ends at the first node
    // without a group level.
    for (auto* node = groupLevelNode; node && node->groupLevel(); node = node->parent()) {
        names.insert(names.begin(), Value(node->groupLevel()->description));
        ids.insert(ids.begin(), Value(node->groupLevel()->getRemoteId()));
    }
    if (names.empty()) return;
    auto path = Value::array();
    auto pathIds = Value::array();
    for (std::size_t i = 0; i < names.size(); ++i) {
        path.push(names[i]);
        pathIds.push(ids[i]);
    }
    props.set("groupLevelPath", std::move(path));
    props.set("groupLevelIds", std::move(pathIds));
}

// The option's price covers all extra pages: 4 pages at 0.50 each report 2.00 with a quantity of
// 4.
MPAddOnOptionSelected::MPAddOnOptionSelected(const CartItem& cartItem, const model::transient::JobDetailExtraPage& pages)
    : MPCartItemEvent(NAME, withProps(getCartItemProperties(cartItem),
                                      {{"addOnOption", "extra pages"},
                                       {"addOnOptionId", pages.getProductRemoteId()},
                                       {"addOnDescription", StringUtil::joinText(" - ", pages.descriptionOne(),
                                                                                 pages.descriptionTwo())},
                                       {"addOnOptionPrice", rounded(pages.salePricePerPage * pages.numOfPages)},
                                       {"addOnOptionQty", pages.numOfPages}})) {}

// A paper type counts as one unit, so its price is the sale price for a quantity of 1.
MPAddOnOptionSelected::MPAddOnOptionSelected(const CartItem& cartItem,
                                             const model::transient::PaperTypePriceBreakLks& paperType)
    : MPCartItemEvent(NAME, withProps(getCartItemProperties(cartItem),
                                      {{"addOnOption", "paper type"},
                                       {"addOnOptionId", paperType.getProductRemoteId()},
                                       {"addOnDescription", StringUtil::joinText(" - ", paperType.getTitle(),
                                                                                 paperType.getDescription())},
                                       {"addOnOptionPrice", rounded(paperType.getSalePricePerItem(1))},
                                       {"addOnOptionQty", 1}})) {}

// Only a cover adds option properties. For null or another kind of option the cast gives null, and
// the event carries just the cart item's properties.
MPAddOnOptionSelected::MPAddOnOptionSelected(const CartItem& cartItem, const model::domain::IAdditionalObj* option)
    : MPCartItemEvent(NAME, getCartItemProperties(cartItem)) {
    const auto* cover = dynamic_cast<const model::domain::Cover*>(option);
    if (!cover) return;
    auto& props = mutableProps();
    props.set("addOnOption", "cover");
    props.set("addOnOptionId", cover->getRemoteId());
    props.set("addOnDescription", cover->getTitle());
    props.set("addOnOptionQty", 1);
}

MPBackgroundSelected::MPBackgroundSelected(const CartItem& cartItem, uint32_t background)
    : MPCartItemEvent(NAME, getCartItemProperties(cartItem)) {
    char text[12];
    // The mask drops the top byte and the padding keeps six digits: 0xFF0033CC becomes "0x0033cc".
    // That is eight characters and the terminator, which fit the buffer.
    std::snprintf(text, sizeof text, "0x%06x", background & 0xFFFFFFu);
    mutableProps().set("background", std::string(text));
}

MPPhotoLayoutSelected::MPPhotoLayoutSelected(const CartItem& cartItem, const model::domain::PageLayout& pageLayout)
    : MPCartItemEvent(NAME, withProps(getCartItemProperties(cartItem), {{"holderCount", pageLayout.numHolders()},
                                                                        {"photoLayoutId", pageLayout.getRemoteId()}})) {}

// The workflow depends on whether the project is new, not on the quantity. The design is optional,
// and without one its keys are left out.
MPProductEditingStarted::MPProductEditingStarted(const CartItem& cartItem,
                                                 const project_designer::views::containers::TemplateVO* design)
    : MPCartItemEvent(NAME, withProps(getCartItemProperties(cartItem),
                                      {{"workflowMode", cartItem.isNewProject() ? MPWorkflowMode::PRODUCT_SELECTION
                                                                                : MPWorkflowMode::FROM_CART}})) {
    if (!design) return;
    auto& props = mutableProps();
    props.set("designName", design->name());
    props.set("designId", design->id());
    props.set("designSupplier", design->supplier());
}

MPDesignSelectionStarted::MPDesignSelectionStarted(const CartItem& cartItem, bool isInDesignScreen)
    : MPCartItemEvent(NAME, withProps(getCartItemProperties(cartItem), {{"workflowMode", designWorkflow(isInDesignScreen)}})) {}

}  // namespace mobile::module::analytics::events
