/*
 * Builds the analytics events of the flows, each a name with a property object; sending them is
 * left to the caller. Events about a product start from productOf, design events share designEvent
 * and checkout events share checkoutEvent, and the public functions add what is particular to
 * them. Prices and totals that are NaN are sent as 0, so that no NaN gets into the properties.
 */
#include "mobile/controller/navDef/FlowAnalytics.h"

#include <cmath>

#include "mobile/model/domain/GroupLevel.h"

namespace mobile::controller::navDef {

using platform::Value;
using model::transient::CartItem;

namespace {

// An item without a product gives an empty object, and the caller's own properties are still added
// to it.
Value productOf(const CartItem& item) {
    auto props = Value::object();
    auto product = item.getFirstProduct();
    if (!product) return props;
    props.set("productId", product->getRemoteId());
    props.set("productName", product->getTitle());
    props.set("maincat", product->getMaincatCode());
    double price = product->getPricePerItem(item.getPriceQty());
    double sale = product->getSalePricePerItem(item.getPriceQty());
    props.set("price", std::isnan(price) ? 0.0 : price);
    // The discount is per item, at the item's price quantity: a price of 2.50 with a sale price of
    // 2.00 gives 0.50. If either is NaN it is 0.
    props.set("promotionDiscount", std::isnan(price) || std::isnan(sale) ? 0.0 : price - sale);
    return props;
}

// Keeps the stack's order, outermost category first, and leaves out null entries.
Value categoryPath(const CategoryStack& categories) {
    auto path = Value::array();
    for (const auto& category : categories)
        if (category) path.push(category->name);
    return path;
}

// "product design" inside a designer, "product selection" on the way to it.
const char* workflowOf(bool isInDesignScreen) { return isInDesignScreen ? "product design" : "product selection"; }

AnalyticsEvent designEvent(const char* name, const CartItem& item, const CategoryStack& categories,
                           bool isInDesignScreen) {
    AnalyticsEvent event{name, productOf(item)};
    event.properties.set("workflow", workflowOf(isInDesignScreen));
    event.properties.set("categories", categoryPath(categories));
    return event;
}

AnalyticsEvent checkoutEvent(const char* name, const model::transient::Order& order, const LogisticChoices* choices) {
    AnalyticsEvent event{name};
    event.properties.set("orderTotal", std::isnan(order.orderTotal) ? 0.0 : order.orderTotal);
    event.properties.set("quantity", order.getTotalQtyForMasterProducts());
    // Without choices, or with none selected, the event says method 0 and delivery false instead
    // of dropping the properties.
    auto method = choices ? choices->selected() : nullptr;
    event.properties.set("logisticMethod", method ? method->logisticRemoteId() : 0);
    event.properties.set("delivery", method && method->isDelivery());
    return event;
}

}  // namespace

// Tax is added only when the total does not contain it yet: 100 with 20 tax gives 120, or 100 if
// tax is inclusive. A NaN total or tax counts as 0.
double orderTotalWithTax(const model::transient::Order& order, bool taxInclusive) {
    double total = std::isnan(order.orderTotal) ? 0 : order.orderTotal;
    if (!taxInclusive && !std::isnan(order.orderTaxTotal)) total += order.orderTaxTotal;
    return total;
}

AnalyticsEvent FlowAnalytics::productSelected(const CartItem& item, const model::transient::GroupLevelNode* node) {
    AnalyticsEvent event{"PRODUCT_SELECTED", productOf(item)};
    std::vector<std::string> levels;
    // Climbs from the chosen node to the root and inserts at the front, so the path reads from the
    // root down: node C under B under A gives A, B, C. Nodes without a group level are skipped,
    // and a null node gives an empty path.
    for (auto* n = node; n; n = n->parent())
        if (n->groupLevel()) levels.insert(levels.begin(), n->groupLevel()->description);
    auto path = Value::array();
    for (const auto& level : levels) path.push(level);
    event.properties.set("groupLevelPath", path);
    return event;
}

AnalyticsEvent FlowAnalytics::addOnOptionSelected(const CartItem& item, const std::string& addOnKind,
                                                  const std::string& addOnName) {
    AnalyticsEvent event{"ADD_ON_OPTION_SELECTED", productOf(item)};
    event.properties.set("addOnType", addOnKind);
    event.properties.set("addOnName", addOnName);
    return event;
}

AnalyticsEvent FlowAnalytics::productEditingStarted(const CartItem& item) {
    return AnalyticsEvent{"PRODUCT_EDITING_STARTED", productOf(item)};
}

AnalyticsEvent FlowAnalytics::designSelectionStarted(const CartItem& item, bool isInDesignScreen) {
    AnalyticsEvent event{"DESIGN_SELECTION_STARTED", productOf(item)};
    event.properties.set("workflow", workflowOf(isInDesignScreen));
    return event;
}

AnalyticsEvent FlowAnalytics::designSelected(const CartItem& item, const model::transient::DesignTemplatePtr& design,
                                             const CategoryStack& categories, bool isInDesignScreen) {
    auto event = designEvent("DESIGN_SELECTED", item, categories, isInDesignScreen);
    // A null design leaves the property out, whereas a design without a string value sends an
    // empty one.
    if (design) event.properties.set("design", design->getStringValue().value_or(""));
    return event;
}

AnalyticsEvent FlowAnalytics::designSelectionSkipped(const CartItem& item, const CategoryStack& categories,
                                                     bool isInDesignScreen) {
    return designEvent("DESIGN_SELECTION_SKIPPED", item, categories, isInDesignScreen);
}

AnalyticsEvent FlowAnalytics::designFailedToLoad(const CartItem& item, const model::transient::DesignTemplatePtr& design,
                                                 const CategoryStack& categories, bool isInDesignScreen,
                                                 const std::string& error) {
    auto event = designEvent("DESIGN_FAILED_TO_LOAD", item, categories, isInDesignScreen);
    if (design) event.properties.set("design", design->getStringValue().value_or(""));
    event.properties.set("error", error);
    return event;
}

AnalyticsEvent FlowAnalytics::addedToCart(const CartItem& item, bool wasMoved, bool wasNewItem) {
    AnalyticsEvent event{"ADDED_TO_CART", productOf(item)};
    // wasMoved wins over wasNewItem, so a new item moved from the saved ones still counts as "from
    // saved for later".
    event.properties.set("workflow", wasMoved ? "from saved for later" : wasNewItem ? "product selection" : "from cart");
    event.properties.set("quantity", item.getQuantity());
    return event;
}

// The three checkout events differ only in name. Their orderTotal is the order's own figure with
// no tax added, unlike that of paymentSelected, so the two can differ for the same order.
AnalyticsEvent FlowAnalytics::checkoutStarted(const model::transient::Order& order, const LogisticChoices* choices) {
    return checkoutEvent("CHECKOUT_STARTED", order, choices);
}

AnalyticsEvent FlowAnalytics::checkoutAbandoned(const model::transient::Order& order, const LogisticChoices* choices) {
    return checkoutEvent("CHECKOUT_ABANDONED", order, choices);
}

AnalyticsEvent FlowAnalytics::checkoutComplete(const model::transient::Order& order, const LogisticChoices* choices) {
    return checkoutEvent("CHECKOUT_COMPLETE", order, choices);
}

AnalyticsEvent FlowAnalytics::paymentSelected(const model::transient::Order& order, PaymentMethod method,
                                              bool taxInclusive) {
    AnalyticsEvent event{"PAYMENT_SELECTED"};
    event.properties.set("orderTotal", orderTotalWithTax(order, taxInclusive));
    // Two methods have fixed names here; the rest use their code from PaymentMethods, or an empty
    // string if they have none.
    std::string name = method == PaymentMethod::PAY_AT_STORE   ? "pay at store"
                       : method == PaymentMethod::ZERO_PAYMENT ? "zero payment"
                                                              : PaymentMethods::code(method).value_or("");
    event.properties.set("paymentMethod", name);
    return event;
}

}  // namespace mobile::controller::navDef
